#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "framework/storage/JsonRecord.h"

#include "game/activity/ActivityBase.h"

// The pass progress of a child pass activity.
struct TrafficPermitExt {
  int32_t activityId = 0;  // the pass table's activity id
  int32_t lv = 1;          // current pass level
  int64_t exp = 0;         // experience inside the level
  std::vector<int32_t> advance;  // per premium track: non-zero once bought
  int32_t uniqueId = 0;    // counts the cycles (progress resets)
};
JSON_RECORD(TrafficPermitExt)

// The claims of one pass level row.
struct TrafficPermitItemData {
  int32_t id = 0;
  int32_t norm = 0;          // non-zero once the free reward was claimed
  std::vector<int32_t> adv;  // per premium track: non-zero once claimed
};
JSON_RECORD(TrafficPermitItemData)

struct TrafficPermitModuleData {
  int32_t activityId = 0;
  TrafficPermitExt ext;
  std::map<int32_t, TrafficPermitItemData> items;  // by level row id
};
JSON_RECORD(TrafficPermitModuleData)

struct TrafficPermitRecords {
  std::map<int32_t, TrafficPermitModuleData> children;
};
JSON_RECORD(TrafficPermitRecords)

class TrafficPermitDataManager : public ActivityRecordManager<TrafficPermitRecords> {};
MODEL_REGISTER(TrafficPermitDataManager, "CarPark", true)

// The season pass (1401003).
class TrafficPermitActivity : public ActivityBase {
 public:
  static constexpr int32_t Id = 1401003;
};

// The pass of one cycle (1401): item 140100 raises its level through the
// level rows' `exp`, item 140101 opens the premium track, and each level
// row pays a free and a premium reward once.
class TrafficPermitChildActivity : public ActivityBase {
 public:
  static constexpr int32_t Id = 1401;
  static constexpr int32_t TrackFree = 0;
  static constexpr int32_t TrackPremium = 1;

  TrafficPermitModuleData& moduleData();
  // Level of the last plain row; -1 with a looping table.
  int32_t MaxLv() const;
  // The saved claims of that row; an unclaimed record when none is saved.
  TrafficPermitItemData GetTrafficPermitItemData(int32_t configId);
  // Claims row `configId` on track 0 (free) or 1 (premium track `index`):
  // refused (logged) above the current level, on a premium track not
  // bought, or when already claimed. A claim marks, grants and saves, then
  // sends "CommonGameModule_TrafficPermit_RefreshExt".
  bool GetReward(int32_t configId, int32_t track, int32_t index);
  // A new cycle: level 1, no experience, no claims, the premium track closed.
  void ResetPassProgress();
  // Experience; levels up by the rows' `exp`, carrying the rest, up to MaxLv.
  void AddExp(int64_t count);
  void UnlockAdvance(int64_t count);

 protected:
  void OnInit() override;

 private:
  TrafficPermitDataManager* Manager();
  void Changed();

  TrafficPermitDataManager* manager_ = nullptr;
  TrafficPermitModuleData* data_ = nullptr;
  uint64_t dataGeneration_ = 0;
};
