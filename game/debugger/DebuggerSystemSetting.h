#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/debugger/DebuggerSystemSkinUI.h"

// The console's settings asset "DebuggerSystemSetting" of the built-in
// resources: the skin it starts with and the chat group of the log upload.
struct DebuggerSystemSetting {
  std::shared_ptr<DebuggerSystemSkinUI> defaultSkin;  // may be empty
  std::string chatGroupId;

  // {"defaultSkin": skin asset name, "chatGroupId": text}; the skin is found
  // through `findSkin`. Empty (logged) when the text is no JSON object.
  static std::unique_ptr<DebuggerSystemSetting> Parse(
      std::string_view text, const std::function<std::shared_ptr<DebuggerSystemSkinUI>(const std::string&)>& findSkin);
};
