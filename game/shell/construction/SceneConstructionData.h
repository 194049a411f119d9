#pragma once
#include <cstdint>
#include <string>

#include "framework/data/DataManagerBase.h"
#include "framework/data/ModelRegister.h"
#include "framework/storage/JsonRecord.h"

// The scene-construction record: tokens owned, the sub-scene, stage and
// progress under construction, and the two one-time flags.
struct SceneConstructionData {
  int32_t TokenCount = 0;
  int32_t CurrentSceneIndex = 0;
  int32_t CurrentComponentStage = 0;
  int32_t CurrentComponentProgress = 0;
  int32_t finishedGuide = 0;
  int32_t isUnlock = 0;
  int32_t CurrentSelectIndex = 0;
};
JSON_RECORD_ORDERED(SceneConstructionData)

class SceneConstructionDataManager : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { UpdataData(true); }
  void OnSave() override;
  void OnRelease() override {}
  // A text that does not map onto the record (not an object, a value that is
  // no whole 32-bit number) is refused: the file is kept aside and the
  // record starts from zeros, so the next save cannot lose the player's copy.
  void UpdateDataCallBack(const std::string& json) override;

  const SceneConstructionData& Data() const { return data_; }

  int32_t TokenCount() const { return data_.TokenCount; }
  void TokenCount(int32_t v) { data_.TokenCount = v < 0 ? 0 : v; }
  int32_t CurrentSceneIndex() const { return data_.CurrentSceneIndex; }
  void CurrentSceneIndex(int32_t v) { data_.CurrentSceneIndex = v; }
  int32_t CurrentSelectIndex() const { return data_.CurrentSelectIndex; }
  void CurrentSelectIndex(int32_t v) { data_.CurrentSelectIndex = v; }
  int32_t CurrentComponentStage() const { return data_.CurrentComponentStage; }
  void CurrentComponentStage(int32_t v) { data_.CurrentComponentStage = v; }
  int32_t CurrentComponentProgress() const { return data_.CurrentComponentProgress; }
  void CurrentComponentProgress(int32_t v) { data_.CurrentComponentProgress = v; }
  int32_t finishedGuide() const { return data_.finishedGuide; }
  void finishedGuide(int32_t v) { data_.finishedGuide = v; }
  int32_t IsUnlock() const { return data_.isUnlock; }
  void IsUnlock(int32_t v) { data_.isUnlock = v; }

 private:
  SceneConstructionData data_;
};
MODEL_REGISTER(SceneConstructionDataManager, "CarPark", true)
