#include "game/ui/ScreensRegistration.h"

#include "engine/core/ComponentRegistration.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/ui/main/EffectUI.h"
#include "game/ui/main/GameUI.h"
#include "game/ui/main/GuideUI.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/main/SceneSwitchUI.h"
#include "game/ui/main/TipUI.h"
#include "game/ui/main/VictoryUI.h"
#include "game/ui/widgets/AtlasSprite.h"
#include "game/ui/widgets/CoinsDisplay.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"

namespace {

template <class T>
void Widget(const char* name) {
  engine::ComponentFactory::Register<T>(name, [](T& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
}

}  // namespace

// Windows register with GF_REGISTER_UI and widgets with the component
// factory, one line each, grouped by screen family.
void RegisterScreenTypes() {
  // home and level screens
  GF_REGISTER_UI("Game.Main", HomeUI);
  GF_REGISTER_UI("Game.Main", GameUI);
  GF_REGISTER_UI("Game.Main", TipUI);
  GF_REGISTER_UI("Game.Main", VictoryUI);
  GF_REGISTER_UI("Game.Main", SceneSwitchUI);
  GF_REGISTER_UI("Game.Main", GuideUI);
  GF_REGISTER_UI("Game.Main", EffectUI);

  // shop and loss screens

  // shared widgets
  AtlasSprite::Register();
  Widget<CoinsDisplay>("CoinsDisplay");
  Widget<SpendCurrencyDisplay>("SpendCurrencyDisplay");
}

void ResetScreenState() {}
