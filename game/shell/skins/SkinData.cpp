/*
 * Turns the skin record into text and back, and adds an entry for a skin the record does not hold
 * yet.
 */
#include "game/shell/skins/SkinData.h"

#include <exception>

#include "framework/storage/RecordField.h"

// An older save may hold no skin list as null.
JSON_RECORD_NULL_AS_MISSING(SkinData, gameSkinDatas)

JSON_RECORD_ORDERED_FIELDS(GameSkinData, skin_id, get_status)
JSON_RECORD_ORDERED_FIELDS(SkinData, carSkinId, gameSkinDatas, envSkinId, curEnvSkinUseMode, AutoSwitchEnvSkinId)

void SkinDataManager::OnSave() { SaveLocalData(ToRecordText(skinData)); }

void SkinDataManager::UpdateDataCallBack(const std::string& json) {
  DataManagerBase::UpdateDataCallBack(json);
  skinData = SkinData{};
  if (json.empty()) return;
  try {
    FromRecordText(json, skinData);
  } catch (const std::exception& e) {
    RefuseRecordText(e.what());
    // The read may have filled some fields before it threw.
    skinData = SkinData{};
  }
}

GameSkinData& SkinDataManager::GetGameSkinDataWithID(int32_t id) {
  for (GameSkinData& e : skinData.gameSkinDatas)
    if (e.skin_id == id) return e;
  skinData.gameSkinDatas.push_back(GameSkinData{id, 0});
  // Saves only the new entry; what the caller then changes through the reference needs its own
  // save.
  OnSave();
  return skinData.gameSkinDatas.back();
}
