#include "game/shell/construction/SceneConstructionData.h"

#include <limits>
#include <stdexcept>

#include "framework/storage/StrictJsonFields.h"

namespace {

// Only a whole number that fits 32 bits maps onto a field; a string, a
// fraction or 2^32 would otherwise be coerced or wrapped without a word.
void ReadStrict(const nlohmann::json& j, const char* key, int32_t& field) { GameFrame::ReadStrictField(j, key, field); }

}  // namespace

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
  if (!j.is_object()) throw std::runtime_error("not a record object");
  SceneConstructionData d;
  ReadStrict(j, "TokenCount", d.TokenCount);
  ReadStrict(j, "CurrentSceneIndex", d.CurrentSceneIndex);
  ReadStrict(j, "CurrentComponentStage", d.CurrentComponentStage);
  ReadStrict(j, "CurrentComponentProgress", d.CurrentComponentProgress);
  ReadStrict(j, "finishedGuide", d.finishedGuide);
  ReadStrict(j, "isUnlock", d.isUnlock);
  ReadStrict(j, "CurrentSelectIndex", d.CurrentSelectIndex);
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
