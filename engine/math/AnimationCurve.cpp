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

namespace {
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
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
