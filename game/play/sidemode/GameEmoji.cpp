/*
 * Animates an emoji bubble in one of two ways, a shrink driven by a tween or a follow ended by a
 * timer, and reports the end through a callback. Starting either one first stops whatever the
 * other left running, so a single ending is pending at a time. Update moves the bubble only while
 * following_ is set, and OnDestroy drops the listener, timer and tween.
 */
#include "game/play/sidemode/GameEmoji.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/TimeModule.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/WbjPlayerControl.h"

namespace {
GameFrame::TimeModule* Time() { return GameFrame::GameFrameEntry::HaveModule<GameFrame::TimeModule>(); }
}  // namespace

void GameEmoji::Start() {
  if (!resetToken_) resetToken_ = GameFrame::MsgDispatcher::AddEventListener("ResetGameEmojiState", this, &GameEmoji::OnResetState);
}

void GameEmoji::OnDestroy() {
  if (resetToken_) GameFrame::MsgDispatcher::RemoveEventListener("ResetGameEmojiState", this, &GameEmoji::OnResetState);
  resetToken_ = 0;
  RemoveTimer();
  EndShrink();
}

void GameEmoji::OnResetState(const GameFrame::MsgArgs*) {
  following_ = false;
  gameObject()->SetActive(false);
}

void GameEmoji::EndShrink() {
  if (scaleTween_) scaleTween_->Kill();
  scaleTween_.reset();
}

void GameEmoji::RemoveTimer() {
  if (timerId_ != -1)
    if (auto* time = Time()) time->RemoveEngineTimer(timerId_);
  timerId_ = -1;
}

void GameEmoji::DoScale(std::function<void()> onFinished) {
  EndShrink();
  engine::Transform* t = transform();
  t->SetLocalScale(engine::Vector3::one());
  auto tween = engine::Tweens::Scale(t, engine::Vector3::zero(), kShrinkSeconds);
  tween->SetEase(engine::Ease::InCubic);
  // The tween keeps its own copy of the callback, so a later change of onFinished_ does not alter
  // what this shrink calls.
  tween->OnComplete([onFinished] {
    if (onFinished) onFinished();
  });
  scaleTween_ = tween;
  onFinished_ = std::move(onFinished);
  if (timerId_ > 0) RemoveTimer();
  timerId_ = -1;
  following_ = false;
}

void GameEmoji::Follow(WbjPlayerControl* car, engine::RectTransform* canvasRect, std::function<void()> onFinished) {
  onFinished_ = std::move(onFinished);
  target_ = car;
  canvasRect_ = canvasRect;
  following_ = true;
  // A shrink still running would hand the bubble back a second time.
  EndShrink();
  if (timerId_ > 0) RemoveTimer();
  timerId_ = -1;
  auto* time = GameFrame::GameFrameEntry::GetModule<GameFrame::TimeModule>();
  if (!time) return;
  // The timer can outlast the bubble, so it holds a Ref and checks it before touching anything.
  engine::Ref<GameEmoji> self(this);
  timerId_ = time->AddEngineTimer(kFollowSeconds, true, [self] {
    GameEmoji* e = self.Get();
    if (!e) return;
    if (e->timerId_ > 0) e->RemoveTimer();
    e->timerId_ = -1;
    e->following_ = false;
    // The state is cleared and the callback copied before the call, because the callback may start
    // a new Follow that replaces onFinished_ and timerId_.
    if (auto done = e->onFinished_) done();
  });
}

void GameEmoji::Update() {
  if (!following_) return;
  WbjPlayerControl* car = target_.Get();
  if (!car) return;
  engine::Transform* t = car->transform();
  // The anchor lies a quarter of the car's length ahead of its centre and one unit up: a half
  // length of 2 gives 1 unit forward.
  const engine::Vector3 p = t->Position() + t->Forward() * car->CarHalfLenth() * 0.5f + engine::Vector3(0, 1, 0);
  const engine::Vector2 local = LevelControl::I()->WorldToLocalPos(canvasRect_.Get(), p);
  transform()->SetLocalPosition({local.x, local.y, 0});
}

void RegisterGameEmojiType() { engine::ComponentFactory::Register<GameEmoji>("GameEmoji", nullptr); }
