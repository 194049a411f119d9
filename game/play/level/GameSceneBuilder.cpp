/*
 * Carries a level build from stored rules to a finished board. InitGameSceneBuilder stores the
 * records; GenerateScene then runs as a routine that can wait over several frames: road mesh,
 * scene skin, templates, pieces, spots, passenger queue and road scan, with the outcome reported
 * through onBuilt. Loaded templates sit in loadedTemplates_ and idle instances in per-template
 * pools; SpawnObject hands objects out and RecycleObj takes them back. buildSerial_ lets a newer
 * load stop a build that is still waiting, and life_ lets load callbacks notice that the builder
 * is gone. SetGameObjects has to come before GenerateScene, which reports an error if the road or
 * an anchor is missing.
 */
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
#include "game/play/level/LevelControl.h"
#include "game/play/level/RoadMeshGenerate.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;

namespace {

constexpr int32_t kEnvSkinType = 2;
const engine::Vector3 kSkinPosition{0, -0.4f, 0};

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

// Fills the hooks the caller left empty. The defaults look their owners up at each call rather
// than here, so an owner that appears later is still found. Without an owner the last three answer
// no double queue, variant 1 and no pass.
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

// "Cars/A" becomes "Prefabs/ScenePrefabs/Cars/A.prefab". This full form is the key of
// loadedTemplates_ and of the pools, while the LoadPrefab calls here take the shorter
// "ScenePrefabs/..." form.
std::string GameSceneBuilder::AssetPath(const std::string& templatePath) {
  return std::string(kPrefabRoot) + templatePath + ".prefab";
}

void GameSceneBuilder::SetGameObjects(engine::GameObject* road, engine::Transform* levelRoot,
                                      engine::Transform* poolRoot, WaitCarPensonGenerate* queue,
                                      engine::Transform* sceneRoot) {
  roadObject_ = road;
  levelRoot_ = levelRoot;
  poolRoot_ = poolRoot;
  waitPersonGenerate_ = queue;
  sceneRoot_ = sceneRoot;
  // BuildA leaves the root turned by 45 degrees; without this the next board would start out
  // turned.
  if (levelRoot) levelRoot->SetLocalEulerAngles({0, 0, 0});
}

int32_t GameSceneBuilder::levelID() const {
  if (firstRuleA_) return firstRuleA_->level_id;
  return firstRuleB_ ? firstRuleB_->level_id : 0;
}

// Refuses an empty list before changing anything, so the previous level stays set. A level id
// without a row leaves levelConfig_ null, which gives a board without port stacks or belts.
// useLevelB_ makes BuildBoard pick BuildB; the other overload makes it pick BuildA.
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
  // Each way out below calls onBuilt exactly once, with the cars or with an error text.
  engine::GameObject* road = roadObject_.Get();
  if (!road || !levelRoot_ || !poolRoot_ || !sceneRoot_) {
    onBuilt({}, "the game scene's road object or its anchors are missing");
    co_return;
  }
  // Home hid the last board's pieces.
  levelRoot_.Get()->gameObject()->SetActive(true);
  // Recycling comes before BuildBoard takes pieces, so the last board's objects fill the pools
  // this one draws from. A replay skips it and keeps the objects in place.
  if (reGenerateScene) RecycleAll();
  RoadMeshGenerate* roadMesh = road->GetOrAddComponent<RoadMeshGenerate>();
  roadMesh_ = roadMesh;
  roadMesh->OnInit();
  if (reGenerateScene) BuildRoadMesh(*road, roadMesh->godpoints);

  // StopBuilding raises the serial and GenerateScene does not, so StopBuilding must be called
  // before a new build takes over from a waiting one.
  const uint64_t build = buildSerial_;
  // After each wait: a newer load may have taken the builder.
  auto stopped = [this, build, &onBuilt] {
    if (build == buildSerial_) return false;
    CLog::Log("board build stopped: a newer level load took the builder");
    onBuilt({}, "a newer level load took the builder");
    return true;
  };
  co_await LoadSceneSkin();
  if (stopped()) co_return;
  // SpawnObject works only with templates in loadedTemplates_, so a new board waits for them here.
  // A replay relies on those of the last full build, since the template is asked for even when an
  // existing object is reused.
  if (reGenerateScene) {
    co_await PrepareResources();
    if (stopped()) co_return;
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

  // The copy is sorted, so cars_ keeps the order of placing; the queue and onBuilt get the sorted
  // list.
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
  // A reused board still rescans when the shared graph last held the side mode's road.
  if (reGenerateScene || !RoadGraphHoldsRoad()) {
    co_await ScanRoadGraph(build);
    if (stopped()) co_return;
  }
  if (GameManager* owner = GameManager::Instance()) owner->SetLevelCamera();
  onBuilt(std::move(cars), {});
}

bool GameSceneBuilder::RoadGraphHoldsRoad() const {
  engine::AstarPath* astar = engine::AstarPath::Active();
  if (!astar) astar = engine::GameObject::FindObjectOfType<engine::AstarPath>(true);
  auto* graph = astar ? dynamic_cast<engine::NavMeshGraph*>(astar->Graph(0)) : nullptr;
  engine::GameObject* road = roadObject_.Get();
  auto* filter = road ? road->GetComponent<engine::MeshFilter>() : nullptr;
  // Nothing to scan into, or nothing to scan: as good as held.
  if (!graph || !filter || !filter->SharedMesh()) return true;
  return graph->HoldsMesh(*filter->SharedMesh());
}

// A scan that cannot start does not fail the build: the routine returns, and GenerateScene goes on
// to report the cars.
engine::Routine GameSceneBuilder::ScanRoadGraph(uint64_t build) {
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
  // The loop below takes one MoveNext per frame, which spreads the scan's steps out. The scan
  // object belongs to this routine and is released when the routine ends.
  std::unique_ptr<engine::GraphScan> scan = astar->ScanAsync(graph);
  engine::GraphScan* const step = scan.get();
  // The scan ends with the build that asked for it.
  while (step && step->MoveNext() && build == buildSerial_) co_await engine::NextFrame{};
}

// --- scene skin ---

std::string GameSceneBuilder::WantedSkinName() const {
  std::string name = hooks_.envSkinName();
  if (hooks_.doubleQueue()) name += "_D";
  return name;
}

// Without a "Skin/Skin" child, or an Animation on it, the reference becomes null and a replay then
// plays nothing.
void GameSceneBuilder::TakeSkinAnimation(engine::GameObject* skin) {
  engine::Transform* child = skin ? skin->transform()->Find("Skin/Skin") : nullptr;
  skinAnimation_ = child ? child->GetComponent<engine::Animation>() : nullptr;
}

engine::Routine GameSceneBuilder::LoadSceneSkin() {
  const std::string name = WantedSkinName();
  engine::GameObject* active = sceneSkin_.Get();
  // The object's name tells which skin it is: the load callback sets it, and the cache uses it as
  // the key.
  if (active && active->Name() == name) co_return;
  const bool first = !active;
  if (active) {
    active->SetActive(false);
    // The first skin enters the cache here, when it is first replaced; later ones are cached as
    // they load.
    skinCache_.try_emplace(active->Name(), active);
    if (engine::GameObject* cached = cachedSkin(name)) {
      cached->SetActive(true);
      sceneSkin_ = cached;
      TakeSkinAnimation(cached);
      co_return;
    }
  }
  // Shared with the callback, so the flag outlives whichever side ends first. The callback sets it
  // before anything else, because a failed load would otherwise leave the build waiting forever.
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
        // When a skin is being replaced and an overlapping load has already cached one under this
        // name, no second instance is made.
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
  // Templates for the whole model table are asked for, not just this level's. The loader is kept
  // between builds, so a path it already holds is not counted as a new load.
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
  // Rebuilt after the wait from what did load. A path without a usable template stays out, and
  // SpawnObject returns null for it; a pool keeps the template it already has.
  loadedTemplates_.clear();
  for (const auto& [path, entry] : templateLoader_->dicResources) {
    auto templ = TemplateOf(entry);
    if (!templ) continue;
    loadedTemplates_[path] = templ;
    Pool& pool = templateFreeLists_[path];
    if (!pool.templ) pool.templ = templ;
  }
}

// Takes the existing object if one is given, else the oldest live one in the pool, else a new
// instance. The name is reset to the template path, so callers that name a piece by its record id
// do so afterwards.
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
    // References to objects destroyed meanwhile are dropped on the way until a live one turns up.
    while (!pool.free.empty() && !go) {
      go = pool.free.front().Get();
      pool.free.erase(pool.free.begin());
    }
    if (!go) go = loaded->second->Instantiate(nullptr);
    if (!go) return nullptr;
  }
  if (parent) {
    // A pooled object still has the local position of its last use, so it is set to zero.
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({0, 0, 0});
  }
  // RecycleObj needs this entry to find the pool an object belongs to.
  instanceTemplates_.try_emplace(go->Id(), path);
  go->SetName(templatePath);
  return go;
}

// RecycleObj switches pooled objects off, so they are switched on here; callers that want a piece
// hidden do that after setting it up.
engine::GameObject* GameSceneBuilder::PlaceObject(const std::string& templatePath, engine::Transform* parent,
                                                  engine::GameObject* existing) {
  engine::GameObject* go = SpawnObject(templatePath, parent, existing);
  if (!go) return nullptr;
  if (parent) go->transform()->SetParent(parent, false);
  go->SetActive(true);
  return go;
}

// Takes back an object handed out by SpawnObject; an unregistered one is logged and destroyed at
// once. The id entry is erased here, so recycling the same object twice in a row runs into that
// destroying branch the second time.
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

// Goes from the last child to the first because recycling moves a child to the pool root: counting
// up from 0, child 1 would slide into place 0 and be skipped. Clearing the keys keeps them from
// pointing at pooled objects.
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
  // With the list empty, a second call tears nothing down again, and GetCarPorts returns no ports
  // until the next build.
  carPorts_.clear();
}
