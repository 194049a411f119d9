/*
 * Keeps a control's look in step with its pointer, selection and interactable flags, and runs a
 * button's listeners. The event handlers only change a flag and call UpdateState, which derives
 * one state from all flags and applies it as a tint or a scale. Code that changes a flag must
 * therefore call UpdateState afterwards.
 */
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/TemplateFields.h"

namespace engine {

void Selectable::ResolvePaths() {
  if (!targetGraphic_) targetGraphic_ = targetGraphicPath_.Resolve<Graphic>(this);
  // The fallback is for controls that name no graphic. A path that finds nothing leaves the target
  // empty, so that a later call can try again.
  if (!targetGraphic_ && targetGraphicPath_.path.empty()) targetGraphic_ = GetComponent<Graphic>();
  UpdateState();
}

void Selectable::SetInteractable(bool v) {
  if (v == interactable_) return;
  interactable_ = v;
  if (!v) {
    // A control that can no longer be used gives up the selection, but one held by another object
    // is left alone.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  UpdateState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject()); }

Selectable::SelectionState Selectable::CurrentSelectionState() const {
  // The order of the tests is the priority: a control both selected and held down shows as
  // Pressed, and one that is not interactable shows as Disabled whatever its flags say.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateState() {
  Graphic* g = targetGraphic_.Get();
  // scaled_ is tested too, so that a control whose transition changes during a press still gets
  // its size back.
  if (transition_ == Transition::Scale || scaled_) {
    Transform* t = g ? g->transform() : transform();
    bool pressed = transition_ == Transition::Scale && CurrentSelectionState() == SelectionState::Pressed;
    // The size at rest is taken once per press. Without the test of scaled_, a second update while
    // pressed would shrink 0.9 to 0.81 and lose the original size.
    if (pressed && !scaled_ && t) {
      scaled_ = t;
      restScale_ = t->LocalScale();
      t->SetLocalScale(Vector3::Scale(restScale_, pressedScale));
    } else if (!pressed && scaled_) {
      // Restores the transform that was shrunk, even if the target graphic has changed since.
      if (Transform* s = scaled_.Get()) s->SetLocalScale(restScale_);
      scaled_ = nullptr;
    }
  }
  if (!g) return;
  if (transition_ != Transition::ColorTint) {
    // White removes a tint left over from an earlier ColorTint transition.
    g->CrossFadeColor(Color::white());
    return;
  }
  Color c;
  switch (CurrentSelectionState()) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  g->CrossFadeColor(c * colors_.colorMultiplier);
}

void Selectable::Select() {
  // Does nothing while the event system is in the middle of changing its selection, so changes do
  // not nest.
  if (EventSystem* es = EventSystem::current(); es && !es->AlreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), &e);
  }
  // Recorded even when the control is not interactable, so it shows as Pressed if it becomes
  // interactable while still held.
  pointerDown_ = true;
  UpdateState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
  UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateState();
}

void Selectable::OnSelect(PointerEventData*) {
  hasSelection_ = true;
  UpdateState();
}

void Selectable::OnDeselect(PointerEventData*) {
  hasSelection_ = false;
  UpdateState();
}

void Selectable::OnDisable() {
  // Forgets a press or hover whose end may not be reported while disabled; the update then also
  // restores a shrunk size.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  UpdateState();
}

void Selectable::FromTemplate(const TemplateFields& j) {
  j.Read("interactable", interactable_);
  j.ReadEnum("transition", transition_);
  j.Read("targetGraphic", targetGraphicPath_.path);
  j.Read("pressedScale", pressedScale);
  // Colours missing from the template keep their defaults.
  if (j.Has("colors")) {
    TemplateFields c = j.Child("colors");
    c.Read("normalColor", colors_.normalColor);
    c.Read("highlightedColor", colors_.highlightedColor);
    c.Read("pressedColor", colors_.pressedColor);
    c.Read("selectedColor", colors_.selectedColor);
    c.Read("disabledColor", colors_.disabledColor);
    c.Read("colorMultiplier", colors_.colorMultiplier);
    c.Read("fadeDuration", colors_.fadeDuration);
  }
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::Press() {
  // Checked here and not in OnPointerClick, so presses made by code obey the same rule as clicks.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
