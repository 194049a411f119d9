#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/DataManagerBase.h"
#include "framework/data/ModelRegister.h"
#include "framework/storage/JsonRecord.h"
#include "game/shell/config/ConfigRows.h"

struct CollectionData {
  int32_t collectinID = 0;
  int32_t getStatus = 0;  // 0 not got, 1 got
};
JSON_RECORD_ORDERED(CollectionData)

// The player's level progress, saved under "LevelDatamanager".
struct CurrentLevels {
  int32_t currentid = 1;
  int32_t unlocklevel = 1;
  std::vector<CollectionData> collectionDatas;
  int32_t curUnlockingCollectionId = -1;
  int32_t curLevelFailCount = 0;
  int32_t lastPlayLevelID = 0;
  int32_t curLevelPlayCount = 0;
};
JSON_RECORD_ORDERED(CurrentLevels)

class LevelDatamanager : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { UpdataData(true); }
  // Saves the record and mirrors the current level into the options file ("lastPlayLevelID").
  void OnSave() override;
  void OnRelease() override {}
  void UpdateDataCallBack(const std::string& json) override;

  CurrentLevels levelData;

  int32_t GetLevelId() const { return levelData.currentid; }
  // Stores the id (the fail count cleared when it changes), updates statistic 10015, saves.
  void Jump(int32_t id);
  // The next level: fail count 0, id + 1, statistic 10015. Not saved.
  void NextLevel();
  void InitStatChapter();
  int32_t CurLevelFailCount() const { return levelData.curLevelFailCount; }
  void CurLevelFailCount(int32_t v) { levelData.curLevelFailCount = v; }
  int32_t CurLevelPlayCount() const { return levelData.curLevelPlayCount; }
  void CurLevelPlayCount(int32_t v) { levelData.curLevelPlayCount = v; }
  void LastPlayLevelID(int32_t v) { levelData.lastPlayLevelID = v; }

  // The entry of a collection; a new (id, not got) entry is appended when there is none (not saved).
  CollectionData& GetCollectionWithID(int32_t id);
  void UnlockCollection(int32_t id);
  // Index of the first entry not got; the entry count when all are got.
  int32_t GetCurCollectionProgress() const;
  const std::vector<CollectionData>& CollectionDatas() const { return levelData.collectionDatas; }
  void SetCurUnlockingCollection(int32_t id);
  int32_t CurUnlockingCollectionId() const { return levelData.curUnlockingCollectionId; }
  // The table row, or null (logged).
  std::shared_ptr<const CollectionConfig> GetCollectionConfig(int32_t id) const;
  // The row of the first entry not got; null when every entry is got.
  std::shared_ptr<const CollectionConfig> GetUnlockingCollectionConfig() const;

  void Save() { OnSave(); }
};
MODEL_REGISTER(LevelDatamanager, "CarPark", true)
