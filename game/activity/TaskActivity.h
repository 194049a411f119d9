#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/storage/JsonRecord.h"

#include "framework/boot/MsgDispatcher.h"
#include "game/activity/ActivityBase.h"
#include "game/activity/TimeToRefreshControl.h"
#include "game/items/RewardData.h"

// One condition of a task: statistics id `key`, target `value`, sub-id `arg` (0 any).
struct Condition {
  int32_t key = 0;
  int32_t value = 0;
  int32_t arg = 0;
};
JSON_RECORD(Condition)

struct TaskItemData {
  int32_t uid = 0;
  int32_t id = 0;  // task row
  int32_t groupID = 0;
  int32_t activityID = 0;
  // What the conditions' change messages added since the task was issued, up to the target.
  int64_t progress = 0;
  int64_t expireTimeStamp = 0;  // the next weekly reset, ms
  int32_t receiveState = 0;     // 0 not issued, 1 issued
  std::vector<Condition> conditions;
  int32_t state = 0;  // 1 claimed

  // 0 not issued, 3 claimed, 1 can be claimed, 2 in progress.
  int32_t BtnState() const;
  // Issued, its target (the first condition's value) reached and not yet claimed.
  bool CanComplete() const;
  int64_t Target() const { return conditions.empty() ? 0 : conditions[0].value; }
  // The row's language text formatted with the target.
  std::string GetDes() const;
  std::vector<RewardData> GetRewards() const;
  const TaskConfig* Config() const;
};
JSON_RECORD(TaskItemData)

struct LivenessItemData {
  int32_t id = 0;
  int32_t livenessValue = 0;  // needed
  int32_t state = 0;          // 0 not claimed, 1 claimed
  std::vector<int32_t> rewards;  // item id, count, item id, count, ...
  std::vector<RewardData> Rewards() const;
};
JSON_RECORD(LivenessItemData)

// The extension of a child task activity's data.
struct TaskExt {
  int64_t nextRefreshTimeStamp = 0;  // ms; 0 never issued
  int64_t livenessValue = 0;
  std::vector<LivenessItemData> livenessItems;
};
JSON_RECORD(TaskExt)

struct Ext {
  // The liveness chests in order.
  static const std::vector<LivenessItemData>& GetLivenessItems(const TaskExt& ext) { return ext.livenessItems; }
};

struct TaskModuleData {
  int32_t activityId = 0;
  TaskExt ext;
  std::vector<TaskItemData> tasks;
  int32_t nextUid = 1;
};
JSON_RECORD(TaskModuleData)

struct TaskRecords {
  std::map<int32_t, TaskModuleData> children;
};
JSON_RECORD(TaskRecords)

class TaskActivityDataManager : public ActivityRecordManager<TaskRecords> {};
MODEL_REGISTER(TaskActivityDataManager, "CarPark", true)

// A child task activity: its tasks count the statistics' change messages of
// their conditions, pay their rewards once, and renew with the liveness
// chests every week (Monday 00:00 on the game clock).
class ChildTaskActivity : public ActivityBase {
 public:
  static constexpr int32_t WeeklyId = 2001;
  static constexpr int64_t WeekSeconds = 604'800;

  ~ChildTaskActivity() override;

  TaskModuleData& taskData();
  std::vector<TaskItemData>& Tasks() { return taskData().tasks; }
  TaskItemData* FindTask(int32_t uid);

  // Claims a completed, unclaimed task: marks it, grants its rewards
  // (liveness among them) and saves; false (logged) otherwise.
  bool TaskComplete(int32_t uid);
  // Claims a reached, unclaimed liveness chest; false (logged) otherwise.
  bool GetLivenessReward(int32_t livenessItemId);
  void AddLiveness(int64_t count);
  // Issues the tasks and chests afresh for the week starting at `weekStartMs`.
  void Renew(int64_t weekStartMs);
  // A change message of statistics id `key`: [change, (sub-id), key text].
  void OnStatisticsChange(int32_t key, const GameFrame::MsgArgs* args);

  // Saves the task record now, login or not.
  void SaveNow();
  // The task record changed: saved with the next frame's changes.
  void MarkDirty();

 protected:
  void OnInit() override;
  void SaveChanged() override;

 private:
  void Listen();
  void Unlisten();
  void WeeklyReset(int64_t stampMs);
  // The pool's task record, found once: the activities go before the pool does.
  TaskActivityDataManager* Manager();

  TaskActivityDataManager* manager_ = nullptr;
  TaskModuleData* data_ = nullptr;
  uint64_t dataGeneration_ = 0;
  // Statistics id -> indices of the tasks with a condition on it.
  std::unordered_map<int32_t, std::vector<size_t>> byKey_;
  std::vector<std::pair<std::string, GameFrame::MessageBus::Token>> listeners_;
  TimeToRefreshControl::Token refreshToken_ = 0;
};

// The task activity (1300001) over its child task views.
class TaskActivity : public ActivityBase {
 public:
  static constexpr int32_t Id = 1300001;
  // Until set, changed task records wait in the frame update.
  static inline bool loginComplete = false;

  std::map<int32_t, ChildTaskActivity*> taskViewActivities;

  // The tasks of a child in their order; empty for an unknown child.
  const std::vector<TaskItemData>& GetTaskItemDatasByActivityID(int32_t childId);
  // A chest of that child that can be claimed now; none otherwise.
  const LivenessItemData* CanGetAccRewardData(int32_t childId);

 protected:
  void OnInit() override;
};
