#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EdgeGuard.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };
enum class UpdateType { Normal, Late, Fixed };

class Sequence;
class TweenSystem;

// A change over time, driven by the tween system each frame. Created through
// the Tweens facade, which hands back a shared handle; the system keeps the
// tween alive while it runs, and a handle stays safe to use after the tween
// was killed (IsActive() turns false). Setters return the tween for chaining.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- settings; most only take effect before the tween starts ----
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
  Tween& SetEase(AnimationCurve curve);  // the curve over 0..1 replaces the ease
  Tween& SetDelay(float seconds);
  // loops: -1 is endless; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real (unscaled) time when `ignoreTimeScale`.
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
  // Killed once complete (the default); otherwise stays for Restart/Rewind until killed.
  Tween& SetAutoKill(bool autoKill);
  // The end value counts from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetId(std::string id);
  Tween& SetTimeScale(float scale);
  // The key that Tweens::Kill(target) matches; an engine object is also
  // watched, and the tween dies with it.
  Tween& SetTarget(const void* key, const Object* watched = nullptr);
  // Plays from the given value to the current one (value tweens; sequences ignore it).
  virtual Tween& From(bool relative = false) { return *this; }

  Tween& OnStart(Callback cb);         // once, when it first runs after its delay
  Tween& OnPlay(Callback cb);          // each time it starts playing
  Tween& OnPause(Callback cb);
  Tween& OnUpdate(Callback cb);        // every step that changed it
  Tween& OnStepComplete(Callback cb);  // at the end of each loop
  Tween& OnComplete(Callback cb);
  Tween& OnKill(Callback cb);
  Tween& OnRewind(Callback cb);

  // ---- control ----
  void Play();
  void Pause();
  void TogglePause() { playing_ ? Pause() : Play(); }
  // Back to the start and playing; the delay runs again when `includeDelay`.
  void Restart(bool includeDelay = true);
  // Back to the start, paused.
  void Rewind(bool includeDelay = true);
  // Jumps to the end (of the last loop; of the current one when endless) and completes.
  void Complete();
  // Stops for good. With `complete` the tween first jumps to its end and
  // calls its completion.
  void Kill(bool complete = false);
  // Jumps to `seconds` of elapsed time (loops included, delay excluded).
  void Goto(float seconds, bool andPlay = false);

  // ---- state ----
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return playing_ && !killed_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsInitialized() const { return started_; }
  bool IsNested() const { return parent_ != nullptr; }
  // One loop's duration, or all loops' (-1 for endless) with `includeLoops`.
  float Duration(bool includeLoops = true) const;
  float Elapsed(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  int CompletedLoops() const { return completedLoops_; }
  int Loops() const { return loops_; }
  LoopType GetLoopType() const { return loopType_; }
  float Delay() const { return delay_; }
  Ease GetEase() const { return ease_; }
  UpdateType GetUpdateType() const { return updateType_; }
  bool IgnoresTimeScale() const { return ignoreTimeScale_; }
  bool AutoKill() const { return autoKill_; }
  const std::string& Id() const { return id_; }
  const void* Target() const { return targetKey_; }

  // One step of `dt` seconds (already picked scaled or not). Called by the
  // system, or by a test that drives a tween by hand.
  void Advance(float dt);

 protected:
  explicit Tween(float duration);
  // Takes the start values; called once, when the tween first runs.
  virtual void Startup() {}
  // Shows the tween at `fraction` (0..1, yoyo already folded) of loop `loopIndex`.
  virtual void ApplyFraction(float fraction, int loopIndex) = 0;
  // A restart loop begins again from 0.
  virtual void OnLoopRestart() {}
  // Back to the very start (Rewind, Restart).
  virtual void OnRewound() {}
  virtual void OnKilled() {}
  float EaseValue(float fraction) const;
  bool Relative() const { return relative_; }
  // True once the watched object is gone.
  bool TargetGone() const { return watching_ && !watched_.Get(); }
  void SetDurationInternal(float d) { duration_ = d; }

 private:
  friend class Sequence;
  friend class TweenSystem;
  // Elapsed time from the parent sequence's clock (delay included).
  void GotoFromParent(float localWithDelay);
  void GotoElapsed(float total, bool callbacks);
  void ApplyAt(int loopIndex, float position);
  void KillInternal();
  // A callback that throws is logged; the tween goes on.
  void Fire(const Callback& cb) {
    if (cb) GuardedCall("a tween callback", cb);
  }

  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_;
  float overshoot_ = Easing::kDefaultOvershoot;
  float period_ = 0;
  std::shared_ptr<AnimationCurve> curve_;
  UpdateType updateType_ = UpdateType::Normal;
  bool ignoreTimeScale_ = false;
  bool autoKill_;
  bool relative_ = false;
  float timeScale_ = 1.0f;
  std::string id_;
  const void* targetKey_ = nullptr;
  Ref<Object> watched_;
  bool watching_ = false;  // watched_ was set; an empty Ref then means the object is gone

  Callback onStart_, onPlay_, onPause_, onUpdate_, onStepComplete_, onComplete_, onKill_, onRewind_;

  // Run state.
  float delayElapsed_ = 0;
  float position_ = 0;  // within the current loop
  int completedLoops_ = 0;
  bool delayDone_ = false;
  bool started_ = false;
  bool playing_ = true;
  bool complete_ = false;
  bool killed_ = false;
  bool playedOnce_ = false;
  Sequence* parent_ = nullptr;
};

using TweenPtr = std::shared_ptr<Tween>;

namespace detail {
template <typename T>
T TweenLerp(const T& a, const T& b, float t) {
  if constexpr (std::is_same_v<T, Quaternion>)
    return Quaternion::Slerp(a, b, t);
  else
    return a + (b - a) * t;
}
template <typename T>
T TweenAdd(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, Quaternion>)
    return a * b;
  else
    return a + b;
}
}  // namespace detail

// A tween of one value between a start (read when the tween starts) and an end.
template <typename T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  // Maps the eased progress to the part of the way from start to end;
  // punches use it to swing around the start.
  using Shape = std::function<float(float)>;

  Tweener(Getter getter, Setter setter, T endValue, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue), given_(endValue) {}

  // Runs from `value` (or from the current value plus `value` when relative)
  // to the current value instead.
  Tweener& From(bool relative = false) override {
    from_ = true;
    fromRelative_ = relative;
    return *this;
  }
  // Values rounded to whole numbers (floats and vectors only).
  Tweener& SetSnapping(bool on) {
    snapping_ = on;
    return *this;
  }
  // A new end; with `snapStartValue` the start is read again now.
  Tweener& ChangeEndValue(T end, bool snapStartValue = false) {
    given_ = end;
    end_ = end;
    if (snapStartValue && getter_) start_ = getter_();
    return *this;
  }
  Tweener& SetShape(Shape shape) {
    shape_ = std::move(shape);
    return *this;
  }
  // Adjusts start and end once they are known (rotation modes use it).
  Tweener& SetStartupHook(std::function<void(T& start, T& end)> hook) {
    startupHook_ = std::move(hook);
    return *this;
  }
  const T& StartValue() const { return start_; }
  const T& EndValue() const { return end_; }

 protected:
  void Startup() override {
    if (TargetGone()) return;  // nothing to read; ApplyFraction will not write either
    T current = getter_ ? getter_() : T{};
    if (from_) {
      start_ = fromRelative_ ? detail::TweenAdd(current, given_) : given_;
      end_ = current;
    } else {
      start_ = current;
      end_ = Relative() ? detail::TweenAdd(current, given_) : given_;
    }
    if (startupHook_) startupHook_(start_, end_);
    // Show the start at once: a From tween jumps to its start value.
    if (from_ && setter_) setter_(start_);
  }

  void ApplyFraction(float fraction, int loopIndex) override {
    if (TargetGone() || !setter_) return;
    float e = EaseValue(fraction);
    if (shape_) e = shape_(e);
    T a = start_, b = end_;
    if constexpr (!std::is_same_v<T, Quaternion>) {
      if (GetLoopType() == LoopType::Incremental && loopIndex > 0) {
        T step = (end_ - start_) * static_cast<float>(loopIndex);
        a = a + step;
        b = b + step;
      }
    }
    T v = detail::TweenLerp(a, b, e);
    if (snapping_) Snap(v);
    setter_(v);
  }

 private:
  static void Snap(T& v) {
    if constexpr (std::is_same_v<T, float>) {
      v = std::round(v);
    } else if constexpr (std::is_same_v<T, Vector2>) {
      v = {std::round(v.x), std::round(v.y)};
    } else if constexpr (std::is_same_v<T, Vector3>) {
      v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    }
  }

  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  T given_;
  bool from_ = false;
  bool fromRelative_ = false;
  bool snapping_ = false;
  Shape shape_;
  std::function<void(T&, T&)> startupHook_;
};

template <typename T>
using TweenerPtr = std::shared_ptr<Tweener<T>>;

// Tweens, intervals and callbacks on one timeline. Tweens placed in a
// sequence belong to it: the system no longer runs them on their own, and
// their own loops and delays play inside the sequence's time.
class Sequence : public Tween {
 public:
  Sequence();

  // After everything so far.
  Sequence& Append(TweenPtr t);
  // At the start of the tween (or interval) appended or inserted last.
  Sequence& Join(TweenPtr t);
  // At `atSeconds` from the sequence's start.
  Sequence& Insert(float atSeconds, TweenPtr t);
  // Before everything so far, which moves back by its duration.
  Sequence& Prepend(TweenPtr t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback cb);
  Sequence& JoinCallback(Callback cb);
  Sequence& InsertCallback(float atSeconds, Callback cb);
  Sequence& PrependCallback(Callback cb);

  int ItemCount() const { return static_cast<int>(items_.size()); }

 protected:
  void ApplyFraction(float fraction, int loopIndex) override;
  void OnLoopRestart() override;
  void OnRewound() override;
  void OnKilled() override;

 private:
  struct Item {
    float start = 0;
    float length = 0;   // a nested tween's delay and loops, an interval's length
    TweenPtr tween;     // empty for callbacks and intervals
    Callback callback;
    bool isCallback = false;
    bool reached = false;  // the timeline has passed this item's start
  };
  bool Adopt(const TweenPtr& t);
  static float LengthOf(const Tween& t);
  void Place(Item it);
  void Recompute();
  void Shift(float by);
  void GotoLocal(float local);

  std::vector<Item> items_;
  float lastStart_ = 0;  // start of the last appended/inserted piece, for Join
  float end_ = 0;        // end of the timeline so far
  float local_ = 0;      // the timeline's position at the last step
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
