#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/EventData.h"

namespace GameFrame {

// Raises `onLongPress` once when a pointer is held on the element for longer
// than `durationThreshold` seconds of game time (a paused game does not
// advance the hold). The hold ends when the pointer is lifted, leaves the
// element or clicks it, so a long press is only ever raised under a finger
// that is still down.
class LongPressEventTrigger : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerExitHandler,
                              public engine::IPointerClickHandler {
 public:
  float durationThreshold = 0.7f;
  // Read from templates; a lifted pointer always ends the hold, so nothing is left for it to cancel.
  float moveDisCancel = 10.0f;
  engine::Event<> onLongPress;

  bool IsPressing() const { return isPressing; }
  bool LongPressFired() const { return longPressFired; }

  void Update() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  void FromTemplate(const engine::TemplateFields& f);

 protected:
  // A click that came before the long press fired.
  virtual void ShortClick() {}

  bool isPressing = false;
  bool longPressFired = false;
  float pressTime = 0;
};

// The same, with `onClick` raised by a press released before the threshold.
class LongPressOrClickEventTrigger : public LongPressEventTrigger {
 public:
  engine::Event<> onClick;

 protected:
  void ShortClick() override { onClick.Invoke(); }
};

}  // namespace GameFrame
