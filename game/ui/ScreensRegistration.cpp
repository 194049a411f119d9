#include "game/ui/ScreensRegistration.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/TemplateFields.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/ui/main/GameUI.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/result/ConfirmUI.h"
#include "game/ui/main/result/FailUI.h"
#include "game/ui/main/result/GameCompleteBeforeUI.h"
#include "game/ui/main/result/GamePauseUI.h"
#include "game/ui/main/result/ReliveUI.h"
#include "game/ui/main/shop/ItemBuyUI.h"
#include "game/ui/main/shop/MainShopUI.h"
#include "game/ui/main/shop/NewComerPackUI.h"
#include "game/ui/main/shop/NoADGiftUI.h"
#include "game/shell/offers/OfferServices.h"
#include "game/shell/offers/TimerControl.h"
#include "game/ui/widgets/AtlasSprite.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/ScreenServices.h"
#include "game/ui/widgets/EmptyImage.h"
#include "game/ui/widgets/ExtendImage.h"
#include "game/ui/widgets/LongPressButton.h"
#include "game/ui/widgets/UIParticleRectMask.h"

// Windows register with GF_REGISTER_UI and widgets with the component
// factory, one line each, grouped by screen family.
void RegisterScreenTypes() {
  // home and level screens
  GF_REGISTER_UI("Game.Main", HomeUI);
  GF_REGISTER_UI("Game.Main", GameUI);

  // shop and loss screens
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, GameCompleteBeforeUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, ReliveUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, ConfirmUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, FailUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, GamePauseUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, ItemBuyUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, MainShopUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, NoADGiftUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, NewComerPackUI);

  // shared widgets
  AtlasSprite::Register();
  engine::ComponentFactory::Register<EmptyImage>("EmptyImage", [](EmptyImage& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
  engine::ComponentFactory::Register<ExtendImage>("ExtendImage", [](ExtendImage& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
  LongPressButton::Register();
  engine::ComponentFactory::Register<UIParticleRectMask>("UIParticleRectMask",
                                                         [](UIParticleRectMask& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
}

namespace {

// The timer controller as the home screen and the HUD read it.
class TimerControlForScreens : public IScreenTimerControl {
 public:
  void RefreshNoADActive() override { T().RefreshNoADActive(); }
  int32_t PassLevelUpShowNum() override { return T().CheckPlayPassLevelUpAni(); }
  void ResetPassLevelUpShowNum() override { T().ResetPassLevelUpShowNum(); }
  std::string GetADCountDown() override { return T().GetADCountDown(); }
  bool GetForeverNoADActive() override { return T().GetForeverNoADActive(); }
  bool CheckLuckyBayIsOpen() override { return T().CheckLuckyBayIsOpen(); }
  bool CheckCanClaimLuckyBagToday() override { return T().CheckCanClaimLuckyBagToday(); }
  int64_t GetPreLuckyBagClaimDT() override { return T().GetPreLuckyBagClaimDT(); }
  int64_t TodayDT() override { return T().todayDT; }
  float TodayOnlineTime() override { return T().todayOnlineTime; }

 private:
  static TimerControl& T() { return *TimerControl::I(); }
};

// What the offers ask of the screens: tips and the clock text.
class OfferScreens : public IOfferScreens {
 public:
  void ShowTip(const std::string& text) override { ScreenServices::Tips().ShowTip(text, false); }
  std::string ToHHMMSS(int64_t milliseconds) override { return MathDefine::ToHHMMSS(milliseconds); }
};

}  // namespace

std::vector<GameFrame::ServiceRegistration> RegisterScreenServices() {
  static TimerControlForScreens timers;
  static OfferScreens offers;
  std::vector<GameFrame::ServiceRegistration> out;
  out.push_back(ScreenServices::Register<IScreenTimerControl>(timers));
  out.push_back(OfferServices::Register<IOfferScreens>(offers));
  return out;
}

void ResetScreenState() { ScreenLinks::Reset(); }
