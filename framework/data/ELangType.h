#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace GameFrame {

// The language columns; the value is the column index.
enum class ELangType : int32_t {
  ZH_CN = 0,
  ZH_TW = 1,
  EN = 2,
  JA = 3,
  KO = 4,
  RU = 5,
  SP = 6,
  Fr = 7,
  Po = 8,
  Ge = 9,
  AR = 10,
  It = 11,
  Ma = 12,
  Vi = 13,
  In = 14,
  Th = 15,
  PL = 16,
  Tr = 17,
  Sv = 18,
  Ro = 19,
  Nl = 20,
  Nb = 21,
  Fi = 22,
  Hu = 23,
  Cs = 24,
};

inline constexpr int kLangCount = 25;

inline constexpr std::array<std::string_view, kLangCount> kLangNames = {
    "ZH_CN", "ZH_TW", "EN", "JA", "KO", "RU", "SP", "Fr", "Po", "Ge", "AR", "It", "Ma",
    "Vi",    "In",    "Th", "PL", "Tr", "Sv", "Ro", "Nl", "Nb", "Fi", "Hu", "Cs"};

// Which languages a build carries: bit (1 << ELangType) per language.
enum class LocalELangLibrary : int32_t {
  None = 0,
  ZH_CN = 1 << 0,
  ZH_TW = 1 << 1,
  EN = 1 << 2,
  JA = 1 << 3,
  KO = 1 << 4,
  RU = 1 << 5,
  SP = 1 << 6,
  Fr = 1 << 7,
  Po = 1 << 8,
  Ge = 1 << 9,
  AR = 1 << 10,
  It = 1 << 11,
  Ma = 1 << 12,
  Vi = 1 << 13,
  In = 1 << 14,
  Th = 1 << 15,
  PL = 1 << 16,
  Tr = 1 << 17,
  Sv = 1 << 18,
  Ro = 1 << 19,
  Nl = 1 << 20,
  Nb = 1 << 21,
  Fi = 1 << 22,
  Hu = 1 << 23,
  Cs = 1 << 24,
};

constexpr LocalELangLibrary operator|(LocalELangLibrary a, LocalELangLibrary b) {
  return LocalELangLibrary(int32_t(a) | int32_t(b));
}
constexpr LocalELangLibrary operator&(LocalELangLibrary a, LocalELangLibrary b) {
  return LocalELangLibrary(int32_t(a) & int32_t(b));
}

constexpr bool IsLangInRange(ELangType lang) { return int32_t(lang) >= 0 && int32_t(lang) < kLangCount; }

// The library bit of a language; none for a value outside the 25.
constexpr LocalELangLibrary LangBit(ELangType lang) {
  return IsLangInRange(lang) ? LocalELangLibrary(1 << int32_t(lang)) : LocalELangLibrary::None;
}

constexpr bool LibraryHas(LocalELangLibrary library, LocalELangLibrary bit) {
  return bit != LocalELangLibrary::None && (int32_t(library) & int32_t(bit)) == int32_t(bit);
}

// "EN"; a value outside the 25 as its number.
std::string ToLogString(ELangType lang);
// "ZH_TW"; several bits joined by ", "; a value without names as its number.
std::string ToLogString(LocalELangLibrary library);

}  // namespace GameFrame
