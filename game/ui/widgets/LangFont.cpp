#include "game/ui/widgets/LangFont.h"

#include <map>

#include "engine/ui/Font.h"
#include "framework/data/LangModule.h"
#include "game/shell/ModuleHelp.h"

std::string LangFont::FontNameFor(GameFrame::ELangType lang) {
  static const std::map<GameFrame::ELangType, std::string> table{{GameFrame::ELangType::ZH_CN, "Arial"}};
  auto it = table.find(lang);
  return it != table.end() ? it->second : "Arial";
}

void LangFont::SetLangFont() {
  GameFrame::LangModule* lang = ModuleHelp::LangModule();
  const GameFrame::ELangType current = lang ? lang->LangType() : GameFrame::ELangType::ZH_CN;
  // Fonts are the engine's named resources: the default font is at hand at once.
  if (auto font = engine::Font::Get(kDefaultFontName)) font->SetFontNames({FontNameFor(current)});
}
