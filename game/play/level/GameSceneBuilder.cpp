#include "game/play/level/GameSceneBuilder.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/AstarPath.h"
#include "engine/path/NavMeshGraph.h"
#include "engine/render/Animation.h"
#include "engine/render/Renderer.h"
#include "framework/boot/CLog.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "game/play/board/ConveyorBeltMono.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/level/BoardPlan.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelLayout.h"
#include "game/play/level/RoadMeshGenerate.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;

namespace {

constexpr int32_t kEnvSkinType = 2;
const engine::Vector3 kSkinPosition{0, -0.4f, 0};

std::string AssetPath(const std::string& templatePath) {
  return std::string(GameSceneBuilder::kPrefabRoot) + templatePath + ".prefab";
}

std::shared_ptr<const engine::ObjectTemplate> TemplateOf(GameFrame::ResourcesInfo* entry) {
  return entry ? std::dynamic_pointer_cast<const engine::ObjectTemplate>(entry->mainObject()) : nullptr;
}

std::string DefaultEnvSkinName() {
  const auto& skins = ConfigMgr::Instance().dicSkinMall;
  int32_t id = 0;
  if (ILevelSkins* s = LevelServices::Skins()) id = s->GetUsingSkinIdBySkinType(kEnvSkinType);
  if (auto row = FindRow(skins, id)) return row->skinResName;
  // Without the skins owner: the table's first environment skin, the default one.
  for (const auto& [key, row] : skins)
    if (row && row->skin_tp == kEnvSkinType) return row->skinResName;
  return {};
}

void FillDefaults(SceneBuilderHooks& h) {
  if (!h.envSkinName) h.envSkinName = DefaultEnvSkinName;
  if (!h.doubleQueue)
    h.doubleQueue = [] {
      LevelControl* lc = LevelControl::I();
      if (!lc || !lc->openDoubleQueue) return false;
      auto row = lc->GetCurrentLevelConfig();
      return row && row->doubleQueue;
    };
  if (!h.layoutVariant)
    h.layoutVariant = [] {
      LevelControl* lc = LevelControl::I();
      return lc ? lc->levelType : 1;
    };
  if (!h.passActive)
    h.passActive = [] {
      ILevelOffers* offers = LevelServices::Offers();
      return offers && offers->CheckPassIsActive();
    };
}

}  // namespace

GameSceneBuilder::GameSceneBuilder(SceneBuilderHooks hooks) : hooks_(std::move(hooks)) {
  FillDefaults(hooks_);
  std::weak_ptr<int> alive = life_;
  ++templateLoads_;
  GameFrame::ResLoadHelper::LoadPrefab("ScenePrefabs/Scene/UFO", [this, alive](GameFrame::ResourcesInfo* entry) {
    if (!alive.lock()) return;
    auto templ = TemplateOf(entry);
    if (!templ) {
      CLog::Error("LoadScenePrefab is null " + AssetPath("Scene/UFO"));
      return;
    }
    ufo_ = templ->Instantiate(nullptr);
  });
}

GameSceneBuilder::~GameSceneBuilder() = default;

void GameSceneBuilder::SetGameObjects(engine::GameObject* road, engine::Transform* levelRoot,
                                      engine::Transform* poolRoot, WaitCarPensonGenerate* queue,
                                      engine::Transform* sceneRoot) {
  roadObject_ = road;
  levelRoot_ = levelRoot;
  poolRoot_ = poolRoot;
  waitPersonGenerate_ = queue;
  sceneRoot_ = sceneRoot;
  if (levelRoot) levelRoot->SetLocalEulerAngles({0, 0, 0});
}

int32_t GameSceneBuilder::levelID() const {
  if (firstRuleA_) return firstRuleA_->level_id;
  return firstRuleB_ ? firstRuleB_->level_id : 0;
}

std::string GameSceneBuilder::InitGameSceneBuilder(const std::vector<LevelGenerateRuleBConfig>& rules,
                                                   int32_t levelId) {
  if (rules.empty()) return "no layout records for level " + std::to_string(levelId);
  rulesB_ = rules;
  firstRuleB_ = rules.front();
  levelConfig_ = FindRow(ConfigMgr::Instance().dicLevel, levelId);
  useLevelB_ = true;
  return {};
}

std::string GameSceneBuilder::InitGameSceneBuilder(const std::vector<LevelGenerateRuleConfig>& rules,
                                                   int32_t levelId) {
  if (rules.empty()) return "no layout records for level " + std::to_string(levelId);
  rulesA_ = rules;
  firstRuleA_ = rules.front();
  levelConfig_ = FindRow(ConfigMgr::Instance().dicLevel, levelId);
  useLevelB_ = false;
  return {};
}

engine::GameObject* GameSceneBuilder::placedObject(const std::string& key) const { return Placed(key); }

engine::GameObject* GameSceneBuilder::cachedSkin(const std::string& name) const {
  auto it = skinCache_.find(name);
  return it == skinCache_.end() ? nullptr : it->second.Get();
}

size_t GameSceneBuilder::pooledCount(const std::string& templatePath) const {
  auto it = templateFreeLists_.find(AssetPath(templatePath));
  if (it == templateFreeLists_.end()) return 0;
  return size_t(std::count_if(it->second.free.begin(), it->second.free.end(), [](const auto& r) { return bool(r); }));
}

// --- the build routine ---

engine::Routine GameSceneBuilder::GenerateScene(bool reGenerateScene, Built onBuilt) {
  engine::GameObject* road = roadObject_.Get();
  if (!road || !levelRoot_ || !poolRoot_ || !sceneRoot_) {
    onBuilt({}, "the game scene's road object or its anchors are missing");
    co_return;
  }
  if (reGenerateScene) RecycleAll();
  RoadMeshGenerate* roadMesh = road->GetOrAddComponent<RoadMeshGenerate>();
  roadMesh_ = roadMesh;
  roadMesh->OnInit();
  if (reGenerateScene) BuildRoadMesh(*road, roadMesh->godpoints);

  co_await LoadSceneSkin();
  if (reGenerateScene) {
    co_await PrepareResources();
  } else if (engine::Animation* a = skinAnimation_.Get()) {
    a->Play();
  }

  const std::string error = BuildBoard(reGenerateScene);
  if (!error.empty()) {
    CLog::Error(error);
    onBuilt({}, error);
    co_return;
  }

  engine::GameObject* skin = sceneSkin_.Get();
  engine::Transform* vip = skin ? skin->transform()->Find("VipParking") : nullptr;
  if (ParkingControl* spots = ParkingControl::Instance()) {
    if (!vip) CLog::Error("vip停车位为空，检查场景皮肤!");
    // Without the marker the spots are still emptied: the last board's cars are gone.
    spots->InitParkings(vip);
  }

  std::vector<PlayerControl*> cars = cars_;
  GameManager::BubbleSortWithLayer(cars);
  if (WaitCarPensonGenerate* queue = waitPersonGenerate_.Get()) {
    queue->GenerateWaitPerson(cars);
    if (hooks_.passActive()) {
      queue->ResetFuelPosition();
      queue->GenerateFuelPosition();
    } else {
      queue->ClearFuelPosition();
    }
  }
  if (reGenerateScene) co_await ScanRoadGraph();
  onBuilt(std::move(cars), {});
}

engine::Routine GameSceneBuilder::ScanRoadGraph() {
  engine::AstarPath* astar = engine::AstarPath::Active();
  if (!astar) astar = engine::GameObject::FindObjectOfType<engine::AstarPath>(true);
  if (!astar || astar->GraphCount() == 0) co_return;
  auto* graph = dynamic_cast<engine::NavMeshGraph*>(astar->Graph(0));
  engine::GameObject* road = roadObject_.Get();
  auto* filter = road ? road->GetComponent<engine::MeshFilter>() : nullptr;
  if (!graph || !filter || !filter->SharedMesh()) {
    CLog::Error("the road graph is no navigation mesh, or the road has no mesh");
    co_return;
  }
  graph->SetOffset(road->transform()->Position());
  graph->SetRotation(road->transform()->Rotation());
  graph->SetSourceMesh(*filter->SharedMesh());
  std::unique_ptr<engine::GraphScan> scan = astar->ScanAsync(graph);
  engine::GraphScan* const step = scan.get();
  while (step && step->MoveNext()) co_await engine::NextFrame{};
}

// --- scene skin ---

std::string GameSceneBuilder::WantedSkinName() const {
  std::string name = hooks_.envSkinName();
  if (hooks_.doubleQueue()) name += "_D";
  return name;
}

void GameSceneBuilder::TakeSkinAnimation(engine::GameObject* skin) {
  engine::Transform* child = skin ? skin->transform()->Find("Skin/Skin") : nullptr;
  skinAnimation_ = child ? child->GetComponent<engine::Animation>() : nullptr;
}

engine::Routine GameSceneBuilder::LoadSceneSkin() {
  const std::string name = WantedSkinName();
  engine::GameObject* active = sceneSkin_.Get();
  if (active && active->Name() == name) co_return;
  const bool first = !active;
  if (active) {
    active->SetActive(false);
    skinCache_.try_emplace(active->Name(), active);
    if (engine::GameObject* cached = cachedSkin(name)) {
      cached->SetActive(true);
      sceneSkin_ = cached;
      TakeSkinAnimation(cached);
      co_return;
    }
  }
  auto done = std::make_shared<bool>(false);
  bool* const flag = done.get();
  std::weak_ptr<int> alive = life_;
  ++templateLoads_;
  GameFrame::ResLoadHelper::LoadPrefab(
      "ScenePrefabs/Scene/" + name, [this, alive, done, first, name](GameFrame::ResourcesInfo* entry) {
        *done = true;
        if (!alive.lock()) return;
        auto templ = TemplateOf(entry);
        if (!templ) {
          CLog::Error("LoadScenePrefab is null " + AssetPath("Scene/" + name));
          return;
        }
        if (!first && cachedSkin(name)) return;
        engine::GameObject* skin = templ->Instantiate(nullptr);
        if (!skin) return;
        skin->SetName(name);
        sceneSkin_ = skin;
        if (!first) skinCache_[name] = skin;
        if (engine::Transform* root = sceneRoot_.Get()) skin->transform()->SetParent(root, false);
        skin->transform()->SetPosition(kSkinPosition);
        if (first || ProcessControl::I().UseNewSkin()) TakeSkinAnimation(skin);
      });
  co_await engine::WaitUntil{[flag] { return *flag; }};
}

// --- templates and pools ---

engine::Routine GameSceneBuilder::PrepareResources() {
  CLog::LogByColor(std::string_view("00FF00"), "PrepareResources");
  if (!templateLoader_) templateLoader_ = std::make_unique<ResLoaderGroup_Proj_Wbj>();
  std::vector<std::string> paths;
  for (const auto& [key, row] : ConfigMgr::Instance().dicSceneModel) {
    if (!row) continue;
    std::string folder;
    switch (row->model_tp) {
      case 0: folder = "Cars/"; break;
      case 1: folder = "CarPort/"; break;
      case 2:
      case 3: folder = "Scene/"; break;
      default: break;
    }
    paths.push_back(std::string(kPrefabRoot) + folder + row->model_name + ".prefab");
  }
  if (levelConfig_ && !levelConfig_->ConveyorBeltCarCount.empty()) paths.push_back(AssetPath("Scene/Conveyor"));
  for (const std::string& p : paths) {
    if (!templateLoader_->dicResources.count(p)) ++templateLoads_;
    templateLoader_->Add(p);
  }
  co_await templateLoader_->SetUpWaitComplete();
  loadedTemplates_.clear();
  for (const auto& [path, entry] : templateLoader_->dicResources) {
    auto templ = TemplateOf(entry);
    if (!templ) continue;
    loadedTemplates_[path] = templ;
    Pool& pool = templateFreeLists_[path];
    if (!pool.templ) pool.templ = templ;
  }
}

engine::GameObject* GameSceneBuilder::SpawnObject(const std::string& templatePath, engine::Transform* parent,
                                                  engine::GameObject* existing) {
  const std::string path = AssetPath(templatePath);
  auto loaded = loadedTemplates_.find(path);
  if (loaded == loadedTemplates_.end()) {
    CLog::Error("LoadScenePrefab is null " + path);
    return nullptr;
  }
  engine::GameObject* go = existing;
  if (!go) {
    Pool& pool = templateFreeLists_[path];
    if (!pool.templ) pool.templ = loaded->second;
    while (!pool.free.empty() && !go) {
      go = pool.free.front().Get();
      pool.free.erase(pool.free.begin());
    }
    if (!go) go = loaded->second->Instantiate(nullptr);
    if (!go) return nullptr;
  }
  if (parent) {
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({0, 0, 0});
  }
  instanceTemplates_.try_emplace(go->Id(), path);
  go->SetName(templatePath);
  return go;
}

engine::GameObject* GameSceneBuilder::PlaceObject(const std::string& templatePath, engine::Transform* parent,
                                                  engine::GameObject* existing) {
  engine::GameObject* go = SpawnObject(templatePath, parent, existing);
  if (!go) return nullptr;
  if (parent) go->transform()->SetParent(parent, false);
  go->SetActive(true);
  return go;
}

void GameSceneBuilder::RecycleObj(engine::GameObject* go) {
  if (!go) return;
  auto it = instanceTemplates_.find(go->Id());
  if (it == instanceTemplates_.end()) {
    CLog::Error("删除不在对象池中的物体" + go->Name());
    engine::Object::DestroyImmediate(go);
    return;
  }
  templateFreeLists_[it->second].free.emplace_back(go);
  instanceTemplates_.erase(it);
  go->SetActive(false);
  if (engine::Transform* pool = poolRoot_.Get()) go->transform()->SetParent(pool, false);
}

void GameSceneBuilder::RecycleAll() {
  if (engine::Transform* level = levelRoot_.Get())
    for (int i = level->ChildCount() - 1; i >= 0; --i) RecycleObj(level->GetChild(i)->gameObject());
  placedObjects_.clear();
}

engine::GameObject* GameSceneBuilder::Placed(const std::string& key) const {
  auto it = placedObjects_.find(key);
  return it == placedObjects_.end() ? nullptr : it->second.Get();
}

void GameSceneBuilder::DisposeCarPorts() {
  // The ports stay pooled: only their teardown runs (listening and pushing end).
  for (CarPortMono* port : carPorts_)
    if (port) port->OnDestroy();
  carPorts_.clear();
}

// --- the board ---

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
    if (reGenerateScene && placed) placedObjects_[p.key] = placed;
  }
  return {};
}

std::string GameSceneBuilder::BuildA(bool reGenerateScene) {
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
    const std::string key = "CarPort" + std::to_string(i);
    engine::GameObject* existing = reGenerateScene ? nullptr : Placed(key);
    if (!reGenerateScene && !existing) return "the placed object " + key + " is missing for the replay";
    engine::GameObject* placed = nullptr;
    if (std::string e = CreateCarPort(model->model_name, 0, 0, &r, nullptr, reGenerateScene, existing, placed);
        !e.empty())
      return e;
    if (reGenerateScene && placed) placedObjects_[key] = placed;
  }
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
    if (b->rot.size() >= 3) {
      const auto rot = ParseLayoutRot(b->rot);
      if (!rot) return "record " + std::to_string(b->id) + ": rot \"" + b->rot + "\" is not three numbers";
      placed->transform()->SetEulerAngles(*rot);
    }
  } else {
    port->id = a->id;
    port->Horizontal = a->dir == "right";
    port->IsReverse = a->inverse == 1;
    const float column = a->pos.size() > 0 ? float(a->pos[0]) : 0, row = a->pos.size() > 1 ? float(a->pos[1]) : 0;
    const float w = float(gridSize_.first), h = float(gridSize_.second);
    placed->transform()->SetLocalPosition({column + 3 - w / 2, 0, h / 2 - row - 3});
  }
  if (!levelConfig_) return {};
  const engine::Quaternion portRotation = placed->transform()->Rotation();
  std::vector<PlayerControl*> stack;
  if (reGenerateScene) {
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
      go->SetActive(false);
      cars_.push_back(car);
      stack.push_back(car);
      kept.emplace_back(car);
    }
    carPortCars_[port->id] = std::move(kept);
  } else {
    auto it = carPortCars_.find(port->id);
    if (it == carPortCars_.end()) return {};
    for (size_t s = 0; s < it->second.size(); ++s) {
      PlayerControl* car = it->second[s].Get();
      if (!car) return "a car of car port " + std::to_string(port->id) + " is gone for the replay";
      car->gameObject()->SetActive(true);
      car->curFreeSeatCount = car->modelConfig ? car->modelConfig->seatCount : car->curFreeSeatCount;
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
