#pragma once
// A text that a screen writes from a language key and its arguments. It is
// written again when the player changes the language, so an open screen
// never keeps the old language; a plain text written over it (through
// ScreenParts::SetText) ends that.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "framework/storage/TextFormat.h"
#include "framework/ui/windows/IUILang.h"

namespace engine {
class Text;
}

class LangFormatText : public engine::Behaviour, public GameFrame::IUILang {
 public:
  // The key's text in the current language, formatted with `args`, on `text`.
  static void Write(engine::Text* text, std::string_view key, std::vector<GameFrame::FormatArg> args = {});
  // The text stops following a key.
  static void Forget(engine::Text* text);
  // The key's text, formatted, in the current language (the key itself without a language module).
  static std::string Format(std::string_view key, const std::vector<GameFrame::FormatArg>& args);

  void Refresh() override;
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
  std::vector<GameFrame::FormatArg> args_;
};
