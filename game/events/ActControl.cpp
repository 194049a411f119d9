#include "game/events/ActControl.h"

#include <algorithm>
#include <cctype>

#include "framework/storage/RecordField.h"

#include "framework/boot/CLog.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "game/events/EventServices.h"
#include "game/events/EventTime.h"
#include "game/items/GlobalItemManager.h"

// The record as it is saved.
JSON_RECORD_FIELDS(ActData, cycles, passLevelCounts, claimedPassRows, challengeCounts,
                   finishedChallenges, warmShown, currentActId, currentLevelId)

using GameFrame::CLog;

void ActControl::OnInit() { manager_ = GameFrame::DataManagerPool::Instance().GetModel<ActDataManager>(); }

void ActControl::OnDispose() {
  if (dailyToken_) GameFrame::CommonMsgDispatcher::RemoveEventListener("10901", dailyToken_);
  dailyToken_ = 0;
  activities_.clear();
}

void ActControl::OnLoginComplete() {
  if (!manager_) return;
  activities_.clear();
  for (const ActivityCycleConfig& row : EventConfigs::Instance().dicActivityCycle) {
    CycleRecord& rec = manager_->data.cycles[row.activityId];
    if (row.activityId == 3001004 || row.className == "GreateValueGiftActivity")
      activities_.push_back(std::make_unique<GreateValueGiftActivity>(row, rec));
    else
      activities_.push_back(std::make_unique<ActivityCycleBase>(row, rec));
  }
  if (!dailyToken_)
    dailyToken_ = GameFrame::CommonMsgDispatcher::AddEventListener("10901", [this](const GameFrame::MsgArgs*) { UpdateCycles(); });
  UpdateCycles();
}

void ActControl::Updata(float, float) {
  if (activities_.empty()) return;
  const int64_t now = EventNowMs();
  if (now < nextTickMs_) return;
  nextTickMs_ = now + 1000;
  UpdateCycles();
}

void ActControl::UpdateCycles() {
  bool changed = false;
  for (auto& a : activities_) changed |= a->Update();
  if (changed) Save();
}

void ActControl::Save() {
  if (manager_) manager_->OnSave();
}

ActivityCycleBase* ActControl::FindActivity(int32_t id) {
  for (auto& a : activities_)
    if (a->activityId == id) return a.get();
  return nullptr;
}

ActivityCycleBase* ActControl::GetActivity(int32_t id) {
  ActivityCycleBase* a = FindActivity(id);
  if (!a) CLog::Error("轮换活动不存在:", id);
  return a;
}

void ActControl::ShareGroupStart(ActivityCycleBase& act) {
  const int32_t group = act.Config().cycleGroupID;
  if (group == 0) return;
  for (auto& other : activities_) {
    if (other.get() == &act || other->Config().cycleGroupID != group || !other->IsUnlocked()) continue;
    act.Unlock(other->Record().cycleStart);
    return;
  }
}

bool ActControl::CheckPopActivityUI(int32_t id) {
  ActivityCycleBase* act = GetActivity(id);
  if (!act || !act->CheckUnlockActivity()) return false;
  ShareGroupStart(*act);
  Save();
  return true;
}

bool ActControl::CheckPopWarmUI(int32_t id) {
  if (!manager_ || (id != ChristmasActivityId && id != ValentineActivityId)) return false;
  ICustomActivityService* custom = EventServices::CustomActivities();
  // Due from the warm-up on: the warm-up window announces the activity before it starts.
  if (!custom || !custom->IsWarmUpDue(id) || manager_->data.warmShown.count(id)) return false;
  manager_->data.warmShown.insert(id);
  Save();
  return true;
}

void ActControl::AddPassLevelsCount() {
  if (!manager_ || EventServices::CurrentLevel() < 3) return;
  ICustomActivityService* custom = EventServices::CustomActivities();
  if (!custom || !custom->IsRunning(ChristmasActivityId)) return;
  const int32_t n = ++manager_->data.passLevelCounts[ChristmasActivityId];
  EventServices::ReportEvent("activity_passlevel", {std::to_string(ChristmasActivityId), std::to_string(n)});
  Save();
}

const BLLActivityConfig* ActControl::GetActConfig(int32_t actId) const {
  return EventConfigs::Instance().dicBLLActivity.Find(actId);
}

int32_t ActControl::GetCurrentPassLevelCount(int32_t actId) const {
  if (!manager_) return 0;
  auto it = manager_->data.passLevelCounts.find(actId);
  return it == manager_->data.passLevelCounts.end() ? 0 : it->second;
}

float ActControl::GetPassLevelsProgress(int32_t actId) const {
  int32_t most = 0;
  for (const VPassLevelConfig& r : EventConfigs::Instance().dicVPassLevel) most = std::max(most, r.passLevelCount);
  if (most <= 0) return 1.0f;
  return std::clamp(static_cast<float>(GetCurrentPassLevelCount(actId)) / static_cast<float>(most), 0.0f, 1.0f);
}

int32_t ActControl::GetPassLevelState(int32_t actId, int32_t row) const {
  const VPassLevelConfig* cfg = EventConfigs::Instance().dicVPassLevel.Find(row);
  if (!cfg || !manager_) return 0;
  auto claimed = manager_->data.claimedPassRows.find(actId);
  if (claimed != manager_->data.claimedPassRows.end() && claimed->second.count(row)) return 2;
  return GetCurrentPassLevelCount(actId) >= cfg->passLevelCount ? 1 : 0;
}

bool ActControl::GetPassLevelReward(int32_t actId, int32_t row) {
  if (GetPassLevelState(actId, row) != 1) return false;
  manager_->data.claimedPassRows[actId].insert(row);
  const auto rewards = ToRewards(EventConfigs::Instance().dicVPassLevel.Find(row)->rewards);
  GlobalItemManager::Instance().AddRewardsByItemSelf(rewards);
  Save();
  EventServices::OpenUI("GiftRewardClaimUI", {rewards, PassLevelShowType(row)});
  return true;
}

int32_t ActControl::PassLevelShowType(int32_t row) {
  // Gift boxes: 2 green, 3 blue, 4 purple; any other row opens its own number.
  switch (row) {
    case 2: return 4;
    case 3: return 2;
    case 4: return 3;
    default: return row;
  }
}

bool ActControl::GetChallengeIsFinished(int32_t actId, int32_t id) const {
  if (!manager_) return false;
  auto it = manager_->data.finishedChallenges.find(actId);
  return it != manager_->data.finishedChallenges.end() && it->second.count(id);
}

int32_t ActControl::GetChallengeCount(int32_t actId, int32_t levelId) const {
  if (!GetActConfig(actId)) {
    CLog::Error("不包含活动：" + std::to_string(actId));
    return 0;
  }
  if (!manager_) return 0;
  auto a = manager_->data.challengeCounts.find(actId);
  if (a == manager_->data.challengeCounts.end()) return 0;
  auto c = a->second.find(levelId);
  return c == a->second.end() ? 0 : c->second;
}

void ActControl::AddChallengeCount(int32_t actId, int32_t id) {
  if (!manager_ || !GetActConfig(actId)) return;
  ++manager_->data.challengeCounts[actId][id];
  Save();
}

void ActControl::SetCurrentActivityLevelID(int32_t actId, int32_t levelId) {
  CLog::Log("当前活动挑战:", actId, levelId);
  if (!manager_) return;
  manager_->data.currentActId = actId;
  manager_->data.currentLevelId = levelId;
}

std::pair<int32_t, int32_t> ActControl::CurrentActivityLevelID() const {
  if (!manager_) return {0, 0};
  return {manager_->data.currentActId, manager_->data.currentLevelId};
}

void ActControl::SetVChallengeFinished(int32_t actId, int32_t id) {
  if (!manager_) return;
  manager_->data.finishedChallenges[actId].insert(id);
  Save();
}

bool ActControl::TryParseStringToDate(const std::string& text, GameFrame::DateTime& date) {
  if (text.size() != 14 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  auto num = [&](size_t at, size_t n) { return std::stoi(text.substr(at, n)); };
  const int y = num(0, 4), mo = num(4, 2), d = num(6, 2), h = num(8, 2), mi = num(10, 2), s = num(12, 2);
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59 || d < 1) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
  date = GameFrame::DateTime::FromCivil(y, mo, d, h, mi, s);
  return true;
}
