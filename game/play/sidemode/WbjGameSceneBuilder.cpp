/*
 * Builds a side-mode level from config rows: road, park target, gate, scenery, then the cars,
 * obstacles, walls and pedestrians of the layout. InitGameSceneBuilder and SetGameObjects must
 * come before GenerateScene, a coroutine that reports cars or an error through its callback. A
 * full build recycles the old objects, loads assets and records each placed object by row key; a
 * reuse build skips the loading and puts the recorded objects back. Take and RecycleObj move
 * objects between liveObjects_ and the free lists, which are keyed by asset path.
 */
#include "game/play/sidemode/WbjGameSceneBuilder.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/AstarPath.h"
#include "engine/path/NavMeshGraph.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "framework/boot/CLog.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/storage/NumberField.h"
#include "game/play/sidemode/NPCControl.h"
#include "game/play/sidemode/Obstacle.h"
#include "game/play/sidemode/SceneModelType.h"
#include "game/play/sidemode/WbjGateMono.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/play/sidemode/WbjSceneGenerate.h"
#include "game/shell/skins/SkinLoadHelper.h"

using engine::Vector2Int;
using engine::Vector3;
using GameFrame::CLog;

namespace {

const Vector3 kSceneRootPos{0, 0.2f, 0};
const Vector3 kCameraAngles{57, -8.5f, 0};

// Returns the piece that starts at from and moves from past the separator, or to npos after the
// last piece, which is how Parts knows when to stop.
std::string Split(const std::string& text, char sep, size_t& from) {
  const size_t end = text.find(sep, from);
  std::string part = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
  from = end == std::string::npos ? std::string::npos : end + 1;
  return part;
}

// Empty pieces are kept: "1;2|" split at the bar gives "1;2" and "", and an empty text gives one
// empty piece.
std::vector<std::string> Parts(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from != std::string::npos) out.push_back(Split(text, sep, from));
  return out;
}

std::string RowName(size_t i, const WbjLevelGenerateRuleConfig& row) {
  return "row " + std::to_string(i) + " (id " + std::to_string(row.id) + ")";
}

// Fills only the hooks the caller left empty, so single ones can be replaced while the rest use
// the real loaders and screen.
void FillDefaults(WbjSceneBuilderHooks& h) {
  if (!h.loadRoadTexture)
    h.loadRoadTexture = [](int32_t id, WbjSceneBuilderHooks::TextureDone done) {
      SkinLoadHelper::I()->LoadRoadTexture(id, std::move(done));
    };
  if (!h.loadScenery)
    h.loadScenery = [](WbjSceneBuilderHooks::TemplateDone done) {
      GameFrame::ResLoadHelper::LoadPrefab(WbjGameSceneBuilder::kSceneryPath, [done](GameFrame::ResourcesInfo* entry) {
        done(entry ? std::dynamic_pointer_cast<const engine::ObjectTemplate>(entry->mainObject()) : nullptr);
      });
    };
  if (!h.createLoadGroup) h.createLoadGroup = [] { return std::make_unique<ResLoaderGroup_Proj_Wbj>(); };
  if (!h.screenSize) h.screenSize = [] { return std::pair{engine::Screen::Width(), engine::Screen::Height()}; };
}

}  // namespace

WbjGameSceneBuilder::WbjGameSceneBuilder(WbjSceneBuilderHooks hooks) : hooks_(std::move(hooks)) {
  FillDefaults(hooks_);
}

WbjGameSceneBuilder::~WbjGameSceneBuilder() = default;

std::string WbjGameSceneBuilder::InitGameSceneBuilder(std::shared_ptr<const LevelCameraConfig> cameraRow,
                                                      std::vector<WbjLevelGenerateRuleConfig> rows,
                                                      const ConfigTable<WbjSceneModelConfig>& models,
                                                      const ConfigTable<SceneModelRandomConfig>& decorationTable) {
  // The new data replaces the old even when an error is returned below; an empty string means
  // success.
  rows_ = std::move(rows);
  firstRow_.reset();
  if (!rows_.empty()) firstRow_ = rows_.front();
  cameraRow_ = std::move(cameraRow);
  models_.clear();
  // Keyed by the row's own model_id, the value that layout rows refer to, and not by the table's
  // key. Null rows are dropped.
  for (const auto& [id, row] : models)
    if (row) models_[row->model_id] = row;
  decorations_.clear();
  decorationTable_.clear();
  for (const auto& [id, row] : decorationTable)
    if (row) {
      decorations_[row->model_id].push_back(row);
      decorationTable_.push_back(row);
    }
  // A level that has nothing to build, or no car to clear, could never end.
  if (rows_.empty()) return "the side-mode layout has no rows";
  // A row whose model is unknown does not count as a car here; the build reports it later by row.
  const bool hasCar = std::any_of(rows_.begin(), rows_.end(), [this](const WbjLevelGenerateRuleConfig& r) {
    auto it = models_.find(r.model_id);
    return it != models_.end() && it->second->model_tp == int32_t(SceneModelType::Car);
  });
  if (!hasCar) return "the side-mode level " + std::to_string(levelID()) + " has no car";
  return {};
}

void WbjGameSceneBuilder::SetGameObjects(engine::GameObject* sceneRoot, engine::Transform* levelRoot,
                                         engine::Transform* parkTarget, engine::Transform* gate,
                                         engine::GameObject* pathFinder, engine::Transform* poolRoot) {
  sceneRoot_ = sceneRoot;
  levelRoot_ = levelRoot;
  parkTarget_ = parkTarget;
  gate_ = gate;
  pathFinder_ = pathFinder;
  poolRoot_ = poolRoot;
}

engine::GameObject* WbjGameSceneBuilder::layoutObject(const std::string& key) const { return Recorded(key); }

size_t WbjGameSceneBuilder::freeCount(const std::string& name) const {
  auto it = freeObjects_.find(PathOf(name));
  if (it == freeObjects_.end()) return 0;
  // Entries whose object has since been destroyed stay in the list as empty Refs and are left out
  // of the count.
  return size_t(std::count_if(it->second.objects.begin(), it->second.objects.end(), [](const auto& r) { return bool(r); }));
}

int WbjGameSceneBuilder::stepCount(const std::string& step) const {
  auto it = steps_.find(step);
  return it == steps_.end() ? 0 : it->second;
}

// ---- the build ----

engine::Routine WbjGameSceneBuilder::GenerateScene(bool reGenerateScene, Built onBuilt) {
  // Each failing exit goes through here, so the caller gets its callback with no cars and the
  // reason. Builds abandoned because the builder is gone end without a callback.
  auto fail = [&onBuilt](const std::string& why) {
    CLog::Error(why);
    onBuilt({}, why);
  };
  engine::GameObject* root = sceneRoot_.Get();
  if (!root || !levelRoot_ || !poolRoot_) {
    fail("the side-mode scene root or its level and pool roots are missing");
    co_return;
  }
  if (!firstRow_) {
    fail("the side-mode builder was given no rows");
    co_return;
  }
  if (reGenerateScene) {
    engine::Transform* level = levelRoot_.Get();
    // Runs from the last child down, because RecycleObj moves or destroys each child and the lower
    // indices must stay valid.
    for (int i = level->ChildCount() - 1; i >= 0; --i) RecycleObj(level->GetChild(i)->gameObject());
    // The recorded objects now sit in the free lists; keeping the keys would let Recorded hand out
    // an object that Take could also give to another row.
    layoutObjects_.clear();
  }
  WbjSceneGenerate* generate = root->GetOrAddComponent<WbjSceneGenerate>();
  sceneGenerate_ = generate;
  root->transform()->SetPosition(kSceneRootPos);
  gridWidth = firstRow_->scene_excel_width;
  gridHeight = firstRow_->scene_excel_height;
  // Three units of margin on each side: a grid 10 wide gives 16, and PlaceLayout shifts the level
  // root by the matching 3. The sizes have to be set before OnInit.
  generate->width = gridWidth + 6;
  generate->height = gridHeight + 6;
  generate->OnInit();

  // The builder can be destroyed while this coroutine is suspended. The weak pointer lives in the
  // coroutine frame, so it can be tested after each wait before any member is touched.
  std::weak_ptr<int> alive = life_;
  if (reGenerateScene) {
    co_await LoadRoadTextures();
    if (alive.expired()) co_return;
    LayRoadPieces();
    BuildRoadMesh();
    if (std::string e = PlaceParkTarget(); !e.empty()) {
      fail(e);
      co_return;
    }
    PlaceGate();
    std::string error;
    // The nested routines write their failure through this pointer. The string lives in this
    // coroutine's frame and so lasts across their waits.
    std::string* const errorOut = &error;
    co_await LoadScenery(errorOut);
    if (alive.expired()) co_return;
    if (error.empty()) co_await LoadTemplates(errorOut);
    if (alive.expired()) co_return;
    if (!error.empty()) {
      fail(error);
      co_return;
    }
  }
  // Runs for both kinds of build. A reuse build relies on the templates and recorded objects left
  // by an earlier full one.
  if (std::string e = PlaceLayout(reGenerateScene); !e.empty()) {
    fail(e);
    co_return;
  }
  SetUpCamera();
  // A reused level rescans too when the shared graph last held the puzzle's road.
  if (reGenerateScene || !GraphHoldsRoad()) co_await ScanRoadGraph();
  if (alive.expired()) co_return;
  // Collected after the scan, so cars destroyed during the wait drop out through their Refs.
  Cars cars;
  for (auto& r : builtCars_)
    if (WbjPlayerControl* car = r.Get()) cars.push_back(car);
  onBuilt(std::move(cars), {});
}

// ---- road, target, gate and scenery ----

engine::Routine WbjGameSceneBuilder::LoadRoadTextures() {
  Count("textures");
  WbjSceneGenerate* generate = sceneGenerate_.Get();
  const size_t pieces = generate ? generate->meshRenderers.size() : 0;
  for (size_t i = 0; i < pieces && i < WbjSceneGenerate::kRoadTextureIds.size(); ++i) {
    const int32_t id = WbjSceneGenerate::kRoadTextureIds[i];
    // The callback shares ownership of the flag, so a late answer still writes to valid memory.
    // The wait reads it through a raw pointer, which the local shared pointer keeps alive.
    auto arrived = std::make_shared<bool>(false);
    bool* const flag = arrived.get();
    // Held as a Ref because the piece may be destroyed before its texture arrives.
    engine::Ref<engine::MeshRenderer> renderer = generate->meshRenderers[i];
    // One after another, as the pieces are listed; a failed texture is logged and passed over.
    hooks_.loadRoadTexture(id, [arrived, renderer, id](std::shared_ptr<engine::Texture2D> texture) {
      *arrived = true;
      if (!texture) {
        CLog::Error("road texture failed to load:", id);
        return;
      }
      // The pieces tile their texture along the road.
      texture->SetWrapMode(engine::TextureWrapMode::Repeat);
      if (engine::MeshRenderer* r = renderer.Get()) r->GetMaterial()->SetTexture("_BaseMap", texture);
    });
    co_await engine::WaitUntil{[flag] { return *flag; }};
    // Fetched again after the wait, since the component may have gone in the meantime; the loop
    // condition itself does not check it.
    if (!(generate = sceneGenerate_.Get())) co_return;
  }
}

void WbjGameSceneBuilder::LayRoadPieces() {
  Count("pieces");
  WbjSceneGenerate* generate = sceneGenerate_.Get();
  const WbjCorners& p = generate->godpoints;
  // The pieces are placed by index, so the order of RoadItem has to match the order of the layout.
  // A missing piece is logged and the others are still laid.
  const auto layout = WbjRoadLayout(p, generate->ScaleRate, sceneRoot_.Get()->transform()->Position().y);
  for (int i = 0; i < WbjSceneGenerate::kPieces; ++i) {
    engine::Transform* piece = generate->RoadItem(i);
    if (!piece) {
      CLog::Error("road piece missing:", i);
      continue;
    }
    const WbjRoadPiece& at = layout[size_t(i)];
    if (at.world) piece->SetPosition(at.position);
    else piece->SetLocalPosition(at.position);
    if (at.scale) piece->SetLocalScale(*at.scale);
    if (at.tiling) {
      engine::Transform* plane = piece->Find("Plane");
      if (auto* r = plane ? plane->GetComponent<engine::MeshRenderer>() : nullptr) {
        // The renderer's current block is read first, so writing it back changes only the tiling
        // and keeps its other properties. The shared material is not touched.
        r->GetPropertyBlock(propertyBlock_);
        propertyBlock_.SetVector("_MainTex_ST", {at.tiling->x, at.tiling->y, 0, 0});
        r->SetPropertyBlock(propertyBlock_);
      }
    }
    // Reads scale and tiling directly, so the layout has to give piece 4 both of them.
    if (i == 4)
      CLog::Log("GenerateSceneRoads", at.scale->z, generate->ScaleRate,
                "(1, " + std::to_string(at.tiling->y) + ")", "(" + std::to_string(p[0].x) + ", " + std::to_string(p[0].y) + ")",
                "(" + std::to_string(p[1].x) + ", " + std::to_string(p[1].y) + ")",
                "(" + std::to_string(p[2].x) + ", " + std::to_string(p[2].y) + ")",
                "(" + std::to_string(p[3].x) + ", " + std::to_string(p[3].y) + ")");
  }
}

void WbjGameSceneBuilder::BuildRoadMesh() {
  Count("mesh");
  engine::GameObject* root = sceneRoot_.Get();
  auto* filter = root->GetOrAddComponent<engine::MeshFilter>();
  // Walked by the path finder, never drawn.
  root->GetOrAddComponent<engine::MeshRenderer>()->SetEnabled(false);
  // GraphHoldsRoad and ScanRoadGraph take the mesh from this filter, so it has to be in place
  // before either runs.
  filter->SetMesh(MakeWbjRoadMesh(sceneGenerate_.Get()->godpoints));
}

std::string WbjGameSceneBuilder::PlaceParkTarget() {
  engine::Transform* target = parkTarget_.Get();
  // A missing target ends the build, whereas PlaceGate only logs a missing gate and goes on.
  if (!target) return "Park is null";
  target->SetPosition(WbjParkTargetPos(sceneGenerate_.Get()->godpoints));
  return {};
}

void WbjGameSceneBuilder::PlaceGate() {
  engine::Transform* gate = gate_.Get();
  if (!gate) {
    CLog::Error("zhamen is null");
    return;
  }
  gate->SetPosition(WbjGatePos(sceneGenerate_.Get()->godpoints));
  if (engine::Application::IsPlaying())
    if (auto* mono = gate->gameObject()->GetComponentInChildren<WbjGateMono>(true)) mono->ResetState();
}

engine::Routine WbjGameSceneBuilder::LoadScenery(std::string* error) {
  // The scenery is instantiated once and kept; later full builds only move its parts to the new
  // corners. It is loaded again if the object has been destroyed.
  if (!scenery_) {
    Count("scenery");
    struct Arrival {
      bool done = false;
      std::shared_ptr<const engine::ObjectTemplate> templ;
    };
    // Shared with the callback for the same reason as the flag in LoadRoadTextures.
    auto arrival = std::make_shared<Arrival>();
    Arrival* const state = arrival.get();
    hooks_.loadScenery([arrival](std::shared_ptr<const engine::ObjectTemplate> t) {
      arrival->templ = std::move(t);
      arrival->done = true;
    });
    co_await engine::WaitUntil{[state] { return state->done; }};
    engine::GameObject* made = arrival->templ ? arrival->templ->Instantiate(nullptr) : nullptr;
    // Without it the build cannot end: the wait for it would never finish.
    if (!made) {
      *error = "the side-mode scenery " + std::string(kSceneryPath) + " could not be loaded";
      co_return;
    }
    scenery_ = made;
  }
  engine::GameObject* scenery = scenery_.Get();
  for (const WbjSceneryPlace& place : WbjSceneryLayout(sceneGenerate_.Get()->godpoints)) {
    // An empty name stands for the scenery root itself; other names are looked up below it.
    engine::Transform* t = place.name[0] ? scenery->transform()->Find(place.name) : scenery->transform();
    if (!t) {
      CLog::Warning("scenery part missing:", place.name);
      continue;
    }
    t->SetPosition(place.position);
    if (place.scale) t->SetLocalScale(*place.scale);
  }
}

engine::Routine WbjGameSceneBuilder::LoadTemplates(std::string* error) {
  Count("templates");
  if (!loadGroup_) loadGroup_ = hooks_.createLoadGroup();
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Every row is checked before anything is waited for, so an unknown model fails the build
    // without loading the group.
    auto it = models_.find(rows_[i].model_id);
    if (it == models_.end()) {
      *error = "side-mode " + RowName(i, rows_[i]) + ": no model " + std::to_string(rows_[i].model_id);
      co_return;
    }
    const auto type = SceneModelType(it->second->model_tp);
    // The path built here must equal the one PlaceLayout later asks Take for. Pedestrians are
    // taken as "NPCPrefab" with no folder, so the model name of their rows has to lead to that
    // same path.
    const char* folder = type == SceneModelType::Car ? "Cars/" : type == SceneModelType::NPC ? "" : "Obstacle/";
    loadGroup_->Add(PathOf(folder + it->second->model_name));
  }
  // All decorations are requested, because the one an obstacle gets is drawn at random only during
  // placement.
  for (const auto& row : decorationTable_) loadGroup_->Add(PathOf("Obstacle/" + row->model_random_name));
  co_await loadGroup_->SetUpWaitComplete();
  loadedAssets_.clear();
  for (const auto& [path, entry] : loadGroup_->dicResources) {
    auto templ = entry ? std::dynamic_pointer_cast<const engine::ObjectTemplate>(entry->mainObject()) : nullptr;
    // A template that failed to load is only logged here. It becomes a build error in Take, when
    // something really needs it.
    if (!templ) {
      CLog::Log("assetPath22", entry ? entry->bundleName : path);
      continue;
    }
    loadedAssets_[path] = templ;
    FreeList& list = freeObjects_[path];
    if (!list.templ) list.templ = templ;
  }
}

void WbjGameSceneBuilder::SetUpCamera() {
  Count("camera");
  WbjSceneControl* control = WbjSceneControl::Instance();
  engine::Camera* camera = control ? control->mainCamera() : nullptr;
  if (!camera) return;
  camera->transform()->SetLocalEulerAngles(kCameraAngles);
  // Without a camera row, or with a field of view of zero or less, the camera keeps the field of
  // view it has; the angles are set either way.
  if (cameraRow_ && cameraRow_->camera_field_view > 0) {
    const auto [w, h] = hooks_.screenSize();
    camera->SetFieldOfView(float(cameraRow_->camera_field_view) * WbjScreenFactor(w, h));
  }
}

bool WbjGameSceneBuilder::GraphHoldsRoad() const {
  engine::GameObject* finder = pathFinder_.Get();
  auto* astar = finder ? finder->GetComponent<engine::AstarPath>() : nullptr;
  auto* graph = astar ? dynamic_cast<engine::NavMeshGraph*>(astar->Graph(0)) : nullptr;
  engine::GameObject* root = sceneRoot_.Get();
  auto* filter = root ? root->GetComponent<engine::MeshFilter>() : nullptr;
  // With no graph or no road mesh there is nothing to compare, so the answer is true and a reuse
  // build does not start a scan.
  if (!graph || !filter || !filter->SharedMesh()) return true;
  return graph->HoldsMesh(*filter->SharedMesh());
}

engine::Routine WbjGameSceneBuilder::ScanRoadGraph() {
  engine::GameObject* finder = pathFinder_.Get();
  auto* astar = finder ? finder->GetComponent<engine::AstarPath>() : nullptr;
  // A scene without a path finder or graph is accepted silently; a graph of the wrong kind is
  // logged. Neither fails the build.
  if (!astar || astar->GraphCount() == 0) co_return;
  auto* graph = dynamic_cast<engine::NavMeshGraph*>(astar->Graph(0));
  engine::GameObject* root = sceneRoot_.Get();
  auto* filter = root ? root->GetComponent<engine::MeshFilter>() : nullptr;
  if (!graph || !filter || !filter->SharedMesh()) {
    CLog::Error("the road graph is no navigation mesh, or the side-mode road has no mesh");
    co_return;
  }
  Count("scan");
  // Offset, rotation and mesh must be set before the scan starts, so that the graph matches the
  // road object's place in the world.
  graph->SetOffset(root->transform()->Position());
  graph->SetRotation(root->transform()->Rotation());
  graph->SetSourceMesh(*filter->SharedMesh());
  std::unique_ptr<engine::GraphScan> scan = astar->ScanAsync(graph);
  // The scan advances one step per frame until MoveNext returns false, which spreads its cost. The
  // unique pointer in this frame owns it throughout.
  engine::GraphScan* const step = scan.get();
  while (step && step->MoveNext()) co_await engine::NextFrame{};
}

// ---- objects and pools ----

engine::GameObject* WbjGameSceneBuilder::Take(const std::string& name, engine::Transform* parent,
                                              engine::GameObject* reuse, std::string& error) {
  const std::string path = PathOf(name);
  // Checked even when reuse is given, so a recorded object is accepted only while its template is
  // loaded.
  auto loaded = loadedAssets_.find(path);
  if (loaded == loadedAssets_.end()) {
    error = "LoadScenePrefab is null:" + path;
    return nullptr;
  }
  engine::GameObject* go = reuse;
  if (!go) {
    FreeList& list = freeObjects_[path];
    if (!list.templ) list.templ = loaded->second;
    // Takes the oldest free object and discards destroyed ones on the way: a list of destroyed, A,
    // B yields A and leaves B. A new instance is made only when none is left.
    while (!go && !list.objects.empty()) {
      go = list.objects.front().Get();
      list.objects.erase(list.objects.begin());
    }
    if (!go) go = loaded->second->Instantiate(nullptr);
    if (!go) {
      error = "LoadScenePrefab is null:" + path;
      return nullptr;
    }
  }
  if (parent) {
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({0, 0, 0});
  }
  // Marks the object as in use and remembers its path, which RecycleObj needs to find the right
  // list. A reused object is already entered and keeps its entry.
  liveObjects_.try_emplace(go->Id(), path);
  go->SetName(name);
  return go;
}

engine::GameObject* WbjGameSceneBuilder::TakePlaced(const std::string& name, engine::GameObject* reuse,
                                                    std::string& error) {
  engine::GameObject* go = Take(name, levelRoot_.Get(), reuse, error);
  if (!go) return nullptr;
  go->transform()->SetParent(levelRoot_.Get(), false);
  go->SetActive(true);
  return go;
}

void WbjGameSceneBuilder::RecycleObj(engine::GameObject* go) {
  if (!go) return;
  auto it = liveObjects_.find(go->Id());
  // An object that did not come through Take has no list to return to and is destroyed.
  if (it == liveObjects_.end()) {
    CLog::Error("删除不在对象池中的物体" + go->Name());
    engine::Object::DestroyImmediate(go);
    return;
  }
  // The path is read from the entry here, so the entry can be erased only afterwards.
  freeObjects_[it->second].objects.emplace_back(go);
  liveObjects_.erase(it);
  go->SetActive(false);
  if (engine::Transform* pool = poolRoot_.Get()) go->transform()->SetParent(pool, false);
}

engine::GameObject* WbjGameSceneBuilder::Recorded(const std::string& key) const {
  auto it = layoutObjects_.find(key);
  return it == layoutObjects_.end() ? nullptr : it->second.Get();
}

// ---- the layout ----

Vector2Int WbjGameSceneBuilder::Cell(const std::vector<int32_t>& pos) {
  // Anything but exactly two numbers falls back to cell 0, 0.
  return pos.size() == 2 ? Vector2Int{pos[0], pos[1]} : Vector2Int{0, 0};
}

// Cells count from 1 and rows run towards negative z. The car's near corner sits on its cell and
// half its size is added; a horizontal car swaps x and z. Cell (3, 2) with scale (1, 1, 2) gives x
// 3, z -1.5 when horizontal and x 2.5, z -2 when not.
Vector3 WbjGameSceneBuilder::CarLocalPos(Vector2Int cell, bool horizontal, Vector3 s) {
  const float a = horizontal ? s.z : s.x, b = horizontal ? s.x : s.z;
  return {float(cell.x - 1) + a * 0.5f, 0, -float(cell.y - 1) - b * 0.5f};
}

// The centre of a single cell, where a car of scale 1 would also stand: cell (3, 2) gives x 2.5, z
// -1.5.
Vector3 WbjGameSceneBuilder::ObstacleLocalPos(Vector2Int cell) {
  return {float(cell.x) - 0.5f, 0, -float(cell.y) + 0.5f};
}

// "1;2|3;4" gives (1, 2) and (3, 4). A part without exactly two pieces is skipped, but a number
// that cannot be read rejects the whole route. An empty text is a valid, empty route.
std::optional<std::vector<Vector2Int>> WbjGameSceneBuilder::ParseRoute(const std::string& text) {
  std::vector<Vector2Int> cells;
  if (text.empty()) return cells;
  for (const std::string& part : Parts(text, '|')) {
    const std::vector<std::string> pieces = Parts(part, ';');
    if (pieces.size() != 2) continue;
    auto x = GameFrame::numberfield::FromText<int32_t>(pieces[0]);
    auto y = GameFrame::numberfield::FromText<int32_t>(pieces[1]);
    if (!x || !y) return std::nullopt;
    cells.push_back({*x, *y});
  }
  return cells;
}

std::string WbjGameSceneBuilder::PlaceObstacle(const std::string& name, Vector2Int cell, const std::string& key,
                                               bool reGenerateScene, engine::GameObject*& placed) {
  std::string error;
  // On a full build the keys have been cleared, so this takes from the pool; on a reuse build it
  // puts the recorded object back in its cell.
  engine::GameObject* go = TakePlaced("Obstacle/" + name, Recorded(key), error);
  if (!go) return error;
  Obstacle* obstacle = go->GetOrAddComponent<Obstacle>();
  go->transform()->SetLocalPosition(ObstacleLocalPos(cell));
  obstacle->Init();
  if (reGenerateScene) layoutObjects_[key] = go;
  placed = go;
  return {};
}

std::string WbjGameSceneBuilder::PlaceLayout(bool reGenerateScene) {
  builtCars_.clear();
  engine::Transform* level = levelRoot_.Get();
  // Cells run right and down from this point. For a grid 10 high z is 13, so with an unrotated,
  // unscaled root row 1 is centred at z 12.5 and row 10 at 3.5.
  level->SetPosition({3, 0.2f, float(gridHeight + 3)});
  for (size_t i = 0; i < rows_.size(); ++i) {
    const WbjLevelGenerateRuleConfig& row = rows_[i];
    auto found = models_.find(row.model_id);
    if (found == models_.end()) return "side-mode " + RowName(i, row) + ": no model " + std::to_string(row.model_id);
    const std::shared_ptr<const WbjSceneModelConfig>& model = found->second;
    const Vector2Int cell = Cell(row.pos);
    const std::string index = std::to_string(i);
    std::string error;
    switch (SceneModelType(model->model_tp)) {
      case SceneModelType::Car: {
        const std::string key = "Car" + index;
        engine::GameObject* go = TakePlaced("Cars/" + model->model_name, Recorded(key), error);
        if (!go) return error;
        auto* car = go->GetComponent<WbjPlayerControl>();
        if (!car) return "side-mode " + RowName(i, row) + ": the car template " + model->model_name + " has no car";
        car->Horizontal = row.dir == "right";
        car->MoveReverse = row.inverse == 1;
        // Comes before the placement, because CarLocalPos uses the scale the car has after this
        // call.
        car->OnCreate(model);
        go->transform()->SetLocalPosition(CarLocalPos(cell, car->Horizontal, go->transform()->LocalScale()));
        if (reGenerateScene) layoutObjects_[key] = go;
        builtCars_.emplace_back(car);
        break;
      }
      case SceneModelType::Obstacle: {
        engine::GameObject* go = nullptr;
        if (std::string e = PlaceObstacle(model->model_name, cell, "Obstacle" + index, reGenerateScene, go); !e.empty())
          return e;
        engine::Transform* holder = go->GetComponent<Obstacle>()->model();
        auto list = decorations_.find(model->model_id);
        if (!holder) return "side-mode " + RowName(i, row) + ": the obstacle " + model->model_name + " has no model";
        if (list == decorations_.end() || list->second.empty())
          return "side-mode " + RowName(i, row) + ": no decorations for model " + std::to_string(model->model_id);
        // The old decoration goes back to its pool before a new one is drawn, on reuse builds too.
        // Children that came with the obstacle's own template are not in liveObjects_, so
        // RecycleObj destroys them.
        for (int c = holder->ChildCount() - 1; c >= 0; --c) RecycleObj(holder->GetChild(c)->gameObject());
        const auto& pick = GameFrame::RandomHelper::Random(list->second);
        engine::GameObject* deco = Take("Obstacle/" + pick->model_random_name, holder, nullptr, error);
        if (!deco) return error;
        holder->SetLocalPosition({0, 0.5f, 0});
        deco->SetActive(true);
        deco->transform()->SetLocalPosition({0, 0, 0});
        deco->transform()->SetLocalScale({1, 1, 1});
        break;
      }
      case SceneModelType::Obstacle_Wall_H:
      case SceneModelType::Obstacle_Wall_V: {
        const bool alongX = SceneModelType(model->model_tp) == SceneModelType::Obstacle_Wall_H;
        const char* prefix = alongX ? "Obstacle_Wall_H" : "Obstacle_Wall_V";
        for (int k = 0; k < row.wall_length; ++k) {
          // A wall of length 3 at cell (2, 5) fills (2, 5), (3, 5), (4, 5) along x, or (2, 5), (2,
          // 6), (2, 7) the other way. A length of zero or less places nothing.
          const Vector2Int at = alongX ? Vector2Int{cell.x + k, cell.y} : Vector2Int{cell.x, cell.y + k};
          engine::GameObject* go = nullptr;
          // The piece number is part of the key, since one row records several objects.
          const std::string key = prefix + index + "_" + std::to_string(k);
          if (std::string e = PlaceObstacle(model->model_name, at, key, reGenerateScene, go); !e.empty()) return e;
        }
        break;
      }
      case SceneModelType::NPC: {
        const auto route = ParseRoute(row.npc_pos_list);
        if (!route)
          return "side-mode " + RowName(i, row) + ": the route \"" + row.npc_pos_list + "\" has a malformed number";
        // Comes before the reuse check: a full build records no pedestrian for an empty route, and
        // a reuse build must not fail over that.
        if (route->empty()) break;
        const std::string key = "NPC" + index;
        engine::GameObject* reuse = Recorded(key);
        if (!reGenerateScene && !reuse) return "side-mode " + RowName(i, row) + ": no pedestrian to reuse";
        engine::GameObject* go = TakePlaced("NPCPrefab", reuse, error);
        if (!go) return error;
        auto* npc = go->GetComponent<NPCControl>();
        if (!npc) return "side-mode " + RowName(i, row) + ": the pedestrian template has no pedestrian";
        const Vector2Int p0 = route->front();
        npc->transform()->SetLocalPosition({float(p0.x), 0, -float(p0.y)});
        std::vector<engine::Vector2> aim;
        for (const Vector2Int& p : *route) {
          // NPCControl walks in world x and z, so each cell centre is converted through the level
          // root, which was positioned above.
          const Vector3 w = level->TransformPoint({float(p.x) - 0.5f, 0, -float(p.y) + 0.5f});
          aim.emplace_back(w.x, w.z);
        }
        npc->aimPoints = std::move(aim);
        // Needs the points set just before; it moves the pedestrian to the first of them,
        // replacing the local position given above.
        npc->StartUp();
        if (reGenerateScene) layoutObjects_[key] = go;
        break;
      }
      // The remaining model types place nothing and are no error.
      default: break;
    }
  }
  return {};
}
