/*
 * Keeps a weekly leaderboard of the player and simulated rivals in one saved record. Refresh
 * drives it at login and on message "10901": once the weekly stamp has passed it notes the
 * player's place and builds a new board, otherwise on a new day it raises some simulated scores.
 * Each change to the scores ends in Sort, because PlayerPlace reads the place from the position in
 * the list. Sort, PlayerPlace and BuildBoard use data_ unchecked, so their callers test it first.
 */
#include "game/events/RankControl.h"

#include <algorithm>

#include "framework/storage/RecordField.h"

#include "framework/boot/CLog.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/runtime/RandomHelper.h"
#include "game/events/EventConfigs.h"
#include "game/events/EventServices.h"
#include "game/events/EventTime.h"

// The record as it is saved.
JSON_RECORD_FIELDS(AIRankData, name, weeklyPassNum, totalPassNum, isPlayer, headID,
                   reachCurRankTimeStamp)
JSON_RECORD_FIELDS(RankData, entries, PlayerWeeklyRank, NextRefreshWeeklyTimeStamp,
                   lastRefreshDay)

using GameFrame::RandomHelper;

namespace {
// Reads the list as low and high bound. An empty list gives 0, a single number stands for both
// bounds, and a high bound below the low one is raised to it, so {5, 3} is drawn between 5 and 5.
int RandomIn(const IntList& range) {
  if (range.empty()) return 0;
  return RandomHelper::Random(range[0], range.size() > 1 ? std::max(range[0], range[1]) : range[0]);
}
// Both ends of rankRange belong to the row and the first matching row wins. Null when no row
// covers the index, so callers must check.
const RankConfig* RowFor(int32_t index) {
  for (const RankConfig& row : EventConfigs::Instance().dicRank)
    if (row.rankRange.size() >= 2 && index >= row.rankRange[0] && index <= row.rankRange[1]) return &row;
  return nullptr;
}
constexpr int64_t kWeekMs = 7 * 86400'000LL;
}  // namespace

void RankControl::OnInit() {
  manager_ = GameFrame::DataManagerPool::Instance().GetModel<RankDataManager>();
  // Points into the manager's own record, so changes made through data_ are what Save writes.
  data_ = manager_ ? &manager_->data : nullptr;
}

void RankControl::OnDispose() {
  // The listener captures this and must be gone before the object is. Clearing the token lets a
  // later login register again.
  if (dailyToken_) GameFrame::CommonMsgDispatcher::RemoveEventListener("10901", dailyToken_);
  dailyToken_ = 0;
}

void RankControl::OnLoginComplete() {
  if (!data_) return;
  // A repeated login must not add a second listener, or each message would run Refresh twice.
  if (!dailyToken_)
    dailyToken_ = GameFrame::CommonMsgDispatcher::AddEventListener("10901", [this](const GameFrame::MsgArgs*) { Refresh(); });
  Refresh();
}

void RankControl::Save() {
  if (manager_) manager_->OnSave();
}

void RankControl::Sort() {
  std::stable_sort(data_->entries.begin(), data_->entries.end(), [](const AIRankData& a, const AIRankData& b) {
    // Equal scores go to whoever got there first: at 40 points each, stamp 1000 stands above stamp
    // 2000. Full ties keep their former order.
    if (a.weeklyPassNum != b.weeklyPassNum) return a.weeklyPassNum > b.weeklyPassNum;
    return a.reachCurRankTimeStamp < b.reachCurRankTimeStamp;
  });
}

int32_t RankControl::PlayerPlace() const {
  for (size_t i = 0; i < data_->entries.size(); ++i)
    if (data_->entries[i].isPlayer) return static_cast<int32_t>(i) + 1;
  return -1;
}

void RankControl::BuildBoard() {
  const int64_t now = EventNowMs();
  AIRankData me;
  int32_t total = 0;
  // The lifetime total has to be read before the list is cleared; the player's weekly score starts
  // again at 0.
  for (const AIRankData& e : data_->entries)
    if (e.isPlayer) total = e.totalPassNum;
  data_->entries.clear();
  me.name = "Rank.Player";
  me.isPlayer = true;
  me.totalPassNum = total;
  me.reachCurRankTimeStamp = now;
  data_->entries.push_back(me);
  // The setting counts the player too: 50 makes 49 rivals, while 0 or 1 leaves the player alone on
  // the board.
  const int32_t others = std::max(0, EventConfigs::Instance().settings.RankDataCount - 1);
  for (int32_t i = 1; i <= others; ++i) {
    AIRankData ai;
    ai.name = "Rank.AIName" + std::to_string(i);
    // Cycles through 1 to 10: rival 9 gets 10, rival 10 gets 1.
    ai.headID = 1 + i % 10;
    if (const RankConfig* row = RowFor(i)) ai.weeklyPassNum = RandomIn(row->initialScoreRange);
    ai.totalPassNum = ai.weeklyPassNum;
    ai.reachCurRankTimeStamp = now;
    data_->entries.push_back(ai);
  }
  Sort();
}

void RankControl::Refresh() {
  if (!data_) return;
  const int64_t now = EventNowMs();
  bool changed = false;
  if (data_->entries.empty() || now >= data_->NextRefreshWeeklyTimeStamp) {
    // The old place must be taken before BuildBoard wipes the scores. A first build has no past
    // week and leaves no reward pending.
    if (!data_->entries.empty()) data_->PlayerWeeklyRank = PlayerPlace();
    BuildBoard();
    // Counted from the present week and not from the old stamp, so several missed weeks cause one
    // rebuild.
    data_->NextRefreshWeeklyTimeStamp = WeekStartMs(now) + kWeekMs;
    data_->lastRefreshDay = DayNumber(now);
    changed = true;
  } else if (DayNumber(now) != data_->lastRefreshDay) {
    data_->lastRefreshDay = DayNumber(now);
    int32_t index = 0;
    for (AIRankData& e : data_->entries) {
      if (e.isPlayer) continue;
      // The index counts rivals in board order without the player, so growth depends on the place
      // held before this refresh. Sorting inside the loop would shift those places.
      const RankConfig* row = RowFor(++index);
      // changeRate works as a percentage: at 30, a roll of 30 lets the rival grow and a roll of 31
      // skips it for the day.
      if (!row || RandomHelper::Random(1, 100) > row->changeRate) continue;
      const int add = RandomIn(row->refreshScoreRange);
      e.weeklyPassNum += add;
      e.totalPassNum += add;
      e.reachCurRankTimeStamp = now;
    }
    Sort();
    changed = true;
  }
  if (changed) {
    Save();
    GameFrame::MsgDispatcher::SendMessage("RefreshRankData");
  }
}

void RankControl::RefreshPlayerRankData() { GM_AddPlayerPassNum(1); }

void RankControl::GM_AddPlayerPassNum(int32_t n) {
  if (!data_ || data_->entries.empty()) return;
  for (AIRankData& e : data_->entries) {
    if (!e.isPlayer) continue;
    e.weeklyPassNum += n;
    e.totalPassNum += n;
    e.reachCurRankTimeStamp = EventNowMs();
  }
  Sort();
  if (PlayerPlace() <= 3)
    if (auto* stats = EventServices::Statistics()) stats->AddValue(100002, 1);
  Save();
  GameFrame::MsgDispatcher::SendMessage("RefreshRankData");
}

// The place is cleared here, so a caller that needs it must read PlayerWeeklyRank first.
bool RankControl::PopWeeklyRewardUI() {
  if (!data_ || data_->PlayerWeeklyRank == -1) return false;
  // Saved at once: a restart must not pay the same week again.
  data_->PlayerWeeklyRank = -1;
  Save();
  return true;
}

const std::vector<AIRankData>& RankControl::GetAIRankData() const {
  static const std::vector<AIRankData> none;
  if (!data_ || data_->entries.empty()) {
    GameFrame::CLog::Error("AIRankData未初始化！");
    return none;
  }
  // This is the live list, not a copy: a later Refresh can rebuild or reorder it under a held
  // reference.
  return data_->entries;
}
