#include "game/shell/skins/SkinData.h"

#include <exception>
#include <stdexcept>

#include "framework/storage/RecordField.h"

// Written by hand: the saved text keeps the record's own key order.
namespace {

template <class Json>
Json EntryJson(const GameSkinData& v) {
  Json j;
  j["skin_id"] = v.skin_id;
  j["get_status"] = v.get_status;
  return j;
}

template <class Json>
Json RecordJson(const SkinData& v) {
  Json j;
  j["carSkinId"] = v.carSkinId;
  j["gameSkinDatas"] = Json::array();
  for (const auto& e : v.gameSkinDatas) j["gameSkinDatas"].push_back(EntryJson<Json>(e));
  j["envSkinId"] = v.envSkinId;
  j["curEnvSkinUseMode"] = v.curEnvSkinUseMode;
  j["AutoSwitchEnvSkinId"] = v.AutoSwitchEnvSkinId;
  return j;
}

void Read(const nlohmann::json& j, const char* key, int32_t& field) { GameFrame::ReadRecordField(j, key, field); }

}  // namespace

void to_json(nlohmann::json& j, const GameSkinData& v) { j = EntryJson<nlohmann::json>(v); }
void from_json(const nlohmann::json& j, GameSkinData& v) {
  if (!j.is_object()) throw std::runtime_error("skin entry is not an object");
  v = GameSkinData{};
  Read(j, "skin_id", v.skin_id);
  Read(j, "get_status", v.get_status);
}
std::string ToRecordText(const GameSkinData& v) { return EntryJson<nlohmann::ordered_json>(v).dump(); }
void FromRecordText(const std::string& text, GameSkinData& v) { v = nlohmann::json::parse(text).get<GameSkinData>(); }

void to_json(nlohmann::json& j, const SkinData& v) { j = RecordJson<nlohmann::json>(v); }
void from_json(const nlohmann::json& j, SkinData& v) {
  if (!j.is_object()) throw std::runtime_error("not a record object");
  SkinData d;
  Read(j, "carSkinId", d.carSkinId);
  if (auto list = j.find("gameSkinDatas"); list != j.end() && !list->is_null()) {
    if (!list->is_array()) throw std::runtime_error("gameSkinDatas is not a list");
    for (const auto& e : *list) d.gameSkinDatas.push_back(e.get<GameSkinData>());
  }
  Read(j, "envSkinId", d.envSkinId);
  Read(j, "curEnvSkinUseMode", d.curEnvSkinUseMode);
  Read(j, "AutoSwitchEnvSkinId", d.AutoSwitchEnvSkinId);
  v = std::move(d);
}
std::string ToRecordText(const SkinData& v) { return RecordJson<nlohmann::ordered_json>(v).dump(); }
void FromRecordText(const std::string& text, SkinData& v) { v = nlohmann::json::parse(text).get<SkinData>(); }

void SkinDataManager::OnSave() { SaveLocalData(ToRecordText(skinData)); }

void SkinDataManager::UpdateDataCallBack(const std::string& json) {
  DataManagerBase::UpdateDataCallBack(json);
  skinData = SkinData{};
  if (json.empty()) return;
  try {
    FromRecordText(json, skinData);
  } catch (const std::exception& e) {
    RefuseRecordText(e.what());
    skinData = SkinData{};
  }
}

GameSkinData& SkinDataManager::GetGameSkinDataWithID(int32_t id) {
  for (GameSkinData& e : skinData.gameSkinDatas)
    if (e.skin_id == id) return e;
  skinData.gameSkinDatas.push_back(GameSkinData{id, 0});
  OnSave();
  return skinData.gameSkinDatas.back();
}
