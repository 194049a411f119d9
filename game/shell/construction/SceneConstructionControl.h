#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/BaseConfig.h"
#include "framework/data/ConfigDict.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"

struct SceneConstructionConfig;
class SceneConstructionDataManager;

// Rule keeper of the island-building meta-game: when it unlocks, tokens won
// in levels, and the move from stage to stage and sub-scene to sub-scene.
class SceneConstructionControl : public GameFrame::ControlBase<SceneConstructionControl>, public GameFrame::IControl {
 public:
  using Row = std::shared_ptr<const ::SceneConstructionConfig>;

  void OnInit() override;
  void Updata(float, float) override {}
  void OnDispose() override;

  // May mark and report the unlock (once per saved record).
  bool IsUnlocked();
  bool IsFinishedGuide() const;
  bool ForeceToBuild() const { return buildFlow == 1; }

  Row CurrentSceneConstructionConfig() const;
  int32_t GetUserCurrentSceneIndex() const;
  int32_t GetUserCurrentComponentStage() const;
  int32_t GetUserCurrentComponentProgress() const;
  int32_t GetUserCurrentToken() const;
  int32_t GetCurrentSelectSceneIndex() const;
  int32_t CurrentComponentRequiredStarCount() const;
  int64_t CurrentSceneTotalRequiredCount() const;
  int64_t GetUserCurrentSubSceneProgress() const;
  int32_t GetUserCurrentComponentRemainingRequiredToken() const;
  // A stage or sub-scene that costs nothing reads as complete (1).
  float GetUserCurrentComponentPercentage() const;
  float GetUserCurrentSubScenePercentage() const;
  bool IsComponentConstructionComplete() const;
  bool IsSubSceneConstructionComplete() const;
  bool IsAllSubScenesCompleted() const;
  // Null, logged, for an id the table lacks.
  Row GetSceneConstructionConfigByIndex(int32_t id) const;

  void AddToken();
  void StartNextComponent();
  // True once every sub-scene is built (the index stays on the last).
  bool StartNextSubScene();
  void FinishedGuide();
  void SetCurrentSelectSceneIndex(int32_t index);
  void ResetBuildFingerState() { IsShowBuildFinger = false; }
  void GM_AddToken(int32_t count);
  void GM_UnlockAllBuildings();

  SceneConstructionDataManager* DataManager = nullptr;
  // The rows by id, in table order.
  GameFrame::ConfigDict<Row> SceneConstructionConfig;
  std::string onlineParamKey = "qbmy_Scenebuild";
  bool IsOpenBuilsScene = true;
  int32_t UnlockLevel = 0;
  int32_t buildFlow = 1;
  bool IsShowBuildFinger = false;
  bool IsPopUI = false;

 private:
  void ReadOnlineParams();
  // Off, with an error line, when the table or its arguments cannot carry the
  // rules; a record outside the table moves to the nearest state inside it.
  void CheckTable();
  const std::vector<int32_t>* Costs() const;
  int32_t BuildCurrency() const;
  void Save();
};

// "1_20_0" → on, unlock level 20, flow 0. Each part is a whole 32-bit integer
// or leaves its setting as it was.
void ParseSceneBuildParam(const std::string& value, bool& open, int32_t& unlockLevel, int32_t& buildFlow);
