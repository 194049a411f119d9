#pragma once
#include <cstdint>
#include <string>

#include "framework/ServiceRegistration.h"

// What the screens call of controllers that are built beside them. Each
// owner registers its implementation at start-up; while one is absent the
// screens read its feature as switched off and go on.

// The game's timer control (TimerControl): no-ads time, the pass level-up
// arrival and the daily lucky bag.
class IScreenTimerControl {
 public:
  virtual ~IScreenTimerControl() = default;
  virtual void RefreshNoADActive() {}
  // Pass levels gained since home last showed them.
  virtual int32_t PassLevelUpShowNum() { return 0; }
  virtual void ResetPassLevelUpShowNum() {}
  // "H:MM:SS" of the remaining no-ads time; empty when there is none.
  virtual std::string GetADCountDown() { return {}; }
  // True when the remove-ads offers are not shown.
  virtual bool GetForeverNoADActive() { return true; }
  // The newcomer pack is offered (not bought, player past level 1); it was bought.
  virtual bool ShowNewComerPackBanner() { return false; }
  virtual bool HasBuyNewComerPack() { return false; }
  virtual bool CheckShowCoinAndPropPack() { return true; }
  virtual bool CheckLuckyBayIsOpen() { return false; }
  virtual bool CheckCanClaimLuckyBagToday() { return false; }
  // Day stamps: of the last lucky-bag claim, and of today.
  virtual int64_t GetPreLuckyBagClaimDT() { return 0; }
  virtual int64_t TodayDT() { return 0; }
  // Seconds played today.
  virtual float TodayOnlineTime() { return 0; }
  // The piggy bank: unlocked, with a valid save level and its cycle running.
  virtual bool CheckPiggyBankIsOpen() { return false; }
  // The saved gold reached the level's maximum.
  virtual bool CheckPiggyBankIsFull() { return false; }
  virtual int32_t CurPiggyBankSaveGoldCount() { return 0; }
  // Adds the level's per-win amount up to the maximum, saves, sends "UpdatePiggyBank".
  virtual void SaveMoneyInPiggyBank() {}
  virtual bool PiggyBankHasUnlock() { return true; }
  // The level from which the piggy bank unlocks.
  virtual int32_t PiggyBankUnlockLevel() { return 2; }
  virtual void UnlockPiggyBank() {}
};

// The floating tips (TipControl) and the reward counters the victory screen
// leaves for the home screen.
class IScreenTips {
 public:
  virtual ~IScreenTips() = default;
  // A tip with the fading look; dropped while the level is paused unless `showInPause`.
  virtual void ShowTip(const std::string& text, bool showInPause) {}
  virtual int32_t RaceRewardShowNum() { return 0; }
  virtual int32_t LevelDuelRewardShowNum() { return 0; }
  // Both counters back to 0, so arrivals play once.
  virtual void ClearRewardShowNums() {}
  virtual void ClearCheckShowRewardTip() {}
};

// What the HUD reads of the board's extras: the hats of the passenger queue
// (WaitCarPensonGenerate.HatCount) and the snow skin (SkinControl.PlaySnowEffect).
class IScreenBoardExtras {
 public:
  virtual ~IScreenBoardExtras() = default;
  virtual int32_t HatCount() { return 0; }
  virtual bool PlaySnowEffect() { return false; }
};

class ScreenServices {
 public:
  // The registered one, else one that answers "off".
  static IScreenTimerControl& Timers();
  static IScreenTips& Tips();
  static IScreenBoardExtras& BoardExtras();

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
};
