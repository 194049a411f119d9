#include "framework/ui/windows/LongPressEventTrigger.h"

#include "engine/core/Time.h"

namespace GameFrame {

namespace {
float Now() { return static_cast<float>(engine::Time::ScaledTime()); }
}  // namespace

void LongPressEventTrigger::Update() {
  if (!isPressing || longPressFired || Now() - pressTime <= durationThreshold) return;
  longPressFired = true;
  onLongPress.Invoke();
}

void LongPressEventTrigger::OnPointerDown(engine::PointerEventData&) {
  pressTime = Now();
  isPressing = true;
  longPressFired = false;
}

// Every release ends the hold, however far the pointer moved: one that no
// click follows (a drag) would otherwise raise a long press with no finger down.
void LongPressEventTrigger::OnPointerUp(engine::PointerEventData&) { isPressing = false; }

void LongPressEventTrigger::OnPointerExit(engine::PointerEventData&) { isPressing = false; }

void LongPressEventTrigger::OnPointerClick(engine::PointerEventData&) {
  if (longPressFired) return;
  ShortClick();
  isPressing = false;
}

void LongPressEventTrigger::FromTemplate(const engine::TemplateFields& f) {
  f.Read("durationThreshold", durationThreshold);
  f.Read("moveDisCancel", moveDisCancel);
}

}  // namespace GameFrame
