#include "game/ui/ScreensRegistration.h"

#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/ui/main/HomeUI.h"

// Windows register with GF_REGISTER_UI and widgets with the component
// factory, one line each, grouped by screen family.
void RegisterScreenTypes() {
  // home and level screens
  GF_REGISTER_UI("Game.Main", HomeUI);

  // shop and loss screens

  // shared widgets
}

void ResetScreenState() {}
