/*
 * Connects the offer, home and in-game screens to the controllers that hold their data. The small
 * adapters implement the interfaces the screens ask for and forward each call to the timer
 * control, the tip service, the waiting queue or the skins. They keep no state of their own, so
 * what a screen reads is the controller's value at that moment. RegisterOfferScreenServices puts
 * them in place and returns the registrations to its caller.
 */
#include "game/boot/OfferScreens.h"

#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/shell/home/HomeServices.h"
#include "game/shell/offers/OfferServices.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/ScreenServices.h"

namespace {

// The controller of the moment: a restart of the game makes a new one.
TimerControl& Timer() { return *TimerControl::I(); }

// Goes through Timer() on every call and stores no controller pointer, so this one static object
// still works after a restart has made a new controller. A TimerControl must exist whenever a
// screen calls in.
class ScreenTimer final : public IScreenTimerControl {
 public:
  void RefreshNoADActive() override { Timer().RefreshNoADActive(); }
  // The number comes from the controller's check for the level-up animation, which has a different
  // name there.
  int32_t PassLevelUpShowNum() override { return Timer().CheckPlayPassLevelUpAni(); }
  void ResetPassLevelUpShowNum() override { Timer().ResetPassLevelUpShowNum(); }
  std::string GetADCountDown() override { return Timer().GetADCountDown(); }
  bool GetForeverNoADActive() override { return Timer().GetForeverNoADActive(); }
  bool ShowNewComerPackBanner() override { return Timer().ShowNewComerPackBanner(); }
  bool HasBuyNewComerPack() override { return Timer().HasBuyNewComerPack(); }
  bool CheckShowCoinAndPropPack() override { return Timer().CheckShowCoinAndPropPack(); }
  bool CheckLuckyBayIsOpen() override { return Timer().CheckLuckyBayIsOpen(); }
  bool CheckCanClaimLuckyBagToday() override { return Timer().CheckCanClaimLuckyBagToday(); }
  int64_t GetPreLuckyBagClaimDT() override { return Timer().GetPreLuckyBagClaimDT(); }
  // This and the online time below are read straight from the controller's fields, not through a
  // method.
  int64_t TodayDT() override { return Timer().todayDT; }
  float TodayOnlineTime() override { return Timer().todayOnlineTime; }
  bool CheckPiggyBankIsOpen() override { return Timer().CheckPiggyBankIsOpen(); }
  bool CheckPiggyBankIsFull() override { return Timer().CheckPiggyBankIsFull(); }
  int32_t CurPiggyBankSaveGoldCount() override { return Timer().CurPiggyBankSaveGoldCount(); }
  void SaveMoneyInPiggyBank() override { Timer().SaveMoneyInPiggyBank(); }
  bool PiggyBankHasUnlock() override { return Timer().PiggyBankHasUnlock(); }
  int32_t PiggyBankUnlockLevel() override { return Timer().PiggyBankUnlockLevel(); }
  void UnlockPiggyBank() override { Timer().UnlockPiggyBank(); }
};

class OfferScreens final : public IOfferScreens {
 public:
  void ShowTip(const std::string& text) override { ScreenServices::Tips().ShowTip(text, false); }
  std::string ToHHMMSS(int64_t milliseconds) override { return MathDefine::ToHHMMSS(milliseconds); }
};

class HomeRewardTips final : public IHomeRewardTips {
 public:
  // Both reward numbers come from the tip service, not from the race and duel controllers.
  int32_t raceRewardShowNum() override { return ScreenServices::Tips().RaceRewardShowNum(); }
  int32_t levelDuelRewardShowNum() override { return ScreenServices::Tips().LevelDuelRewardShowNum(); }
};

// The HUD's hat counter and snow read the queue of the level and the skins in use.
class ScreenBoardExtras final : public IScreenBoardExtras {
 public:
  int32_t HatCount() override {
    WaitCarPensonGenerate* queue = WaitCarPensonGenerate::Instance();
    // The count is 0 while there is no waiting queue, so the HUD can ask at any time.
    return queue ? queue->HatCount() : 0;
  }
  bool PlaySnowEffect() override {
    SkinControl* skins = SkinControl::I();
    // No skin controller means no snow.
    return skins && skins->PlaySnowEffect();
  }
};

}  // namespace

std::vector<GameFrame::ServiceRegistration> RegisterOfferScreenServices() {
  // Static, because the slots keep referring to these adapters after the function returns.
  // Registering needs no timer control, queue or skins yet, as the adapters look those up only
  // when a screen calls.
  static ScreenTimer timer;
  static OfferScreens screens;
  static HomeRewardTips tips;
  static ScreenBoardExtras boardExtras;
  std::vector<GameFrame::ServiceRegistration> r;
  r.push_back(ScreenServices::Register<IScreenTimerControl>(timer));
  r.push_back(OfferServices::Register<IOfferScreens>(screens));
  r.push_back(HomeServices::Register<IHomeRewardTips>(tips));
  r.push_back(ScreenServices::Register<IScreenBoardExtras>(boardExtras));
  return r;
}
