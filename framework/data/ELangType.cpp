/*
 * Turns language values and library masks into log text, falling back to the plain number when no
 * name fits.
 */
#include "framework/data/ELangType.h"

namespace GameFrame {

std::string ToLogString(ELangType lang) {
  if (!IsLangInRange(lang)) return std::to_string(int32_t(lang));
  return std::string(kLangNames[size_t(lang)]);
}

std::string ToLogString(LocalELangLibrary library) {
  const auto bits = uint32_t(library);
  // 5 prints as "ZH_CN, EN"; 0, or a value with a bit above 24, prints as a number.
  if (bits == 0 || (bits >> kLangCount) != 0) return std::to_string(int32_t(library));
  std::string out;
  for (int i = 0; i < kLangCount; ++i) {
    if (!(bits & (1u << i))) continue;
    if (!out.empty()) out += ", ";
    out += kLangNames[size_t(i)];
  }
  return out;
}

}  // namespace GameFrame
