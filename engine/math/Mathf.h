/*
 * Stateless scalar helpers beneath the vector, quaternion and easing code. Interpolation rests on
 * Clamp01 and angle wrapping on Repeat, so a change to either reaches all their callers.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers with the conventions the game code expects (degrees for
// angles in the public API, clamped interpolation by default).
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest normal float: a guard against dividing by almost nothing, far too small as a
  // rounding tolerance.
  static constexpr float Epsilon = 1.1754944e-38f;

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends give 0 instead of a division by zero. Reversed ends work: (10, 0, 2.5) gives 0.75.
  static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
  // Lands exactly on the target rather than stepping past it.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  // floor makes negative input wrap upward: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
  // rounding at the ends; length must be positive.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // For t = 7 and length 5 this is 5 - |7 - 5| = 3.
    return length - std::fabs(t - length);
  }
  // The shorter way round: from 350 to 10, -340 wraps to 20.
  static float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
  }
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  static bool Approximately(float a, float b) {
    // The tolerance is relative for magnitudes above 1 and a fixed 1e-6 below.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
  }
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace engine
