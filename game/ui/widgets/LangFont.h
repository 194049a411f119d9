#pragma once
#include <string>

#include "framework/data/ELangType.h"

// The fallback font of the default font for the current language.
class LangFont {
 public:
  // The font that stands in for the empty default font.
  static constexpr const char* kDefaultFontName = "defaultNullFont";
  // Every language has a row or falls back to the same name.
  static std::string FontNameFor(GameFrame::ELangType lang);
  // Gives the default font the fallback name of the language current now.
  static void SetLangFont();
};
