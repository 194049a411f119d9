#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {

// What new tweens start with.
struct TweenDefaults {
  static inline Ease ease = Ease::OutQuad;
  static inline bool autoKill = true;
  static inline LoopType loopType = LoopType::Restart;
};

// Runs every live tween from the frame loop: normal ones after the
// behaviours' Update, late ones after LateUpdate, fixed ones in each fixed
// step; each with the frame's scaled time, or unscaled when it asks.
class TweenSystem : public EngineSystem {
 public:
  int Order() const override { return 50; }
  void OnFixedStep(float step) override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  void Add(TweenPtr t);
  // Scales every tween's time (on top of the engine's time scale for scaled tweens).
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s; }

  // Matching top-level tweens; nested ones play with their sequence.
  int Kill(const void* target, bool complete = false);
  int KillById(std::string_view id, bool complete = false);
  int KillAll(bool complete = false);
  int Complete(const void* target);
  int Pause(const void* target);
  int Play(const void* target);
  bool IsTweening(const void* target, bool alsoPaused = false) const;
  // Live top-level tweens (playing or paused).
  int ActiveCount() const;
  int PlayingCount() const;
  std::vector<TweenPtr> TweensOf(const void* target) const;

  // One pass over the tweens of `type`, as the frame loop does.
  void Run(UpdateType type, float scaledDt, float unscaledDt);

 private:
  void Compact();
  template <typename F>
  int ForMatching(const void* target, F&& f);

  std::vector<TweenPtr> tweens_;
  float timeScale_ = 1.0f;
  int running_ = 0;  // nesting depth of Run; compaction waits until 0
  bool dirty_ = false;
};

}  // namespace engine
