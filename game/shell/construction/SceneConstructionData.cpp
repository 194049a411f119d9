/*
 * Turns the record into text for saving and back again on loading, starting each load from zeros
 * so that no earlier values survive.
 */
#include "game/shell/construction/SceneConstructionData.h"

#include "framework/storage/RecordField.h"

JSON_RECORD_ORDERED_FIELDS(SceneConstructionData, TokenCount, CurrentSceneIndex, CurrentComponentStage,
                           CurrentComponentProgress, finishedGuide, isUnlock, CurrentSelectIndex)

void SceneConstructionDataManager::OnSave() { SaveLocalData(ToRecordText(data_)); }

void SceneConstructionDataManager::UpdateDataCallBack(const std::string& json) {
  DataManagerBase::UpdateDataCallBack(json);
  data_ = SceneConstructionData{};
  if (json.empty()) return;
  try {
    FromRecordText(json, data_);
  } catch (const std::exception& e) {
    RefuseRecordText(e.what());
    // Reading may have filled some fields before it threw, so the partial record is dropped.
    data_ = SceneConstructionData{};
    return;
  }
  // The setter turns a negative stored count into 0.
  TokenCount(data_.TokenCount);
}
