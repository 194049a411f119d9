/*
 * Holds the player's level progress in one record, levelData, and moves it between memory and JSON
 * text. Loading replaces the whole record through UpdateDataCallBack, and saving writes it back
 * whole. Jump, UnlockCollection and SetCurUnlockingCollection save by themselves, while NextLevel
 * and the plain setters leave that to the caller. Collection entries keep the order in which they
 * were added, and progress is read from that order.
 */
#include "game/play/level/LevelDatamanager.h"

#include <exception>

#include "framework/boot/CLog.h"
#include "framework/storage/RecordField.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;

JSON_RECORD_ORDERED_FIELDS(CollectionData, collectinID, getStatus)
JSON_RECORD_ORDERED_FIELDS(CurrentLevels, currentid, unlocklevel, collectionDatas, curUnlockingCollectionId,
                           curLevelFailCount, lastPlayLevelID, curLevelPlayCount)

namespace {
constexpr int32_t kStatCurrentLevel = 10015;
}

void LevelDatamanager::OnSave() {
  SaveLocalData(ToRecordText(levelData));
  GameFrame::UserDataPrefs::SetInt("lastPlayLevelID", levelData.currentid);
}

void LevelDatamanager::UpdateDataCallBack(const std::string& json) {
  // Reset first, so that empty or refused text leaves the defaults (level 1, no collections) and
  // nothing from an earlier record.
  levelData = CurrentLevels{};
  if (json.empty()) return;
  try {
    const nlohmann::json j = nlohmann::json::parse(json);
    // "null" or a number reads as no record at all: the player's progress
    // would restart silently and the next save would overwrite it.
    if (!j.is_object()) {
      RefuseRecordText("not a record object");
      return;
    }
    levelData = j.get<CurrentLevels>();
  } catch (const std::exception& e) {
    RefuseRecordText(e.what());
    levelData = CurrentLevels{};
  }
}

void LevelDatamanager::Jump(int32_t id) {
  // Jumping to the level already current keeps its fail count, so restarting it this way does not
  // wipe the failures.
  if (id != levelData.currentid) levelData.curLevelFailCount = 0;
  levelData.currentid = id;
  LevelServices::Neighbours().SetEventCount(kStatCurrentLevel, id);
  Save();
}

void LevelDatamanager::NextLevel() {
  levelData.curLevelFailCount = 0;
  levelData.currentid += 1;
  LevelServices::Neighbours().SetEventCount(kStatCurrentLevel, levelData.currentid);
}

void LevelDatamanager::InitStatChapter() {
  LevelServices::Neighbours().SetEventCount(kStatCurrentLevel, levelData.currentid);
}

// The reference points into a vector: a later call that appends an entry can invalidate it, so use
// it at once and do not keep it.
CollectionData& LevelDatamanager::GetCollectionWithID(int32_t id) {
  for (auto& c : levelData.collectionDatas)
    if (c.collectinID == id) return c;
  levelData.collectionDatas.push_back({id, 0});
  return levelData.collectionDatas.back();
}

void LevelDatamanager::UnlockCollection(int32_t id) {
  GetCollectionWithID(id).getStatus = 1;
  LevelServices::Neighbours().ReportCollectionItemGet(id, 0, 1);
  Save();
}

// Counts up to the first gap, not the total obtained: statuses 1, 0, 1 give 1, not 2.
int32_t LevelDatamanager::GetCurCollectionProgress() const {
  const auto& list = levelData.collectionDatas;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].getStatus == 0) return static_cast<int32_t>(i);
  return static_cast<int32_t>(list.size());
}

void LevelDatamanager::SetCurUnlockingCollection(int32_t id) {
  levelData.curUnlockingCollectionId = id;
  Save();
}

std::shared_ptr<const CollectionConfig> LevelDatamanager::GetCollectionConfig(int32_t id) const {
  auto row = FindRow(ConfigMgr::Instance().dicCollection, id);
  if (!row) CLog::Error("未获取到收藏品配置", id);
  return row;
}

// Follows stored order, not id order, and does not consult curUnlockingCollectionId. Null can also
// mean that the first open entry has no table row.
std::shared_ptr<const CollectionConfig> LevelDatamanager::GetUnlockingCollectionConfig() const {
  for (const auto& c : levelData.collectionDatas)
    if (c.getStatus == 0) return GetCollectionConfig(c.collectinID);
  return nullptr;
}
