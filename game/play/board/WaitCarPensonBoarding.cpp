// The queue's boarding: who may look for a car, what happens when nobody can
// board, the loss watch, the VIP transfer and the hats of the pass event.
#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/RandomHelper.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"

namespace {
const engine::Vector3 kFuelScale{0.8f, 0.8f, 0.8f}, kFuelEuler{-10, 2, -12}, kFuelOffset{0.04f, 3, -0.03f};

// The first parking entry is the VIP spot; null when there is no parking control or the list is
// empty.
ParkingMono* VipSpot() {
  ParkingControl* pc = ParkingControl::Instance();
  return pc && !pc->parkingMonos.empty() ? pc->parkingMonos[0] : nullptr;
}

template <class T>
void Erase(std::vector<T*>& list, const T* item) {
  // Removes the first match and keeps the order of the rest. An item that is not in the list is no
  // error, so callers can try both queues without knowing which one holds it.
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

template <class T>
bool Has(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

// Tells whether this passenger may look for a car now. With two queues each has its own head and
// its own flag, so two people can qualify at the same time; checkEnabled_ overrules both.
bool WaitCarPensonGenerate::CheckIsFirstPerson(const WaitCarPerson& person) const {
  if (!checkEnabled_) return false;
  if (isDoubleQueue_) {
    const auto& queue = person.belongEvenQueue ? evenQueue_ : oddQueue_;
    const bool can = person.belongEvenQueue ? evenQueueCanCheck_ : oddQueueCanCheck_;
    return can && !queue.empty() && queue.front() == &person;
  }
  return !waitingPersons_.empty() && waitingPersons_.front() == &person;
}

// Called for a head that found no car. A single queue stops at once, but with two queues only this
// side is blocked, and checking goes on as long as the other side has a head that may still look.
void WaitCarPensonGenerate::HeadFoundNoCar(const WaitCarPerson& person) {
  if (isDoubleQueue_) {
    (person.belongEvenQueue ? evenQueueCanCheck_ : oddQueueCanCheck_) = false;
    // A queue whose passengers have all gone has no head that could look.
    const bool otherCan = person.belongEvenQueue ? oddQueueCanCheck_ && !oddQueue_.empty()
                                                 : evenQueueCanCheck_ && !evenQueue_.empty();
    if (otherCan) return;
  } else {
    GameFrame::CLog::Log(BoardLine("Person---StopCheck:", person.id, " ", person.index, " ", person.colorId));
  }
  StopCheck();
}

// Opens the check again for both queues, because a newly arrived car can suit a head that was
// turned away before. After an arrival it also warns the player when parking runs short.
void WaitCarPensonGenerate::StartCheck(bool afterArrival) {
  GameManager* gm = GameManager::Instance();
  // While the sorting item is in use the order of the queue is not settled, so no head may start
  // looking.
  if (gm && gm->IsUsingItem && gm->curUseItem == ConsumableItemType::SortPerson) return;
  oddQueueCanCheck_ = evenQueueCanCheck_ = true;
  checkEnabled_ = true;
  if (!afterArrival) return;
  ParkingControl* pc = ParkingControl::Instance();
  const int32_t n = pc ? pc->GetFreeParkingAndCarIsArriveCount() : 0;
  if (n <= 0) {
    // Everyone not yet on the way to a car: with 20 people still to spawn and 10 standing in line
    // this records 30.
    failMarkCount_ = int32_t(pendingColors_.size() + waitingPersons_.size());
    BoardServices::Neighbours().ShowTip("GameUI.Tip2");
  } else if (n == 1 && gm && !gm->HasTipOnlyOne) {
    // The flag lets this tip appear once, while the tip for no free spot comes each time.
    gm->HasTipOnlyOne = true;
    BoardServices::Neighbours().ShowTip("GameUI.Tip1");
  }
}

// Closes the check for all heads, then starts the loss watch if the parking is full and its cars
// have arrived. That state alone is not a loss, since people on their way may still fill a car.
void WaitCarPensonGenerate::StopCheck() {
  oddQueueCanCheck_ = evenQueueCanCheck_ = false;
  checkEnabled_ = false;
  ParkingControl* pc = ParkingControl::Instance();
  // One watch at a time: a second would declare the loss twice.
  if (pc && pc->NoneFreeAndAllCarArriveParking() && !lossWatchActive_) lossWatch_ = StartRoutine(LossWatch());
}

// Waits, frame by frame, until nothing under way can free a spot any more, then pauses the game
// and declares the loss after a delay. Clearing lossWatchActive_ calls it off, both while waiting
// and right after the pause.
engine::Routine WaitCarPensonGenerate::LossWatch() {
  lossWatchActive_ = true;
  co_await engine::NextFrame{};
  while (lossWatchActive_) {
    bool walking = false;
    for (WaitCarPerson* p : leftPersons_)
      if (p->personState == PersonState::MoveToCar) walking = true;
    // Passengers sent to the VIP car and not yet given their seat will fill it.
    for (WaitCarPerson* p : vipBound_)
      if (!p->playerControl()) walking = true;
    ParkingControl* pc = ParkingControl::Instance();
    if (walking || (pc && pc->CheckAllPersonInCarAndHasFreeParking())) {
      co_await engine::NextFrame{};
      continue;
    }
    GameFrame::MsgDispatcher::SendMessage("HideMaskView");
    GameManager* gm = GameManager::Instance();
    if (gm) gm->PauseGame();
    if (!lossWatchActive_) break;
    co_await engine::WaitSeconds{kLossDelay};
    LevelControl* lc = LevelControl::I();
    Wbj_MineGameModel mode = lc ? lc->GetCurrentGameMode() : Wbj_MineGameModel::None;
    // Only these two modes can be lost here, and not when their victory window is already open. In
    // other modes the watch ends without a result.
    bool lose = (mode == Wbj_MineGameModel::LevelModel && !LevelServices::IsOpen("VictoryUI")) ||
                (mode == Wbj_MineGameModel::ActChallengeModel && !LevelServices::IsOpen("ActivityVictoryUI"));
    // Cleared before the game is ended, so that a later StopCheck can start a new watch.
    lossWatchActive_ = false;
    if (lose && gm) {
      GameFrame::CLog::Log("游戏失败");
      gm->GameEnd(false);
    }
    break;
  }
}

// Moves a passenger from the line to the list of those leaving. The removal must come first,
// because UpdateStandPos works out places from the queues, and the others would not move up while
// the leaver is still counted.
void WaitCarPensonGenerate::AddCurrentLeaveCount(WaitCarPerson* person) {
  Erase(waitingPersons_, person);
  Erase(oddQueue_, person);
  Erase(evenQueue_, person);
  UpdateShowCount();
  // LossWatch looks through this list, so a passenger on the way to a car holds the loss back.
  leftPersons_.push_back(person);
  ++leaveCount_;
  UpdateStandPos();
}

void WaitCarPensonGenerate::UpdateStandPos() {
  for (WaitCarPerson* p : waitingPersons_) {
    const int q = QueueIndex(p);
    p->UpdateTargetPos(GetPersonStandPos(q, p->belongEvenQueue), GetTurningPos(q, p->belongEvenQueue));
    GameFrame::MsgDispatcher::SendMessage("ChangePersonState", p->id, PersonState::Move);
  }
}

// True only for a passenger picked for the transfer, and only while the VIP car has their colour
// and a seat left. Others of the same colour do not qualify.
bool WaitCarPensonGenerate::CheckGoToVipParking(const WaitCarPerson& person) const {
  ParkingMono* vip = VipSpot();
  if (!vip || std::find(vipBound_.begin(), vipBound_.end(), &person) == vipBound_.end()) return false;
  return vip->CheckHasSameColorAndFreeSeatCar(person.colorId);
}

void WaitCarPensonGenerate::GoToVipParking(ParkingMono* vipSpot) {
  if (!vipSpot || !vipSpot->Player()) return;
  // One transfer at a time: a second one would clear and refill vipBound_ under the first.
  StopRoutine(vipTransfer_);
  vipTransfer_ = StartRoutine(VipTransfer(vipSpot));
}

// Lists the places that have not been spawned, leaving out those already taken for the VIP car.
// The order matches that of pendingColors_, which VipTransfer relies on to find the entry to
// erase.
std::vector<int32_t> WaitCarPensonGenerate::UnspawnedPlaces() const {
  std::vector<int32_t> out;
  auto add = [&](int32_t p) {
    if (!vipTaken_.count(p)) out.push_back(p);
  };
  if (!isDoubleQueue_) {
    for (int32_t p = spawnCounter_; p < totalPersons_; ++p) add(p);
    return out;
  }
  // Each queue advances in steps of two. With the even queue at 6, the odd one at 9 and 12 people
  // in all, 7 is already out, so the result is 6, 8, then 9, 10 and 11.
  const int32_t lo = std::min(evenNextIndex_, oddNextIndex_), hi = std::max(evenNextIndex_, oddNextIndex_);
  for (int32_t p = lo; p < hi && p < totalPersons_; p += 2) add(p);
  for (int32_t p = hi; p < totalPersons_; ++p) add(p);
  return out;
}

// Fills the VIP car with passengers of its colour, first from those standing in line and then from
// those not yet spawned, until its free seats are used up. The rest of the line closes the gaps.
// The spawning part is spread over frames, so the lists can be read by others in between.
engine::Routine WaitCarPensonGenerate::VipTransfer(ParkingMono* vipSpot) {
  GameFrame::CLog::Log("GoToVipParking-----");
  vipBound_.clear();
  // No head may look for a car while the lines are being rebuilt. This routine does not open the
  // check again; StartCheck does.
  checkEnabled_ = false;
  vipBusy_ = true;
  PlayerControl* car = vipSpot->Player();
  const int32_t colour = vipSpot->currentCarColorID;
  const int32_t seats = car ? car->curFreeSeatCount : 0;
  int32_t taken = 0;

  struct Noted {
    WaitCarPerson* p;
    int oldIndex;
  };
  // People who stay, with their place before the removal, so that the loop further down can tell
  // who really moves.
  std::vector<Noted> noted;
  std::vector<WaitCarPerson*> chosen;
  for (WaitCarPerson* p : waitingPersons_) {
    // Nobody is removed during this loop, so each place read here is the old one.
    const int q = QueueIndex(p);
    if (taken < seats && p->colorId == colour) {
      ++taken;
      chosen.push_back(p);
      leftPersons_.push_back(p);
      vipBound_.push_back(p);
      p->UpdateTargetPosWithVIP(GetPersonStandPos(0, p->belongEvenQueue), GetTurningPosWithVIP(q, p->belongEvenQueue));
      GameFrame::MsgDispatcher::SendMessage("ChangePersonState", p->id, PersonState::Move);
    } else {
      noted.push_back({p, q});
    }
  }
  // Done in a second pass, since erasing from waitingPersons_ inside the loop over it would break
  // the iteration.
  for (WaitCarPerson* p : chosen) {
    Erase(waitingPersons_, p);
    Erase(oddQueue_, p);
    Erase(evenQueue_, p);
  }
  const int corner = isDoubleQueue_ ? kBeforeTurnDouble : kBeforeTurnCount;
  for (const Noted& n : noted) {
    const int q = QueueIndex(n.p);
    // Whoever stood in front of the first person taken keeps their place and needs no new target.
    if (q == n.oldIndex) continue;
    const bool even = n.p->belongEvenQueue;
    // Only someone who was at or past the corner and now stands before it has to walk round it. If
    // the corner were 10, a move from 11 to 9 passes it, while 12 to 10 and 8 to 6 do not.
    const bool crosses = n.oldIndex > corner - 1 && q < corner;
    n.p->UpdateTargetPosWithVIP(GetPersonStandPos(q, even), crosses ? GetTurningPos(q, even) : engine::Vector3{});
    GameFrame::MsgDispatcher::SendMessage("ChangePersonState", n.p->id, PersonState::Move);
  }
  UpdateShowCount();

  // Then passengers not yet spawned, in the order the queues would take them.
  for (int32_t place : UnspawnedPlaces()) {
    if (taken >= seats) break;
    if (place < 0 || size_t(place) >= allColors_.size() || allColors_[size_t(place)] != colour) continue;
    // Its entry in the pending list, which holds the unspawned places in place order.
    size_t k = 0;
    // Counts the open places before this one. With 6, 8, 9 and 10 open, place 9 has entry 2; once
    // 6 has been taken, its pending entry is gone as well and the same place has entry 1.
    for (int32_t p : UnspawnedPlaces())
      if (p < place) ++k;
    ++taken;
    vipTaken_.insert(place);
    // Overwritten rather than erased, because a place is also the index into this list and later
    // places must not shift.
    allColors_[size_t(place)] = -1;
    if (k < pendingColors_.size()) pendingColors_.erase(pendingColors_.begin() + long(k));
    // Even places belong to the even queue; with a single queue the flag stays false.
    const bool even = isDoubleQueue_ && place % 2 == 0;
    SpawnInto(colour, even, place, true);
    UpdateShowCount();
    // Spawns one passenger a frame, so a car with many seats does not create them all at once.
    co_await engine::EndOfFrame{};
  }
  vipBusy_ = false;
  // Both kinds of passengers are added in one step at the end, so the leave count lags behind
  // while the transfer is running.
  leaveCount_ += taken;
  aheadLeaveCount_ += taken;
  GameFrame::CLog::Log(BoardLine("waitingPersons:", waitingPersons_.size()));
  GameFrame::CLog::Log(BoardLine("LeaveToVipPersons: ", vipBound_.size()));
  GameFrame::CLog::Log(BoardLine("curAheadPersonLeaveCount:", aheadLeaveCount_));
  GameFrame::CLog::Log(BoardLine("CurrentLeaveCount:", leaveCount_));
}

// Takes the passenger off both lists before recycling; left there, LossWatch would go on reading
// the state of someone out of play. RecyclePenson skips this and suits only passengers who are on
// neither list.
void WaitCarPensonGenerate::RecycleLeavePerson(WaitCarPerson* person) {
  Erase(leftPersons_, person);
  Erase(vipBound_, person);
  Recycle(person);
}

void WaitCarPensonGenerate::RecyclePenson(WaitCarPerson* person) { Recycle(person); }

// Sets all hat positions to zero and starts again at the first. A missing row or a negative count
// gives an empty list, and then GiveHat does nothing.
void WaitCarPensonGenerate::ResetFuelPosition() {
  auto row = ConfigMgr::Instance().settingConfig;
  const size_t n = row ? size_t(std::max(0, row->LevelFuelCount)) : 0;
  if (fuelPositions_.size() != n) fuelPositions_.assign(n, 0);
  std::fill(fuelPositions_.begin(), fuelPositions_.end(), 0);
  fuelCursor_ = 0;
}

// Chooses at which passenger each hat appears. The first value is a percentage of all passengers,
// the second a fixed distance: with 200 people, 25 percent and a step of 15, three hats fall on
// 50, 65 and 80. It fills the list sized by ResetFuelPosition, so that must run first.
void WaitCarPensonGenerate::GenerateFuelPosition() {
  auto row = ConfigMgr::Instance().settingConfig;
  if (!row) return;
  const int32_t n = int32_t(fuelPositions_.size());
  const int32_t first = GameFrame::RandomHelper::Random(row->Fuel_FirstRandomDown, row->Fuel_FirstRandomUp);
  const int32_t step = GameFrame::RandomHelper::Random(row->Fuel_IntervalRandomDown, row->Fuel_IntervalRandomUp);
  int32_t b = int32_t(float(first) / 100.0f * float(totalPersons_));
  for (int32_t i = 0; i < n; ++i) {
    // Keeps each hat in reach: hat i never comes before place i + 1, and the upper limit leaves
    // room for those after it. With 200 people and 3 hats the limits are 198, 199 and 200.
    fuelPositions_[size_t(i)] = b < i + 1 ? i + 1 : std::min(b, totalPersons_ - n + 1 + i);
    b += step;
  }
}

void WaitCarPensonGenerate::ClearFuelPosition() {
  fuelPositions_.clear();
  fuelCursor_ = 0;
}

void WaitCarPensonGenerate::GiveHat(WaitCarPerson* p) {
  if (fuelPositions_.empty() || fuelCursor_ >= int32_t(fuelPositions_.size())) return;
  // People gone plus people in line give the number reached so far. With 12 gone and 30 waiting
  // that is 42, so a hat due at 50 has to wait.
  if (leaveCount_ + int32_t(waitingPersons_.size()) < fuelPositions_[size_t(fuelCursor_)]) return;
  // Moves on before the hat is loaded, so one position is used for one passenger even if the hat
  // never gets put on.
  ++fuelCursor_;
  ICarSkins* skins = BoardServices::Skins();
  if (!skins) return;
  engine::Ref<WaitCarPensonGenerate> self(this);
  skins->GetFuel(
      [self](std::shared_ptr<const engine::ObjectTemplate> hatTemplate, engine::GameObject* person) {
        WaitCarPensonGenerate* queue = self.Get();
        // The passenger is looked up again from the object handed back, because they may be gone
        // by the time the template is there.
        WaitCarPerson* p = person ? person->GetComponent<WaitCarPerson>() : nullptr;
        if (queue && p) queue->PutOnHat(hatTemplate, p);
      },
      p->gameObject());
}

void WaitCarPensonGenerate::PutOnHat(const std::shared_ptr<const engine::ObjectTemplate>& hatTemplate,
                                     WaitCarPerson* p) {
  // The first template can arrive frames later: a passenger seated or sent
  // back to the pool by then would carry its hat into a car or out of play.
  const bool inPlay = p->gameObject()->ActiveSelf() && p->personState != PersonState::Seat &&
                      (Has(waitingPersons_, p) || Has(leftPersons_, p));
  // One hat each: a second one would overwrite fuelGo, and the first could no longer be returned
  // through it.
  if (!inPlay || p->fuelGo.Get()) return;
  engine::GameObject* hat = nullptr;
  // Used hats come first. Entries whose object no longer exists give null and are dropped until a
  // live hat turns up or the list is empty.
  while (!freeFuels_.empty() && !hat) {
    hat = freeFuels_.front().Get();
    freeFuels_.pop_front();
  }
  if (hat) {
    hat->transform()->SetParent(p->transform(), false);
    hat->SetActive(true);
  } else if (hatTemplate) {
    hat = hatTemplate->Instantiate(p->transform());
  }
  if (!hat) return;
  usedFuels_.push_back(engine::Ref<engine::GameObject>(hat));
  p->fuelGo = hat;
  // The pose is set for new and reused hats alike, since both have just been hung under a
  // different passenger.
  hat->transform()->SetLocalPosition(kFuelOffset);
  hat->transform()->SetLocalScale(kFuelScale);
  hat->transform()->SetLocalEulerAngles(kFuelEuler);
}

void WaitCarPensonGenerate::RecycleFuels(engine::GameObject* hat) {
  if (!hat) return;
  // Moved under the generator, so the hat no longer follows the passenger who wore it or goes away
  // with them.
  hat->transform()->SetParent(transform(), false);
  hat->SetActive(false);
  auto it = std::find_if(usedFuels_.begin(), usedFuels_.end(), [&](auto& r) { return r.Get() == hat; });
  if (it != usedFuels_.end()) usedFuels_.erase(it);
  // A hat handed back twice must not be listed twice, or it would later be given to two
  // passengers.
  if (std::none_of(freeFuels_.begin(), freeFuels_.end(), [&](auto& r) { return r.Get() == hat; }))
    freeFuels_.push_back(engine::Ref<engine::GameObject>(hat));
}

void WaitCarPensonGenerate::RecycleAllFuels() {
  while (!usedFuels_.empty()) {
    engine::GameObject* hat = usedFuels_.front().Get();
    // Taken off before the hat is handled, so the loop also ends for entries whose object is gone;
    // RecycleFuels then finds nothing to remove, which it allows.
    usedFuels_.pop_front();
    if (hat) RecycleFuels(hat);
  }
}
