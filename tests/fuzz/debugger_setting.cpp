// The console's settings asset and skins ("DebuggerSystemSetting.json", "<skin>.json").
#include <string>

#include "game/debugger/DebuggerSystemSetting.h"
#include "game/debugger/DebuggerSystemSkinUI.h"
#include "tests/fuzz/FuzzSupport.h"

// Feeds one text to both parsers: it is read as the settings, and again as the skin text for each
// name the settings parser passes to the callback. A default skin, when there is one, must have a
// name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::string_view text = fuzz::Text(data, size);
  auto setting = DebuggerSystemSetting::Parse(text, [&](const std::string& name) {
    return DebuggerSystemSkinUI::Parse(text, name);
  });
  if (setting && setting->defaultSkin) fuzz::Require(!setting->defaultSkin->name.empty());
  return 0;
}
