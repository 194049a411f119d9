#pragma once
#include "engine/core/TemplateFields.h"

#include "engine/core/Event.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/core/ObjectPath.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // kept for templates; tints apply at once
};

// A control that reacts to the pointer and to selection: interactable or
// not, and tinting its target graphic for its state.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  // Scale: the target graphic's object (or its own) shrinks to pressedScale of its size while pressed.
  enum class Transition { None, ColorTint, Scale };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable and not refused by a canvas group above.
  bool IsInteractable() const;
  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; UpdateState(); }
  Vector3 pressedScale{0.9f, 0.9f, 0.9f};
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; UpdateState(); }
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; UpdateState(); }
  SelectionState CurrentSelectionState() const;
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }

  // Makes it the event system's selection.
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(PointerEventData* e) override;
  void OnDeselect(PointerEventData* e) override;

  void Awake() override { ResolvePaths(); }
  // Template fields name their objects by path; children may arrive after the component.
  void Start() override { ResolvePaths(); }
  virtual void ResolvePaths();
  void OnEnable() override { UpdateState(); }
  void OnDisable() override;

  void FromTemplate(const TemplateFields& j);

 protected:
  void UpdateState();

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  ObjectPath targetGraphicPath_;
  Ref<Transform> scaled_;  // the transform the scale transition changed, and its size before
  Vector3 restScale_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

// A control that runs its click listeners when clicked.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // As a click would, when active and interactable.
  void Press();
};

}  // namespace engine
