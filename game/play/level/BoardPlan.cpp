/*
 * Turns layout records and a level's table row into plain lists of what to place, without touching
 * scene objects. The planners append to the caller's list and return an empty string or an error
 * text; entries appended before an error stay in the list. PlanCarPortStack and PlanConveyors pick
 * models through CarModelOfSize and take ids from counters owned by the caller, which must carry
 * over from one call to the next to keep ids distinct on a board.
 */
#include "game/play/level/BoardPlan.h"

#include "framework/boot/CLog.h"
#include "game/play/level/LevelLayout.h"

using GameFrame::CLog;

namespace {

// The belt stands at the board's height so it is drawn above the ground; its
// start and end points sit 0.5 lower in the template, where the cars ride.
const engine::Vector3 kConveyorPositions[] = {{0, 0, -8.67f}, {0, 0, -1.52f}};

}  // namespace

std::string PlanBRecords(const std::vector<LevelGenerateRuleBConfig>& records,
                         const ConfigTable<SceneModelConfig>& sceneModels, std::vector<PlacedRecord>& out) {
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    const std::string id = std::to_string(r.id);
    auto model = FindRow(sceneModels, r.model_id);
    // Checked before the type, so a record without a model is an error even though one of an
    // unused type is merely skipped.
    if (!model) return "record " + id + ": no scene model " + std::to_string(r.model_id);
    PlacedRecord p;
    switch (model->model_tp) {
      case 0: p.kind = PlacedKind::Car; p.key = "Car"; p.templatePath = "Cars/"; break;
      case 1: p.kind = PlacedKind::CarPort; p.key = "CarPort"; p.templatePath = "CarPort/"; break;
      case 2:
      case 3: p.kind = PlacedKind::RailBarrier; p.key = "RailBarrier"; p.templatePath = "Scene/"; break;
      default: continue;
    }
    // The number is the place in the input list, skipped records included: a car, an unused type
    // and a car port give "Car0" and "CarPort2".
    p.key += std::to_string(i);
    p.templatePath += model->model_name;
    // Points into the caller's vector, which must outlive the plan and must not reallocate
    // meanwhile.
    p.record = &r;
    p.model = std::move(model);
    const auto pos = ParseLayoutPos(r.pos);
    if (!pos) return "record " + id + ": pos \"" + r.pos + "\" is not two numbers";
    p.position = *pos;
    if (p.kind == PlacedKind::Car) {
      p.rotation = ParseLayoutRot(r.rot);
      if (!p.rotation) return "record " + id + ": rot \"" + r.rot + "\" is not three numbers";
    } else if (p.kind == PlacedKind::CarPort && r.rot.size() >= 3) {
      p.rotation = ParseLayoutRot(r.rot);
      if (!p.rotation) return "record " + id + ": rot \"" + r.rot + "\" is not three numbers";
    }
    out.push_back(std::move(p));
  }
  return {};
}

std::shared_ptr<const SceneModelConfig> CarModelOfSize(const ConfigTable<SceneModelConfig>& sceneModels, int32_t size) {
  for (const auto& [key, row] : sceneModels)
    if (row && row->car_size == size) return row;
  return nullptr;
}

std::string PlanCarPortStack(const LevelConfig& row, size_t p, int32_t portLayer,
                             const ConfigTable<SceneModelConfig>& sceneModels, int32_t& indexCarPortCar,
                             std::vector<StackCar>& out) {
  if (p >= row.carCount.size())
    return "car port " + std::to_string(p) + " beyond the carCount list of level " + std::to_string(row.id);
  const int32_t count = row.carCount[p];
  static const std::vector<int32_t> kNone;
  // A port without a list of its own gets the shared empty one, so the length check below handles
  // it like any other mismatch.
  const auto& colours = p < row.carColors.size() ? row.carColors[p].datas : kNone;
  const auto& sizes = p < row.carSizes.size() ? row.carSizes[p].datas : kNone;
  // A negative count becomes 0 here, before the unsigned comparison with the list lengths.
  size_t built = count > 0 ? static_cast<size_t>(count) : 0;
  if (colours.size() != built || sizes.size() != built) {
    CLog::Error("车库配置存在问题，请检查关卡配置，关卡id:" + std::to_string(row.id) + ",carCount:" +
                std::to_string(count) + ",颜色配置数量：" + std::to_string(colours.size()) +
                ",车辆大小配置数量：" + std::to_string(sizes.size()));
    // Lists shorter than the count would be read past their end.
    built = std::min({built, colours.size(), sizes.size()});
  }
  for (size_t s = 0; s < built; ++s) {
    auto model = CarModelOfSize(sceneModels, sizes[s]);
    if (!model) return "no car of size " + std::to_string(sizes[s]) + " for level " + std::to_string(row.id);
    StackCar car;
    // A counter starting at 0 gives -999, -998 and so on. It runs on across ports, so the next
    // port continues where this one stopped.
    car.carId = indexCarPortCar - 999;
    ++indexCarPortCar;
    car.key = "Car" + std::to_string(car.carId);
    car.model = std::move(model);
    car.colorId = colours[s];
    // Layers rise by one along the stack: a port at layer 20 with three cars uses 20, 21 and 22.
    car.layer = portLayer + static_cast<int32_t>(s);
    out.push_back(std::move(car));
  }
  return {};
}

std::string PlanConveyors(const LevelConfig& row, const ConfigTable<SceneModelConfig>& sceneModels,
                          int32_t& indexBeltCar, std::vector<ConveyorPlan>& out) {
  for (size_t n = 0; n < row.ConveyorBeltCarCount.size(); ++n) {
    // Tested as the loop goes, so the first two belts may already be in the list when a third
    // raises the error.
    if (n >= std::size(kConveyorPositions))
      return "level " + std::to_string(row.id) + " has more than two conveyors";
    // The belt stands before its lists are checked; a mismatch leaves it empty and builds no further belts.
    ConveyorPlan belt;
    belt.key = "Conveyor" + std::to_string(n);
    belt.localPosition = kConveyorPositions[n];
    belt.carCount = row.ConveyorBeltCarCount[n];
    // These lengths belong to the whole row, so a mismatch shows at the first belt: the result is
    // one belt without cars and a successful return. Past this point, index n is valid in both
    // lists.
    if (row.ConveyorBelt_carColors.size() != row.ConveyorBeltCarCount.size() ||
        row.ConveyorBelt_carSizes.size() != row.ConveyorBeltCarCount.size()) {
      CLog::Error("传送带配置的车辆数存在问题，请检测关卡配置--关卡id:" + std::to_string(row.id));
      out.push_back(std::move(belt));
      return {};
    }
    const int32_t count = belt.carCount;
    const auto& colours = row.ConveyorBelt_carColors[n].datas;
    const auto& sizes = row.ConveyorBelt_carSizes[n].datas;
    // The sign is tested first because a negative count would turn into a huge unsigned number in
    // the casts. If the second belt fails here, the first keeps its cars; the failed one keeps its
    // carCount but has none.
    if (count < 0 || colours.size() != static_cast<size_t>(count) || sizes.size() != static_cast<size_t>(count)) {
      CLog::Error("传送带配置的车辆数存在问题，请检测关卡配置" + std::to_string(row.id));
      out.push_back(std::move(belt));
      return {};
    }
    for (int32_t s = 0; s < count; ++s) {
      auto model = CarModelOfSize(sceneModels, sizes[static_cast<size_t>(s)]);
      if (!model) return "no car of size " + std::to_string(sizes[static_cast<size_t>(s)]) + " for level " +
                         std::to_string(row.id);
      StackCar car;
      // Counted like the port cars but from -9999, which keeps belt ids well below those starting
      // at -999.
      car.carId = indexBeltCar - 9999;
      ++indexBeltCar;
      car.key = "ConveyorBeltCar" + std::to_string(car.carId);
      car.model = std::move(model);
      car.colorId = colours[static_cast<size_t>(s)];
      // Belt cars share one layer, unlike a port's stack.
      car.layer = 100;
      belt.cars.push_back(std::move(car));
    }
    out.push_back(std::move(belt));
  }
  return {};
}
