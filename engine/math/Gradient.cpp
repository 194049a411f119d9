/*
 * Orders a gradient's keys by time and samples them. SetKeys sorts both lists, and Blend relies on
 * that order when Evaluate looks for the two keys around t. Colour and alpha are sampled
 * separately, and the alpha stored in a colour key is overwritten.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  // A stable sort keeps keys of equal time in the order given, which decides the colours on either
  // side of a hard step.
  std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
  colors_ = std::move(colors);
  alphas_ = std::move(alphas);
}

namespace {

template <typename K, typename V, typename Get, typename Mix>
V Blend(const std::vector<K>& keys, float t, V none, Get get, Mix mix) {
  if (keys.empty()) return none;
  // Written as a negation so that a NaN t also takes the first key.
  if (!(t > keys.front().time)) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // With keys at 0.2 and 0.6, t = 0.3 gives s = 0.25.
      const float s = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return mix(get(keys[i - 1]), get(keys[i]), s);
    }
  }
  return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float t) const {
  Color c = Blend(colors_, t, Color::white(), [](const GradientColorKey& k) { return k.color; },
                  [](Color a, Color b, float s) { return Color::LerpUnclamped(a, b, s); });
  c.a = Blend(alphas_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
              [](float a, float b, float s) { return a + (b - a) * s; });
  return c;
}

}  // namespace engine
