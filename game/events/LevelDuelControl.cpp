/*
 * Runs rounds in which the player and one simulated opponent collect experience until a deadline.
 * BeginCurRoundDuel draws the opponent and sets state 1, Updata lets it score by chance and moves
 * the round to state 2 at the deadline, and CheckPopDuelSettleUI takes it back to 0. The result is
 * worked out from the two scores when first asked for, and TakeSettleReward gives nothing before
 * that. The state lives in one saved record reached through data_.
 */
#include "game/events/LevelDuelControl.h"

#include <algorithm>

#include "framework/storage/RecordField.h"

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/runtime/RandomHelper.h"
#include "game/events/ActControl.h"
#include "game/events/EventServices.h"
#include "game/events/EventTime.h"

// The record as it is saved.
JSON_RECORD_FIELDS(AIDuelData, id, name, DuelExp)
JSON_RECORD_FIELDS(LevelDuelData, duelCycle, CurRoundDuelState, IsFirstDuel, ai,
                   PlayerDuelExp, RewardClaimedCount, CurActDuelCount, roundEndMs,
                   aiNextTryMs, roundSettled, settledResult, curChallengeCount, settleRewardGranted)

using GameFrame::MsgDispatcher;
using GameFrame::RandomHelper;

void LevelDuelControl::OnInit() {
  manager_ = GameFrame::DataManagerPool::Instance().GetModel<LevelDuelDataManager>();
  // Points into the manager's own record, so a change made through data_ is what OnSave writes.
  data_ = manager_ ? &manager_->data : nullptr;
}

void LevelDuelControl::Save() {
  if (manager_) manager_->OnSave();
}

ActivityCycleBase* LevelDuelControl::Cycle() const { return ActControl::I()->FindActivity(DuelActivityId); }

bool LevelDuelControl::CheckLevelDuelIsUnlocked() { return Cycle() && Cycle()->IsUnlocked(); }
bool LevelDuelControl::IsOpenLevelDuel() { return Cycle() && Cycle()->isOpen; }
bool LevelDuelControl::IsInDuelAct() { return Cycle() && Cycle()->IsUnlocked() && Cycle()->CheckBeInActivity(); }
int32_t LevelDuelControl::LevelDuelUnlokLevel() { return Cycle() ? Cycle()->unlockLevel : 0; }

std::string LevelDuelControl::GetCurRoundDuelCountDown() {
  return RemainingTimeText(data_ ? data_->roundEndMs - EventNowMs() : -1);
}

void LevelDuelControl::Updata(float, float) {
  if (!data_) return;
  const int64_t now = EventNowMs();
  if (now < nextTickMs_) return;
  nextTickMs_ = now + 1000;
  // A new cycle restarts only the count of rounds; a round already running keeps its scores and
  // deadline.
  if (ActivityCycleBase* c = Cycle(); c && c->CheckBeInActivity() && c->CycleCount() != data_->duelCycle) {
    data_->duelCycle = c->CycleCount();
    data_->CurActDuelCount = 0;
    Save();
  }
  if (data_->CurRoundDuelState != 1) return;
  // Checked before the opponent's attempt, so the opponent cannot score once the deadline is
  // reached.
  if (now >= data_->roundEndMs) {
    EndRound();
    return;
  }
  if (now < data_->aiNextTryMs) return;
  const LevelDuelConfig* row = EventConfigs::Instance().dicLevelDuel.Find(data_->ai.id);
  // Timed from now, so after a long pause the opponent gets one attempt and not a burst of missed
  // ones. A passSpeed of 30 waits 30 seconds, 0 waits 1, and a missing row waits 60.
  data_->aiNextTryMs = now + int64_t{row ? std::max(1, row->passSpeed) : 60} * 1000;
  const int rate = row && !row->WinningRate.empty() ? row->WinningRate[0] : 0;
  // A rate of 35 scores on rolls 1 to 35; a missing row or an empty list gives rate 0, which no
  // roll meets.
  if (RandomHelper::Random(1, 100) <= rate) {
    data_->ai.DuelExp += GetExp(1);
    Save();
    MsgDispatcher::SendMessage("UpdateLevelDuelExp");
  }
}

void LevelDuelControl::EndRound() {
  data_->CurRoundDuelState = 2;
  Save();
  MsgDispatcher::SendMessage("CurRoundLevelDuelEnd");
}

void LevelDuelControl::BeginCurRoundDuel() {
  if (!data_ || !IsInDuelAct()) return;
  const auto& rows = EventConfigs::Instance().dicLevelDuel.Rows();
  const int64_t now = EventNowMs();
  ++data_->CurActDuelCount;
  // A fresh opponent also brings its experience back to 0.
  data_->ai = AIDuelData{};
  if (!rows.empty()) {
    const LevelDuelConfig& row = rows[static_cast<size_t>(RandomHelper::Random(0, static_cast<int>(rows.size()) - 1))];
    data_->ai.id = row.id;
    data_->aiNextTryMs = now + int64_t{std::max(1, row.passSpeed)} * 1000;
  }
  data_->ai.name = "LevelDuel.AIName" + std::to_string(RandomHelper::Random(1, 20));
  // A round never outlasts its event.
  const int64_t roundEnd = now + int64_t{EventConfigs::Instance().settings.OneRoundLevelDuelTime} * 1000;
  // IsInDuelAct has already shown that Cycle() is not null. With a round time of 600 seconds and
  // 200 left in the event, the round lasts 200.
  data_->roundEndMs = std::min(Cycle()->RunningEndMs(), roundEnd);
  data_->CurRoundDuelState = 1;
  data_->IsFirstDuel = false;
  data_->PlayerDuelExp = 0;
  // If this stayed set, GetCurRoundDuelResult would repeat the previous round's result.
  data_->roundSettled = false;
  data_->settleRewardGranted = false;
  Save();
  EventServices::ReportEvent("activity_enter", {"LevelDuel", std::to_string(data_->CurActDuelCount)});
}

// To be asked after the round has ended: the scores are read as they stand and the answer is then
// fixed until the next round begins.
DuelResult LevelDuelControl::GetCurRoundDuelResult() {
  if (!data_) return DuelResult::Fail;
  // Settled once: the duel window asks again on every show.
  if (data_->roundSettled) return static_cast<DuelResult>(data_->settledResult);
  const int32_t me = data_->PlayerDuelExp, ai = data_->ai.DuelExp;
  DuelResult r = DuelResult::Fail;
  // Scores of 3 to 2 win and 2 to 2 draw, but 0 to 0 is a loss.
  if (me > ai) r = DuelResult::Success;
  else if (me == ai && me > 0) r = DuelResult::Deuce;
  if (r != DuelResult::Fail) ++data_->RewardClaimedCount;
  data_->roundSettled = true;
  data_->settledResult = static_cast<int32_t>(r);
  Save();
  return r;
}

bool LevelDuelControl::TakeSettleReward() {
  if (!data_ || !data_->roundSettled || data_->settleRewardGranted) return false;
  if (static_cast<DuelResult>(data_->settledResult) == DuelResult::Fail) return false;
  data_->settleRewardGranted = true;
  Save();
  return true;
}

// Asking uses the state up, so each ended round gives true once.
bool LevelDuelControl::CheckPopDuelSettleUI() {
  if (!data_ || data_->CurRoundDuelState != 2) return false;
  data_->CurRoundDuelState = 0;
  Save();
  return true;
}

// Wins count from 1 and are clamped to the list: with exps 1, 2, 5, wins of 0 or 1 give 1, and 3
// or 9 give 5.
int32_t LevelDuelControl::GetExp(int32_t wins) const {
  const auto& exps = EventConfigs::Instance().settings.LevelDuelExps;
  if (exps.empty()) return 1;
  return exps[static_cast<size_t>(std::clamp(wins - 1, 0, static_cast<int>(exps.size()) - 1))];
}

void LevelDuelControl::SettleEuelExp() {
  if (!IsDueling()) return;
  data_->PlayerDuelExp += GetExp(1);
  Save();
  MsgDispatcher::SendMessage("UpdateLevelDuelExp");
}

void LevelDuelControl::AddCurChallengeCount() {
  if (!data_) return;
  ++data_->curChallengeCount;
  Save();
}

void LevelDuelControl::ResetChallengeCount() {
  if (!IsDueling() || !EventServices::IsNormalMode()) return;
  data_->curChallengeCount = 0;
  Save();
}

void LevelDuelControl::GM_AddExp(int32_t n) {
  if (!data_) return;
  data_->PlayerDuelExp += n;
  Save();
  MsgDispatcher::SendMessage("UpdateLevelDuelExp");
}
