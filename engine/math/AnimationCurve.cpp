#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return AnimationCurve({{t0, v}, {t1, v}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<int>(keys_.insert(it, key) - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < Length()) keys_.erase(keys_.begin() + index);
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
  if (index < 0 || index >= Length()) return -1;
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

namespace {

bool Weighted(WeightedMode m, WeightedMode side) { return (static_cast<int>(m) & static_cast<int>(side)) != 0; }

// A segment whose tangents carry weights: a cubic Bezier in (time, value),
// solved for the curve parameter at `time` (time rises along it while the
// weights stay within 0..1). Newton steps kept inside a shrinking bracket: a few
// steps where bisection alone takes some twenty-four to reach a float's precision.
float EvaluateWeighted(const Keyframe& a, const Keyframe& b, float time) {
  if (time <= a.time) return a.value;
  if (time >= b.time) return b.value;
  const float dt = b.time - a.time;
  const float wo = std::clamp(Weighted(a.weightedMode, WeightedMode::Out) ? a.outWeight : 1.0f / 3.0f, 0.0f, 1.0f);
  const float wi = std::clamp(Weighted(b.weightedMode, WeightedMode::In) ? b.inWeight : 1.0f / 3.0f, 0.0f, 1.0f);
  const float x1 = a.time + wo * dt, y1 = a.value + wo * dt * a.outTangent;
  const float x2 = b.time - wi * dt, y2 = b.value - wi * dt * b.inTangent;
  auto bez = [](float p0, float p1, float p2, float p3, float u) {
    const float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
  };
  // The derivative of the time Bezier at u.
  auto slope = [&](float u) {
    const float v = 1 - u;
    return 3 * v * v * (x1 - a.time) + 6 * v * u * (x2 - x1) + 3 * u * u * (b.time - x2);
  };
  // Done when the parameter itself settles: where time runs flat (a full weight
  // on both sides) a small time error is a large one in value.
  float lo = 0, hi = 1, u = (time - a.time) / dt;
  for (int i = 0; i < 40; ++i) {
    const float f = bez(a.time, x1, x2, b.time, u) - time;
    if (f == 0) break;
    if (f < 0) lo = u;
    else hi = u;
    const float d = slope(u);
    const float newton = d > 0 ? u - f / d : lo - 1;
    const float next = newton > lo && newton < hi ? newton : (lo + hi) / 2;
    const bool settled = std::fabs(next - u) <= 1e-7f;
    u = next;
    if (settled || hi - lo <= 1e-7f) break;
  }
  return bez(a.value, y1, y2, b.value, u);
}

float Wrap(float t, float start, float end, WrapMode mode) {
  float len = end - start;
  if (len <= 0.0f) return start;
  float local = t - start;
  switch (mode) {
    case WrapMode::Clamp: return std::clamp(t, start, end);
    case WrapMode::Loop: return start + (local - std::floor(local / len) * len);
    case WrapMode::PingPong: {
      float r = local - std::floor(local / (2 * len)) * 2 * len;
      return start + (r <= len ? r : 2 * len - r);
    }
  }
  return t;
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_[0].value;
  float start = keys_.front().time, end = keys_.back().time;
  if (time < start) time = Wrap(time, start, end, pre_);
  else if (time > end) time = Wrap(time, start, end, post_);
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (it == keys_.begin()) return keys_.front().value;
  if (it == keys_.end()) return keys_.back().value;
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // Infinite tangents make a step.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  if (Weighted(a.weightedMode, WeightedMode::Out) || Weighted(b.weightedMode, WeightedMode::In))
    return EvaluateWeighted(a, b, time);
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
