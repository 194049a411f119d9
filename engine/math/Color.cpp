/*
 * Converts colours between float channels, 8-bit channels and HTML text. FromHtml parses names and
 * hex into floats, while ToHtmlRGBA goes through Color32::From. The 8-bit conversions differ in
 * rounding, so swapping one for another can shift a channel by one.
 */
#include "engine/math/Color.h"

#include <cmath>

#include <cctype>
#include <cstdio>
#include <string>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // tolower is undefined for negative values, hence the cast to unsigned char.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
  struct Named { const char* name; Color c; };
  static const Named names[] = {{"red", red()},     {"green", green()}, {"blue", blue()},   {"white", white()},
                                {"black", black()}, {"yellow", yellow()}, {"gray", gray()}, {"grey", gray()},
                                {"clear", clear()}};
  // Names match in lower case only; text that matches none is still tried as hex, so "ff0000"
  // works without '#'.
  if (!text.empty() && text[0] != '#') {
    for (const auto& n : names)
      if (text == n.name) return n.c;
  }
  if (!text.empty() && text[0] == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8 && text.size() != 3 && text.size() != 4) return std::nullopt;
  int v[8];
  for (size_t i = 0; i < text.size(); ++i) {
    v[i] = HexDigit(text[i]);
    if (v[i] < 0) return std::nullopt;
  }
  if (text.size() <= 4) {
    // Times 17 doubles the digit: 8 becomes 136, which is 0x88, and f becomes 255.
    Color c{v[0] * 17 / 255.0f, v[1] * 17 / 255.0f, v[2] * 17 / 255.0f, 1.0f};
    if (text.size() == 4) c.a = v[3] * 17 / 255.0f;
    return c;
  }
  Color c{(v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f, 1.0f};
  if (text.size() == 8) c.a = (v[6] * 16 + v[7]) / 255.0f;
  return c;
}

std::string Color::ToHtmlRGBA() const {
  Color32 c = Color32::From(*this);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return buf;
}

Color32 Color32::From(Color c) {
  // Halves round up: 2.5 gives 3, where FromRoundEven gives 2 in the default rounding mode.
  auto q = [](float f) { return static_cast<uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color32 Color32::FromRoundEven(Color c) {
  auto q = [](float f) -> uint8_t {
    if (!(f > 0.0f)) return 0;  // also NaN
    if (f >= 1.0f) return 255;
    return static_cast<uint8_t>(std::nearbyint(f * 255.0f));
  };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Truncates: from 0 to 255 at s = 0.5, 127.5 gives 127. s may leave 0..1, as the result is
// clamped.
Color32 Color32::Lerp8(Color32 a, Color32 b, float s) {
  auto ch = [s](uint8_t x, uint8_t y) -> uint8_t {
    const float v = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * s;
    if (!(v > 0.0f)) return 0;
    return v >= 255.0f ? 255 : static_cast<uint8_t>(v);
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

}  // namespace engine
