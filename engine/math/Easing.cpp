/*
 * Turns linear progress into eased progress for each shape in Ease. Evaluate first limits t to
 * 0..1, then picks a formula by a switch; the power shapes go through In, Out and InOut, the
 * bounces through OutBounce and the elastics through ElasticShift. Nothing is kept between calls,
 * so a result depends on the arguments alone.
 */
#include "engine/math/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kTwoPi = Mathf::PI * 2.0f;

// Four parabolas of equal steepness n, each shifted to its own centre and raised so that
// neighbours meet. At t = 1/2.75 the first gives 1; the second shifts t to -0.5/2.75 and gives
// 0.25 + 0.75 = 1 as well.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Phase shift so that the elastic curve starts at 0; an amplitude below 1
// is raised to 1, which keeps the curve continuous.
float ElasticShift(float& amplitude, float period) {
  // The raised amplitude goes back through the reference, so callers must run this before they use
  // the amplitude. At amplitude 1 the asin is a quarter turn, hence period / 4.
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    return period / 4.0f;
  }
  return period / kTwoPi * std::asin(1.0f / amplitude);
}

float Pow(float p, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= p;
  return r;
}

float In(float t, int n) { return Pow(t, n); }
// In turned upside down and run backwards: for n = 2 and t = 0.25 it gives 1 - 0.5625 = 0.4375.
float Out(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOut(float t, int n) {
  // The factor 2^(n-1) makes the halves meet: for n = 3 at t = 0.5 the first tends to 4 * 0.125 =
  // 0.5 and the second gives 1 - 1/2.
  return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float a, float period) {
  // The exact 0 and 1 set here are what the equality tests in the expo and elastic cases rely on.
  if (t <= 0.0f) t = 0.0f;
  if (t >= 1.0f) t = 1.0f;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * Mathf::PI / 2.0f);
    case Ease::OutSine: return std::sin(t * Mathf::PI / 2.0f);
    case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return In(t, 2);
    case Ease::OutQuad: return Out(t, 2);
    case Ease::InOutQuad: return InOut(t, 2);
    case Ease::InCubic: return In(t, 3);
    case Ease::OutCubic: return Out(t, 3);
    case Ease::InOutCubic: return InOut(t, 3);
    case Ease::InQuart: return In(t, 4);
    case Ease::OutQuart: return Out(t, 4);
    case Ease::InOutQuart: return InOut(t, 4);
    case Ease::InQuint: return In(t, 5);
    case Ease::OutQuint: return Out(t, 5);
    case Ease::InOutQuint: return InOut(t, 5);
    // 2^-10 is about 0.001 rather than 0, so the start is returned as an exact value.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      float p = period > 0 ? period : 0.3f;
      float s = ElasticShift(a, p);
      float u = t - 1.0f;
      // The shift s makes a * sin(s * kTwoPi / p) equal 1, so the swing arrives at 1 when u
      // reaches 0.
      return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      float p = period > 0 ? period : 0.3f;
      float s = ElasticShift(a, p);
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      float p = period > 0 ? period : 0.45f;
      float s = ElasticShift(a, p);
      // u runs from -1 to 1, and both halves come to 0.5 at u = 0.
      float u = t * 2.0f - 1.0f;
      if (u < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
      return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1.0f;
    }
    // Negative while t < a / (a + 1), which is about 0.63 for the default overshoot.
    case Ease::InBack: return t * t * ((a + 1.0f) * t - a);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((a + 1.0f) * u + a) + 1.0f;
    }
    case Ease::InOutBack: {
      float s = a * 1.525f;
      float u = t * 2.0f;
      // u runs from 0 to 2; both branches give 0.5 at u = 1, whatever the overshoot.
      if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
      u -= 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enum, which then acts as linear.
  return t;
}

std::string_view Easing::Name(Ease e) {
  // Indexed by the enumerator's value, so the order must follow Ease exactly: InQuad is 5 in both.
  static constexpr std::string_view names[] = {
      "Unset",     "Linear",     "InSine",       "OutSine",   "InOutSine",  "InQuad",       "OutQuad",
      "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",     "InOutQuart",
      "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",    "OutExpo",    "InOutExpo",    "InCirc",
      "OutCirc",   "InOutCirc",  "InElastic",    "OutElastic", "InOutElastic", "InBack",    "OutBack",
      "InOutBack", "InBounce",   "OutBounce",    "InOutBounce"};
  auto i = static_cast<size_t>(e);
  // A negative value becomes a huge size_t and so also ends as "Unknown".
  return i < std::size(names) ? names[i] : "Unknown";
}

}  // namespace engine
