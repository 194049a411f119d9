#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/runtime/WallClock.h"
#include "game/activity/TimeToRefreshControl.h"

class TimerDataManager;
struct PiggyBankConfig;
class ActivityCycleBase;
class TrafficPermitActivity;
class TrafficPermitChildActivity;

// The logic controller of the day- and time-gated offers: the piggy bank, the
// season pass, the gifts, the no-ads purchases, the lucky bag and the
// seven-day sign-in. This core keeps the record, reads the offers' online
// parameters, fixes "today" at login and moves it on at each midnight, and
// counts the day's online time; the offers' own rules are operations of the
// same class in the sources beside it. Main thread only.
class TimerControl : public GameFrame::ControlBase<TimerControl>, public GameFrame::IControl {
 public:
  static constexpr int64_t kDayMs = 86'400'000;
  static constexpr int32_t kGreatValueGiftActivityId = 3001004;
  static constexpr int32_t kPassExpItemId = 140100;

  // Takes the record, reads the online parameters and unlocks the piggy bank
  // once the player's level has reached it.
  void OnInit() override;
  // Fixes today, registers the midnight handler and the weekly-reset
  // listener, and starts the per-frame counting.
  void OnLoginComplete();
  void Updata(float elapsed, float realElapsed) override;
  void OnDispose() override;

  // The calendar date of `a` is later than that of `b`; the time of day is ignored.
  static bool IsGreaterDay(const GameFrame::DateTime& a, const GameFrame::DateTime& b);
  // The stamp of the midnight that begins the day of `stampMs`, on the local reading.
  static int64_t DayStamp(int64_t stampMs);

  bool ActiveUpdate() const { return activeUpdate_; }
  void ActiveUpdate(bool on) { activeUpdate_ = on; }
  bool IsOpenRemoveADgift() const { return isOpenRemoveADgift_; }
  int32_t PiggyBankUnlockLevel() const { return piggyBankUnlockLevel_; }
  int32_t PassUnlockLevel() const { return passUnlockLevel_; }
  TimerDataManager* DataManager() const { return timerDataManager; }

  // Reads "show_noads_param", "piggypot_param" and "qbmy_luckyBox"; a part
  // missing or not a whole number keeps its setting.
  void ReadOnlineParams();
  // Called at each change of day by the refresh control.
  void OnDateChange();
  // The weekly tasks were reset: reported with the count of resets seen.
  void OnWeeklyTaskReset();

  // Piggy bank (PiggyBank.cpp).
  void ResetPiggyBank();
  void RefreshPiggyBank();
  void UnlockPiggyBank();
  bool PiggyBankHasUnlock() const;
  // Each second while active: an expired full bank empties.
  void CheckPiggyBankRefresh();
  // The table row of the bank's level; null when the level has none.
  std::shared_ptr<const PiggyBankConfig> CurPiggyBankRow() const;
  // A deposit's marks: the pop at the buy point, and at the full bank the
  // pop and the end of its buying time. Saves nothing.
  void MarkPiggyBankAfterDeposit(const PiggyBankConfig& row);
  // Console: add n gold (clamped to the bank), set the gold to n.
  void GM_SaveMoneyInPiggyBank(int32_t n);
  void GM_SetPiggyBankSaveGoldCount(int32_t n);
  // Console: n pass experience through the item system.
  void GM_AddTrafficExp(int32_t n);

  // Sign-in, no-ads and the pass: the rules of the offers that the core calls.
  bool CheckCanSignUp();
  bool SevenDaySign();
  void RefreshNoADActive();
  void InitPass();

  TimerDataManager* timerDataManager = nullptr;
  float todayOnlineTime = 0;
  int64_t todayDT = 0;
  bool noAD = false;
  int32_t removeADGiftPopInterval = 0;
  int32_t removeADGiftPopLimit = 3;
  int32_t popInertCount = 0;
  bool piggyBankOpen = true;
  int32_t piggyBankBuyHours = 168;
  bool luckyBagOpen = true;
  float secondTimer = 0;
  ActivityCycleBase* greateValueGiftActivity = nullptr;
  TrafficPermitActivity* passActivity = nullptr;
  TrafficPermitChildActivity* passChildActivity = nullptr;
  bool passStartDateValid = false;
  GameFrame::DateTime passStartDate;
  int32_t passCycleDays = 0;
  int32_t passLevelUpExp = 0;

 private:
  bool activeUpdate_ = false;
  bool isOpenRemoveADgift_ = true;
  int32_t piggyBankUnlockLevel_ = 2;
  int32_t passUnlockLevel_ = 0;

  TimeToRefreshControl::Token midnightToken_ = 0;
  GameFrame::MessageBus::Token weeklyResetToken_ = 0;
};
