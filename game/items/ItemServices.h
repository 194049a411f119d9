#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "framework/ServiceRegistration.h"
#include "game/items/ItemConst.h"

// What the item system calls in the parts of the game that are built beside
// it: skins, the timed offers, the level owner and the side mode, the season
// pass and the weekly tasks, the purchase flow and the game clock. The item
// system declares each interface; the part that implements it registers
// itself at start-up. An absent part answers as a switched-off feature.

// Skins (SkinControl).
class ISkinService {
 public:
  virtual ~ISkinService() = default;
  virtual bool IsSkinOwned(int32_t skinId) = 0;
  virtual void UnlockSkin(int32_t skinId) = 0;
  // The skin table's `skin_unlock_tp` of the skin; 0 when unknown.
  virtual int32_t SkinUnlockType(int32_t skinId) { return 0; }
  // Automatic rotation of the environment skin (true) or a fixed one.
  virtual void SetEnvAutoSwitch(bool automatic) {}
  virtual int32_t AutoSwitchEnvSkinId() { return 2015; }
  virtual void UseSkin(int32_t skinId) {}
};

// The game's timed offers (TimerControl).
class ITimerOfferService {
 public:
  virtual ~ITimerOfferService() = default;
  // Ends the ads at this item-clock stamp (milliseconds).
  virtual void SetNoADEndTime(int64_t stampMs) = 0;
  virtual void SetOpenForeverNoAD() = 0;
  virtual void GreateValueGiftStart() {}
  virtual void EndGreateValueGiftAct() {}
  // The piggy bank's level: 1 to 5, 0 once the fifth was bought (none).
  virtual int32_t CurPiggyBankSaveLevel() { return 0; }
  // What buying the bank pays: its saved gold within 0 and the level's
  // capacity; none when the level has no bank row.
  virtual std::optional<int64_t> PiggyBankPayout() { return std::nullopt; }
  // The piggy bank was bought (its package item was delivered).
  virtual void AfterBuyPiggyBank() {}
};

// The running level: the level owner, its screen and the side mode.
class ILevelPlayService {
 public:
  virtual ~ILevelPlayService() = default;
  // The daily challenge (side mode) is being played rather than a level.
  virtual bool IsInDailyChallenge() = 0;
  virtual bool HasFreeParking() = 0;
  virtual bool IsUsingProp() { return false; }
  virtual bool CheckUseRefreshCarProp() { return false; }
  virtual bool CheckUseSortPersonColorProp() { return false; }
  virtual void SetUsingItem(bool using_, PropKind kind) {}
  virtual void RefreshCarColorProp() {}
  virtual void SortPersonColorProp() {}
  // Plays effect `id` on the in-level screen.
  virtual void ShowLevelEffect(int32_t id) {}
  virtual void ShowTip(const std::string& langKey) {}
  // GameManager.ContinueGame.
  virtual void ContinueGame(bool fromAd) {}
  // Opens the in-level screen again.
  virtual void ShowLevelHud() {}
  // Unlocks the ad-unlockable parking spot when the board has one.
  virtual void UnlockAdParking() {}
  // The side mode's continue and revive.
  virtual void ContinueDailyChallenge() {}
};

// The season pass and the weekly tasks (activity framework).
class IActivityItemService {
 public:
  virtual ~IActivityItemService() = default;
  virtual void AddPassFuel(int64_t count) {}
  // Adds to the weekly child's ext `livenessValue`; false when that activity is absent.
  virtual bool AddWeeklyLiveness(int64_t count) { return false; }
  // The premium track of the season pass was bought.
  virtual void UnlockPassAdvance(int64_t count) {}
};

// The purchase flow (IapControl's current purchase procedure).
class IPurchaseService {
 public:
  virtual ~IPurchaseService() = default;
  virtual void RequestBuyProduct(const std::string& priceKey, const std::string& text, int32_t count, int32_t flag) = 0;
};

// The collect-cars event's double-collect buff (ActiveRewardControl).
class IDoubleCollectService {
 public:
  virtual ~IDoubleCollectService() = default;
  // `count` buff items were granted.
  virtual void StartDoubleCollect(int64_t count) = 0;
};

// Device information and statistics: the game clock, and the game's own counters.
class IGameClockService {
 public:
  virtual ~IGameClockService() = default;
  // GameValue(10000): the current time in milliseconds on the game's stamp
  // base, server-adjusted; nothing while it is not known.
  virtual std::optional<int64_t> GameClockMs() = 0;
  // Adds to statistic `id` (announcing the change on the common bus).
  virtual void AddEventCount(int32_t id, int64_t delta) {}
};

// The registered neighbours; each reads as absent until its implementer
// registers and again after that registration ends.
//   registration_ = ItemServices::Register<ISkinService>(*this);
class ItemServices {
 public:
  static ISkinService* Skin() { return GameFrame::ServiceSlotOf<ISkinService>().Get(); }
  static ITimerOfferService* TimerOffers() { return GameFrame::ServiceSlotOf<ITimerOfferService>().Get(); }
  static ILevelPlayService* LevelPlay() { return GameFrame::ServiceSlotOf<ILevelPlayService>().Get(); }
  static IActivityItemService* Activity() { return GameFrame::ServiceSlotOf<IActivityItemService>().Get(); }
  static IPurchaseService* Purchase() { return GameFrame::ServiceSlotOf<IPurchaseService>().Get(); }
  static IDoubleCollectService* DoubleCollect() { return GameFrame::ServiceSlotOf<IDoubleCollectService>().Get(); }
  static IGameClockService* GameClock() { return GameFrame::ServiceSlotOf<IGameClockService>().Get(); }

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
};
