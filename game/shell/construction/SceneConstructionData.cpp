#include "game/shell/construction/SceneConstructionData.h"

#include "framework/storage/RecordField.h"

void to_json(nlohmann::json& j, const SceneConstructionData& v) {
  j = nlohmann::json::object();
  j["TokenCount"] = v.TokenCount;
  j["CurrentSceneIndex"] = v.CurrentSceneIndex;
  j["CurrentComponentStage"] = v.CurrentComponentStage;
  j["CurrentComponentProgress"] = v.CurrentComponentProgress;
  j["finishedGuide"] = v.finishedGuide;
  j["isUnlock"] = v.isUnlock;
  j["CurrentSelectIndex"] = v.CurrentSelectIndex;
}

void from_json(const nlohmann::json& j, SceneConstructionData& v) {
  GameFrame::RequireRecordObject(j, "SceneConstructionData");
  SceneConstructionData d;
  GameFrame::ReadRecordField(j, "TokenCount", d.TokenCount);
  GameFrame::ReadRecordField(j, "CurrentSceneIndex", d.CurrentSceneIndex);
  GameFrame::ReadRecordField(j, "CurrentComponentStage", d.CurrentComponentStage);
  GameFrame::ReadRecordField(j, "CurrentComponentProgress", d.CurrentComponentProgress);
  GameFrame::ReadRecordField(j, "finishedGuide", d.finishedGuide);
  GameFrame::ReadRecordField(j, "isUnlock", d.isUnlock);
  GameFrame::ReadRecordField(j, "CurrentSelectIndex", d.CurrentSelectIndex);
  v = d;
}

// nlohmann keeps object keys sorted; the saved text keeps the record's own order.
std::string ToRecordText(const SceneConstructionData& v) {
  return "{\"TokenCount\":" + std::to_string(v.TokenCount) +
         ",\"CurrentSceneIndex\":" + std::to_string(v.CurrentSceneIndex) +
         ",\"CurrentComponentStage\":" + std::to_string(v.CurrentComponentStage) +
         ",\"CurrentComponentProgress\":" + std::to_string(v.CurrentComponentProgress) +
         ",\"finishedGuide\":" + std::to_string(v.finishedGuide) + ",\"isUnlock\":" + std::to_string(v.isUnlock) +
         ",\"CurrentSelectIndex\":" + std::to_string(v.CurrentSelectIndex) + "}";
}

void FromRecordText(const std::string& text, SceneConstructionData& v) { v = nlohmann::json::parse(text).get<SceneConstructionData>(); }

void SceneConstructionDataManager::OnSave() { SaveLocalData(ToRecordText(data_)); }

void SceneConstructionDataManager::UpdateDataCallBack(const std::string& json) {
  DataManagerBase::UpdateDataCallBack(json);
  data_ = SceneConstructionData{};
  if (json.empty()) return;
  try {
    FromRecordText(json, data_);
  } catch (const std::exception& e) {
    RefuseRecordText(e.what());
    data_ = SceneConstructionData{};
    return;
  }
  TokenCount(data_.TokenCount);
}
