/*
 * Turns the stored level rules into objects under the level root. BuildBoard runs BuildB or BuildA
 * and then CreateConveyors; each step returns an empty string on success, and the first error text
 * ends the build. With reGenerateScene set, pieces are recorded by key in placedObjects_ and port
 * stacks in carPortCars_. Without it, the same keys find those objects again and their state is
 * set anew. Cars gather in cars_, from which GenerateScene fills the passenger queue. The
 * templates have to be loaded beforehand, or PlaceObject returns null.
 */
#include "game/play/level/GameSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/boot/CLog.h"
#include "game/play/board/ConveyorBeltMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/level/BoardPlan.h"
#include "game/play/level/LevelLayout.h"
#include "game/shell/config/ConfigMgr.h"

// The board's pieces, placed from a level's records: plain cars, car ports
// with their stacks, rail barriers and conveyors.

using GameFrame::CLog;

// The per-board lists and counters restart on a replay too, but carPortCars_ is kept then, because
// CreateCarPort finds a port's stacked cars there again. After an error the lists hold what was
// placed up to that point.
std::string GameSceneBuilder::BuildBoard(bool reGenerateScene) {
  carPorts_.clear();
  cars_.clear();
  index_CarPortCar_ = 0;
  index_BeltCar_ = 0;
  if (reGenerateScene) carPortCars_.clear();
  std::string error = useLevelB_ ? BuildB(reGenerateScene) : BuildA(reGenerateScene);
  if (error.empty()) error = CreateConveyors(reGenerateScene);
  if (!error.empty()) return error;
  for (CarPortMono* port : carPorts_) port->CheckCarPortHasCar();
  CLog::LogByColor(std::string_view("00FF00"), "车辆总数量:" + std::to_string(cars_.size()));
  return {};
}

std::string GameSceneBuilder::BuildB(bool reGenerateScene) {
  std::vector<PlacedRecord> plan;
  if (std::string e = PlanBRecords(rulesB_, ConfigMgr::Instance().dicSceneModel, plan); !e.empty()) return e;
  for (const PlacedRecord& p : plan) {
    // A new build starts with an empty key table, so this finds something only if the key came up
    // earlier in the same plan. In a replay, null stops the build.
    engine::GameObject* existing = Placed(p.key);
    if (!reGenerateScene && !existing) return "the placed object " + p.key + " is missing for the replay";
    engine::GameObject* placed = nullptr;
    std::string e;
    switch (p.kind) {
      case PlacedKind::RailBarrier: {
        placed = PlaceObject(p.templatePath, levelRoot_.Get(), existing);
        if (!placed) return "LoadScenePrefab is null " + AssetPath(p.templatePath);
        placed->SetName(std::to_string(p.record->id));
        placed->SetActive(true);
        placed->transform()->SetPosition({p.position.x, 0, p.position.z});
        break;
      }
      case PlacedKind::CarPort:
        e = CreateCarPort(p.model->model_name, p.position.x, p.position.z, nullptr, p.record, reGenerateScene,
                          existing, placed);
        break;
      case PlacedKind::Car:
        e = CreateCar(*p.model, p.position.x, p.position.z, *p.record, existing, placed);
        break;
    }
    if (!e.empty()) return e;
    // Recorded once the piece is complete. A piece that failed stays out of the table but is still
    // a child of the level root, where RecycleAll finds it.
    if (reGenerateScene && placed) placedObjects_[p.key] = placed;
  }
  return {};
}

std::string GameSceneBuilder::BuildA(bool reGenerateScene) {
  // front() needs at least one record; InitGameSceneBuilder refuses an empty list. The size is set
  // before the loop because CreateCarPort centres the ports with it.
  gridSize_ = {rulesA_.front().scene_excel_width, rulesA_.front().scene_excel_height};
  const auto& models = ConfigMgr::Instance().dicSceneModel;
  for (size_t i = 0; i < rulesA_.size(); ++i) {
    const LevelGenerateRuleConfig& r = rulesA_[i];
    auto model = FindRow(models, r.model_id);
    if (!model) return "record " + std::to_string(r.id) + ": no scene model " + std::to_string(r.model_id);
    if (model->model_tp == 0) {
      CLog::Error("垂直关卡生成车辆还未实现!!!");
      continue;
    }
    if (model->model_tp != 1) continue;
    // The key uses the record's index, skipped records included, so a replay of the same rules
    // gets the same keys: ports at indexes 0 and 2 become CarPort0 and CarPort2.
    const std::string key = "CarPort" + std::to_string(i);
    engine::GameObject* existing = reGenerateScene ? nullptr : Placed(key);
    if (!reGenerateScene && !existing) return "the placed object " + key + " is missing for the replay";
    engine::GameObject* placed = nullptr;
    if (std::string e = CreateCarPort(model->model_name, 0, 0, &r, nullptr, reGenerateScene, existing, placed);
        !e.empty())
      return e;
    if (reGenerateScene && placed) placedObjects_[key] = placed;
  }
  // The root is moved and turned after the ports are laid out in its local space, so they turn
  // with it as one board.
  if (engine::Transform* level = levelRoot_.Get()) {
    level->SetPosition({0, 0.2f, -23});
    level->SetEulerAngles({0, 45, 0});
  }
  return {};
}

std::string GameSceneBuilder::CreateCar(const SceneModelConfig& model, float x, float z,
                                        const LevelGenerateRuleBConfig& r, engine::GameObject* existing,
                                        engine::GameObject*& placed) {
  placed = PlaceObject("Cars/" + model.model_name, levelRoot_.Get(), existing);
  if (!placed) return "LoadScenePrefab is null " + AssetPath("Cars/" + model.model_name);
  PlayerControl* car = placed->GetComponent<PlayerControl>();
  if (!car) return "the car template " + model.model_name + " has no PlayerControl";
  const auto rot = ParseLayoutRot(r.rot);
  if (!rot) return "record " + std::to_string(r.id) + ": rot \"" + r.rot + "\" is not three numbers";
  car->curFreeSeatCount = model.seatCount;
  car->carColorId = r.colorID;
  car->showColor = r.isShowColor == 1;
  car->Horizontal = r.dir == "right";
  car->layer = r.layer;
  car->MoveReverse = r.inverse == 1 ? CarReverse::True : CarReverse::False;
  car->freezeUnlockCount = r.freezeUnlockCount;
  auto row = FindRow(ConfigMgr::Instance().dicSceneModel, model.model_id);
  car->OnCreate(r.id, row, car->showColor, nullptr);
  placed->transform()->SetPosition({x, 0, z});
  placed->transform()->SetEulerAngles(*rot);
  // Despite its name this field keeps the whole local position, so it has to be read after the car
  // is placed.
  car->originPosZ = placed->transform()->LocalPosition();
  cars_.push_back(car);
  return {};
}

void GameSceneBuilder::PlacePortCar(PlayerControl& car, CarPortMono& port) {
  engine::Transform* portT = port.transform();
  const engine::Vector3 offset = portT->Forward() * (car.CarHalfLenth() * 0.8f);
  engine::Transform* t = car.transform();
  if (hooks_.layoutVariant() != 0) {
    t->SetLocalPosition(portT->LocalPosition() + offset);
  } else {
    engine::Vector3 p = t->LocalPosition();
    if (car.Horizontal) p.x = portT->LocalPosition().x + offset.x;
    else p.z = portT->LocalPosition().z + offset.z;
    t->SetLocalPosition(p);
  }
}

// Callers pass either a or b, the other being null. The port joins carPorts_ before its record is
// read. A port with no stack to plan, or none stored for a replay, returns success before
// port->Init.
std::string GameSceneBuilder::CreateCarPort(const std::string& modelName, float x, float z,
                                            const LevelGenerateRuleConfig* a, const LevelGenerateRuleBConfig* b,
                                            bool reGenerateScene, engine::GameObject* existing,
                                            engine::GameObject*& placed) {
  placed = PlaceObject("CarPort/" + modelName, levelRoot_.Get(), existing);
  if (!placed) return "LoadScenePrefab is null " + AssetPath("CarPort/" + modelName);
  placed->SetName(std::to_string(b ? b->id : a->id));
  placed->SetActive(true);
  CarPortMono* port = placed->GetOrAddComponent<CarPortMono>();
  carPorts_.push_back(port);
  if (b) {
    port->id = b->id;
    port->Horizontal = b->dir == "right";
    port->IsReverse = b->inverse == 1;
    port->layer = b->layer;
    placed->transform()->SetPosition({x, 0, z});
    // A rot shorter than three characters counts as none and leaves the rotation untouched; a
    // longer one that does not parse stops the build.
    if (b->rot.size() >= 3) {
      const auto rot = ParseLayoutRot(b->rot);
      if (!rot) return "record " + std::to_string(b->id) + ": rot \"" + b->rot + "\" is not three numbers";
      placed->transform()->SetEulerAngles(*rot);
    }
  } else {
    port->id = a->id;
    port->Horizontal = a->dir == "right";
    port->IsReverse = a->inverse == 1;
    // Missing entries of pos count as 0. Columns run toward higher x and rows toward lower z: on a
    // 17 by 23 grid, column 2 and row 4 give x = 2 + 3 - 8.5 = -3.5 and z = 11.5 - 4 - 3 = 4.5.
    const float column = a->pos.size() > 0 ? float(a->pos[0]) : 0, row = a->pos.size() > 1 ? float(a->pos[1]) : 0;
    const float w = float(gridSize_.first), h = float(gridSize_.second);
    placed->transform()->SetLocalPosition({column + 3 - w / 2, 0, h / 2 - row - 3});
  }
  if (!levelConfig_) return {};
  const engine::Quaternion portRotation = placed->transform()->Rotation();
  std::vector<PlayerControl*> stack;
  if (reGenerateScene) {
    // The number of stacks stored so far is the index handed to PlanCarPortStack, so it is read
    // before this port's own entry is added below.
    const size_t p = carPortCars_.size();
    if (levelConfig_->carCount.empty()) return {};
    std::vector<StackCar> planned;
    if (std::string e = PlanCarPortStack(*levelConfig_, p, port->layer, ConfigMgr::Instance().dicSceneModel,
                                         index_CarPortCar_, planned);
        !e.empty())
      return e;
    std::vector<engine::Ref<PlayerControl>> kept;
    for (const StackCar& s : planned) {
      engine::GameObject* go = PlaceObject("Cars/" + s.model->model_name, levelRoot_.Get(), Placed(s.key));
      if (!go) return "LoadScenePrefab is null " + AssetPath("Cars/" + s.model->model_name);
      placedObjects_[s.key] = go;
      PlayerControl* car = go->GetComponent<PlayerControl>();
      if (!car) return "the car template " + s.model->model_name + " has no PlayerControl";
      car->carColorId = s.colorId;
      car->curFreeSeatCount = s.model->seatCount;
      car->Horizontal = port->Horizontal;
      car->MoveReverse = port->IsReverse ? CarReverse::True : CarReverse::False;
      car->layer = s.layer;
      car->OnCreate(s.carId, s.model, true, nullptr);
      PlacePortCar(*car, *port);
      go->transform()->SetRotation(portRotation);
      car->originPosZ = go->transform()->LocalPosition();
      // PlaceObject switched the car on, so OnCreate ran on an active object; the car is hidden
      // once it is set up. The replay branch keeps the same order.
      go->SetActive(false);
      cars_.push_back(car);
      stack.push_back(car);
      kept.emplace_back(car);
    }
    // Stored in stack order, because the replay derives layer and car id from the position in this
    // list.
    carPortCars_[port->id] = std::move(kept);
  } else {
    auto it = carPortCars_.find(port->id);
    if (it == carPortCars_.end()) return {};
    for (size_t s = 0; s < it->second.size(); ++s) {
      PlayerControl* car = it->second[s].Get();
      if (!car) return "a car of car port " + std::to_string(port->id) + " is gone for the replay";
      car->gameObject()->SetActive(true);
      car->curFreeSeatCount = car->modelConfig ? car->modelConfig->seatCount : car->curFreeSeatCount;
      // Colour, Horizontal and MoveReverse are not written again here. The layer is the place in
      // the stack plus the port's layer: three cars on a port of layer 5 get 5, 6 and 7.
      car->layer = int32_t(s) + port->layer;
      car->OnCreate(ReusedPortCarId(port->id, int32_t(s)), nullptr, true, nullptr);
      PlacePortCar(*car, *port);
      car->transform()->SetRotation(portRotation);
      car->gameObject()->SetActive(false);
      cars_.push_back(car);
      stack.push_back(car);
    }
  }
  port->Init(stack);
  return {};
}

std::string GameSceneBuilder::CreateConveyors(bool reGenerateScene) {
  if (!levelConfig_) return {};
  std::vector<ConveyorPlan> belts;
  const std::string error =
      PlanConveyors(*levelConfig_, ConfigMgr::Instance().dicSceneModel, index_BeltCar_, belts);
  if (!error.empty()) return error;
  for (const ConveyorPlan& plan : belts) {
    engine::GameObject* existing = reGenerateScene ? nullptr : Placed(plan.key);
    if (!reGenerateScene && !existing) return "the placed object " + plan.key + " is missing for the replay";
    engine::GameObject* go = PlaceObject("Scene/Conveyor", levelRoot_.Get(), existing);
    if (!go) return "LoadScenePrefab is null " + AssetPath("Scene/Conveyor");
    if (reGenerateScene) placedObjects_[plan.key] = go;
    go->SetActive(true);
    ConveyorBeltMono* belt = go->GetOrAddComponent<ConveyorBeltMono>();
    belt->Init(plan.carCount);
    go->transform()->SetLocalPosition(plan.localPosition);
    for (const StackCar& s : plan.cars) {
      // Unlike the belt, a car that a replay cannot find is no error: PlaceObject takes one from
      // the pool or makes it. Such a car is not recorded under its key.
      engine::GameObject* carGo = PlaceObject("Cars/" + s.model->model_name, levelRoot_.Get(), Placed(s.key));
      if (!carGo) return "LoadScenePrefab is null " + AssetPath("Cars/" + s.model->model_name);
      if (reGenerateScene) placedObjects_[s.key] = carGo;
      PlayerControl* car = carGo->GetComponent<PlayerControl>();
      if (!car) return "the car template " + s.model->model_name + " has no PlayerControl";
      car->curFreeSeatCount = s.model->seatCount;
      car->carColorId = s.colorId;
      car->Horizontal = false;
      car->MoveReverse = CarReverse::False;
      car->layer = s.layer;
      car->OnCreate(s.carId, s.model, true, belt);
      carGo->transform()->SetEulerAngles({0, 0, 0});
      carGo->SetActive(false);
      cars_.push_back(car);
      belt->EnterConveyorWaitQueue(*car);
    }
  }
  return {};
}
