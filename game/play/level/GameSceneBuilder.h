#pragma once
// The board builder: places a level's cars, car ports, rail barriers and
// conveyors from its own pools, keeps the scene skin, builds the road mesh
// and scans the road graph, and sets up the spots and the passenger queue.
// One builder lives for the whole process; a replay of the same level reuses
// the objects it placed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/play/level/LevelLoader.h"
#include "game/shell/ResLoaderGroup_Proj_Wbj.h"

namespace engine {
class Animation;
class GameObject;
class ObjectTemplate;
class Transform;
}  // namespace engine
class CarPortMono;
class ConveyorBeltMono;
class RoadMeshGenerate;
class WaitCarPensonGenerate;
struct LevelConfig;
struct SceneModelConfig;

// What the builder reads in its neighbours; empty ones take the defaults.
struct SceneBuilderHooks {
  // The resource name of the environment skin in use, before any "_D".
  std::function<std::string()> envSkinName;
  // The double queue is switched on and the level row asks for it.
  std::function<bool()> doubleQueue;
  // The layout variant (LevelControl.levelType): 0 places port cars along one axis only.
  std::function<int32_t()> layoutVariant;
  // The pass event is running (TimerControl.CheckPassIsActive).
  std::function<bool()> passActive;
};

class GameSceneBuilder final : public IGameSceneBuilder {
 public:
  static constexpr const char* kPrefabRoot = "Prefabs/ScenePrefabs/";

  // Starts loading the flying saucer, made once for the life of the process.
  explicit GameSceneBuilder(SceneBuilderHooks hooks = {});
  ~GameSceneBuilder() override;

  void SetGameObjects(engine::GameObject* road, engine::Transform* levelRoot, engine::Transform* poolRoot,
                      WaitCarPensonGenerate* queue, engine::Transform* sceneRoot);

  int32_t levelID() const override;
  std::string InitGameSceneBuilder(const std::vector<LevelGenerateRuleBConfig>& rules, int32_t levelId) override;
  std::string InitGameSceneBuilder(const std::vector<LevelGenerateRuleConfig>& rules, int32_t levelId) override;
  engine::Routine GenerateScene(bool reGenerateScene, Built onBuilt) override;
  void StopBuilding() override { ++buildSerial_; }

  // Returns one placed object to its template's pool.
  void RecycleObj(engine::GameObject* go);
  const std::vector<CarPortMono*>& GetCarPorts() const { return carPorts_; }
  void DisposeCarPorts() override;

  // What a test or the level owner reads.
  engine::GameObject* placedObject(const std::string& key) const;
  const std::map<std::string, engine::Ref<engine::GameObject>>& placedObjects() const { return placedObjects_; }
  engine::GameObject* sceneSkin() const { return sceneSkin_.Get(); }
  engine::GameObject* cachedSkin(const std::string& name) const;
  engine::GameObject* ufo() const { return ufo_.Get(); }
  // Template loads asked for, skins included, over the builder's life.
  int templateLoads() const { return templateLoads_; }
  // Inactive instances waiting in the pool of the template at this path (below the prefab root).
  size_t pooledCount(const std::string& templatePath) const;
  std::pair<int32_t, int32_t> gridSize() const { return gridSize_; }

 private:
  // The asset path of a template named under the scene prefabs.
  static std::string AssetPath(const std::string& templatePath);
  struct Pool {
    std::shared_ptr<const engine::ObjectTemplate> templ;
    std::vector<engine::Ref<engine::GameObject>> free;
  };

  engine::Routine LoadSceneSkin();
  engine::Routine PrepareResources();
  engine::Routine ScanRoadGraph(uint64_t build);
  bool RoadGraphHoldsRoad() const;
  // Empty on success, else why the build stopped.
  std::string BuildBoard(bool reGenerateScene);
  std::string BuildB(bool reGenerateScene);
  std::string BuildA(bool reGenerateScene);
  std::string CreateCar(const SceneModelConfig& model, float x, float z, const LevelGenerateRuleBConfig& r,
                        engine::GameObject* existing, engine::GameObject*& placed);
  std::string CreateCarPort(const std::string& modelName, float x, float z, const LevelGenerateRuleConfig* a,
                            const LevelGenerateRuleBConfig* b, bool reGenerateScene, engine::GameObject* existing,
                            engine::GameObject*& placed);
  std::string CreateConveyors(bool reGenerateScene);
  void PlacePortCar(PlayerControl& car, CarPortMono& port);

  // Null (after logging) when the template was not loaded for the board.
  engine::GameObject* SpawnObject(const std::string& templatePath, engine::Transform* parent,
                                  engine::GameObject* existing);
  engine::GameObject* PlaceObject(const std::string& templatePath, engine::Transform* parent,
                                  engine::GameObject* existing);
  void RecycleAll();
  engine::GameObject* Placed(const std::string& key) const;
  void TakeSkinAnimation(engine::GameObject* skin);
  std::string WantedSkinName() const;

  SceneBuilderHooks hooks_;
  std::map<std::string, Pool> templateFreeLists_;  // by asset path
  std::map<engine::ObjectId, std::string> instanceTemplates_;
  std::map<std::string, engine::Ref<engine::GameObject>> placedObjects_;
  std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> loadedTemplates_;
  std::unique_ptr<ResLoaderGroup_Proj_Wbj> templateLoader_;
  bool useLevelB_ = true;
  std::vector<LevelGenerateRuleBConfig> rulesB_;
  std::vector<LevelGenerateRuleConfig> rulesA_;
  std::optional<LevelGenerateRuleBConfig> firstRuleB_;
  std::optional<LevelGenerateRuleConfig> firstRuleA_;
  std::shared_ptr<const LevelConfig> levelConfig_;
  std::pair<int32_t, int32_t> gridSize_{17, 23};

  engine::Ref<engine::GameObject> roadObject_;
  engine::Ref<engine::Transform> levelRoot_, poolRoot_, sceneRoot_;
  engine::Ref<WaitCarPensonGenerate> waitPersonGenerate_;
  engine::Ref<RoadMeshGenerate> roadMesh_;
  engine::Ref<engine::GameObject> sceneSkin_;
  engine::Ref<engine::Animation> skinAnimation_;
  std::map<std::string, engine::Ref<engine::GameObject>> skinCache_;
  engine::Ref<engine::GameObject> ufo_;

  std::vector<CarPortMono*> carPorts_;
  std::vector<PlayerControl*> cars_;
  std::map<int32_t, std::vector<engine::Ref<PlayerControl>>> carPortCars_;
  int32_t index_CarPortCar_ = 0;
  int32_t index_BeltCar_ = 0;
  int templateLoads_ = 0;
  // Raised by StopBuilding: a build started under an older value stops.
  uint64_t buildSerial_ = 0;
  // Callbacks that arrive after the builder is gone are dropped.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
