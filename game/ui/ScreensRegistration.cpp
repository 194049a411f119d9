/*
 * Holds the one list that makes the game's windows and shared widgets known to the framework, and
 * a reset for the state the screens share. Windows are registered as a namespace and a class,
 * widgets as a component name with a function that fills a new component from its template fields.
 * Registering opens no window here. A new window needs its header above and a line in the list; a
 * new widget needs the same, with either a factory call or its own Register method. The reset is
 * separate and undoes none of the registrations.
 */
#include "game/ui/ScreensRegistration.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/TemplateFields.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/ui/activity/ActivityDates.h"
#include "game/ui/activity/ActivityResultUI.h"
#include "game/ui/activity/CActivityUI.h"
#include "game/ui/activity/ValentineGiftUI.h"
#include "game/ui/main/EffectUI.h"
#include "game/ui/main/GameUI.h"
#include "game/ui/main/GuideUI.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/main/LoadingScreen.h"
#include "game/ui/main/LoginOutUI.h"
#include "game/ui/main/SceneSwitchUI.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/TipUI.h"
#include "game/ui/main/VictoryUI.h"
#include "game/ui/main/result/ConfirmUI.h"
#include "game/ui/main/result/FailUI.h"
#include "game/ui/main/result/GameCompleteBeforeUI.h"
#include "game/ui/main/result/GamePauseUI.h"
#include "game/ui/main/result/ReliveUI.h"
#include "game/ui/main/duel/LevelDuelUI.h"
#include "game/ui/main/hundredrace/HundredRaceStartUI.h"
#include "game/ui/main/hundredrace/HundredRaceUI.h"
#include "game/ui/main/ladder/LadderUI.h"
#include "game/ui/main/race/RaceActUI.h"
#include "game/ui/main/race/RaceStartUI.h"
#include "game/ui/main/rank/RankUI.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"
#include "game/ui/main/collection/CollectionUI.h"
#include "game/ui/main/collection/GameCollectionHomeUI.h"
#include "game/ui/main/collection/NewCollectionUnlockUI.h"
#include "game/ui/main/settings/PlayerHeadUI.h"
#include "game/ui/main/settings/SettingUI.h"
#include "game/ui/main/shop/ItemBuyUI.h"
#include "game/ui/main/offers/GreateValueGiftUI.h"
#include "game/ui/main/offers/LuckyBagUI.h"
#include "game/ui/main/offers/PiggyBankUI.h"
#include "game/ui/main/skins/NewSkinUI.h"
#include "game/ui/main/skins/SkinMallUI.h"
#include "game/ui/main/challenge/DailyChallengeUI.h"
#include "game/ui/main/collectcar/ActiveRewardUI.h"
#include "game/ui/main/pass/PassUI.h"
#include "game/ui/main/pass/PremiumPassBuyUI.h"
#include "game/ui/main/construction/SceneConstructionCollectionUI.h"
#include "game/ui/main/construction/SceneConstructionUI.h"
#include "game/ui/main/lucky/LuckyDrawUI.h"
#include "game/ui/main/sign/SignUI.h"
#include "game/ui/main/weekly/WeeklyTaskUI.h"
#include "game/ui/main/shop/MainShopUI.h"
#include "game/ui/main/shop/NewComerPackUI.h"
#include "game/ui/main/shop/NoADGiftUI.h"
#include "game/ui/widgets/AtlasSprite.h"
#include "game/ui/widgets/CoinsDisplay.h"
#include "game/ui/widgets/EmptyImage.h"
#include "game/ui/widgets/ExtendImage.h"
#include "game/ui/widgets/LongPressButton.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"
#include "game/ui/widgets/UIParticleRectMask.h"

// Windows register with GF_REGISTER_UI and widgets with the component
// factory, one line each, grouped by screen family.
void RegisterScreenTypes() {
  // home and level screens
  GF_REGISTER_UI("Game.Main", HomeUI);
  // The home, level and account windows pass their namespace as a literal, while the groups below
  // use constants. Changing a constant therefore does not move these.
  GF_REGISTER_UI("Game.Main", GameUI);
  GF_REGISTER_UI("Game.Main", TipUI);
  GF_REGISTER_UI("Game.Main", VictoryUI);
  GF_REGISTER_UI("Game.Main", SceneSwitchUI);
  GF_REGISTER_UI("Game.Main", GuideUI);
  GF_REGISTER_UI("Game.Main", EffectUI);

  // account
  GF_REGISTER_UI("Game.Main", LoginOutUI);

  // shop and loss screens
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, GameCompleteBeforeUI);
  // From the loss screens down, every group but the holiday activity uses this same constant, so
  // changing its value moves all of those windows together. Code that opens them by namespace must
  // agree with it.
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, ReliveUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, ConfirmUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, FailUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, GamePauseUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, ItemBuyUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, MainShopUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, NoADGiftUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, NewComerPackUI);

  // home pop-ups
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, SettingUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, PlayerHeadUI);

  // collection
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, CollectionUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, NewCollectionUnlockUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, GameCollectionHomeUI);
  // A different class from CActivityUI below, which goes under the activity's own namespace.
  // Mixing up the two names would register the wrong window without a compile error, as both are
  // declared.
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, ActivityUI);

  // the holiday activity, in the activity menu the pop-up rules open it from
  GF_REGISTER_UI(ActivityDates::kNameSpace, CActivityUI);
  // This class, like the victory and fail windows after it, has no header of its own name above;
  // its declaration comes in through another included header.
  GF_REGISTER_UI(ActivityDates::kNameSpace, CActivityWarmUpUI);
  // Separate from VictoryUI and FailUI, which are registered above with other namespace arguments,
  // so the activity's results and the ordinary ones stay distinct classes.
  GF_REGISTER_UI(ActivityDates::kNameSpace, ActivityVictoryUI);
  GF_REGISTER_UI(ActivityDates::kNameSpace, ActivityFailUI);
  GF_REGISTER_UI(ActivityDates::kNameSpace, ValentineGiftUI);

  // reward claim
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, GiftRewardClaimUI);

  // competitions
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, RaceStartUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, RaceActUI);
  // Another class without a header of its own name. The same holds for HundredRaceDesUI,
  // HundredRaceWinUI and LevelDuelDesUI in this group, so removing an include that looks unrelated
  // can break these lines.
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, RaceDesUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, RankUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, LadderUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, HundredRaceStartUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, HundredRaceUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, HundredRaceDesUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, HundredRaceWinUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, LevelDuelUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, LevelDuelDesUI);

  // skins and offers
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, SkinMallUI);
  // Registered beside SkinMallUI as a window in its own right; neither line stands in for the
  // other.
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, SkinMall_01UI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, PiggyBankUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, LuckyBagUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, GreateValueGiftUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, NewSkinUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, NewUnlockUI);

  // daily event windows
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, SignUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, WeeklyTaskUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, LuckyDrawUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, DailyChallengeUI);

  // season pass and collect cars
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, PassUI);
  // PassInfoUI and ActiveDesUI are also declared in headers named after something else.
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, PassInfoUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, PremiumPassBuyUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, ActiveRewardUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, ActiveDesUI);

  // scene construction
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, SceneConstructionUI);
  GF_REGISTER_UI(ScreenKit::kWindowNameSpace, SceneConstructionCollectionUI);

  // shared widgets
  AtlasSprite::Register();
  // The string is the name given to the factory, and it is separate from the class: renaming the
  // class leaves it as it was. The function receives the component and its template's fields, and
  // FromTemplate copies them in, so a new template field is handled in the widget and not here.
  engine::ComponentFactory::Register<EmptyImage>("EmptyImage", [](EmptyImage& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
  engine::ComponentFactory::Register<ExtendImage>("ExtendImage", [](ExtendImage& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
  // Like AtlasSprite, this widget makes its registration in its own Register method, so its
  // component name and field reading are found there.
  LongPressButton::Register();
  engine::ComponentFactory::Register<UIParticleRectMask>("UIParticleRectMask",
                                                         [](UIParticleRectMask& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
  engine::ComponentFactory::Register<CoinsDisplay>("CoinsDisplay", [](CoinsDisplay& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
  // The same pattern as CoinsDisplay; the two currency widgets are registered separately because
  // each has its own FromTemplate.
  engine::ComponentFactory::Register<SpendCurrencyDisplay>(
      "SpendCurrencyDisplay", [](SpendCurrencyDisplay& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
}

// Clears the static state kept by the screen links and the loading screen. Both are reset through
// static calls, so no window needs to exist, and the types stay registered: RegisterScreenTypes
// need not run again because of this call.
void ResetScreenState() {
  ScreenLinks::Reset();
  LoadingScreen::Reset();
}
