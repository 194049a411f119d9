/*
 * Moves a content rectangle inside a view rectangle in answer to drags, the wheel, scrollbars and
 * leftover speed. Distances are measured in the view's local space: UpdateBounds refreshes a box
 * for the view and one for the content, and CalculateOffset reads them to tell how far the content
 * is from a permitted place. The input handlers move the content at once; LateUpdate springs it
 * back or lets it glide, takes the velocity from a drag and reports changes to the scrollbars and
 * listeners. The boxes are cached, so they must be refreshed before an offset or normalized
 * position is taken from them.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Turns an overshoot into the part of it that shows, which nears viewSize as the overshoot grows.
// An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The sign of the
// input is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// One step of a critically damped spring, with e approximating exp(-x). The caller keeps velocity
// between frames, since each step starts from the speed the last one left.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target from either side. From 0 towards 10, a result
  // of 10.2 becomes 10 with no velocity left, so the spring does not swing past.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

}  // namespace

void ScrollRect::ResolvePaths() {
  // Only empty references are looked up, so those set by code survive, and a second call can find
  // what the first one missed.
  if (!content_) content_ = contentPath_.Resolve<RectTransform>(this);
  if (!viewport_) viewport_ = viewportPath_.Resolve<RectTransform>(this);
  if (!hBar_) SetHorizontalScrollbar(hBarPath_.Resolve<Scrollbar>(this));
  if (!vBar_) SetVerticalScrollbar(vBarPath_.Resolve<Scrollbar>(this));
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  // The old bar must lose its listener before hBar_ is overwritten, or it would go on moving this
  // content. Null only detaches, and setting the same bar again leaves one listener.
  if (Scrollbar* old = hBar_.Get()) old->onValueChanged.Remove(hToken_);
  hBar_ = s;
  if (s) hToken_ = s->onValueChanged.Add([this](float v) { SetNormalized(v, 0); });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = vBar_.Get()) old->onValueChanged.Remove(vToken_);
  vBar_ = s;
  if (s) vToken_ = s->onValueChanged.Add([this](float v) { SetNormalized(v, 1); });
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

Bounds ScrollRect::ContentBoundsInView() const {
  RectTransform* c = content_.Get();
  RectTransform* v = ViewRect();
  if (!c || !v) return {};
  auto corners = c->GetWorldCorners();
  Matrix4x4 toView = v->WorldToLocalMatrix();
  // Starts from a corner, not from an empty box, which would pull the view's origin into the
  // result. Taking four corners also gives an upright box for rotated content.
  Bounds b(toView.MultiplyPoint3x4(corners[0]), Vector3::zero());
  for (int i = 1; i < 4; ++i) b.Encapsulate(toView.MultiplyPoint3x4(corners[static_cast<size_t>(i)]));
  return b;
}

void ScrollRect::UpdateBounds() {
  RectTransform* v = ViewRect();
  if (!v) return;
  Rect vr = v->GetRect();
  viewBounds_ = Bounds({vr.center().x, vr.center().y, 0}, {vr.width, vr.height, 0});
  contentBounds_ = ContentBoundsInView();
  RectTransform* c = content_.Get();
  if (!c) return;
  // Content smaller than the view behaves as if it filled it, placed by its pivot.
  Vector3 size = contentBounds_.size(), pos = contentBounds_.center;
  // With pivot x 0, content spanning 0..200 in a view of 0..300 has an excess of 100: the centre
  // moves from 100 to 150 and the box becomes 0..300, so the left edge stays put. With pivot 1 the
  // right edge would.
  Vector2 pivot = c->Pivot();
  Vector3 excess = viewBounds_.size() - size;
  if (excess.x > 0) {
    pos.x -= excess.x * (pivot.x - 0.5f);
    size.x = viewBounds_.size().x;
  }
  if (excess.y > 0) {
    pos.y -= excess.y * (pivot.y - 0.5f);
    size.y = viewBounds_.size().y;
  }
  contentBounds_ = Bounds(pos, size);
}

// Returns what must be added to a move of delta so that no gap opens between the content's edges
// and the view's. For a view of 0..300 and content of 0..500, a delta of 40 puts the left edge at
// 40 and gives -40. A locked axis gives 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector3 mn = contentBounds_.min(), mx = contentBounds_.max();
  if (horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    float maxOffset = viewBounds_.max().x - mx.x;
    float minOffset = viewBounds_.min().x - mn.x;
    // The tolerance keeps rounding errors from counting as an overshoot, which would start the
    // spring on content at rest.
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    float maxOffset = viewBounds_.max().y - mx.y;
    float minOffset = viewBounds_.min().y - mn.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content_.Get();
  if (!c) return;
  Vector2 cur = c->AnchoredPosition();
  // A locked axis keeps its present value, whatever the caller worked out for it.
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) {
    c->SetAnchoredPosition(p);
    // Later steps of the same frame read the boxes, so they must follow the move.
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content_.Get();
  if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !c) return;
  UpdateBounds();
  pointerStartLocal_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, pointerStartLocal_);
  // OnDrag measures from this position and the pointer's starting point, not from the last event,
  // so rounding does not add up over a long drag.
  contentStartPosition_ = c->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content_.Get();
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !c) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, local)) return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The boxes show the content where it is now, so the offset is asked for the difference from
  // there, not from the start of the drag.
  Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
  // This puts the content exactly at the edge, where a clamped drag ends. An elastic one then
  // gives part of the overshoot back: the offset points inwards, so subtracting its rubber share
  // moves outwards again.
  position += offset;
  if (movementType == MovementType::Elastic) {
    // Dragging past an edge moves the content less and less.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content_.Get();
  if (!IsActiveAndEnabled() || !c) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  // Wheel up is positive, and moves the content down to show what is above.
  delta.y *= -1;
  if (vertical && !horizontal) {
    // When one axis is locked, the stronger wheel direction drives the free one, so a sideways
    // wheel also scrolls a vertical list: (3, -1) becomes (0, 3).
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (dragging_) scrolling_ = true;
  Vector2 position = c->AnchoredPosition() + delta * scrollSensitivity;
  // Elastic content may pass the edge here; LateUpdate brings it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  // Pending layout changes are applied first, so that the boxes are measured at the content's new
  // size.
  LayoutRebuilder::RebuildMarked();
  UpdateBounds();
  float dt = Time::UnscaledDeltaTime();
  // A zero delta asks how far the content is out of place right now.
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
    Vector2 position = c->AnchoredPosition();
    // The axes are settled apart, so one can spring back while the other still glides.
    for (int axis = 0; axis < 2; ++axis) {
      float& pos = axis == 0 ? position.x : position.y;
      float& vel = axis == 0 ? velocity_.x : velocity_.y;
      float off = axis == 0 ? offset.x : offset.y;
      if (movementType == MovementType::Elastic && off != 0) {
        float smooth = elasticity * (scrolling_ ? 3.0f : 1.0f);
        pos = SmoothDamp(pos, pos + off, vel, smooth, dt);
        if (std::fabs(vel) < 1) vel = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
        // speed of 1000 falls to about 367 after half a second and 135 after one, in however many
        // steps.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        pos += vel * dt;
      } else {
        vel = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      offset = CalculateOffset(position - c->AnchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    // prevPosition_ is still the position at the end of the last frame, because the block below
    // stores it whenever it differs.
    Vector2 v = (c->AnchoredPosition() - prevPosition_) / dt;
    // Blending evens out jerky pointer movement: at a dt of 0.02 a fifth of the new speed is taken
    // in. The result is what the content glides with after release.
    velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
  }
  if (!hasPrev_ || !SameBounds(viewBounds_, prevViewBounds_) || !SameBounds(contentBounds_, prevContentBounds_) ||
      c->AnchoredPosition() != prevPosition_) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(NormalizedPosition());
    // Stored last, since the comparison above needs the old values.
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
  // Makes the first LateUpdate after enabling report again, even if nothing moved.
  hasPrev_ = false;
}

void ScrollRect::UpdatePrevData() {
  if (RectTransform* c = content_.Get()) prevPosition_ = c->AnchoredPosition();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* h = hBar_.Get()) {
    float cs = contentBounds_.size().x;
    // The handle shows the visible share of the content and shrinks with the overshoot: a view of
    // 300 over 600 gives 0.5, and 0.4 when pulled 60 past an edge.
    h->SetSize(cs > 0 ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / cs) : 1);
    // With notification, the bar would call SetNormalized and move the content in turn.
    h->SetValueWithoutNotify(HorizontalNormalizedPosition());
  }
  if (Scrollbar* v = vBar_.Get()) {
    float cs = contentBounds_.size().y;
    v->SetSize(cs > 0 ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / cs) : 1);
    v->SetValueWithoutNotify(VerticalNormalizedPosition());
  }
}

float ScrollRect::HorizontalNormalizedPosition() const {
  if (contentBounds_.size().x <= viewBounds_.size().x || Mathf::Approximately(contentBounds_.size().x, viewBounds_.size().x))
    return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
  // A view of 0..300 over content of -100..500 gives 100 / 300, about 0.33. During an overshoot
  // the result leaves 0..1. The test above keeps the divisor from being zero.
  return (viewBounds_.min().x - contentBounds_.min().x) / (contentBounds_.size().x - viewBounds_.size().x);
}

float ScrollRect::VerticalNormalizedPosition() const {
  if (contentBounds_.size().y <= viewBounds_.size().y || Mathf::Approximately(contentBounds_.size().y, viewBounds_.size().y))
    return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
  return (viewBounds_.min().y - contentBounds_.min().y) / (contentBounds_.size().y - viewBounds_.size().y);
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content_.Get();
  if (!c) return;
  LayoutRebuilder::RebuildMarked();
  UpdateBounds();
  float contentSize = axis == 0 ? contentBounds_.size().x : contentBounds_.size().y;
  float viewSize = axis == 0 ? viewBounds_.size().x : viewBounds_.size().y;
  float viewMin = axis == 0 ? viewBounds_.min().x : viewBounds_.min().y;
  float contentMin = axis == 0 ? contentBounds_.min().x : contentBounds_.min().y;
  float hidden = contentSize - viewSize;
  // Inverse of the normalized position. With the content's left edge at -100 and 300 hidden, a
  // value of 0.5 wants that edge at -150, so the content moves by -50.
  float wantMin = viewMin - value * hidden;
  Vector2 ap = c->AnchoredPosition();
  float& cur = axis == 0 ? ap.x : ap.y;
  float next = cur + wantMin - contentMin;
  if (std::fabs(cur - next) > 0.01f) {
    cur = next;
    // Set directly, not through SetContentAnchoredPosition, so this also moves an axis that is
    // locked for the pointer.
    c->SetAnchoredPosition(ap);
    (axis == 0 ? velocity_.x : velocity_.y) = 0;
    UpdateBounds();
  }
}

void ScrollRect::FromTemplate(const TemplateFields& j) {
  // Only the paths are stored here; ResolvePaths finds the objects.
  j.Read("content", contentPath_.path);
  j.Read("viewport", viewportPath_.path);
  j.Read("horizontalScrollbar", hBarPath_.path);
  j.Read("verticalScrollbar", vBarPath_.path);
  j.Read("horizontal", horizontal);
  j.Read("vertical", vertical);
  j.ReadEnum("movementType", movementType);
  j.Read("elasticity", elasticity);
  j.Read("inertia", inertia);
  j.Read("decelerationRate", decelerationRate);
  j.Read("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
