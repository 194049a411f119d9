#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr bool operator==(const Color&) const = default;

  static Color Lerp(Color x, Color y, float t) { t = Mathf::Clamp01(t); return x + (y - x) * t; }
  static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
  // "#RRGGBB", "#RRGGBBAA", "RRGGBB" or a few colour names, as rich-text tags write them.
  static std::optional<Color> FromHtml(std::string_view text);
  std::string ToHtmlRGBA() const;  // "RRGGBBAA"
};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c);
  // Each channel clamped to 0..1, times 255, rounded to the nearest with ties to even (NaN gives 0).
  static Color32 FromRoundEven(Color c);
  // a + (b - a) * s per channel, truncated toward zero.
  static Color32 Lerp8(Color32 a, Color32 b, float s);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
