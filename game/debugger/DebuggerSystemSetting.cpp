/*
 * Turns the settings asset's JSON into a settings object, resolving the skin's name through the
 * caller's function so that the parser need not know where skins come from.
 */
#include "game/debugger/DebuggerSystemSetting.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"

std::unique_ptr<DebuggerSystemSetting> DebuggerSystemSetting::Parse(
    std::string_view text, const std::function<std::shared_ptr<DebuggerSystemSkinUI>(const std::string&)>& findSkin) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warning("DebuggerSystemSetting: the settings asset is no JSON object");
    return nullptr;
  }
  auto setting = std::make_unique<DebuggerSystemSetting>();
  const engine::TemplateFields f(j, engine::TemplateContext{"DebuggerSystemSetting", nullptr}, "DebuggerSystemSetting");
  std::string skinName;
  if (f.Read("defaultSkin", skinName) && !skinName.empty() && findSkin) {
    // A skin that is not found is logged and left empty. The settings are still returned, and the
    // root then keeps the skin it loaded itself.
    setting->defaultSkin = findSkin(skinName);
    if (!setting->defaultSkin) engine::Log::Warning("DebuggerSystemSetting: no skin " + skinName);
  }
  f.Read("chatGroupId", setting->chatGroupId);
  return setting;
}
