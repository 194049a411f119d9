/*
 * Plays one built level to its end by alternating between a solver plan and the running game.
 * PlayBuiltLevel waits for the board to rest, reads it into a SolverState, asks SolveLevel for an
 * order and taps the cars one by one through the GameDriver. After each planned tap the model's
 * expected state is advanced and compared with the state read from the game, and a difference
 * makes the game's state the start of a new plan. Where there is no winning plan, or a loss is
 * wanted, a simpler loop picks cars by the colours at the queues' heads. Callers build the
 * SolverBoard first, then fix its port car ids, then make the SolverInput, since each step reads
 * the one before.
 */
#include "app/autoplay/LevelPlay.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "app/autoplay/LevelTapPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/play/board/ConveyorBeltMono.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/play/level/BoardPlan.h"
#include "game/play/level/LevelControl.h"

namespace autoplay {

// The condition is tested before each step, so nothing is stepped when it already holds, and once
// more after the loop. A condition that ends the loop is therefore called twice in a row and must
// still hold the second time, which matters for conditions that count or press something.
bool GameDriver::StepUntil(const std::function<bool()>& done, int frameLimit) {
  for (int i = 0; i < frameLimit && !done(); ++i) Step();
  return done();
}

// Measured on the scaled clock, so the number of frames varies with the time scale. The limit of
// 1,048,576 frames ends the wait if that clock stands still.
void GameDriver::StepGameSeconds(float seconds) {
  const double until = engine::Time::ScaledTime() + seconds;
  StepUntil([until] { return engine::Time::ScaledTime() >= until; }, 1 << 20);
}

namespace {

// 2400 frames, which is 40 s at 60 frames a second. It also bounds the wait for the win after the
// last planned tap.
constexpr int kSettleFrameLimit = 60 * 40;
// Readings of the board that must match the one before them, in a row, before it counts as
// settled.
constexpr int kStableFrames = 12;
constexpr int kTapTries = 3;
// How long a planned car may keep its way shut before the order is planned around it, and at most.
constexpr int kHoldFrames = 60 * 4;
constexpr int kPatientFrames = 60 * 20;
// The car ports push their first cars 2 s after the build.
constexpr float kPortsPushSeconds = 2.2f;


// What still drives, walks, boards or leaves; empty when nothing does.
std::string Busy() {
  // Until the managers exist and the first passengers are generated there is nothing reliable to
  // read, so this counts as busy too.
  GameManager* gm = GameManager::Instance();
  WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
  if (!gm || !q || !q->GeneratePersonFinish()) return "the queue is filling";
  // A car with a spot is busy until it arrives and again once it has no free seat, because it is
  // about to leave. Arrived with seats left, it is at rest, and so is a car still standing in the
  // parking area.
  for (PlayerControl* c : gm->Players()) {
    const std::string car = "car " + std::to_string(c->carId);
    if (ParkingMono* spot = c->parkingMono()) {
      if (!spot->CarIsArrive()) return car + " drives to spot " + std::to_string(spot->id) + PlaceOf(c->transform());
      if (c->curFreeSeatCount <= 0) return car + " is full and leaving";
    } else if (c->IsSwipe()) {
      return car + " drives out";
    } else if (!c->StayInParkingArea) {
      return car + " is on the road";
    }
  }
  for (WaitCarPerson* p : q->LeftPersons())
    if (p->personState == PersonState::MoveToCar) return "a passenger walks to a car";
  for (WaitCarPerson* p : q->WaitingPersons())
    if (p->personState != PersonState::Wait) return "the queue moves up";
  for (CarPortMono* port : engine::GameObject::FindObjectsOfType<CarPortMono>())
    if (port->Releasing()) return "car port " + std::to_string(port->id) + " pushes a car out";
  return {};
}

// Lives for one PlayBuiltLevel call and only refers to the caller's driver, board and input. That
// function fills indexOfId after construction; until then IndexOf answers -1 for any id.
struct Play {
  GameDriver& game;
  const SolverBoard& board;
  SolverInput& in;
  std::map<int32_t, int> indexOfId;

  int IndexOf(int32_t id) const {
    auto it = indexOfId.find(id);
    return it == indexOfId.end() ? -1 : it->second;
  }

  // The game's board as the model writes it.
  SolverState Seen(int32_t taps) const {
    // Everything starts as gone or empty: where 2 means the car is no longer in the lot, spotCar
    // -1 means a free spot. Only what is found on the running board overwrites this.
    SolverState s;
    s.where.assign(board.cars.size(), 2);
    s.spotCar.assign(in.spots.size(), -1);
    s.spotSeats.assign(in.spots.size(), 0);
    s.spotArrival.assign(in.spots.size(), 0);
    s.portNext.assign(board.ports.size(), 0);
    s.taps = taps;
    const auto cars = CarsOnBoard();
    for (size_t i = 0; i < board.cars.size(); ++i) {
      auto it = cars.find(board.cars[i].id);
      // Cars at a spot or on the road keep the 2. Of the rest, a port's car that is still inactive
      // gets 0, as it waits inside its port, and a car standing on the board gets 1.
      if (it == cars.end() || it->second->parkingMono() || !it->second->StayInParkingArea) continue;
      s.where[i] = board.cars[i].port >= 0 && !it->second->gameObject()->ActiveSelf() ? 0 : 1;
    }
    if (ParkingControl* pc = ParkingControl::Instance()) {
      // Spot k here is the same spot as in.spots[k], because InputFromGame lists the spots in this
      // same order.
      const auto& monos = pc->GetParkingMonos();
      for (size_t k = 0; k < monos.size() && k < in.spots.size(); ++k) {
        PlayerControl* p = monos[k]->Player();
        if (!p) continue;
        s.spotCar[k] = IndexOf(p->carId);
        s.spotSeats[k] = p->curFreeSeatCount;
        s.spotArrival[k] = p->ArriveParkingOrder();
      }
    }
    // The running board's ports only: the pool keeps the ports of earlier boards, inactive, under the same ids.
    for (CarPortMono* port : engine::GameObject::FindObjectsOfType<CarPortMono>())
      for (size_t p = 0; p < board.ports.size(); ++p)
        if (board.ports[p].id == port->id)
          s.portNext[p] = int(board.ports[p].stack.size()) - int(port->cars().size());
    // Each queue's head: the earliest place still waiting, or the next to come.
    WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
    const int queues = in.doubleQueue ? 2 : 1;
    // -2 marks a queue whose head has not been found yet and is replaced below; -1 stays for the
    // second queue when the level has only one.
    for (int k = 0; k < 2; ++k) s.queueHead[k] = k < queues ? -2 : -1;
    if (q) {
      for (WaitCarPerson* p : q->WaitingPersons()) {
        // Two queues share one numbering: even places belong to queue 0, odd ones to queue 1.
        int k = queues == 2 ? p->index % 2 : 0;
        if (s.queueHead[k] == -2 || p->index < s.queueHead[k]) s.queueHead[k] = p->index;
      }
      // With 40 colours in all and 25 pending, the next place to come is 15. For two queues
      // without anyone waiting, queue 1 gets 15 and queue 0 gets 16, the next even place.
      const int32_t next = int32_t(q->allColors().size() - q->pendingColors().size());
      for (int k = 0; k < queues; ++k)
        if (s.queueHead[k] == -2) s.queueHead[k] = queues == 2 ? next + ((next % 2) != k ? 1 : 0) : next;
    }
    return s;
  }

  // Serves both the reports and Settle, which compares these texts to see whether the board still
  // changes. A spot reads as spot:car/free seats, so 3:12/4 is car 12 at spot 3 with 4 seats free.
  // Arrival order and tap count are left out.
  std::string Describe(const SolverState& s) const {
    std::ostringstream out;
    out << "standing [";
    for (size_t i = 0; i < s.where.size(); ++i)
      if (s.where[i] == 1) out << " " << board.cars[i].id;
    out << " ] spots [";
    for (size_t k = 0; k < s.spotCar.size(); ++k)
      if (s.spotCar[k] >= 0) out << " " << in.spots[k].id << ":" << board.cars[size_t(s.spotCar[k])].id << "/" << s.spotSeats[k];
    out << " ] heads [";
    SolverModel model(in);
    for (int32_t h : model.HeadColours(s)) out << " " << h;
    out << " ] ports [";
    for (size_t p = 0; p < s.portNext.size(); ++p) out << " " << board.ports[p].id << ":" << s.portNext[p];
    out << " ]";
    return out.str();
  }

  // Empty once the board has settled, else what kept it moving.
  std::string Settle() {
    // last is the previous reading and busy the latest reason for moving; both outlive the
    // condition so that a timeout can tell which of the two kept the board from settling.
    std::string last, busy;
    int stable = 0;
    const bool settled = game.StepUntil(
        [&] {
          // A won or lost level ends the wait at once and returns an empty text as well, so
          // callers have to check for the end of the level themselves.
          const LevelState state = LevelControl::I()->GetCurLevelState();
          if (state == LevelState::SuccessState || state == LevelState::FailuerState) return true;
          busy = Busy();
          if (!busy.empty()) {
            stable = 0;
            return false;
          }
          const std::string now = Describe(Seen(0));
          // Any change restarts the count, as does any frame on which Busy names something.
          stable = now == last ? stable + 1 : 0;
          last = now;
          return stable >= kStableFrames;
        },
        kSettleFrameLimit);
    return settled ? std::string() : busy.empty() ? std::string("the board keeps changing") : busy;
  }
};

// Accepts null, which CarsOnBoard()[id] gives for a car that has left. A car that is hidden,
// already moving out or still frozen is not ready either.
bool ReadyToTap(PlayerControl* car) {
  if (!car || !car->gameObject()->ActiveInHierarchy() || !car->StayInParkingArea || car->IsSwipe() ||
      car->freezeUnlockCount > 0)
    return false;
  // A conveyor car is tapped on its belt; any car waits for its way out to clear (a barrier passing, a belt's car).
  if (car->conveyor() && !car->IsMovingInConveyor()) return false;
  // Filled by the call but not used here; only whether the way is open counts.
  engine::Vector3 pos, dir;
  return car->CheckWhetherMoveToRoad(pos, dir);
}

// What stands in a car's way out, as the game's test sees it.
std::string Blockers(PlayerControl* car) {
  std::string out;
  engine::Transform* t = car->transform();
  // The way out is tested along both sides of the car: one ray starts this far to the left, the
  // other subtracts the same offset and starts to the right. An object that both rays hit is
  // listed twice.
  const engine::Vector3 left = -t->Right() * PlayerControl::kSideOffset;
  const int32_t mask = engine::LayerMask::Bit(LayConst::playerLay()) | engine::LayerMask::Bit(LayConst::wallLay());
  std::array<engine::RaycastHit, 10> hits{};
  for (engine::Vector3 origin : {t->Position() + left, t->Position() - left}) {
    const int n = engine::Physics::RaycastNonAlloc(engine::Ray(origin, t->Forward()), hits, PlayerControl::kWayOutLength,
                                                   mask, engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i)
      if (engine::GameObject* g = hits[size_t(i)].gameObject()) out += " " + g->Name() + PlaceOf(g->transform());
  }
  return out + "; the car" + PlaceOf(t);
}

bool Won() { return LevelControl::I()->GetCurLevelState() == LevelState::SuccessState; }
bool Lost() { return LevelControl::I()->GetCurLevelState() == LevelState::FailuerState; }

}  // namespace

// Built afresh on each call, so it shows the cars of this moment. It is empty without a
// GameManager, and of two cars with one id the later in the list stays.
std::map<int32_t, PlayerControl*> CarsOnBoard() {
  std::map<int32_t, PlayerControl*> out;
  if (GameManager* gm = GameManager::Instance())
    for (PlayerControl* c : gm->Players()) out[c->carId] = c;
  return out;
}

std::string PlaceOf(engine::Transform* t) {
  std::ostringstream o;
  // Three significant digits, so 12.345 is written as 12.3.
  o.precision(3);
  o << " at (" << t->Position().x << ", " << t->Position().z << ") facing (" << t->Forward().x << ", "
    << t->Forward().z << ")";
  return o.str();
}

// Cars of one model share an entry and the last one read fills it. The width is halved, so a
// collider 2 wide gives 1, while CarHalfLenth is taken as it is.
std::map<std::string, CarBox> CarBoxesOnBoard() {
  std::map<std::string, CarBox> out;
  if (GameManager* gm = GameManager::Instance())
    for (PlayerControl* car : gm->Players()) {
      engine::BoxCollider* box = car->boxCollider();
      if (!box || !car->modelConfig) continue;
      out[car->modelConfig->model_name] = {car->CarHalfLenth(), box->Size().x * 0.5f, box->Center().z};
    }
  return out;
}

// Has to run before PlayBuiltLevel, which indexes the cars by id at its start and finds them in
// the game by the same id.
void UsePortCarIdsOnBoard(SolverBoard& board) {
  const auto cars = CarsOnBoard();
  for (const SolverPort& port : board.ports)
    for (size_t place = 0; place < port.stack.size(); ++place) {
      SolverCar& car = board.cars[size_t(port.stack[place])];
      const int32_t reused = ReusedPortCarId(port.id, int32_t(place));
      // An id changes only if the game lacks the board's id and has the reused one; a car found
      // under its own id keeps it.
      if (!cars.count(car.id) && cars.count(reused)) car.id = reused;
    }
}

SolverInput InputFromGame(const SolverBoard& board) {
  SolverInput in;
  // Only the address is kept, so the board must outlive the input.
  in.board = &board;
  if (WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance()) {
    in.doubleQueue = q->isDoubleQueue();
    in.colours = q->allColors();
  }
  if (ParkingControl* pc = ParkingControl::Instance())
    for (ParkingMono* spot : pc->GetParkingMonos())
      in.spots.push_back({spot->id, spot->State() == ParkingUnlockType::VipUnlock ? SpotUse::Vip
                                    : spot->CheckCanWatchAndLevelUnlock()         ? SpotUse::Usable
                                                                                  : SpotUse::Locked});
  return in;
}

LevelPlayResult PlayBuiltLevel(GameDriver& game, const SolverBoard& board, SolverInput& in,
                               const LevelPlayOptions& options) {
  LevelPlayResult out;
  Play play{game, board, in, {}};
  // Turns the game's car ids into the positions that the model and SolverState use.
  for (size_t i = 0; i < board.cars.size(); ++i) play.indexOfId[board.cars[i].id] = int(i);
  SolverModel model(in);
  const double start = engine::Time::ScaledTime();
  // Ends the play with a reason while keeping the taps, replans and result flags gathered so far.
  auto fail = [&](const std::string& why) {
    out.gameSeconds = float(engine::Time::ScaledTime() - start);
    out.failure = why;
    return out;
  };

  // 30 cars give 600 s of game time. The clock started above, so the wait for the ports counts
  // too.
  const float budget = kSecondsPerCar * float(board.cars.size());
  // Without this wait the board could hold still for kStableFrames and pass as settled before the
  // ports push out their first cars.
  game.StepGameSeconds(kPortsPushSeconds);
  if (std::string busy = play.Settle(); !busy.empty()) return fail("the board did not settle after the build: " + busy);
  if (options.onSettled) options.onSettled(0);
  // From here on expect is the board as the model believes it to be; it starts from the game's
  // real board, not from the level's layout.
  SolverState expect = play.Seen(0);
  SolverResult plan = SolveLevel(in, &expect);
  // A tap through the engine's touch, as a player's: the levels keep their cars clear of the screen's buttons.
  auto tapCar = [&](PlayerControl* car) {
    for (int attempt = 0; attempt < kTapTries; ++attempt) {
      game.Step(GameManager::kTapIntervalFrames);
      engine::Camera* camera = GameManager::Instance()->mainCamera();
      if (!camera) return false;
      // Worked out again on each try, since a car on a belt has moved on since the last one.
      const engine::Vector3 at = CarTapPoint(*car, *camera);
      game.TapAt(at.x, at.y);
      // The car's own state proves the tap: it is driving out or has already left the parking
      // area. Otherwise the tap is tried again, up to kTapTries times.
      if (car->IsSwipe() || !car->StayInParkingArea) return true;
    }
    return false;
  };
  // This comes before the choice of loop, so with playOnWithoutPlan off even a play for a loss
  // stops here when no win is found.
  if (!options.playOnWithoutPlan && plan.verdict != SolverVerdict::Win)
    return fail("the solver finds no win: " + plan.ToJson(options.levelRow, options.variant, in.doubleQueue, options.seed));
  // Without a plan, or playing for a loss: the cars the queue's heads want (for a loss, those
  // they do not want, after a first wanted one that carries some passengers), until the level ends.
  if (options.toLose || plan.verdict != SolverVerdict::Win) {
    while (!Lost() && !Won()) {
      if (float(engine::Time::ScaledTime() - start) > budget) return fail("out of time before the level ended");
      const std::vector<int32_t> heads = model.HeadColours(expect);
      // True throughout when playing on for a win; when playing for a loss, true only for the
      // first tap. With heads of colours 2 and 5, a losing play first taps a car of 2 or 5 and
      // afterwards prefers other colours.
      const bool wantFirst = !options.toLose || out.taps.empty();
      int pick = -1, fallback = -1;
      for (size_t i = 0; i < board.cars.size() && pick < 0; ++i) {
        PlayerControl* car = CarsOnBoard()[board.cars[i].id];
        if (!model.Tappable(expect, int(i)) || !ReadyToTap(car)) continue;
        const bool wanted = std::find(heads.begin(), heads.end(), board.cars[i].colour) != heads.end();
        if (wanted == wantFirst) pick = int(i);
        else if (fallback < 0) fallback = int(i);
      }
      // No car matched the wish, so the first one that can be tapped at all is taken to keep the
      // level moving.
      if (pick < 0) pick = fallback;
      if (pick < 0) {
        // With nothing to tap, cars and passengers under way may still end the level, so it gets
        // kPatientFrames to do so.
        if (!game.StepUntil([] { return Lost() || Won(); }, kPatientFrames)) return fail("no car left to tap and no end");
        break;
      }
      PlayerControl* car = CarsOnBoard()[board.cars[size_t(pick)].id];
      if (options.beforeTap && !options.beforeTap(out.taps.size())) return fail("the scenario ended the play");
      // beforeTap may let frames pass, and the way out can close meanwhile; the loop then chooses
      // again.
      if (!ReadyToTap(car)) continue;
      if (!tapCar(car)) return fail("car " + std::to_string(car->carId) + " did not move when tapped");
      out.taps.push_back(car->carId);
      if (std::string busy = play.Settle(); !busy.empty()) return fail("the board did not settle: " + busy);
      // This loop follows no plan, so the state is simply read from the game after each tap
      // instead of being predicted.
      expect = play.Seen(int32_t(out.taps.size()));
    }
    out.gameSeconds = float(engine::Time::ScaledTime() - start);
    out.won = Won();
    out.lost = Lost();
    return out;
  }
  // Position in the current plan. Each new plan starts from the present board, so this goes back
  // to 0 with it.
  size_t next = 0;
  // Cars held back since the last successful tap. They add up, so a second blocked car is planned
  // around together with the first.
  std::vector<int32_t> held;
  // Set once no winning order avoids the held cars; the next planned car then gets the longer
  // wait, and failing that ends the play.
  bool patient = false;
  while (!Won()) {
    out.gameSeconds = float(engine::Time::ScaledTime() - start);
    if (out.gameSeconds > budget) return fail("out of time");
    if (Lost()) {
      out.lost = true;
      return fail("the level was lost");
    }
    if (next >= plan.taps.size()) {
      if (!game.StepUntil(Won, kSettleFrameLimit)) return fail("every planned car was tapped but the level is not won");
      break;
    }
    const int32_t id = plan.taps[next].carId;
    const int index = play.IndexOf(id);
    PlayerControl* car = CarsOnBoard()[id];
    if (index < 0 || !car) return fail("car " + std::to_string(id) + " is not on the board");
    if (!model.Tappable(expect, index)) return fail("the model cannot tap car " + std::to_string(id));
    // A car whose way stays shut (a belt's car or a barrier before it) is held back and the order planned around it.
    if (!game.StepUntil([&] { return ReadyToTap(car); }, patient ? kPatientFrames : kHoldFrames)) {
      const std::string why = car->freezeUnlockCount > 0 ? "frozen " + std::to_string(car->freezeUnlockCount)
                                                          : "blocked by" + Blockers(car);
      if (patient) return fail("car " + std::to_string(id) + " never had its way out (" + why + ")");
      held.push_back(id);
      ++out.replans;
      out.lastDifference = "car " + std::to_string(id) + " held back (" + why + ")";
      // Set for this one solve only and cleared right after, because later plans from the same
      // input may use these cars again.
      in.heldBack = held;
      plan = SolveLevel(in, &expect);
      in.heldBack.clear();
      next = 0;
      if (plan.verdict != SolverVerdict::Win) {
        // No order avoids the held cars: wait for the planned one.
        plan = SolveLevel(in, &expect);
        held.clear();
        patient = true;
      }
      continue;
    }
    if (options.beforeTap) {
      if (!options.beforeTap(out.taps.size())) return fail("the scenario ended the play");
      // The callback can step the game, so the level may have been won or left and the car blocked
      // since the checks above; all three are tested again.
      if (Won()) break;
      if (LevelControl::I()->GetCurLevelState() != LevelState::StartState) return fail("the level was left");
      if (!ReadyToTap(car) && !game.StepUntil([&] { return ReadyToTap(car); }, kPatientFrames))
        return fail("car " + std::to_string(id) + " lost its way out");
    }
    if (!tapCar(car)) return fail("car " + std::to_string(id) + " did not move when tapped");
    out.taps.push_back(id);
    // A tap changes the board, so earlier blocks may be gone: the held cars are free for planning
    // again and the short wait applies.
    held.clear();
    patient = false;
    // Moves the model on by the same tap, so that expect describes the board the game should
    // settle into.
    model.Tap(expect, index);
    ++next;
    if (std::string busy = play.Settle(); !busy.empty()) return fail("the board did not settle: " + busy);
    if (Won()) break;
    if (options.onSettled) options.onSettled(out.taps.size());
    SolverState seen = play.Seen(int32_t(out.taps.size()));
    // Taking over the tap count leaves only the boards themselves to differ in the comparison.
    expect.taps = seen.taps;
    if (model.Key(seen) != model.Key(expect)) {
      ++out.replans;
      out.lastDifference = "model " + play.Describe(expect) + ", game " + play.Describe(seen);
      // The game's board is the one that counts: it replaces the prediction, and the rest of the
      // old plan is dropped.
      expect = seen;
      plan = SolveLevel(in, &expect);
      next = 0;
      if (plan.verdict != SolverVerdict::Win)
        return fail("no win from the game's board: " + plan.ToJson(options.levelRow, options.variant, in.doubleQueue, options.seed));
    }
  }
  // Reached only after a win, since every other way out of the loop returns through fail.
  out.gameSeconds = float(engine::Time::ScaledTime() - start);
  out.won = true;
  return out;
}

}  // namespace autoplay
