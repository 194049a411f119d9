#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/BaseConfig.h"
#include "game/events/EventConfigs.h"
#include "game/items/RewardData.h"

// One activity of the common module. `launchParams` and `overParams` are
// texts; the first of each is the launch and the over date, written
// yyyyMMddHHmmss on the game clock (an activity without an over date runs
// on). Further launch texts belong to the activity (the pass: its unlock level).
struct ActivityConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t parentId = 0;  // 0 for a top-level activity
  std::string className;  // the built-in class serving the id; "" a plain activity
  std::string activityName;  // language key
  std::vector<std::string> launchParams;
  std::vector<std::string> overParams;
  int32_t warmUpMinutes = 0;  // before the launch; 0 none
  IntList storeIds;           // the activity store's stores
  int32_t Key() const { return id; }
};

// A task of a child task activity. `conditionParams` holds one
// (statistics id, target, sub-id) list per condition.
struct TaskConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t activityID = 0;
  int32_t groupID = 0;
  std::string des;  // language key, formatted with the target
  IntLists conditionParams;
  IntLists rewards;  // (item id, count); item 1101 is the weekly liveness
  int32_t Key() const { return id; }
};

// A liveness chest of a child task activity.
struct TaskLivenessConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t activityID = 0;
  int32_t livenessValue = 0;  // liveness needed
  IntLists rewards;
  int32_t Key() const { return id; }
};

// A pass level: id = activity id x 1000 + level.
struct PubtrafficPermitConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t exp = 0;  // experience to leave the level
  IntLists normalRewards;
  std::string highRewards;  // "itemId_count"
  int32_t lv() const { return id % 1000; }
  int32_t activityId() const { return id / 1000; }
  // The free or the premium track's rewards.
  std::vector<RewardData> NormalRewards() const;
  std::vector<RewardData> HighRewards() const;
  int32_t Key() const { return id; }
};

// The looping pass levels that follow the last plain one, in order.
struct PubtrafficPermitLoopConfig : PubtrafficPermitConfig {
  static constexpr const char* TableName = "PubtrafficPermitLoopConfig";
};

// The activity tables.
class ActivityConfigMgr {
 public:
  static constexpr int32_t MaxTrafficLv = 999;

  static ActivityConfigMgr& Instance();
  static void Reset();
  // Reads every activity table; a second call reads nothing.
  void Initialize();

  // The activity row; none for an id without one.
  const ActivityConfig* GetActivityConfig(int32_t id) const;
  // The pass row of level `lv` (capped at 999) of `activityId`: the plain
  // row, else a copy of the looping row that serves the level, renumbered
  // to activityId x 1000 + lv; none below level 1 or without either.
  const PubtrafficPermitConfig* GetTrafficConfig(int32_t activityId, int32_t lv);
  // The level of the activity's last plain pass row (0 without one); -1
  // when the activity has looping rows.
  int32_t TrafficMaxLv(int32_t activityId) const;

  std::vector<const TaskConfig*> GetTaskConfigs(int32_t childActivityId) const;
  std::vector<const TaskLivenessConfig*> GetLivenessConfigs(int32_t childActivityId) const;

  OrderedTable<ActivityConfig> dicActivity;
  OrderedTable<TaskConfig> dicTask;
  OrderedTable<TaskLivenessConfig> dicLiveness;
  OrderedTable<PubtrafficPermitConfig> dicTrafficPermit;
  OrderedTable<PubtrafficPermitLoopConfig> dicTrafficPermitLoop;

 private:
  bool initialized_ = false;
  // Renumbered looping rows by id; nodes stay put, so handed-out rows stay valid.
  std::map<int32_t, PubtrafficPermitConfig> loopCopies_;
};

// "itemId_count" as rewards; none for a text of another form.
std::vector<RewardData> ParseRewardText(const std::string& text);
