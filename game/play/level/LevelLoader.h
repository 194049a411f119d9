#pragma once
// Turns a level id into a built board: chooses and reads the layout file,
// hands the records to the board builder and the cars to the level owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/play/level/LevelLayout.h"
#include "game/play/level/LevelServices.h"

class PlayerControl;
class WbjGameSceneBuilder;
class WbjPlayerControl;

// The board builder as the loader drives it.
class IGameSceneBuilder {
 public:
  using Cars = std::vector<PlayerControl*>;
  // Cars on success; an empty reason means success.
  using Built = std::function<void(Cars cars, const std::string& error)>;
  virtual ~IGameSceneBuilder() = default;
  // The level_id of the first record it was last given; 0 before.
  virtual int32_t levelID() const = 0;
  // Empty on success, else why the records cannot be built.
  virtual std::string InitGameSceneBuilder(const std::vector<LevelGenerateRuleBConfig>& rules, int32_t levelId) = 0;
  virtual std::string InitGameSceneBuilder(const std::vector<LevelGenerateRuleConfig>& rules, int32_t levelId) = 0;
  // Places the board over frames (or reuses it) and reports once.
  virtual engine::Routine GenerateScene(bool reGenerateScene, Built onBuilt) = 0;
  // Runs each car port's teardown and clears the car-port list.
  virtual void DisposeCarPorts() {}
  // A newer load takes the builder: a build in progress stops at its next
  // step, releases what it holds and reports an error that nobody waits for.
  virtual void StopBuilding() {}
};

// What the loader reaches in its neighbours; each has a default over the
// game's own parts, and tests replace them.
struct LevelLoaderHooks {
  // Loads a text asset by resource path; none when it is missing.
  std::function<void(const std::string& path, std::function<void(std::optional<std::string>)>)> loadText;
  std::function<std::unique_ptr<IGameSceneBuilder>()> createBuilder;
  std::function<int32_t()> levelType;
  // The current game mode is the normal level mode.
  std::function<bool()> isLevelMode;
  std::function<bool()> ownerExists;
  // Pauses and disposes the running level before another is built.
  std::function<void()> disposeOwner;
  std::function<void(IGameSceneBuilder::Cars)> onLevelLoadFinish;
  // A table row for the level exists.
  std::function<bool(int32_t levelId)> hasLevelRow;

  // The side mode: its scene controller exists; pause and dispose it; the
  // builder wired to its scene; the current mode is its challenge; the
  // level's camera row; the hand-over of the cars and the camera position.
  std::function<bool()> sideSceneExists;
  std::function<void()> disposeSideScene;
  std::function<std::unique_ptr<WbjGameSceneBuilder>()> createWbjBuilder;
  std::function<bool()> isWbjMode;
  std::function<std::shared_ptr<const LevelCameraConfig>(int32_t levelId)> cameraRow;
  std::function<void(std::vector<WbjPlayerControl*> cars, engine::Vector3 cameraPos)> onWbjLoadFinish;
};

class LevelLoader final : public ILevelLoader {
 public:
  // Hooks left empty take the defaults.
  explicit LevelLoader(LevelLoaderHooks hooks = {});
  ~LevelLoader() override;

  void OnInit() override { isDispose_ = false; }
  void OnDispose() override { isDispose_ = true; }
  bool isDispose() const { return isDispose_; }
  void DisposeCarPorts() override {
    if (sceneBuilder_) sceneBuilder_->DisposeCarPorts();
  }
  void LoadLevel(int32_t levelId, LoadLevelSetting setting, Done onLoadFinish, Done onCameraMoveComplete,
                 Failed onLoadFailed) override;
  void LoadWbjLevel(int32_t levelId, LoadLevelSetting setting, Done onLoadFinish, Done onCameraMoveComplete,
                    Failed onLoadFailed) override;

  IGameSceneBuilder* sceneBuilder() const { return sceneBuilder_.get(); }
  WbjGameSceneBuilder* WbjSceneBuilder() const { return wbjSceneBuilder_.get(); }
  const std::vector<WbjLevelGenerateRuleConfig>& wbjLevelRules() const { return wbjLevelRules_; }
  const std::vector<LevelGenerateRuleBConfig>& levelRulesB() const { return levelRulesB_; }
  const std::vector<LevelGenerateRuleConfig>& levelRulesA() const { return levelRulesA_; }

 private:
  engine::Routine LoadRoutine(uint64_t serial, int32_t levelId, LoadLevelSetting setting, Done onLoadFinish,
                              Done onCameraMoveComplete, Failed onLoadFailed);
  engine::Routine WbjLoadRoutine(uint64_t serial, int32_t levelId, Done onLoadFinish, Done onCameraMoveComplete,
                                 Failed onLoadFailed);
  // Logs, lightens a dark screen and calls back the failure.
  static void Fail(int32_t levelId, const std::string& why, const Failed& onLoadFailed);
  // A load ends quietly once disposed or once a newer load has started.
  bool Ended(uint64_t serial) const { return isDispose_ || serial != serial_; }

  LevelLoaderHooks hooks_;
  bool isDispose_ = false;
  uint64_t serial_ = 0;
  std::unique_ptr<IGameSceneBuilder> sceneBuilder_;
  std::vector<LevelGenerateRuleBConfig> levelRulesB_;
  std::vector<LevelGenerateRuleConfig> levelRulesA_;
  std::unique_ptr<WbjGameSceneBuilder> wbjSceneBuilder_;
  std::vector<WbjLevelGenerateRuleConfig> wbjLevelRules_;
  engine::RoutineHost host_;
};
