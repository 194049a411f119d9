#pragma once
#include <vector>

namespace engine {

// Which sides of a key use their weight; an unweighted side acts as weight 1/3.
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
  // How far along the neighbouring segment (0..1) each tangent reaches.
  float inWeight = 1.0f / 3.0f;
  float outWeight = 1.0f / 3.0f;
  WeightedMode weightedMode = WeightedMode::None;
  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
  // A key with weights on both sides.
  constexpr Keyframe(float t, float v, float in, float out, float inW, float outW)
      : time(t), value(v), inTangent(in), outTangent(out), inWeight(inW), outWeight(outW), weightedMode(WeightedMode::Both) {}
};

enum class WrapMode { Clamp, Loop, PingPong };

// A curve of keys joined by cubic Hermite segments. Before the first and
// after the last key the curve follows its wrap modes (clamped by default).
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // The curve's value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

  // Keeps the keys ordered by time; returns the new key's index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  void RemoveKey(int index);
  // Replaces a key, keeping the keys ordered; returns its new index (-1 for a bad index).
  int MoveKey(int index, Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

  WrapMode PreWrapMode() const { return pre_; }
  void SetPreWrapMode(WrapMode m) { pre_ = m; }
  WrapMode PostWrapMode() const { return post_; }
  void SetPostWrapMode(WrapMode m) { post_ = m; }

 private:
  std::vector<Keyframe> keys_;
  WrapMode pre_ = WrapMode::Clamp;
  WrapMode post_ = WrapMode::Clamp;
};

}  // namespace engine
