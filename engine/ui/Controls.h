/*
 * Declares three pointer-driven controls, a switch, a slider and a scrollbar, and the group that
 * ties switches together. Each control keeps its state private and passes value changes to its own
 * private Set, whose notify flag separates the normal setters from the WithoutNotify ones. Setters
 * for a graphic, rect, size or direction bypass Set and only refresh the visuals. Pointer input
 * comes in through the handler overrides that the event system calls. The graphics, rects and
 * group a control refers to are held as Ref, each with an ObjectPath beside it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/TemplateFields.h"

#include "engine/core/Event.h"
#include "engine/core/ObjectPath.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Toggle and ToggleGroup refer to each other, so one has to be declared ahead.
class ToggleGroup;

// An on/off switch that shows its mark graphic while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class ToggleTransition { None, Fade };

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  Graphic* MarkGraphic() const { return graphic_.Get(); }
  // PlayEffect runs after the assignment so that it acts on the new graphic.
  void SetMarkGraphic(Graphic* g) { graphic_ = g; PlayEffect(); }
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* g);
  ToggleTransition toggleTransition = ToggleTransition::Fade;

  Event<bool> onValueChanged;

  void OnPointerClick(PointerEventData& e) override;
  void ResolvePaths() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FromTemplate(const TemplateFields& j);

 private:
  // Lets the group reach the private Set and choose the notify flag itself.
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void PlayEffect();
  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
  ObjectPath graphicPath_, groupPath_;
};

// At most one toggle of the group is on (exactly one unless switching off is allowed).
class ToggleGroup : public Behaviour {
 public:
  // A plain field: assigning it does not call EnsureValidState, which Start runs.
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  void NotifyToggleOn(Toggle* t, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  // With switching off forbidden, turns on the first toggle when none is on.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }
  void FromTemplate(const TemplateFields& j);

 private:
  // Held by Ref, since a toggle can be destroyed while it is still listed.
  std::vector<Ref<Toggle>> toggles_;
};

// A value picked along a track by dragging its handle.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float Value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  // n is not limited here. In a range of 10 to 20, 0.25 asks for 12.5 and 1.5 asks for 25; any
  // limiting is left to Set.
  void SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, n)); }
  float MinValue() const { return minValue_; }
  // The current value goes through Set again with notify on, so a value given under the old bound
  // is handled like a new one.
  void SetMinValue(float v) { minValue_ = v; Set(value_, true); }
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float v) { maxValue_ = v; Set(value_, true); }
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool w) { wholeNumbers_ = w; Set(value_, true); }
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d) { direction_ = d; UpdateVisuals(); }
  RectTransform* FillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* r) { fillRect_ = r; UpdateVisuals(); }
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* r) { handleRect_ = r; UpdateVisuals(); }

  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // The event system turns the threshold back on at each press just before this call, so it must
  // be cleared each time. A drag then begins with the first movement.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void ResolvePaths() override;
  void FromTemplate(const TemplateFields& j);

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  // 0 is x and 1 is y. The || binds tighter than ?:, so either horizontal direction gives 0.
  int Axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  // True when the value grows against its axis. TopToBottom is axis 1 reversed, BottomToTop is
  // axis 1 as it stands.
  bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_, handleRect_;
  ObjectPath fillPath_, handlePath_;
};

// A handle in a track that shows and sets a position from 0 to 1.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  // A type of its own: it does not convert to or from the slider's Direction, though the names
  // match.
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float Value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float Size() const { return size_; }
  // Clamped to 0..1, so 1.5 is stored as 1. This bypasses Set, leaving value_ as it was.
  void SetSize(float s) { size_ = Mathf::Clamp01(s); UpdateVisuals(); }
  int NumberOfSteps() const { return steps_; }
  // Passes the current value through Set again with notify on, so that the new step count applies
  // to it at once.
  void SetNumberOfSteps(int n) { steps_ = n; Set(value_, true); }
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d) { direction_ = d; UpdateVisuals(); }
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* r) { handleRect_ = r; UpdateVisuals(); }

  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void ResolvePaths() override;
  void FromTemplate(const TemplateFields& j);

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int Axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float value_ = 0, size_ = 0.2f;
  int steps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> handleRect_;
  ObjectPath handlePath_;
  Vector2 offset_;
};

}  // namespace engine
