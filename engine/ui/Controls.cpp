/*
 * Implements toggles with their groups, sliders and scrollbars. Pointer events and code calls
 * change a value, which is adjusted to its rules, stored, shown through anchors or a fade, and
 * only then announced to listeners. Templates fill the fields directly and leave paths, which
 * ResolvePaths turns into references before refreshing the visuals. A toggle and its group work on
 * each other: the toggle registers while enabled, and the group switches the others off when one
 * goes on. Slider and scrollbar share the idea of one main axis, with the cross axis left at full
 * span.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/TemplateFields.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Lets the same layout code serve horizontal and vertical controls; this overload returns a
// reference so that an anchor can be assigned through it.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
RectTransform* ParentRect(RectTransform* rt) { return rt ? dynamic_cast<RectTransform*>(rt->Parent()) : nullptr; }
}  // namespace

// ---- Toggle ----

void Toggle::ResolvePaths() {
  Selectable::ResolvePaths();
  if (!graphic_) graphic_ = graphicPath_.Resolve<Graphic>(this);
  // A group already set from code wins over the template's path.
  if (!group_)
    if (ToggleGroup* g = groupPath_.Resolve<ToggleGroup>(this)) SetGroup(g);
  PlayEffect();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
  PlayEffect();
}

void Toggle::OnDisable() {
  // group_ itself is kept, so enabling the toggle again puts it back into the same group.
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

// The old group is left first. An inactive toggle only remembers the new group and registers in
// OnEnable.
void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = g;
  if (g && IsActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  // Setting the present state again does nothing, so listeners hear of real changes only.
  if (on == isOn_) return;
  ToggleGroup* g = group_.Get();
  if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // The last toggle on in a group that forbids switching off stays on.
    if (!on && !g->allowSwitchOff) {
      bool other = false;
      for (Toggle* t : g->ActiveToggles()) other = other || t != this;
      // The refusal is silent: neither the graphic nor the listeners are touched.
      if (!other) return;
    }
    isOn_ = on;
    // isOn_ is already set here, so listeners of the toggles being switched off see the new one
    // on. Their events come before this toggle's own.
    if (on) g->NotifyToggleOn(this, notify);
  } else {
    isOn_ = on;
  }
  PlayEffect();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
  if (Graphic* g = graphic_.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::FromTemplate(const TemplateFields& j) {
  Selectable::FromTemplate(j);
  j.Read("isOn", isOn_);
  j.ReadEnum("toggleTransition", toggleTransition);
  j.Read("graphic", graphicPath_.path);
  j.Read("group", groupPath_.path);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  // SetGroup and OnEnable can both register the same toggle, so a second entry is refused.
  for (auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Entries whose toggle no longer exists are cleared out on the same pass.
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // Loops over a copy because a listener may enable, disable or regroup toggles and so change
  // toggles_. The state is written directly, bypassing the rule in Set about the last toggle on.
  for (auto& r : std::vector<Ref<Toggle>>(toggles_))
    if (Toggle* t = r.Get(); t && t != on && t->isOn_) {
      t->isOn_ = false;
      t->PlayEffect();
      if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Picks the registered toggles that are on, in the order they registered.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->IsOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  // Without this, Set would refuse to switch off the last toggle. The group's own setting is put
  // back afterwards.
  allowSwitchOff = true;
  for (auto& r : std::vector<Ref<Toggle>>(toggles_))
    if (Toggle* t = r.Get()) t->Set(false, notify);
  allowSwitchOff = old;
}

// Turns on the earliest registered toggle that still exists; an empty group stays as it is.
void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff || AnyTogglesOn()) return;
  for (auto& r : toggles_)
    if (Toggle* t = r.Get()) {
      t->SetIsOn(true);
      return;
    }
}

void ToggleGroup::FromTemplate(const TemplateFields& j) { j.Read("allowSwitchOff", allowSwitchOff); }

// ---- Slider ----

void Slider::ResolvePaths() {
  Selectable::ResolvePaths();
  if (!fillRect_) fillRect_ = fillPath_.Resolve<RectTransform>(this);
  if (!handleRect_) handleRect_ = handlePath_.Resolve<RectTransform>(this);
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  // A range without length would divide by zero, so it counts as the start of the track.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::Set(float v, bool notify) {
  // The limits may be given in either order; Clamp needs them sorted.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = std::nearbyint(v);  // halves to even
  // The anchors are refreshed even for an unchanged value, since the range or the rectangles may
  // have changed, but no event is sent.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  int a = Axis();
  // The cross axis always spans the whole track.
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // With n at 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    At(mn, a) = Reversed() ? 1 - n : 0;
    At(mx, a) = Reversed() ? 1 : n;
    fill->SetAnchors(mn, mx);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // Both anchors sit at one point on the main axis, so the handle moves without being stretched.
    At(mn, a) = At(mx, a) = Reversed() ? 1 - n : n;
    handle->SetAnchors(mn, mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The pointer is measured in the parent of the handle, because the handle itself moves during
  // the drag. The fill's parent serves when there is no handle.
  RectTransform* area = ParentRect(handleRect_.Get());
  if (!area) area = ParentRect(fillRect_.Get());
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
  Rect r = area->GetRect();
  float size = At(r.size(), Axis());
  if (size <= 0) return;
  // Subtracting the rectangle's lower edge makes the result independent of the local origin: an
  // edge at -50, length 200 and pointer at 0 give 0.25, or 0.75 reversed.
  float t = Mathf::Clamp01((At(local, Axis()) - At(r.position(), Axis())) / size);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

// A press anywhere on the slider already moves the value to the pointer, before any drag.
void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button == PointerEventData::InputButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::FromTemplate(const TemplateFields& j) {
  Selectable::FromTemplate(j);
  j.Read("minValue", minValue_);
  j.Read("maxValue", maxValue_);
  j.Read("wholeNumbers", wholeNumbers_);
  j.Read("value", value_);
  j.ReadEnum("direction", direction_);
  j.Read("fillRect", fillPath_.path);
  j.Read("handleRect", handlePath_.path);
}

// ---- Scrollbar ----

void Scrollbar::ResolvePaths() {
  Selectable::ResolvePaths();
  if (!handleRect_) handleRect_ = handlePath_.Resolve<RectTransform>(this);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  v = Mathf::Clamp01(v);
  // Five steps leave the values 0, 0.25, 0.5, 0.75 and 1, so 0.3 becomes 0.25. With one step or
  // fewer the value moves freely, which also avoids dividing by zero.
  if (steps_ > 1) v = std::round(v * (steps_ - 1)) / (steps_ - 1);
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect_.Get();
  if (!handle) return;
  int a = Axis();
  // The handle takes size_ of the track, so only the rest is travel. Size 0.2 and value 0.25 give
  // 0.2, so the handle spans 0.2 to 0.4, or 0.6 to 0.8 reversed.
  float movement = Mathf::Clamp01(value_) * (1 - size_);
  Vector2 mn{0, 0}, mx{1, 1};  // the cross axis spans the whole track
  if (Reversed()) {
    At(mn, a) = 1 - movement - size_;
    At(mx, a) = 1 - movement;
  } else {
    At(mn, a) = movement;
    At(mx, a) = movement + size_;
  }
  handle->SetAnchors(mn, mx);
}

void Scrollbar::OnPointerDown(PointerEventData& e) { Selectable::OnPointerDown(e); }

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  // Remembers where the handle was grabbed, relative to its centre, so that it does not jump under
  // the pointer. A drag begun outside the handle keeps zero and centres the handle on the pointer.
  offset_ = {};
  RectTransform* handle = handleRect_.Get();
  Vector2 local;
  if (handle && RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, local) &&
      handle->ContainsLocal(local))
    offset_ = local - handle->GetRect().center();
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* handle = handleRect_.Get();
  RectTransform* area = ParentRect(handle);
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
  Rect r = area->GetRect();
  int a = Axis();
  // Where the handle's lower corner would go, over the track length it can travel.
  Vector2 centre = local - offset_ - r.position();
  float handleLen = At(handle->GetRect().size(), a);
  float corner = At(centre, a) - handleLen * 0.5f;
  float remaining = At(r.size(), a) * (1 - size_);
  // A handle as long as its track has nowhere to go, and the division below would fail.
  if (remaining <= 0) return;
  // Example: a track of 200 with size 0.2 and a handle of 40 leaves 160 to travel; a centre at 100
  // puts the corner at 80, so t is 0.5.
  float t = corner / remaining;
  SetValue(Reversed() ? 1 - t : t);
}

// Fields are written without Set, so loading sends no event; ResolvePaths places the handle later.
void Scrollbar::FromTemplate(const TemplateFields& j) {
  Selectable::FromTemplate(j);
  j.Read("value", value_);
  j.Read("size", size_);
  j.Read("numberOfSteps", steps_);
  j.ReadEnum("direction", direction_);
  j.Read("handleRect", handlePath_.path);
}

}  // namespace engine
