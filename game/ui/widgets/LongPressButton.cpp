/*
 * Repeats an action while the button is held, and uses a press number to end the routine. Pointer
 * down takes a new number and starts Repeat with it; release, disabling or destruction raises the
 * number. A cancelled routine is not cut off but leaves at its next comparison.
 */
#include "game/ui/widgets/LongPressButton.h"

#include <limits>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/TemplateFields.h"

void LongPressButton::SetInteractable(bool value) {
  Button::SetInteractable(value);
  if (!value) CancelPress();
}

void LongPressButton::OnPointerDown(engine::PointerEventData& e) {
  Button::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Raised before it is passed on, so a routine still waiting from an earlier press cannot match
  // the new one.
  CancelPress();
  StartRoutine(Repeat(press_));
}

void LongPressButton::OnPointerUp(engine::PointerEventData& e) {
  Button::OnPointerUp(e);
  CancelPress();
}

void LongPressButton::OnDisable() {
  CancelPress();
  Button::OnDisable();
}

void LongPressButton::OnDestroy() {
  CancelPress();
  Button::OnDestroy();
}

engine::Routine LongPressButton::Repeat(uint64_t press) {
  co_await engine::WaitSeconds{starLongPressTime_};
  // A rate of 0 has no interval: the action runs once and the press waits for its end.
  const float interval = frequency_ > 0 ? 1.0f / static_cast<float>(frequency_) : std::numeric_limits<float>::infinity();
  // With 0.5 s and 20 per second the action runs at about 0.5, 0.55 and 0.6 s. A press released at
  // 0.3 s no longer matches here, so its action never runs.
  while (press == press_) {
    onPressed_.Invoke();
    // The action may itself end the press, for example by making the button non-interactable.
    if (press != press_) break;
    if (interval == std::numeric_limits<float>::infinity())
      co_await engine::WaitWhile{[this, press] { return press == press_; }};
    else
      co_await engine::WaitSeconds{interval};
  }
}

void LongPressButton::FromTemplate(const engine::TemplateFields& f) {
  Button::FromTemplate(f);
  f.Read("StarLongPressTime", starLongPressTime_);
  int frequency = frequency_;
  if (f.Read("Frequency", frequency)) frequency_ = frequency;
}

void LongPressButton::Register() {
  engine::ComponentFactory::Register<LongPressButton>("LongPressButton",
                                                     [](LongPressButton& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
}
