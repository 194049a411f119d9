/*
 * Connects the timer controller to other parts through four small adapters, each serving one
 * interface and passing its calls straight on. RegisterSeams creates the adapters, places them in
 * their service slots and listens for store deliveries. The adapters hold a plain reference to the
 * controller, so it must outlive them. Rules and state stay in the controller; an adapter adds
 * none.
 */
#include <any>

#include "framework/boot/MsgDispatcher.h"
#include "game/ads/AdsGameServices.h"
#include "game/items/ItemServices.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/ShellServices.h"
#include "game/shell/popup/OfferPopUps.h"
#include "game/shell/offers/TimerControl.h"

// How the parts beside the offers reach them: the level flow's win and sign
// moments, the items' deliveries (no-ads, the gift activity), the ad pacing.

namespace {

// The level flow's view of the offers. The bool results come back unchanged, so the level flow
// sees the controller's own refusals.
class LevelOffers final : public ILevelOffers {
 public:
  explicit LevelOffers(TimerControl& t) : t_(t) {}
  void SettlePassExp() override { t_.SettlePassExp(); }
  void CheckUnlockGVGift() override { t_.CheckUnlockGVGift(); }
  bool CheckCanSignUp() override { return t_.CheckCanSignUp(); }
  bool SevenDaySign() override { return t_.SevenDaySign(); }
  bool CheckPassIsActive() override { return t_.CheckPassIsActive(); }

 private:
  TimerControl& t_;
};

// The item side's view: what a bought or granted item sets off. An empty PiggyBankPayout is passed
// on as empty, distinct from a payout of 0.
class ItemOffers final : public ITimerOfferService {
 public:
  explicit ItemOffers(TimerControl& t) : t_(t) {}
  void SetNoADEndTime(int64_t stampMs) override { t_.SetNoADEndTime(stampMs); }
  void SetOpenForeverNoAD() override { t_.SetOpenForeverNoAD(); }
  void GreateValueGiftStart() override { t_.GreateValueGiftStart(); }
  void EndGreateValueGiftAct() override { t_.EndGreateValueGiftAct(); }
  int32_t CurPiggyBankSaveLevel() override { return t_.CurPiggyBankSaveLevel(); }
  std::optional<int64_t> PiggyBankPayout() override { return t_.PiggyBankPayout(); }
  void AfterBuyPiggyBank() override { t_.AfterBuyPiggyBank(); }

 private:
  TimerControl& t_;
};

class AdOffers final : public ITimerAdService {
 public:
  explicit AdOffers(TimerControl& t) : t_(t) {}
  // Reads the flag as it stands and does not refresh it, so an expired no-ads time shows here
  // after the next RefreshNoADActive.
  bool noAD() override { return t_.noAD; }
  void AddPopInertCount() override { t_.AddPopInertCount(); }
  void SetBuyNewComerPack() override { t_.SetBuyNewComerPack(); }

 private:
  TimerControl& t_;
};

// The pop-up side's view. Some checks here, such as CheckPopGVGiftUI and
// CheckShouldLoginPopADGiftUI, record a pop-up when they answer true, so they are not plain
// queries.
class PopUpOffers final : public IOfferPopUps {
 public:
  explicit PopUpOffers(TimerControl& t) : t_(t) {}
  bool ShowNewComerPack() override { return t_.ShowNewComerPack(); }
  bool IsFirstLoginPopNewComerPack() override { return t_.IsFirstLoginPopNewComerPack(); }
  void SetLoginPopNewComerPackDT() override { t_.SetLoginPopNewComerPackDT(); }
  bool CheckPopGVGiftUI() override { return t_.CheckPopGVGiftUI(); }
  bool CheckShouldLoginPopADGiftUI() override { return t_.CheckShouldLoginPopADGiftUI(); }
  void SetLoginPopADGiftDT() override { t_.SetLoginPopADGiftDT(); }
  bool isFirstUnlockSign() override { return t_.isFirstUnlockSign(); }
  bool CheckCanSignUp() override { return t_.CheckCanSignUp(); }
  void SetLoginPopSignUIDT() override { t_.SetLoginPopSignUIDT(); }
  bool CheckPopPassUI() override { return t_.CheckPopPassUI(); }

 private:
  TimerControl& t_;
};

// Builds one adapter and registers it under its interface. The registration takes a reference, so
// the object is kept in the list beside it; shared_ptr<void> still destroys it as its real type.
template <class Impl, class Slot>
void Add(TimerControl& t, std::vector<std::shared_ptr<void>>& objects, std::vector<GameFrame::ServiceRegistration>& regs) {
  auto impl = std::make_shared<Impl>(t);
  // Must come before the move below, which leaves impl null.
  regs.push_back(GameFrame::ServiceSlotOf<Slot>().Register(*impl));
  objects.push_back(std::move(impl));
}

}  // namespace

void TimerControl::RegisterSeams() {
  // Registrations go before the objects they refer to, so no slot is left naming a destroyed
  // adapter.
  seams_.clear();
  seamObjects_.clear();
  Add<LevelOffers, ILevelOffers>(*this, seamObjects_, seams_);
  Add<ItemOffers, ITimerOfferService>(*this, seamObjects_, seams_);
  Add<AdOffers, ITimerAdService>(*this, seamObjects_, seams_);
  Add<PopUpOffers, IOfferPopUps>(*this, seamObjects_, seams_);
  // Removing the earlier listener lets this method run again without handling each delivery twice.
  if (storeDeliveredToken_) GameFrame::MsgDispatcher::RemoveEventListener("ItemUI_RefreshStore", storeDeliveredToken_);
  // The listener keeps a bare pointer to the controller, so it has to be removed before the
  // controller is destroyed.
  storeDeliveredToken_ = GameFrame::MsgDispatcher::AddEventListener("ItemUI_RefreshStore", [this](const GameFrame::MsgArgs* a) {
    // Takes a message with exactly one int32_t, the product's unique id. The same event sent with
    // no arguments or another type is ignored.
    if (!a || a->size() != 1) return;
    if (const auto* uid = std::any_cast<int32_t>(&(*a)[0])) OnStoreProductDelivered(*uid);
  });
}

// Gives 0 when no level service is registered, which fails tests such as above 2 in SevenDaySign
// and above 3 for the remove-ads pop-up.
int32_t TimerControl::CurrentLevelId() {
  IShellLevelService* level = ShellServices::Level();
  return level ? level->GetlevelID() : 0;
}
