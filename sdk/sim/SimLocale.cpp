/*
 * Turns the user's locale, from an override or the environment, into the SDK's language index.
 * UserLocale picks the text and LanguageCode maps it, working on its argument alone. The override
 * is shared static state and lasts until it is set again.
 */
#include "sdk/sim/SimLocale.h"

#include <cctype>
#include <cstdlib>

namespace SimLocale {
namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> locale;
  return locale;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void SetLocaleOverride(std::optional<std::string> locale) { Override() = std::move(locale); }

std::string UserLocale() {
  // An override holding an empty text still wins and leads to English; only none falls back to the
  // environment.
  if (Override()) return *Override();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

int32_t LanguageCode(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string whole = Lower(locale);
  const size_t end = whole.find_first_of(".@");
  const std::string name = whole.substr(0, end);
  const size_t sep = name.find_first_of("_-");
  const std::string language = name.substr(0, sep);
  const std::string territory = sep == std::string::npos ? std::string() : name.substr(sep + 1);
  if (language == "zh") {
    // "zh-Hant-HK" has the territory "hant-hk", which equals no listed one, so the search of the
    // whole text is what finds "hant" and gives 2.
    const bool traditional = territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant" ||
                             whole.find("hant") != std::string::npos;
    return traditional ? 2 : 1;
  }
  // The SDK's indices of the other languages the game's table holds.
  static const struct {
    const char* language;
    int32_t code;
  } codes[] = {{"en", 0},  {"fr", 3},  {"it", 4},  {"de", 5},  {"es", 6},  {"nl", 8},  {"ru", 9},
               {"ko", 10}, {"ja", 11}, {"hu", 12}, {"pt", 13}, {"ar", 14}, {"nb", 15}, {"no", 15},
               {"nn", 15}, {"pl", 16}, {"tr", 17}, {"ro", 19}, {"id", 22}, {"in", 22}, {"vi", 23},
               {"ms", 25}, {"th", 26}, {"sv", 27}, {"fi", 28}, {"cs", 29}};
  for (const auto& c : codes)
    if (language == c.language) return c.code;
  return 0;
}

}  // namespace SimLocale
