#include "game/events/ActiveRewardControl.h"

#include <algorithm>

#include "framework/storage/RecordField.h"

#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "game/events/ActControl.h"
#include "game/events/EventServices.h"
#include "game/events/EventTime.h"
#include "game/items/GlobalItemManager.h"

// The record as it is saved.
JSON_RECORD_FIELDS(ActiveRewardLevelData, level, collectCarCount, State)
JSON_RECORD_FIELDS(ActiveRewardData, cycle, unlockedSeen, CurCollectLevel, CollectCarSize,
                   levels, buffEndMs)

using GameFrame::MsgDispatcher;

void ActiveRewardControl::OnInit() {
  manager_ = GameFrame::DataManagerPool::Instance().GetModel<ActiveRewardDataManager>();
  data_ = manager_ ? &manager_->data : nullptr;
  buffRegistration_ = ItemServices::Register<IDoubleCollectService>(*this);
}

void ActiveRewardControl::Save() {
  if (manager_) manager_->OnSave();
}

ActivityCycleBase* ActiveRewardControl::Cycle() const { return ActControl::I()->FindActivity(ActiveRewardActivityId); }

void ActiveRewardControl::Updata(float, float) {
  if (!data_) return;
  const int64_t now = EventNowMs();
  if (now < nextTickMs_) return;
  nextTickMs_ = now + 1000;
  if (ActivityCycleBase* c = Cycle(); c && c->CheckBeInActivity() && c->CycleCount() != data_->cycle) StartCycle(c->CycleCount());
}

void ActiveRewardControl::StartCycle(int32_t cycle) {
  data_->cycle = cycle;
  data_->CurCollectLevel = 1;
  // Each cycle collects the next size: small, medium, large.
  data_->CollectCarSize = (cycle - 1) % 3 + 1;
  data_->levels.clear();
  for (const ActiveRewardConfig& row : EventConfigs::Instance().dicActiveReward) data_->levels.push_back({row.level, 0, 0});
  std::sort(data_->levels.begin(), data_->levels.end(),
            [](const ActiveRewardLevelData& a, const ActiveRewardLevelData& b) { return a.level < b.level; });
  curLevelCollectCarCount_ = 0;
  Save();
  MsgDispatcher::SendMessage("UpdateActiveRewardState");
}

void ActiveRewardControl::SetActiveRewardUnlock() {
  if (!data_ || data_->unlockedSeen) return;
  data_->unlockedSeen = true;
  Save();
}

bool ActiveRewardControl::IsOpenActivityReward() { return Cycle() && Cycle()->isOpen; }
bool ActiveRewardControl::CheckActiveRewardLevelUnlock() { return EventServices::CurrentLevel() >= GetActiveRewardUnlockLevel(); }
bool ActiveRewardControl::CheckBeInActivity() { return Cycle() && Cycle()->IsUnlocked() && Cycle()->CheckBeInActivity(); }
bool ActiveRewardControl::CheckActivityRewardIsStart() { return CheckBeInActivity() && data_ && data_->cycle == Cycle()->CycleCount(); }
int32_t ActiveRewardControl::GetActiveRewardUnlockLevel() { return Cycle() ? Cycle()->unlockLevel : 0; }
std::string ActiveRewardControl::GetActiveRewardCountDown() {
  return Cycle() ? Cycle()->GetActivityCountDown(false) : RemainingTimeText(-1);
}

bool ActiveRewardControl::CheckCloseDoubleCollectBuff() {
  if (!data_) return true;
  if (data_->buffEndMs - EventNowMs() > 1000) return false;
  if (data_->buffEndMs != 0) {
    data_->buffEndMs = 0;
    Save();
  }
  return true;
}

std::string ActiveRewardControl::GetDoubleBuffCountDown() const {
  return RemainingTimeText(data_ ? data_->buffEndMs - EventNowMs() : -1);
}

void ActiveRewardControl::StartDoubleCollect(int64_t count) {
  if (!data_) return;
  // A claimed level's buff lasts as long as that level says, whatever level is being collected.
  const ActiveRewardConfig* row = GetActiveRewardConfig(rewardLevel_ != 0 ? rewardLevel_ : -1);
  const int64_t seconds = row ? row->doubleCollectCarLimitTime : 0;
  data_->buffEndMs = std::max(data_->buffEndMs, EventNowMs()) + seconds * 1000 * count;
  Save();
}

int32_t ActiveRewardControl::MaxCollectLevel() const {
  return static_cast<int32_t>(EventConfigs::Instance().dicActiveReward.size());
}

const ActiveRewardConfig* ActiveRewardControl::GetActiveRewardConfig(int32_t level) const {
  const auto& rows = EventConfigs::Instance().dicActiveReward.Rows();
  if (rows.empty()) {
    GameFrame::CLog::Error("当前活跃度奖励等级不存在!");
    return nullptr;
  }
  const int32_t l = std::clamp(level == -1 ? CurCollectLevel() : level, 1, static_cast<int32_t>(rows.size()));
  const ActiveRewardConfig* row = EventConfigs::Instance().dicActiveReward.Find(l);
  if (!row) GameFrame::CLog::Error("当前活跃度奖励等级不存在!");
  return row;
}

int32_t ActiveRewardControl::GetMaxCollectCarCount(int32_t level) const {
  const ActiveRewardConfig* row = GetActiveRewardConfig(level);
  return row ? row->collectCarCount : 0;
}

ActiveRewardLevelData* ActiveRewardControl::Level(int32_t level) {
  if (!data_) return nullptr;
  for (auto& l : data_->levels)
    if (l.level == level) return &l;
  return nullptr;
}

int32_t ActiveRewardControl::GetCurrentLvCollectCarCount(int32_t level) const {
  if (!data_) return -1;
  const int32_t l = level == -1 ? CurCollectLevel() : level;
  for (const auto& d : data_->levels)
    if (d.level == l) return d.collectCarCount;
  return -1;
}

float ActiveRewardControl::GetCurrentLevelCollectProgress(std::string& text) const {
  const int32_t level = std::clamp(CurCollectLevel(), 1, std::max(1, MaxCollectLevel()));
  const int32_t needed = std::max(0, GetMaxCollectCarCount(level));
  const int32_t collected = std::clamp(GetCurrentLvCollectCarCount(level), 0, needed);
  text = std::to_string(collected) + "/" + std::to_string(needed);
  // A row that needs no cars would divide by zero: it reads as complete.
  if (needed == 0) return 1.0f;
  return static_cast<float>(collected) / static_cast<float>(needed);
}

float ActiveRewardControl::GetCurrentLevelProgress(std::string& text) const {
  std::string unused;
  const float fill = GetCurrentLevelCollectProgress(unused);
  text = "Lv." + std::to_string(CurCollectLevel());
  return fill;
}

std::vector<ActiveRewardLevelData> ActiveRewardControl::GetActiveRewardLevelDatasAfterSort() const {
  if (!data_) return {};
  std::vector<ActiveRewardLevelData> out = data_->levels;
  // Reached first, then those still collecting, claimed last; by level within each.
  auto rank = [](int32_t state) { return state == 1 ? 0 : state == 0 ? 1 : 2; };
  std::stable_sort(out.begin(), out.end(), [&](const ActiveRewardLevelData& a, const ActiveRewardLevelData& b) {
    if (rank(a.State) != rank(b.State)) return rank(a.State) < rank(b.State);
    return a.level < b.level;
  });
  return out;
}

void ActiveRewardControl::SetActiveRewardState(int32_t level, int32_t state) {
  if (ActiveRewardLevelData* l = Level(level)) {
    l->State = state;
    Save();
  }
}

bool ActiveRewardControl::ClaimActiveReward(int32_t level) {
  ActiveRewardLevelData* l = Level(level);
  const ActiveRewardConfig* row = EventConfigs::Instance().dicActiveReward.Find(level);
  if (!l || !row || l->State != 1) return false;
  l->State = 2;
  std::vector<RewardData> rewards;
  if (row->rewards.size() >= 2) rewards.emplace_back(row->rewards[0], row->rewards[1]);
  rewardLevel_ = level;
  GlobalItemManager::Instance().AddRewardsByItemSelf(rewards);
  rewardLevel_ = 0;
  Save();
  MsgDispatcher::SendMessage("UpdateActiveRewardState");
  return true;
}

void ActiveRewardControl::OnCarMoveOut(int32_t carSize, int32_t count) {
  if (!data_ || count <= 0 || !CheckActivityRewardIsStart() || carSize != data_->CollectCarSize) return;
  const bool doubled = data_->buffEndMs > EventNowMs();
  curLevelCollectCarCount_ += doubled ? count * 2 : count;
}

void ActiveRewardControl::SettleActiveReward() {
  if (!data_ || curLevelCollectCarCount_ <= 0) return;
  int32_t add = curLevelCollectCarCount_;
  curLevelCollectCarCount_ = 0;
  lastCollectLevel = data_->CurCollectLevel;
  lastCollectCarCount = std::max(0, GetCurrentLvCollectCarCount(-1));
  while (add > 0) {
    ActiveRewardLevelData* l = Level(data_->CurCollectLevel);
    if (!l) break;
    const int32_t needed = GetMaxCollectCarCount(l->level);
    const int32_t room = std::max(0, needed - l->collectCarCount);
    const int32_t take = std::min(add, room);
    l->collectCarCount += take;
    add -= take;
    if (l->collectCarCount >= needed && l->State == 0) l->State = 1;
    if (data_->CurCollectLevel >= MaxCollectLevel()) break;  // the rest is lost at the top
    if (l->collectCarCount >= needed) ++data_->CurCollectLevel;
  }
  canFlyCarEffect = true;
  Save();
  MsgDispatcher::SendMessage("UpdateActiveRewardState");
}

void ActiveRewardControl::GM_CollectCar(int32_t n) {
  if (!data_ || n <= 0) return;
  curLevelCollectCarCount_ += n;
  SettleActiveReward();
}
