#include "game/ui/ScreensRegistration.h"

// Windows register with GF_REGISTER_UI and widgets with the component
// factory, one line each, grouped by screen family.
void RegisterScreenTypes() {
  // home and level screens

  // shop and loss screens

  // shared widgets
}

void ResetScreenState() {}
