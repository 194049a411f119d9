/*
 * Runs the piggy bank as a small state machine in the saved record: a level, the gold saved at it,
 * a pop mark and two stamps. Wins deposit gold up to the level's capacity, a purchase empties the
 * bank and raises the level, and after level 5 the level stays 0 until a later day restarts the
 * series. The refresh stamp ends the buying time of a full bank; the reset stamp tells when a
 * finished series may start again.
 */
#include <algorithm>

#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemManager.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"

// The piggy bank's operations of the timer controller.

void TimerControl::ResetPiggyBank() {
  // Restarts the whole series at level 1 but leaves the unlock flag alone, so a player who has
  // reached the bank keeps it.
  if (!timerDataManager) return;
  timerDataManager->NeedPopPiggyBankUI(false);
  timerDataManager->PiggyBankResetTime(0);
  timerDataManager->PiggyBankRefreshTime(0);
  timerDataManager->CurSaveLevel(1);
  timerDataManager->CurSaveGoldCount(0);
  timerDataManager->OnSave();
  GameFrame::MsgDispatcher::SendMessage("UpdatePiggyBank");
}

// Empties the bank and ends its buying time without touching the level, so an expired bank is
// filled again at the same level.
void TimerControl::RefreshPiggyBank() {
  if (!timerDataManager) return;
  timerDataManager->CurSaveGoldCount(0);
  timerDataManager->PiggyBankRefreshTime(0);
  timerDataManager->NeedPopPiggyBankUI(false);
  timerDataManager->OnSave();
  GameFrame::MsgDispatcher::SendMessage("UpdatePiggyBank");
}

void TimerControl::UnlockPiggyBank() {
  if (!timerDataManager) return;
  timerDataManager->PiggyBankHasUnlock(true);
  timerDataManager->OnSave();
}

bool TimerControl::PiggyBankHasUnlock() const { return timerDataManager && timerDataManager->PiggyBankHasUnlock(); }

void TimerControl::CheckPiggyBankRefresh() {
  if (!timerDataManager) return;
  // A stamp of 0 means no buying time is running; without that test each check would empty a bank
  // still being filled.
  const int64_t at = timerDataManager->PiggyBankRefreshTime();
  if (at != 0 && ItemManager::NowMs() >= at) RefreshPiggyBank();
}

bool TimerControl::NeedPopPiggyBankUI() const { return timerDataManager && timerDataManager->NeedPopPiggyBankUI(); }

void TimerControl::PopPiggyBankUI() {
  if (!timerDataManager) return;
  timerDataManager->NeedPopPiggyBankUI(false);
  timerDataManager->OnSave();
}

std::shared_ptr<const PiggyBankConfig> TimerControl::CurPiggyBankRow() const {
  if (!timerDataManager) return nullptr;
  return FindRow(ConfigMgr::Instance().dicPiggyBank, timerDataManager->CurSaveLevel());
}

// The record is used unchecked: callers must hold a row from CurPiggyBankRow, which exists only
// when the record does.
void TimerControl::MarkPiggyBankAfterDeposit(const PiggyBankConfig& row) {
  const int32_t count = timerDataManager->CurSaveGoldCount();
  if (count == row.canBuyPoint) timerDataManager->NeedPopPiggyBankUI(true);
  // Also when the buy point is the capacity: a full bank without an end
  // would never empty.
  if (count == row.maxSavePoint) {
    timerDataManager->NeedPopPiggyBankUI(true);
    // Widening to 64 bits before multiplying matters from 597 hours on, where the milliseconds
    // pass the 32-bit range; the default 168 hours give 604,800,000.
    timerDataManager->PiggyBankRefreshTime(ItemManager::NowMs() + int64_t{piggyBankBuyHours} * 3'600'000);
  }
}

void TimerControl::SaveMoneyInPiggyBank() {
  auto row = CurPiggyBankRow();
  if (!row) {
    // The row is null both for an unknown level and for an absent record, hence the second test
    // here.
    GameFrame::CLog::Warning("存钱罐等级没有配置:", timerDataManager ? timerDataManager->CurSaveLevel() : 0);
    return;
  }
  // A full bank takes no further deposit, so later wins cannot push the end of its buying time
  // back.
  if (timerDataManager->CurSaveGoldCount() >= row->maxSavePoint) return;
  const int64_t sum = int64_t{timerDataManager->CurSaveGoldCount()} + row->eveAddGold;
  // With a capacity of 1000, 950 saved and 100 per win, the sum 1050 is stored as 1000, which then
  // matches the full mark exactly.
  timerDataManager->CurSaveGoldCount(static_cast<int32_t>(std::clamp<int64_t>(sum, 0, row->maxSavePoint)));
  MarkPiggyBankAfterDeposit(*row);
  timerDataManager->OnSave();
  GameFrame::MsgDispatcher::SendMessage("UpdatePiggyBank");
}

void TimerControl::AfterBuyPiggyBank() {
  if (!timerDataManager) return;
  timerDataManager->CurSaveGoldCount(0);
  timerDataManager->NeedPopPiggyBankUI(false);
  timerDataManager->PiggyBankRefreshTime(0);
  if (timerDataManager->CurSaveLevel() >= 5) {
    timerDataManager->CurSaveLevel(0);
    // The series restarts from the next local midnight: bought at 15:00 on Monday, the stamp is
    // Tuesday 0:00, which the login and date-change checks compare with today.
    timerDataManager->PiggyBankResetTime(DayStamp(ItemManager::NowMs()) + kDayMs);
  } else {
    timerDataManager->CurSaveLevel(timerDataManager->CurSaveLevel() + 1);
  }
  timerDataManager->OnSave();
  GameFrame::MsgDispatcher::SendMessage("UpdatePiggyBank");
}

bool TimerControl::CheckPiggyBankLevelValid() const {
  const int32_t level = CurPiggyBankSaveLevel();
  return level >= 1 && level <= 5;
}

bool TimerControl::CheckPiggyBankIsOpen() const {
  return CheckPiggyBankLevelValid() && (PiggyBankRefreshTime() > 0 || piggyBankOpen) && PiggyBankHasUnlock();
}

bool TimerControl::CheckPiggyBankIsCanBuy() const {
  // Closed first: a finished series (level 0) has no row.
  if (!CheckPiggyBankIsOpen()) return false;
  auto row = CurPiggyBankRow();
  return row && CurPiggyBankSaveGoldCount() >= row->canBuyPoint;
}

bool TimerControl::CheckPiggyBankIsFull() const {
  auto row = CurPiggyBankRow();
  return row && CurPiggyBankSaveGoldCount() >= row->maxSavePoint;
}

std::optional<int64_t> TimerControl::PiggyBankPayout() const {
  auto row = CurPiggyBankRow();
  if (!row) return std::nullopt;
  // std::clamp needs a lower bound not above the upper one, so a negative capacity is raised to 0
  // first.
  return std::clamp(CurPiggyBankSaveGoldCount(), 0, std::max(0, row->maxSavePoint));
}

int32_t TimerControl::CurPiggyBankSaveLevel() const { return timerDataManager ? timerDataManager->CurSaveLevel() : 0; }

int32_t TimerControl::CurPiggyBankSaveGoldCount() const {
  return timerDataManager ? timerDataManager->CurSaveGoldCount() : 0;
}

int64_t TimerControl::PiggyBankRefreshTime() const {
  return timerDataManager ? timerDataManager->PiggyBankRefreshTime() : 0;
}

void TimerControl::GM_SaveMoneyInPiggyBank(int32_t n) {
  auto row = CurPiggyBankRow();
  if (!row) {
    GameFrame::CLog::Warning("存钱罐等级没有配置:", timerDataManager ? timerDataManager->CurSaveLevel() : 0);
    return;
  }
  // A negative n takes gold out, down to 0. Unlike a win's deposit, this sets neither the pop mark
  // nor the buying end.
  const int64_t sum = int64_t{timerDataManager->CurSaveGoldCount()} + n;
  timerDataManager->CurSaveGoldCount(static_cast<int32_t>(std::clamp<int64_t>(sum, 0, row->maxSavePoint)));
  timerDataManager->OnSave();
}

void TimerControl::GM_SetPiggyBankSaveGoldCount(int32_t n) {
  auto row = CurPiggyBankRow();
  if (!row) {
    GameFrame::CLog::Warning("存钱罐等级没有配置:", timerDataManager ? timerDataManager->CurSaveLevel() : 0);
    return;
  }
  timerDataManager->CurSaveGoldCount(std::clamp(n, 0, row->maxSavePoint));
  // Setting the gold to the capacity starts the buying time afresh, even if the bank was already
  // full.
  MarkPiggyBankAfterDeposit(*row);
  timerDataManager->OnSave();
  GameFrame::MsgDispatcher::SendMessage("UpdatePiggyBank");
}

void TimerControl::GM_AddTrafficExp(int32_t n) {
  GlobalItemManager::Instance().AddRewardsByItemSelf({RewardData(kPassExpItemId, n)});
}
