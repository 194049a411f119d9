#pragma once
// The emoji bubble the level HUD shows over a side-mode car: an angry face
// that shrinks away, or a success face that follows a car through the exit
// barrier for a second. The HUD owns the bubbles; this animates, follows and
// says when it is done.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/boot/MsgDispatcher.h"

namespace engine {
class RectTransform;
}
class WbjPlayerControl;

class GameEmoji : public engine::Behaviour {
 public:
  static constexpr float kShrinkSeconds = 1;
  static constexpr float kFollowSeconds = 1;

  // Shrinks from full size to nothing in 1 s; `onFinished` runs at the end.
  void DoScale(std::function<void()> onFinished);
  // Follows `car` over `canvasRect` for 1 s; `onFinished` runs at the end.
  void Follow(WbjPlayerControl* car, engine::RectTransform* canvasRect, std::function<void()> onFinished);
  void RemoveTimer();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool IsFollowing() const { return following_; }
  bool IsShrinking() const { return scaleTween_ && scaleTween_->IsActive() && !scaleTween_->IsComplete(); }
  int TimerId() const { return timerId_; }

 private:
  void OnResetState(const GameFrame::MsgArgs*);
  void EndShrink();

  engine::TweenPtr scaleTween_;
  std::function<void()> onFinished_;
  engine::Ref<WbjPlayerControl> target_;
  engine::Ref<engine::RectTransform> canvasRect_;
  int timerId_ = -1;
  bool following_ = false;
  GameFrame::MsgDispatcher::Token resetToken_ = 0;
};

void RegisterGameEmojiType();
