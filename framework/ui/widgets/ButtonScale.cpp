/*
 * Pointer events and hold ticks become scale tweens on one target, with sizes reckoned from the
 * scale recorded at the first Init. Hover, press, release and pulse all go through TweenTo, which
 * replaces a running tween, so the latest event decides the size. The pressed flag keeps hover
 * changes out while the pointer is down, and holdReady spaces the pulses of repeating mode.
 */
#include "framework/ui/widgets/ButtonScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace GameFrame {

namespace {
engine::Vector3 Times(engine::Vector3 a, engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
}  // namespace

// Takes effect once, from Start or from the first event that needs it: reading the scale again in
// mid-tween would make a passing size the new base.
void ButtonScale::Init() {
  if (initialized) return;
  initialized = true;
  if (!tweenTarget) tweenTarget = transform();
  initialScale = tweenTarget->LocalScale();
}

void ButtonScale::TweenTo(engine::Vector3 scale, float duration, engine::Tween::Callback done) {
  engine::Transform* target = tweenTarget.Get();
  if (!target) return;
  // One size at a time: a newer change replaces a running one (a pulse cut short may start again).
  if (tween_ && tween_->IsActive() && !tween_->IsComplete()) {
    tween_->Kill();
    holdReady = true;
  }
  tween_ = engine::Tweens::Scale(target, scale, duration);
  tween_->SetEase(engine::Ease::InOutQuad);
  if (done) tween_->OnComplete(std::move(done));
}

void ButtonScale::OnHover(bool on) {
  if (!IsActiveAndEnabled() || !showHover || pressed) return;
  Init();
  TweenTo(on ? Times(initialScale, hoverScale) : initialScale, hoverDuration);
}

// The control's interactable state overwrites showPressed at each press; with neither control
// present the configured value stands.
void ButtonScale::OnPointerDown(engine::PointerEventData&) {
  if (auto* button = GetComponent<engine::Button>()) showPressed = button->IsInteractable();
  else if (auto* selectable = GetComponent<engine::Selectable>()) showPressed = selectable->IsInteractable();
  if (!IsRepeating) OnPress(true);
}

void ButtonScale::OnPointerUp(engine::PointerEventData&) {
  if (!IsRepeating) OnPress(false);
}

void ButtonScale::OnPress(bool down) {
  // Stored before the early return, because OnHover reads it even when no press is shown.
  pressed = down;
  if (!IsActiveAndEnabled() || !showPressed) return;
  Init();
  if (down) {
    // With the default factor 0.8, a target that started at 2 shrinks to 1.6.
    TweenTo(Times(initialScale, pressedScale), pressedDuration);
    return;
  }
  engine::EventSystem* events = engine::EventSystem::current();
  const bool selected = events && events->currentSelectedGameObject() == gameObject();
  TweenTo(selected ? Times(initialScale, hoverScale) : initialScale, pressedDuration);
}

// The pulse's sizes are factors on the initial scale, as press and hover are:
// a target that starts at another scale keeps its own size after a pulse.
void ButtonScale::OnHold() {
  if (!IsRepeating || !holdReady) return;
  Init();
  holdReady = false;
  // A tween may finish after the component is gone, so both callbacks hold a Ref and test it.
  engine::Ref<ButtonScale> self = this;
  TweenTo(Times(initialScale, pressedScale), kPulseDuration, [self] {
    ButtonScale* s = self.Get();
    if (!s) return;
    s->TweenTo(Times(s->initialScale, s->hoverScale), kPulseDuration, [self] {
      if (ButtonScale* again = self.Get()) again->holdReady = true;
    });
  });
}

void ButtonScale::FromTemplate(const engine::TemplateFields& f) {
  f.Read("showHover", showHover);
  f.Read("hoverScale", hoverScale);
  f.Read("hoverDuration", hoverDuration);
  f.Read("showPressed", showPressed);
  f.Read("pressedScale", pressedScale);
  f.Read("pressedDuration", pressedDuration);
  f.Read("IsRepeating", IsRepeating);
}

}  // namespace GameFrame
