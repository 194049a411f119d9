/*
 * Reads a skin's colours from JSON and supplies its font on demand. Parse leaves the font unset;
 * GetSkinRuntimeData or SetFont fills it, and the root calls the former when it applies a skin. A
 * font change goes back through the root's SetSkin, so it reaches the windows by the same path as
 * a change of skin.
 */
#include "game/debugger/DebuggerSystemSkinUI.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Font.h"
#include "game/debugger/DebuggerSystemUI.h"

void DebuggerSystemSkinUI::GetSkinRuntimeData(const std::function<void(DebuggerSystemSkinUI&)>& callback) {
  if (!runtime_) runtime_.emplace();
  if (!runtime_->font) runtime_->font = engine::Font::Get(DefaultFontName);
  if (callback) callback(*this);
}

void DebuggerSystemSkinUI::SetFont(std::shared_ptr<engine::Font> font) {
  DebuggerSystemUI* root = DebuggerSystemUI::I();
  // This only logs: the font is still stored below, and GetSkinRuntimeData later keeps it, since
  // it fills in a font just when there is none.
  if (!root || !root->HasShowFullWindow())
    engine::Log::Error(
        "全屏窗口还没有打开过，现在不应该设置字体，请注册DebuggerSystemUI.OnFirstShowFullWindow事件，在事件里修改字体");
  if (runtime_ && runtime_->font && runtime_->font == font) return;
  if (!runtime_) runtime_.emplace();
  runtime_->font = font ? std::move(font) : engine::Font::Get(DefaultFontName);
  // The root's shared pointer to this skin makes shared_from_this valid here.
  if (root && root->Skin().get() == this) root->SetSkin(shared_from_this());
}

std::shared_ptr<DebuggerSystemSkinUI> DebuggerSystemSkinUI::Parse(std::string_view text, std::string name) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warning("DebuggerSystemSkinUI: the skin " + name + " is no JSON object");
    return nullptr;
  }
  auto skin = std::make_shared<DebuggerSystemSkinUI>();
  skin->name = std::move(name);
  // The parameter was moved from just above, so the context takes the stored name.
  const engine::TemplateContext context{skin->name, nullptr};
  const engine::TemplateFields f(j, context, "DebuggerSystemSkinUI");
  f.Read("toggleOnColor", skin->toggleOnColor);
  f.Read("toggleOffColor", skin->toggleOffColor);
  const engine::TemplateFields c = f.Child("consoleWindowSkin");
  ConsoleWindowSkin& s = skin->consoleWindowSkin;
  c.Read("bgColor", s.bgColor);
  c.Read("textColor", s.textColor);
  c.Read("textBgColor1", s.textBgColor1);
  c.Read("textBgColor2", s.textBgColor2);
  c.Read("textBgColorSelected", s.textBgColorSelected);
  c.Read("logIconColor", s.logIconColor);
  c.Read("warningIconColor", s.warningIconColor);
  c.Read("errorIconColor", s.errorIconColor);
  return skin;
}
