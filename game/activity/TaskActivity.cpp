/*
 * Issues each child activity's weekly tasks and liveness chests from the config rows, adds
 * progress from statistics messages, pays claims and renews the lot at the weekly reset. The state
 * sits in a record shared by the children and is reached through taskData(), which finds it again
 * after a reload and has Listen() rebuild the index from statistics id to tasks. Progress and
 * renewals only mark the record dirty, to be written by SaveChanged() once login is complete;
 * claims are written at once. The parent activity keeps no task state and only looks up its
 * children and reads theirs.
 */
#include "game/activity/TaskActivity.h"

#include <algorithm>
#include <any>
#include <optional>
#include <set>

#include "framework/boot/CLog.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/LangModule.h"
#include "game/activity/ActivityControl.h"
#include "game/events/EventTime.h"
#include "game/items/GlobalItemManager.h"

#include "framework/storage/RecordField.h"

JSON_RECORD_FIELDS(Condition, key, value, arg)
JSON_RECORD_FIELDS(TaskItemData, uid, id, groupID, activityID, progress, expireTimeStamp, receiveState, conditions, state)
JSON_RECORD_FIELDS(LivenessItemData, id, livenessValue, state, rewards)
JSON_RECORD_FIELDS(TaskExt, nextRefreshTimeStamp, livenessValue, livenessItems)
JSON_RECORD_FIELDS(TaskModuleData, activityId, ext, tasks, nextUid)
JSON_RECORD_FIELDS(TaskRecords, children)

using GameFrame::CLog;
using GameFrame::CommonMsgDispatcher;

namespace {

// any_cast matches the exact type only, so both integer widths are tried; any other type gives
// nullopt.
std::optional<int64_t> AsInt64(const std::any& a) {
  if (auto* v = std::any_cast<int64_t>(&a)) return *v;
  if (auto* v = std::any_cast<int32_t>(&a)) return *v;
  return std::nullopt;
}

}  // namespace

// --- TaskItemData ----------------------------------------------------------

bool TaskItemData::CanComplete() const {
  // The test for empty conditions matters: their Target() is 0, so a task without conditions would
  // count as complete at progress 0.
  return receiveState != 0 && state != 1 && !conditions.empty() && progress >= Target();
}

int32_t TaskItemData::BtnState() const {
  if (receiveState == 0) return 0;
  if (state == 1) return 3;
  return CanComplete() ? 1 : 2;
}

const TaskConfig* TaskItemData::Config() const { return ActivityConfigMgr::Instance().dicTask.Find(id); }

std::string TaskItemData::GetDes() const {
  const TaskConfig* row = Config();
  if (!row) return {};
  const int target = static_cast<int>(Target());
  if (auto* lang = GameFrame::GameFrameEntry::HaveModule<GameFrame::LangModule>()) return lang->GetFormat(row->des, {target});
  return row->des + " " + std::to_string(target);
}

std::vector<RewardData> TaskItemData::GetRewards() const {
  const TaskConfig* row = Config();
  return row ? ToRewards(row->rewards) : std::vector<RewardData>{};
}

// The list holds flat pairs, so {1101, 20, 1102, 5} gives two rewards; a trailing id without a
// count is dropped.
std::vector<RewardData> LivenessItemData::Rewards() const {
  std::vector<RewardData> out;
  for (size_t i = 0; i + 1 < rewards.size(); i += 2) out.emplace_back(rewards[i], rewards[i + 1]);
  return out;
}

// --- ChildTaskActivity ------------------------------------------------------

ChildTaskActivity::~ChildTaskActivity() {
  // The listeners and the refresh handler capture this, so both must be gone before the object is.
  // The hour passed to RemoveRefreshHandle must match the 0 used in OnInit(), or the handle is not
  // found.
  Unlisten();
  if (TimeToRefreshControl* refresh = TimeToRefreshControl::Existing(); refresh && refreshToken_)
    refresh->RemoveRefreshHandle(0, refreshToken_);
}

TaskActivityDataManager* ChildTaskActivity::Manager() {
  if (!manager_) manager_ = ActivityRecordManager<TaskRecords>::Take<TaskActivityDataManager>();
  return manager_;
}

TaskModuleData& ChildTaskActivity::taskData() {
  TaskActivityDataManager* m = Manager();
  // The cached pointer holds only for the generation it was taken from. Other children adding
  // their entries do not move it, since map nodes stay in place.
  if (!data_ || m->generation != dataGeneration_) {
    data_ = &m->data.children[ActivityId()];
    data_->activityId = ActivityId();
    dataGeneration_ = m->generation;
    // A reloaded record may hold other tasks.
    Listen();
  }
  return *data_;
}

// The pointer leads into the task vector, so it must not be kept across a Renew() or a reload.
TaskItemData* ChildTaskActivity::FindTask(int32_t uid) {
  for (TaskItemData& t : Tasks())
    if (t.uid == uid) return &t;
  return nullptr;
}

void ChildTaskActivity::MarkDirty() { Manager()->dirty = true; }

void ChildTaskActivity::SaveNow() { Manager()->OnSave(); }

void ChildTaskActivity::SaveChanged() {
  TaskActivityDataManager* m = Manager();
  // Before login the dirty flag simply stays set, so the change is written by a later call.
  if (m->dirty && TaskActivity::loginComplete) m->OnSave();
}

void ChildTaskActivity::OnInit() {
  TaskModuleData& d = taskData();
  if (d.ext.nextRefreshTimeStamp == 0) Renew(WeekStartMs(ActivityControl::NowMs()));
  // The stored stamp less one week is the last refresh, so the control's next due time equals the
  // stored one. If the game was closed for 2.5 weeks past that stamp, the handler runs once, with
  // the stamp plus 2 weeks, and Renew() then stores the stamp plus 3 weeks.
  refreshToken_ = TimeToRefreshControl::I()->AddRefreshHandle(
      0, d.ext.nextRefreshTimeStamp - WeekSeconds * 1000, [this](int64_t stamp) { WeeklyReset(stamp); }, nullptr,
      WeekSeconds);
  Listen();
}

void ChildTaskActivity::Renew(int64_t weekStartMs) {
  TaskModuleData& d = taskData();
  const int64_t next = weekStartMs + WeekSeconds * 1000;
  d.tasks.clear();
  for (const TaskConfig* row : ActivityConfigMgr::Instance().GetTaskConfigs(ActivityId())) {
    TaskItemData t;
    // nextUid is saved and runs on across weeks, so a uid kept from last week does not match a new
    // task.
    t.uid = d.nextUid++;
    t.id = row->id;
    t.groupID = row->groupID;
    t.activityID = ActivityId();
    t.expireTimeStamp = next;
    t.receiveState = 1;
    // A condition needs at least key and value; shorter ones are skipped. A missing third number
    // becomes 0, which matches any sub-id.
    for (const auto& c : row->conditionParams)
      if (c.datas.size() >= 2) t.conditions.push_back(Condition{c.datas[0], c.datas[1], c.datas.size() > 2 ? c.datas[2] : 0});
    d.tasks.push_back(std::move(t));
  }
  d.ext.livenessValue = 0;
  d.ext.livenessItems.clear();
  for (const TaskLivenessConfig* row : ActivityConfigMgr::Instance().GetLivenessConfigs(ActivityId())) {
    LivenessItemData chest;
    chest.id = row->id;
    chest.livenessValue = row->livenessValue;
    for (const RewardData& r : ToRewards(row->rewards)) {
      chest.rewards.push_back(r.itemId);
      chest.rewards.push_back(static_cast<int32_t>(r.itemCount));
    }
    d.ext.livenessItems.push_back(std::move(chest));
  }
  d.ext.nextRefreshTimeStamp = next;
  MarkDirty();
  // byKey_ holds positions in the old task list, so it must be rebuilt after the list is replaced.
  Listen();
}

void ChildTaskActivity::WeeklyReset(int64_t stampMs) {
  Renew(stampMs);
  const int32_t id = ActivityId();
  CommonMsgDispatcher::SendMessage("CommonModule_RefreshTaskList", id);
  CommonMsgDispatcher::SendMessage("CommonModule_ExtRefresh", id);
  CommonMsgDispatcher::SendMessage("CommonGameModule_Task_EntityAdd", id);
  CommonMsgDispatcher::SendMessage("CommonModule_TaskSingle_WeeklyRest", id);
}

// Rebuilds the index in full but only adds listeners for new keys. A listener whose key no longer
// has a task stays, and OnStatisticsChange() drops its messages. It reads data_ directly because
// taskData() itself calls it.
void ChildTaskActivity::Listen() {
  if (!data_) return;
  byKey_.clear();
  std::set<int32_t> keys;
  for (size_t i = 0; i < data_->tasks.size(); ++i)
    for (const Condition& c : data_->tasks[i].conditions) {
      auto& list = byKey_[c.key];
      // Tasks are walked in rising order, so a repeat can only be the last entry. Without this
      // test, a task with two conditions on one key would be visited twice and count each change
      // double.
      if (list.empty() || list.back() != i) list.push_back(i);
      keys.insert(c.key);
    }
  std::set<int32_t> have;
  for (const auto& [name, token] : listeners_) have.insert(std::stoi(name));
  for (int32_t key : keys) {
    if (have.count(key)) continue;
    const std::string name = std::to_string(key);
    listeners_.emplace_back(name, CommonMsgDispatcher::AddEventListener(
                                      name, [this, key](const GameFrame::MsgArgs* a) { OnStatisticsChange(key, a); }));
  }
}

void ChildTaskActivity::Unlisten() {
  for (const auto& [name, token] : listeners_) CommonMsgDispatcher::RemoveEventListener(name, token);
  listeners_.clear();
}

void ChildTaskActivity::OnStatisticsChange(int32_t key, const GameFrame::MsgArgs* args) {
  if (!args || args->size() < 2 || !IsRunning()) return;
  const std::optional<int64_t> change = AsInt64((*args)[0]);
  // Counters that go down (a reset, a spend) take nothing back from a task.
  if (!change || *change <= 0) return;
  int32_t sub = 0;
  // With only two arguments the second is the key text, so the sub-id stays 0 and only conditions
  // with arg 0 match.
  if (args->size() >= 3)
    if (auto s = AsInt64((*args)[1])) sub = static_cast<int32_t>(*s);
  // Fetched before the index lookup, because a reload noticed here rebuilds byKey_.
  TaskModuleData& d = taskData();
  auto it = byKey_.find(key);
  if (it == byKey_.end()) return;
  bool changed = false;
  for (size_t i : it->second) {
    if (i >= d.tasks.size()) continue;
    TaskItemData& t = d.tasks[i];
    if (t.receiveState == 0 || t.state == 1 || t.progress >= t.Target()) continue;
    for (const Condition& c : t.conditions) {
      if (c.key != key || (c.arg != 0 && c.arg != sub)) continue;
      // All conditions feed one progress value, capped at the first condition's value: at 8 of 10,
      // a change of 5 gives 10.
      t.progress = std::min(t.Target(), t.progress + *change);
      changed = true;
    }
  }
  if (!changed) return;
  MarkDirty();
  CommonMsgDispatcher::SendMessage("CommonModule_RefreshTaskList", ActivityId());
}

bool ChildTaskActivity::TaskComplete(int32_t uid) {
  TaskItemData* t = FindTask(uid);
  if (!t || !t->CanComplete()) {
    CLog::Warning("任务不可领取:", ActivityId(), uid);
    return false;
  }
  // Marked before the grant, so a second claim made while the rewards are handed out is refused.
  // The rewards are copied first and t is not touched afterwards.
  t->state = 1;
  const std::vector<RewardData> rewards = t->GetRewards();
  // Liveness (1101) among the rewards reaches this activity through the item system.
  GlobalItemManager::Instance().AddRewardsByItemSelf(rewards);
  // Saves after the grant, so liveness added by the rewards goes into the same write.
  SaveNow();
  CommonMsgDispatcher::SendMessage("CommonModule_RefreshTaskList", ActivityId());
  CommonMsgDispatcher::SendMessage("CommonModule_ExtRefresh", ActivityId());
  return true;
}

bool ChildTaskActivity::GetLivenessReward(int32_t livenessItemId) {
  TaskModuleData& d = taskData();
  auto it = std::find_if(d.ext.livenessItems.begin(), d.ext.livenessItems.end(),
                         [livenessItemId](const LivenessItemData& c) { return c.id == livenessItemId; });
  // Liveness is compared, not spent: with 50 points, chests needing 20 and 50 can both be claimed.
  if (it == d.ext.livenessItems.end() || it->state != 0 || d.ext.livenessValue < it->livenessValue) {
    CLog::Warning("活跃度奖励不可领取:", ActivityId(), livenessItemId);
    return false;
  }
  it->state = 1;
  const std::vector<RewardData> rewards = it->Rewards();
  GlobalItemManager::Instance().AddRewardsByItemSelf(rewards);
  SaveNow();
  CommonMsgDispatcher::SendMessage("CommonModule_ExtRefresh", ActivityId());
  return true;
}

// Only marks the record; during a claim, the claim's own save writes it.
void ChildTaskActivity::AddLiveness(int64_t count) {
  if (count <= 0) return;
  taskData().ext.livenessValue += count;
  MarkDirty();
}

// --- TaskActivity -------------------------------------------------------------

void TaskActivity::OnInit() {
  // The map holds plain pointers to children owned by the activity's child list, so they are valid
  // only as long as that list keeps them.
  taskViewActivities.clear();
  for (const auto& c : Children())
    if (auto* child = dynamic_cast<ChildTaskActivity*>(c.get())) taskViewActivities[child->ActivityId()] = child;
}

const std::vector<TaskItemData>& TaskActivity::GetTaskItemDatasByActivityID(int32_t childId) {
  // Static, so that the reference returned for an unknown child outlives the call.
  static const std::vector<TaskItemData> none;
  auto it = taskViewActivities.find(childId);
  return it == taskViewActivities.end() ? none : it->second->Tasks();
}

const LivenessItemData* TaskActivity::CanGetAccRewardData(int32_t childId) {
  auto it = taskViewActivities.find(childId);
  if (it == taskViewActivities.end()) return nullptr;
  const TaskExt& ext = it->second->taskData().ext;
  // Returns the first match in stored order. The pointer leads into the child's record and goes
  // stale when the chests are renewed or the record is reloaded.
  for (const LivenessItemData& c : Ext::GetLivenessItems(ext))
    if (c.state == 0 && ext.livenessValue >= c.livenessValue) return &c;
  return nullptr;
}
