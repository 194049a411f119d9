#include "game/ui/ScreensRegistration.h"

#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/ui/main/GameUI.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/widgets/AtlasSprite.h"

// Windows register with GF_REGISTER_UI and widgets with the component
// factory, one line each, grouped by screen family.
void RegisterScreenTypes() {
  // home and level screens
  GF_REGISTER_UI("Game.Main", HomeUI);
  GF_REGISTER_UI("Game.Main", GameUI);

  // shop and loss screens

  // shared widgets
  AtlasSprite::Register();
}

void ResetScreenState() {}
