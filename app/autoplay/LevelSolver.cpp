#include "app/autoplay/LevelSolver.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <list>
#include <numbers>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "framework/runtime/RandomHelper.h"
#include "game/play/level/BoardPlan.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/RandomTools.h"

namespace autoplay {
namespace {

// The game's way-out test: two rays beside the car's axis, this far out.
constexpr float kSideOffset = 0.7f;
constexpr float kWayOutLength = 100;
// A car port's mouth test and where it pushes its next car, in half lengths of that car.
constexpr float kPortSideOffset = 0.75f;
constexpr float kPortMouthHalves = 3.2f;
constexpr float kPortPlacedHalves = 0.8f + 1.5f;
const std::vector<float> kDefaultFractions{0.2f, 0.1f, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f};

void Forward(float yawDegrees, float& fx, float& fz) {
  const float r = yawDegrees * std::numbers::pi_v<float> / 180.0f;
  fx = std::sin(r);
  fz = std::cos(r);
  if (std::abs(fx) < 1e-6f) fx = 0;
  if (std::abs(fz) < 1e-6f) fz = 0;
}

// A ray this close to a box's side counts as meeting it: the game's physics may see it either way.
constexpr float kEdge = 0.02f;

// Whether the ray from (ox, oz) along (dx, dz) meets the car's box within `length`.
bool RayHitsBox(float ox, float oz, float dx, float dz, float length, const SolverCar& c) {
  const float cx = c.x + c.fx * c.box.centreForward, cz = c.z + c.fz * c.box.centreForward;
  // The box's axes: forward and right (right = (fz, -fx)).
  const float px = ox - cx, pz = oz - cz;
  const float p[2] = {px * c.fx + pz * c.fz, px * c.fz - pz * c.fx};
  const float d[2] = {dx * c.fx + dz * c.fz, dx * c.fz - dz * c.fx};
  const float half[2] = {c.box.halfLength + kEdge, c.box.halfWidth + kEdge};
  float t0 = 0, t1 = length;
  for (int a = 0; a < 2; ++a) {
    if (std::abs(d[a]) < 1e-9f) {
      if (std::abs(p[a]) > half[a]) return false;
      continue;
    }
    float ta = (-half[a] - p[a]) / d[a], tb = (half[a] - p[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

CarBox DefaultCarBox(int32_t carSize) {
  switch (carSize) {
    case 1: return {1.5f, 0.8f, 0};
    case 2: return {2.31f, 0.79f, -0.11f};
    case 3: return {2.25f, 0.8f, 0};
    case 4: return {2.5f, 0.8f, 0};
    case 5: return {2.75f, 0.8f, 0};
    default: return {2.0f, 0.8f, 0};
  }
}

std::map<std::string, CarBox> CarBoxesFromTemplates(const std::string& contentDir,
                                                    const ConfigTable<SceneModelConfig>& sceneModels) {
  std::map<std::string, CarBox> out;
  for (const auto& [key, row] : sceneModels) {
    if (!row || row->model_tp != 0) continue;
    CarBox box = DefaultCarBox(row->car_size);
    const std::filesystem::path file =
        std::filesystem::path(contentDir) / "Prefabs/ScenePrefabs/Cars" / (row->model_name + ".prefab");
    std::ifstream in(file);
    if (in) {
      try {
        const nlohmann::json t = nlohmann::json::parse(in);
        float scale = 1;
        for (const auto& c : t.value("components", nlohmann::json::array())) {
          if (c.value("type", "") == "Transform" && c.contains("localScale")) scale = c["localScale"][2].get<float>();
          if (c.value("type", "") != "BoxCollider") continue;
          if (c.contains("size")) {
            box.halfWidth = c["size"][0].get<float>() * 0.5f;
            box.halfLength = c["size"][2].get<float>() * 0.5f;
          }
          box.centreForward = c.contains("center") ? c["center"][2].get<float>() : 0.0f;
        }
        box.halfLength *= scale;
      } catch (const std::exception&) {
        // An unreadable template keeps the box of its size; the layout lint names the template.
      }
    }
    // A medium car's box is set by the car itself, whatever its template says.
    if (row->car_size == 2)
      box = ProcessControl::I().UseNewDefaultSkin() ? CarBox{2.025f, 0.79f, 0.07f} : CarBox{2.31f, 0.79f, -0.11f};
    out[row->model_name] = box;
  }
  return out;
}

SolverBoard BuildSolverBoard(const std::vector<LevelGenerateRuleBConfig>& records, const LevelConfig& row,
                             const ConfigTable<SceneModelConfig>& sceneModels,
                             const std::map<std::string, CarBox>& boxes) {
  SolverBoard b;
  b.levelId = records.empty() ? 0 : records.front().level_id;
  auto boxOf = [&](const SceneModelConfig& m) {
    auto it = boxes.find(m.model_name);
    return it != boxes.end() ? it->second : DefaultCarBox(m.car_size);
  };
  std::vector<PlacedRecord> placed;
  if (std::string e = PlanBRecords(records, sceneModels, placed); !e.empty()) {
    b.error = e;
    return b;
  }
  int32_t indexPortCar = 0;
  size_t portsWithStacks = 0;
  for (const PlacedRecord& p : placed) {
    const LevelGenerateRuleBConfig& r = *p.record;
    if (p.kind == PlacedKind::Car) {
      SolverCar c;
      c.id = r.id;
      c.colour = r.colorID;
      c.seats = p.model->seatCount;
      c.layer = r.layer;
      c.freeze = r.freezeUnlockCount;
      c.x = p.position.x;
      c.z = p.position.z;
      Forward(p.rotation ? p.rotation->y : 0, c.fx, c.fz);
      c.box = boxOf(*p.model);
      b.cars.push_back(c);
    } else if (p.kind == PlacedKind::CarPort) {
      SolverPort port;
      port.id = r.id;
      port.x = p.position.x;
      port.z = p.position.z;
      Forward(p.rotation ? p.rotation->y : 0, port.fx, port.fz);
      if (row.carCount.empty()) {
        b.ports.push_back(port);
        continue;
      }
      std::vector<StackCar> stack;
      if (std::string e = PlanCarPortStack(row, portsWithStacks++, r.layer, sceneModels, indexPortCar, stack);
          !e.empty()) {
        b.error = e;
        return b;
      }
      for (const StackCar& s : stack) {
        SolverCar c;
        c.id = s.carId;
        c.colour = s.colorId;
        c.seats = s.model->seatCount;
        c.layer = s.layer;
        c.box = boxOf(*s.model);
        c.fx = port.fx;
        c.fz = port.fz;
        const float out = c.box.halfLength * kPortPlacedHalves;
        c.x = port.x + port.fx * out;
        c.z = port.z + port.fz * out;
        c.port = int(b.ports.size());
        port.stack.push_back(int(b.cars.size()));
        b.cars.push_back(c);
      }
      b.ports.push_back(port);
    }
  }
  int32_t indexBelt = 0;
  std::vector<ConveyorPlan> belts;
  if (std::string e = PlanConveyors(row, sceneModels, indexBelt, belts); !e.empty()) {
    b.error = e;
    return b;
  }
  for (size_t n = 0; n < belts.size(); ++n) {
    if (belts[n].cars.size() != size_t(std::max(0, belts[n].carCount))) {
      b.error = "conveyor " + std::to_string(n) + " lists do not match its count";
      return b;
    }
    for (const StackCar& s : belts[n].cars) {
      SolverCar c;
      c.id = s.carId;
      c.colour = s.colorId;
      c.seats = s.model->seatCount;
      c.layer = s.layer;
      c.box = boxOf(*s.model);
      c.x = belts[n].localPosition.x;
      c.z = belts[n].localPosition.z;
      c.conveyor = int(n);
      b.cars.push_back(c);
    }
  }
  b.conveyorCount = int(belts.size());
  b.queueOrder.resize(b.cars.size());
  for (size_t i = 0; i < b.cars.size(); ++i) b.queueOrder[i] = int(i);
  std::stable_sort(b.queueOrder.begin(), b.queueOrder.end(),
                   [&](int l, int r) { return b.cars[size_t(l)].layer < b.cars[size_t(r)].layer; });
  return b;
}

std::vector<int32_t> SolverColourSequence(const SolverBoard& board, const LevelConfig& row, uint32_t seed) {
  std::vector<float> fractions;
  for (int32_t v : row.levelDiff) fractions.push_back(float(v) / 100.0f);
  if (fractions.empty()) fractions = kDefaultFractions;
  int32_t total = 0;
  for (const SolverCar& c : board.cars) total += c.seats;
  GameFrame::RandomHelper::Seed(seed);
  // Segments of the total in whole cars, each mixed by the game's shuffle.
  std::vector<int32_t> out;
  size_t next = 0;
  for (size_t s = 0; s <= fractions.size(); ++s) {
    const int32_t target =
        s < fractions.size() ? int32_t(std::floor(fractions[s] * float(total))) : total - int32_t(out.size());
    std::list<int32_t> segment;
    int32_t sum = 0;
    while (next < board.queueOrder.size() && sum + board.cars[size_t(board.queueOrder[next])].seats <= target) {
      const SolverCar& c = board.cars[size_t(board.queueOrder[next])];
      sum += c.seats;
      for (int32_t i = 0; i < c.seats; ++i) segment.push_back(c.colour);
      ++next;
    }
    std::vector<int32_t> mixed = RandomTools::Instance().ShuffleWithHeadTailInsert(segment);
    out.insert(out.end(), mixed.begin(), mixed.end());
  }
  return out;
}

std::vector<SolverSpot> SpotsAtLevel(const ConfigTable<ParkingCarConfig>& parking, int32_t level) {
  std::vector<SolverSpot> out;
  for (const auto& [key, row] : parking) {
    SolverSpot s{row->id, SpotUse::Locked};
    switch (row->unlockType) {
      case 0: s.use = SpotUse::Usable; break;
      case 1: s.use = level >= row->unlock_condition ? SpotUse::Usable : SpotUse::Locked; break;
      case 3: s.use = SpotUse::Vip; break;
      default: break;
    }
    out.push_back(s);
  }
  return out;
}

SolverModel::SolverModel(const SolverInput& input) : in_(input), b_(*input.board) {}

SolverState SolverModel::Start() const {
  SolverState s;
  s.where.assign(b_.cars.size(), 1);
  for (const SolverCar& c : b_.cars)
    if (c.port >= 0) s.where[size_t(&c - b_.cars.data())] = 0;
  s.spotCar.assign(in_.spots.size(), -1);
  s.spotSeats.assign(in_.spots.size(), 0);
  s.spotArrival.assign(in_.spots.size(), 0);
  s.portNext.assign(b_.ports.size(), 0);
  if (!in_.doubleQueue) s.queueHead[1] = -1;
  PushPorts(s);
  return s;
}

bool SolverModel::WayOutClear(const SolverState& s, int car) const {
  const SolverCar& c = b_.cars[size_t(car)];
  const float lx = -c.fz * kSideOffset, lz = c.fx * kSideOffset;  // left = -right
  for (float side : {1.0f, -1.0f}) {
    const float ox = c.x + side * lx, oz = c.z + side * lz;
    for (size_t j = 0; j < b_.cars.size(); ++j) {
      if (int(j) == car || s.where[j] != 1 || b_.cars[j].conveyor >= 0) continue;
      if (RayHitsBox(ox, oz, c.fx, c.fz, kWayOutLength, b_.cars[j])) return false;
    }
  }
  return true;
}

bool SolverModel::MouthClear(const SolverState& s, int port) const {
  const SolverPort& p = b_.ports[size_t(port)];
  const SolverCar& next = b_.cars[size_t(p.stack[size_t(s.portNext[size_t(port)])])];
  const float length = next.box.halfLength * kPortMouthHalves;
  const float lx = -p.fz * kPortSideOffset, lz = p.fx * kPortSideOffset;
  for (float side : {1.0f, -1.0f})
    for (size_t j = 0; j < b_.cars.size(); ++j) {
      if (s.where[j] != 1 || b_.cars[j].conveyor >= 0) continue;
      if (RayHitsBox(p.x + side * lx, p.z + side * lz, p.fx, p.fz, length, b_.cars[j])) return false;
    }
  return true;
}

void SolverModel::PushPorts(SolverState& s) const {
  for (size_t p = 0; p < b_.ports.size(); ++p) {
    if (size_t(s.portNext[p]) >= b_.ports[p].stack.size() || !MouthClear(s, int(p))) continue;
    s.where[size_t(b_.ports[p].stack[size_t(s.portNext[p])])] = 1;
    ++s.portNext[p];
  }
}

int SolverModel::FreeSpot(const SolverState& s) const {
  for (size_t i = 0; i < in_.spots.size(); ++i)
    if (in_.spots[i].use == SpotUse::Usable && s.spotCar[i] < 0) return int(i);
  return -1;
}

bool SolverModel::Tappable(const SolverState& s, int car) const {
  const SolverCar& c = b_.cars[size_t(car)];
  if (s.where[size_t(car)] != 1 || c.freeze - s.taps > 0 || FreeSpot(s) < 0) return false;
  return c.conveyor >= 0 || WayOutClear(s, car);
}

int SolverModel::Tap(SolverState& s, int car) const {
  const int spot = FreeSpot(s);
  s.where[size_t(car)] = 2;
  s.spotCar[size_t(spot)] = car;
  s.spotSeats[size_t(spot)] = b_.cars[size_t(car)].seats;
  s.spotArrival[size_t(spot)] = ++s.taps;
  PushPorts(s);
  Board(s);
  return spot;
}

bool SolverModel::BoardOne(SolverState& s, int queue) const {
  const int32_t at = s.queueHead[queue];
  if (at < 0 || size_t(at) >= in_.colours.size()) return false;
  const int32_t colour = in_.colours[size_t(at)];
  int best = -1;
  for (size_t i = 0; i < in_.spots.size(); ++i) {
    if (in_.spots[i].use == SpotUse::Vip || s.spotCar[i] < 0 || s.spotSeats[i] <= 0) continue;
    if (b_.cars[size_t(s.spotCar[i])].colour != colour) continue;
    if (best < 0 || s.spotArrival[i] < s.spotArrival[size_t(best)]) best = int(i);
  }
  if (best < 0) return false;
  s.queueHead[queue] += in_.doubleQueue ? 2 : 1;
  if (--s.spotSeats[size_t(best)] == 0) {
    s.spotCar[size_t(best)] = -1;
    s.spotArrival[size_t(best)] = 0;
  }
  return true;
}

void SolverModel::Board(SolverState& s) const {
  bool moved = true;
  while (moved) {
    moved = BoardOne(s, 0);
    if (in_.doubleQueue) moved = BoardOne(s, 1) || moved;
  }
}

bool SolverModel::Won(const SolverState& s) const { return CarsLeft(s) == 0; }

int32_t SolverModel::CarsLeft(const SolverState& s) const {
  int32_t n = 0;
  for (uint8_t w : s.where) n += w != 2 ? 1 : 0;
  for (int c : s.spotCar) n += c >= 0 ? 1 : 0;
  return n;
}

int32_t SolverModel::PassengersLeft(const SolverState& s) const {
  int32_t boarded = 0;
  for (int q = 0; q < 2; ++q)
    if (s.queueHead[q] >= 0) boarded += (s.queueHead[q] - q) / (in_.doubleQueue ? 2 : 1);
  return int32_t(in_.colours.size()) - boarded;
}

std::vector<int32_t> SolverModel::HeadColours(const SolverState& s) const {
  std::vector<int32_t> out;
  for (int q = 0; q < (in_.doubleQueue ? 2 : 1); ++q)
    out.push_back(size_t(s.queueHead[q]) < in_.colours.size() ? in_.colours[size_t(s.queueHead[q])] : 0);
  return out;
}

std::string SolverModel::Key(const SolverState& s) const {
  std::string k(s.where.begin(), s.where.end());
  for (size_t i = 0; i < s.spotCar.size(); ++i) {
    // Arrival order matters only as an order among the parked cars.
    int32_t earlier = 0;
    for (size_t j = 0; j < s.spotCar.size(); ++j)
      if (s.spotCar[j] >= 0 && s.spotArrival[j] < s.spotArrival[i]) ++earlier;
    k += "|" + std::to_string(s.spotCar[i]) + ":" + std::to_string(s.spotSeats[i]) + ":" +
         std::to_string(s.spotCar[i] >= 0 ? earlier : 0);
  }
  k += "|" + std::to_string(s.queueHead[0]) + "," + std::to_string(s.queueHead[1]) + "," + std::to_string(s.taps);
  return k;
}

namespace {

struct Search {
  const SolverModel& model;
  const SolverInput& in;
  std::unordered_set<std::string> seen;
  std::vector<SolverTap> path, deepest;
  bool capped = false;

  bool Go(const SolverState& s) {
    if (model.Won(s)) return true;
    if (!seen.insert(model.Key(s)).second) return false;
    if (seen.size() >= in.stateCap) {
      capped = true;
      return false;
    }
    std::vector<int> first, rest;
    const std::vector<int32_t> heads = model.HeadColours(s);
    for (size_t c = 0; c < in.board->cars.size(); ++c) {
      if (!model.Tappable(s, int(c))) continue;
      if (path.empty() && std::find(in.heldBack.begin(), in.heldBack.end(), in.board->cars[c].id) != in.heldBack.end())
        continue;
      const int32_t colour = in.board->cars[c].colour;
      (std::find(heads.begin(), heads.end(), colour) != heads.end() ? first : rest).push_back(int(c));
    }
    first.insert(first.end(), rest.begin(), rest.end());
    for (int c : first) {
      SolverState next = s;
      const int spot = model.Tap(next, c);
      path.push_back({in.board->cars[size_t(c)].id, in.spots[size_t(spot)].id, model.CarsLeft(next),
                      model.PassengersLeft(next)});
      if (path.size() > deepest.size()) deepest = path;
      if (Go(next)) return true;
      path.pop_back();
      if (capped) return false;
    }
    return false;
  }
};

nlohmann::json TapsJson(const std::vector<SolverTap>& taps) {
  nlohmann::json out = nlohmann::json::array();
  for (const SolverTap& t : taps)
    out.push_back({{"car", t.carId}, {"spot", t.spotId}, {"carsLeft", t.carsLeft}, {"passengersLeft", t.passengersLeft}});
  return out;
}

}  // namespace

SolverResult SolveLevel(const SolverInput& input, const SolverState* from) {
  SolverResult r;
  SolverModel model(input);
  Search search{model, input, {}, {}, {}, false};
  const bool won = search.Go(from ? *from : model.Start());
  r.statesExplored = search.seen.size();
  if (won) {
    r.verdict = SolverVerdict::Win;
    r.taps = std::move(search.path);
  } else {
    r.verdict = search.capped ? SolverVerdict::Capped : SolverVerdict::NoWin;
    r.deepest = std::move(search.deepest);
  }
  return r;
}

GreedyResult PlayGreedy(const SolverInput& input) {
  SolverModel model(input);
  SolverState s = model.Start();
  const auto& cars = input.board->cars;
  GreedyResult r;
  for (;;) {
    if (model.Won(s)) {
      r.won = true;
      return r;
    }
    const std::vector<int32_t> heads = model.HeadColours(s);
    // How soon the queue asks for each colour: places from the nearer head.
    auto soonest = [&](int32_t colour) {
      size_t best = SIZE_MAX;
      for (int q = 0; q < (input.doubleQueue ? 2 : 1); ++q)
        for (size_t at = size_t(std::max(0, s.queueHead[q])), n = 0; at < input.colours.size();
             at += input.doubleQueue ? 2 : 1, ++n)
          if (input.colours[at] == colour) {
            best = std::min(best, n);
            break;
          }
      return best;
    };
    int pick = -1;
    size_t pickSoon = SIZE_MAX;
    for (size_t c = 0; c < cars.size(); ++c) {
      if (!model.Tappable(s, int(c))) continue;
      const size_t soon = soonest(cars[c].colour);
      if (pick < 0 || soon < pickSoon) pick = int(c), pickSoon = soon;
    }
    if (pick < 0) return r;
    model.Tap(s, pick);
    ++r.taps;
  }
}

float RandomWinShare(const SolverInput& input, int playouts, uint32_t seed) {
  SolverModel model(input);
  std::mt19937 rng(seed);
  int wins = 0;
  std::vector<int> can;
  for (int p = 0; p < playouts; ++p) {
    SolverState s = model.Start();
    for (;;) {
      if (model.Won(s)) {
        ++wins;
        break;
      }
      can.clear();
      for (size_t c = 0; c < input.board->cars.size(); ++c)
        if (model.Tappable(s, int(c))) can.push_back(int(c));
      if (can.empty()) break;
      model.Tap(s, can[std::uniform_int_distribution<size_t>(0, can.size() - 1)(rng)]);
    }
  }
  return playouts > 0 ? float(wins) / float(playouts) : 0.0f;
}

std::string SolverResult::ToJson(int32_t level, int32_t variant, bool doubleQueue, uint32_t seed) const {
  nlohmann::json j{{"level", level}, {"variant", variant}, {"queue", doubleQueue ? "double" : "single"},
                   {"seed", seed}, {"statesExplored", statesExplored}};
  switch (verdict) {
    case SolverVerdict::Win: j["result"] = "win"; j["taps"] = TapsJson(taps); break;
    case SolverVerdict::NoWin: j["result"] = "no win"; j["deepest"] = TapsJson(deepest); break;
    case SolverVerdict::Capped: j["result"] = "capped"; j["deepest"] = TapsJson(deepest); break;
  }
  return j.dump();
}

}  // namespace autoplay
