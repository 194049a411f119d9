#pragma once
// The side-mode builder: turns a level's layout rows into cars, obstacles,
// wall runs and pedestrians on the grid, taken from pools by template, and
// orders the whole build with the road and scenery (WbjSceneGenerate). A
// rebuild of the same level without regeneration puts the recorded objects
// back on their cells. One builder lives as long as the level loader.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"
#include "game/shell/ResLoaderGroup_Proj_Wbj.h"
#include "game/shell/config/ConfigMgr.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class Texture2D;
class Transform;
}  // namespace engine
class WbjPlayerControl;
class WbjSceneGenerate;

// What the builder loads through its neighbours; empty ones take the game's own.
struct WbjSceneBuilderHooks {
  using TextureDone = std::function<void(std::shared_ptr<engine::Texture2D>)>;
  using TemplateDone = std::function<void(std::shared_ptr<const engine::ObjectTemplate>)>;
  // A road texture by id; called back once, with none when it failed.
  std::function<void(int32_t id, TextureDone)> loadRoadTexture;
  // The scenery group's template; called back once, with none when it failed.
  std::function<void(TemplateDone)> loadScenery;
  std::function<std::unique_ptr<ResLoaderGroup_Proj_Wbj>()> createLoadGroup;
  // The screen in pixels, for the field of view.
  std::function<std::pair<int, int>()> screenSize;
};

class WbjGameSceneBuilder {
 public:
  static constexpr const char* kPrefabRoot = "Prefabs/WBJ/";
  static constexpr int ManualWidth = 1080, ManualHeight = 1920;
  static constexpr const char* kSceneryPath = "WBJ/WbjSceneGroup";
  using Cars = std::vector<WbjPlayerControl*>;
  // Cars on success; an empty reason means success.
  using Built = std::function<void(Cars cars, const std::string& error)>;

  explicit WbjGameSceneBuilder(WbjSceneBuilderHooks hooks = {});
  ~WbjGameSceneBuilder();

  // Empty on success, else why the rows cannot be built (no rows, no car).
  std::string InitGameSceneBuilder(std::shared_ptr<const LevelCameraConfig> cameraRow,
                                   std::vector<WbjLevelGenerateRuleConfig> rows,
                                   const ConfigTable<WbjSceneModelConfig>& models,
                                   const ConfigTable<SceneModelRandomConfig>& decorationTable);
  void SetGameObjects(engine::GameObject* sceneRoot, engine::Transform* levelRoot, engine::Transform* parkTarget,
                      engine::Transform* gate, engine::GameObject* pathFinder, engine::Transform* poolRoot);
  // The build over frames; reports once.
  engine::Routine GenerateScene(bool reGenerateScene, Built onBuilt);
  // Back to its template's pool; an object the pool did not hand out is destroyed.
  void RecycleObj(engine::GameObject* go);
  // The level_id of the first row; 0 before any.
  int32_t levelID() const { return firstRow_ ? firstRow_->level_id : 0; }

  // What tests read.
  engine::GameObject* layoutObject(const std::string& key) const;
  size_t layoutCount() const { return layoutObjects_.size(); }
  size_t freeCount(const std::string& name) const;
  size_t liveCount() const { return liveObjects_.size(); }
  std::pair<int, int> gridSize() const { return {gridWidth, gridHeight}; }
  engine::GameObject* scenery() const { return scenery_.Get(); }
  // Steps done over the builder's life, by name ("textures", "pieces", "mesh", "scenery", "templates", "scan", "camera").
  int stepCount(const std::string& step) const;

  // A route: cells x ";" y joined by "|"; parts without two pieces are skipped; none when a number is malformed.
  static std::optional<std::vector<engine::Vector2Int>> ParseRoute(const std::string& text);
  // A cell from `pos`: any length other than 2 is (0, 0).
  static engine::Vector2Int Cell(const std::vector<int32_t>& pos);
  // A car's local place: (a, b) are its scale along and across the grid axes.
  static engine::Vector3 CarLocalPos(engine::Vector2Int cell, bool horizontal, engine::Vector3 localScale);
  static engine::Vector3 ObstacleLocalPos(engine::Vector2Int cell);

  int gridWidth = 17, gridHeight = 23;

 private:
  struct FreeList {
    std::shared_ptr<const engine::ObjectTemplate> templ;
    std::vector<engine::Ref<engine::GameObject>> objects;
  };
  static std::string PathOf(const std::string& name) { return std::string(kPrefabRoot) + name + ".prefab"; }

  engine::Routine LoadRoadTextures();
  void LayRoadPieces();
  void BuildRoadMesh();
  std::string PlaceParkTarget();
  void PlaceGate();
  engine::Routine LoadScenery(std::string* error);
  engine::Routine LoadTemplates(std::string* error);
  std::string PlaceLayout(bool reGenerateScene);
  void SetUpCamera();
  engine::Routine ScanRoadGraph();
  bool GraphHoldsRoad() const;

  // Null (with `error` set) when the template was not loaded.
  engine::GameObject* Take(const std::string& name, engine::Transform* parent, engine::GameObject* reuse,
                           std::string& error);
  engine::GameObject* TakePlaced(const std::string& name, engine::GameObject* reuse, std::string& error);
  std::string PlaceObstacle(const std::string& name, engine::Vector2Int cell, const std::string& key,
                            bool reGenerateScene, engine::GameObject*& placed);
  engine::GameObject* Recorded(const std::string& key) const;
  void Count(const char* step) { ++steps_[step]; }

  WbjSceneBuilderHooks hooks_;
  std::map<std::string, FreeList> freeObjects_;           // by asset path
  std::map<engine::ObjectId, std::string> liveObjects_;   // object → asset path
  std::map<std::string, engine::Ref<engine::GameObject>> layoutObjects_;
  std::vector<WbjLevelGenerateRuleConfig> rows_;
  std::optional<WbjLevelGenerateRuleConfig> firstRow_;
  std::shared_ptr<const LevelCameraConfig> cameraRow_;
  std::map<int32_t, std::shared_ptr<const WbjSceneModelConfig>> models_;
  std::map<int32_t, std::vector<std::shared_ptr<const SceneModelRandomConfig>>> decorations_;
  std::vector<std::shared_ptr<const SceneModelRandomConfig>> decorationTable_;  // every row, table order
  std::unique_ptr<ResLoaderGroup_Proj_Wbj> loadGroup_;
  std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> loadedAssets_;

  engine::Ref<engine::GameObject> sceneRoot_, pathFinder_, scenery_;
  engine::Ref<engine::Transform> levelRoot_, poolRoot_, parkTarget_, gate_;
  engine::Ref<WbjSceneGenerate> sceneGenerate_;
  std::vector<engine::Ref<WbjPlayerControl>> builtCars_;
  engine::MaterialPropertyBlock propertyBlock_;
  std::map<std::string, int> steps_;
  // Callbacks that arrive after the builder is gone are dropped.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
