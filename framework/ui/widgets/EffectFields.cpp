/*
 * Reads colours, gradients and curves from a component's template JSON. A missing field or one of
 * the wrong shape returns false and leaves the output untouched, and the wrong shape also logs a
 * warning. Within a well-shaped value the reading is lenient: bad numbers take a fallback and
 * malformed keys are dropped.
 */
#include "framework/ui/widgets/EffectFields.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"

namespace GameFrame {

namespace {

float Num(const nlohmann::json& j, float fallback) {
  if (!j.is_number()) return fallback;
  const double d = j.get<double>();
  return std::isfinite(d) ? static_cast<float>(d) : fallback;
}

// Needs at least three elements; a missing or non-numeric alpha counts as 1, opaque.
std::optional<engine::Color> ColorOf(const nlohmann::json& j) {
  if (!j.is_array() || j.size() < 3) return std::nullopt;
  return engine::Color{Num(j[0], 0), Num(j[1], 0), Num(j[2], 0), j.size() > 3 ? Num(j[3], 1) : 1.0f};
}

void Refuse(const engine::TemplateFields&, const char* key, const char* what) {
  engine::Log::Warning(std::string("template field '") + key + "' is not " + what);
}

// The field's value; empty when the component has none.
const nlohmann::json* Field(const engine::TemplateFields& f, const char* key) {
  const nlohmann::json& j = f.Json();
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

}  // namespace

bool ReadColor32(const engine::TemplateFields& f, const char* key, engine::Color32& out) {
  const nlohmann::json* field = Field(f, key);
  if (!field) return false;
  const nlohmann::json& j = *field;
  if (!j.is_array() || j.size() < 3) {
    Refuse(f, key, "an [r, g, b, a] array");
    return false;
  }
  auto ch = [&](size_t i, float fallback) {
    // Rounds before clamping, so 254.6 gives 255, 300 gives 255 and -5 gives 0. The bounds are
    // long because std::clamp needs them in the type that lround returns.
    return static_cast<uint8_t>(std::clamp(std::lround(i < j.size() ? Num(j[i], fallback) : fallback), 0L, 255L));
  };
  out = {ch(0, 0), ch(1, 0), ch(2, 0), ch(3, 255)};
  return true;
}

bool ReadGradient(const engine::TemplateFields& f, const char* key, engine::Gradient& out) {
  const nlohmann::json* field = Field(f, key);
  if (!field) return false;
  const nlohmann::json& j = *field;
  if (!j.is_object()) {
    Refuse(f, key, "a gradient object");
    return false;
  }
  std::vector<engine::GradientColorKey> colors;
  std::vector<engine::GradientAlphaKey> alphas;
  if (auto c = j.find("colorKeys"); c != j.end() && c->is_array())
    for (const auto& k : *c)
      if (k.is_object())
        if (auto col = ColorOf(k.value("color", nlohmann::json()))) colors.push_back({*col, Num(k.value("time", nlohmann::json()), 0)});
  if (auto a = j.find("alphaKeys"); a != j.end() && a->is_array())
    for (const auto& k : *a)
      if (k.is_object()) alphas.push_back({Num(k.value("alpha", nlohmann::json()), 1), Num(k.value("time", nlohmann::json()), 0)});
  // Reached even when both lists are empty, so an object without usable keys still goes to SetKeys
  // and counts as read.
  out.SetKeys(std::move(colors), std::move(alphas));
  return true;
}

bool ReadCurve(const engine::TemplateFields& f, const char* key, engine::AnimationCurve& out) {
  const nlohmann::json* field = Field(f, key);
  if (!field) return false;
  const nlohmann::json& j = *field;
  // A value that is no object gives j.end() too, so the next test catches it together with a
  // missing "keys" entry.
  auto keys = j.is_object() ? j.find("keys") : j.end();
  if (keys == j.end() || !keys->is_array()) {
    Refuse(f, key, "a curve with keys");
    return false;
  }
  std::vector<engine::Keyframe> frames;
  for (const auto& k : *keys) {
    if (!k.is_array() || k.size() < 2) continue;
    auto at = [&](size_t i, float fallback) { return i < k.size() ? Num(k[i], fallback) : fallback; };
    // Weights are taken as a pair: a key of five numbers is read like one of four, and a
    // non-numeric weight becomes a third.
    if (k.size() >= 6)
      frames.emplace_back(at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(4, 1.0f / 3), at(5, 1.0f / 3));
    else
      frames.emplace_back(at(0, 0), at(1, 0), at(2, 0), at(3, 0));
  }
  out = engine::AnimationCurve(std::move(frames));
  return true;
}

}  // namespace GameFrame
