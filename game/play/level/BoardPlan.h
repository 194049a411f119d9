#pragma once
// What the board builder places for a level, worked out from the layout
// records and the level's table row before any object is touched: keys of the
// placed objects, templates, positions, car ids and layers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/shell/config/ConfigMgr.h"

enum class PlacedKind { Car, CarPort, RailBarrier };

struct PlacedRecord {
  PlacedKind kind = PlacedKind::Car;
  // The placedObjects key: "Car", "CarPort" or "RailBarrier" + the record's place in the list.
  std::string key;
  const LevelGenerateRuleBConfig* record = nullptr;
  std::shared_ptr<const SceneModelConfig> model;
  // Below "Prefabs/ScenePrefabs/", without ".prefab".
  std::string templatePath;
  engine::Vector3 position;
  // None for a car port that keeps its template's rotation.
  std::optional<engine::Vector3> rotation;
};

// B-form records in list order; records of other scene-model types are left
// out. Empty on success, else the error naming the record.
std::string PlanBRecords(const std::vector<LevelGenerateRuleBConfig>& records,
                         const ConfigTable<SceneModelConfig>& sceneModels, std::vector<PlacedRecord>& out);

// The first car row of a size, in table order; null when there is none.
std::shared_ptr<const SceneModelConfig> CarModelOfSize(const ConfigTable<SceneModelConfig>& sceneModels, int32_t size);

struct StackCar {
  int32_t carId = 0;
  std::string key;
  std::shared_ptr<const SceneModelConfig> model;
  int32_t colorId = 0;
  int32_t layer = 0;
};

// The stack of the p-th car port that gets one on a freshly built board.
// `indexCarPortCar` counts the port cars of the board so far. A port beyond
// the row's carCount list or a size without a car row is an error; colour or
// size lists shorter than the count are logged and only the cars both lists
// hold are built.
std::string PlanCarPortStack(const LevelConfig& row, size_t p, int32_t portLayer,
                             const ConfigTable<SceneModelConfig>& sceneModels, int32_t& indexCarPortCar,
                             std::vector<StackCar>& out);

// The id of the car at `place` of a car port's stack on a reused board.
constexpr int32_t ReusedPortCarId(int32_t portId, int32_t place) { return place + portId * 1000 - 10000; }

struct ConveyorPlan {
  std::string key;
  engine::Vector3 localPosition;
  int32_t carCount = 0;
  std::vector<StackCar> cars;
};

// The conveyors of the row, at most two. A third is an error; mismatched
// lists are logged and the conveyors from there on are not built.
std::string PlanConveyors(const LevelConfig& row, const ConfigTable<SceneModelConfig>& sceneModels,
                          int32_t& indexBeltCar, std::vector<ConveyorPlan>& out);
