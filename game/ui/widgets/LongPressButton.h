#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"

// A button that, held down, repeats an action at a fixed rate after a start
// delay; a plain click still reaches its click listeners. Template form:
//   {"type": "LongPressButton", "StarLongPressTime": 0.5, "Frequency": 20}
class LongPressButton : public engine::Button {
 public:
  using Token = engine::Event<>::Token;

  Token AddOnPressedListener(std::function<void()> action) { return onPressed_.Add(std::move(action)); }
  void RemoveOnPressedListener(Token token) { onPressed_.Remove(token); }
  // False also ends the current press.
  void SetInteractable(bool value);
  // Ends the current press (the screen calls it when it leaves).
  void OverrideCts() { CancelPress(); }

  // Seconds held before the first repeat.
  float StarLongPressTime() const { return starLongPressTime_; }
  void StarLongPressTime(float seconds) { starLongPressTime_ = seconds; }
  // Repeats per second; 0 or less repeats once, at the start delay.
  int32_t Frequency() const { return frequency_; }
  void Frequency(int32_t perSecond) { frequency_ = perSecond; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDisable() override;
  void OnDestroy() override;

  void FromTemplate(const engine::TemplateFields& f);
  static void Register();

 private:
  void CancelPress() { ++press_; }
  engine::Routine Repeat(uint64_t press);

  engine::Event<> onPressed_;
  float starLongPressTime_ = 0.5f;
  int32_t frequency_ = 20;
  // The current press; a cancelled press's routine sees a later number and ends.
  uint64_t press_ = 0;
};
