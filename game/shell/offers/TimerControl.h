#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/ServiceRegistration.h"
#include "framework/runtime/WallClock.h"
#include "game/activity/TimeToRefreshControl.h"

class TimerDataManager;
struct PiggyBankConfig;
struct GreateValueGiftData;
struct RewardData;
enum class GreateVauleGiftState : int32_t;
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
  // The piggy-bank window is due; cleared (and saved) once it pops.
  bool NeedPopPiggyBankUI() const;
  void PopPiggyBankUI();
  // Console: add n gold (clamped to the bank), set the gold to n.
  void GM_SaveMoneyInPiggyBank(int32_t n);
  void GM_SetPiggyBankSaveGoldCount(int32_t n);
  // Console: n pass experience through the item system.
  void GM_AddTrafficExp(int32_t n);

  // A win's deposit: the level's gold up to the bank's size, the pop mark
  // at the buy point and at the full bank, which then stays buyable for
  // the buy hours. Saves, sends "UpdatePiggyBank".
  void SaveMoneyInPiggyBank();
  // The bank was bought: empty, the next level (after the last, none until
  // tomorrow). Saves, sends "UpdatePiggyBank".
  void AfterBuyPiggyBank();
  // What the bank's purchase pays: the saved gold within 0 and the level's
  // capacity; none when the level has no row.
  std::optional<int64_t> PiggyBankPayout() const;
  bool CheckPiggyBankLevelValid() const;
  // A full bank waiting to be bought stays open after the switch went off.
  bool CheckPiggyBankIsOpen() const;
  bool CheckPiggyBankIsCanBuy() const;
  bool CheckPiggyBankIsFull() const;
  int32_t CurPiggyBankSaveLevel() const;
  int32_t CurPiggyBankSaveGoldCount() const;
  int64_t PiggyBankRefreshTime() const;

  // Season pass (SeasonPass.cpp).
  static constexpr int32_t kPassConfigId = 1401;
  void InitPass();
  bool CheckPassUnlock() const;
  // In the active days of the pass cycle; a new cycle resets the progress once.
  bool CheckPassInActTime();
  bool CheckPassIsActive();
  bool CheckPassPremiumIsActive() const;
  // A reached level has an unclaimed free reward or bought premium reward.
  bool CheckPassHasRewardCanClaim();
  // A win's pass experience, below the top level.
  void SettlePassExp();
  int32_t CheckPlayPassLevelUpAni() const { return passLevelUpExp; }
  void ResetPassLevelUpShowNum() { passLevelUpExp = 0; }
  // The pass window pops once, the first time the pass is active.
  bool CheckPopPassUI();
  // The active time left as the language's day, hour or minute text; at the
  // cycle's end "UpdatePass" (and with showTip the end tip) once.
  std::string GetPassCountDown(bool showTip);

  // Great-value gift and newcomer pack (Gifts.cpp).
  void GreateValueGiftStart();
  void EndGreateValueGiftAct();
  void SetGreateValueGiftState(int32_t giftId, GreateVauleGiftState state);
  bool CheckCanBuyGreateGift(int32_t giftId) const;
  bool CheckHasGVGiftToGet() const;
  // The gift window pops at most once a calendar day while a gift is left.
  bool CheckPopGVGiftUI();
  bool CheckUnlockGVGift();
  bool CheckGVGiftIsStart();
  std::string GetGVGiftCountDown();
  bool CheckGreateValueGiftIsUnlocked();
  bool IsOpenGreateValueGift();
  int32_t GVUnlokLevel();
  const std::vector<GreateValueGiftData>& GetGreateValueGiftDatas() const;
  int64_t GvGiftEndTimeStamp() const;
  void GvGiftEndTimeStamp(int64_t v);
  bool IsUnlockGreateValueGift() const;
  void IsUnlockGreateValueGift(bool v);
  // A store gift was delivered (the product's user-data id): a gift on offer turns claimable here.
  void OnStoreProductDelivered(int32_t productUid);
  // A gift's contents: its product item's package entries, at their highest counts.
  static std::vector<RewardData> GreateValueGiftRewards(int32_t giftId);
  // Pays a claimable gift and marks it claimed (the next one unlocks); false for any other state.
  bool ClaimGreateValueGift(int32_t giftId);
  bool ShowNewComerPack() const;
  bool ShowNewComerPackBanner() const;
  bool IsFirstLoginPopNewComerPack() const;
  void SetLoginPopNewComerPackDT();
  void SetBuyNewComerPack();
  bool HasBuyNewComerPack() const;
  bool CheckShowCoinAndPropPack() const { return true; }

  // No-ads (NoAds.cpp).
  void RefreshNoADActive();
  void SetNoADEndTime(int64_t stampMs);
  void SetOpenForeverNoAD();
  int64_t GetNoADEndTime() const;
  bool ForeverNoAD() const;
  std::string GetADCountDown() const;
  bool GetForeverNoADActive() const;
  bool CheckShouldLoginPopADGiftUI();
  void SetLoginPopADGiftDT();
  void AddPopInertCount() { ++popInertCount; }
  void ResetPopInertCount() { popInertCount = 0; }

  // Lucky bag and seven-day sign-in (DailyOffers.cpp).
  bool CheckLuckyBayIsOpen() const { return luckyBagOpen; }
  bool CheckCanClaimLuckyBagToday() const;
  bool CheckCanClaimLuckyBagNow() const;
  int64_t GetPreLuckyBagClaimDT() const;
  // The skin id granted, 1 for the coins, 0 when already claimed today.
  int32_t ClaimLuckyBagReward();
  bool CheckCanSignUp();
  bool CheckSevenDaySignIsOver() const;
  bool SevenDaySign();
  bool isFirstUnlockSign() const;
  void SetLoginPopSignUIDT();
  // 2 claimed, 1 not yet reached, 0 claimable.
  int32_t CheckCanClaimSevenDayReward(int32_t day) const;
  // The item ids granted; (0) when the day cannot be claimed.
  std::vector<int32_t> ClaimSevenDayReward(int32_t day);
  void AddCurSignInCount();
  int32_t GetCurSignInCount() const;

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

  // The seams through which the level flow, the items, the ads and the
  // screens reach the offers (OfferSeams.cpp); they end with the controller.
  void RegisterSeams();
  // The player's level as the level flow tells it; 0 without it.
  static int32_t CurrentLevelId();
  std::vector<std::shared_ptr<void>> seamObjects_;
  std::vector<GameFrame::ServiceRegistration> seams_;
  GameFrame::MsgDispatcher::Token storeDeliveredToken_ = 0;
  // The pass cycle whose end was announced ("UpdatePass"); 0 none.
  int64_t passEndAnnouncedFor_ = 0;

  TimeToRefreshControl::Token midnightToken_ = 0;
  GameFrame::MessageBus::Token weeklyResetToken_ = 0;
};
