#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Renderer;
class TemplateFields;
}  // namespace engine
struct SceneConstructionConfig;

// Marks an effect object inside a stage part, and an island's own effect.
class SceneConstructionEffecct : public engine::Component {};

// One building stage of an island: its parts and what they carry (inactive
// objects skipped when gathered).
struct SubSceneStage {
  std::vector<engine::Ref<engine::GameObject>> Parts;
  std::vector<engine::Ref<engine::Animator>> Animators;
  std::vector<engine::Ref<engine::Renderer>> Renderers;
  std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;
  std::vector<engine::Ref<SceneConstructionEffecct>> Effects;
};

// One island on the stage: its parts by stage, and each stage shown built,
// in progress, hidden or locked (grey) by switching objects, animators,
// particles, effects and the renderers' "_Gray" (0 grey, 1 colour).
class SubSceneViewModel {
 public:
  using Row = std::shared_ptr<const SceneConstructionConfig>;
  // A missing "Island" or part is logged and left out.
  SubSceneViewModel(Row row, engine::GameObject* object);

  // The look of the record: built, under construction or locked.
  void InitSubScene();
  void OnStageNotStarted(int stage, bool locked);
  void OnProgress(int stage, float progress, bool full);
  void OnStageComplete(int stage);
  void UpdateGrayStageState(int stage);
  // Mean world position of the stage's parts; zero without parts.
  engine::Vector3 GetCurrentPartCenter(int stage) const;
  // The tallest part's height (its renderer, else its first descendant's), times 38.
  float GetModelHeight(int stage) const;

  Row Config;
  int32_t Index = 0;
  engine::Ref<engine::GameObject> SubSceneObject;
  engine::Ref<engine::GameObject> IslandGameObject;
  engine::Ref<engine::Renderer> IsLandRenderer;
  std::vector<engine::Ref<engine::ParticleSystem>> IsLandParticleSystems;
  engine::Ref<engine::GameObject> IslandEffect;
  std::vector<SubSceneStage> stages;
  std::string RootName;

  static constexpr const char* kGray = "_Gray";

 private:
  void CollectStages();
  bool HasStage(int stage) const { return stage >= 0 && stage < static_cast<int>(stages.size()); }
  void SetIslandLit(bool lit);
};

// The stage's islands in a row: which one is shown, swipes that turn it and
// taps on it. Lives on the stage's "Root".
class SceneContainer : public engine::Behaviour {
 public:
  static constexpr float kSpacing = 50.0f;

  void Awake() override;
  void OnDestroy() override;

  void AddScene(std::shared_ptr<const SceneConstructionConfig> row, engine::GameObject* object);
  // By Index; the shown island at the origin, the others 50 apart.
  void SortSubScenes();
  void SetNextScene();
  void SetPreviousScene();
  void SetCurrentScene(int32_t index);
  void InitSubScene();

  // The shown island's view model; null when its island did not load.
  SubSceneViewModel* CurrentScene();
  SubSceneViewModel* SceneAt(int32_t index);
  int32_t GetMaxSubSceneIndex() const;
  bool IsMin() const { return CurrentSceneIndex == 0; }
  bool IsMax() const { return CurrentSceneIndex == GetMaxSubSceneIndex(); }
  // (IsMin, IsMax).
  std::pair<bool, bool> SceneSwitchState() const { return {IsMin(), IsMax()}; }
  const std::vector<std::unique_ptr<SubSceneViewModel>>& SubScenes() const { return subScenes; }

  // The touch handlers (the input manager calls them; tests too).
  void OnTouchBegin(float x, float y);
  void OnTouchMove(float x, float y);
  void OnTouchEnd(float x, float y);
  bool IsSwiping() const { return isSwiping; }

  int32_t CurrentSceneIndex = 0;
  float rotateSpeed = 5.0f;

  void FromTemplate(const engine::TemplateFields& f);
  static void Register();

 private:
  void Tail();

  std::vector<std::unique_ptr<SubSceneViewModel>> subScenes;
  std::array<engine::RaycastHit, 5> raycastHits{};
  float touchStartX = 0, touchStartY = 0;
  bool isSwiping = false;
  uint64_t beginToken_ = 0, moveToken_ = 0, endToken_ = 0;
};
