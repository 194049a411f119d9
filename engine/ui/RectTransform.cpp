/*
 * Turns anchors, pivot, size delta and the parent's rectangle into a local rectangle and a local
 * position. Most setters store their fields and call Resolve, which writes the position and, if
 * the rectangle changed, resolves the children and then tells the listeners. Changed runs the
 * other way, from a directly set local position back to the anchored one, and applying_ keeps the
 * two from feeding each other. The file also caches which UI roles an object's components play,
 * which Notify and the hit test read.
 */
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Raycaster.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Layout.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

// Null for a root and also under a plain Transform; the callers then work with a zero rectangle.
const RectTransform* RectTransform::ParentRect() const {
  Transform* p = Parent();
  return p ? ComponentCast<const RectTransform>(p) : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* p = ParentRect();
  return p ? p->rect_.size() : Vector2{};
}

// The point at the pivot's fraction between the anchors. With a parent from x -100 to 100, anchors
// 0 and 1 and pivot 0.25, it lies at -100 + 200 * 0.25 = -50. Unclamped, so values outside 0 to 1
// extrapolate.
Vector2 RectTransform::AnchorReference(Rect parentRect) const {
  Vector2 a{Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
            Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return parentRect.position() + Vector2::Scale(parentRect.size(), a);
}

void RectTransform::Resolve() {
  const RectTransform* p = ParentRect();
  Rect pr = p ? p->rect_ : Rect{};
  // With a parent 200 wide, anchors 0.25 and 0.75 and a delta of 20, the width is 200 * 0.5 + 20 =
  // 120. Without a parent rectangle the delta alone is the size.
  Vector2 size = Vector2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  Vector2 ref = p ? AnchorReference(pr) : Vector2{};
  Vector3 lp = LocalPosition();
  Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
  if (want != lp) {
    // Changed must skip this write: the position was just derived from anchoredPosition_.
    applying_ = true;
    SetLocalPosition(want);
    applying_ = false;
  }
  // A move alone stops here, as children depend on this rectangle and not on where it lies. The
  // new value is stored before Notify because the children read it.
  if (!(r == rect_)) {
    rect_ = r;
    Notify();
  }
}

namespace {

// Where one UI role sits in a component of some type: the distance from the
// component to that base, the same in every object of the type.
struct RoleAt {
  // Zero is a real offset, that of a role starting at the component's own address, so absence
  // needs another value.
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  std::ptrdiff_t offset = kNone;

  template <typename R>
  static RoleAt Find(Component* c) {
    RoleAt at;
    if (R* r = dynamic_cast<R*>(c)) at.offset = reinterpret_cast<char*>(r) - reinterpret_cast<char*>(c);
    return at;
  }
  template <typename R>
  R* Of(Component* c) const {
    // Valid only for a component of the exact type the offset was measured on.
    return offset == kNone ? nullptr : reinterpret_cast<R*>(reinterpret_cast<char*>(c) + offset);
  }
};

// The roles of a component type. Templates build hundreds of objects a
// window, each asked for nine roles: asked once per type, by casts, then
// reused, a component's roles cost one look-up.
struct TypeRoles {
  RoleAt element, selfController, controller, listener, graphic, meshModifier, canvasGroup;
  // For these a yes or no is enough, since the role lists keep the Component pointer itself.
  bool group = false, canvas = false, raycaster = false, mask = false, rectMask = false, uiParticle = false;
};

// Keyed by the dynamic type. The returned reference survives later insertions, as unordered_map
// never moves its elements.
const TypeRoles& RolesOfType(Component* c) {
  static std::unordered_map<const std::type_info*, TypeRoles> known;
  const std::type_info* type = &typeid(*c);
  auto it = known.find(type);
  if (it != known.end()) return it->second;
  TypeRoles t;
  t.element = RoleAt::Find<ILayoutElement>(c);
  t.selfController = RoleAt::Find<ILayoutSelfController>(c);
  t.controller = RoleAt::Find<ILayoutController>(c);
  t.listener = RoleAt::Find<IRectDimensionsListener>(c);
  t.graphic = RoleAt::Find<Graphic>(c);
  t.meshModifier = RoleAt::Find<IMeshModifier>(c);
  t.canvasGroup = RoleAt::Find<CanvasGroup>(c);
  t.group = dynamic_cast<ILayoutGroup*>(c) != nullptr;
  t.canvas = dynamic_cast<Canvas*>(c) != nullptr;
  t.raycaster = dynamic_cast<GraphicRaycaster*>(c) != nullptr;
  t.mask = dynamic_cast<Mask*>(c) != nullptr;
  t.rectMask = dynamic_cast<RectMask2D*>(c) != nullptr;
  t.uiParticle = dynamic_cast<UIParticle*>(c) != nullptr;
  return known.emplace(type, t).first->second;
}

}  // namespace

// Refreshes lazily, comparing the list's length, last entry and removal count with those of the
// last read. The result refers to the live cache, so a later call may change it under the caller.
const UiComponentRoles& RectTransform::Roles() const {
  GameObject* g = gameObject();
  if (!g) return roles_;
  auto& comps = g->Components();
  const Component* last = comps.empty() ? nullptr : comps.back().get();
  const uint32_t removals = g->ComponentRemovals();
  // A removal since may have freed the last entry for a new one at its address: read afresh.
  if (comps.size() == rolesCount_ && last == rolesLast_ && removals == rolesRemovals_) return roles_;
  // Components only appended since (an object being built from a template):
  // the earlier ones keep their roles and only the new ones are asked.
  size_t from = 0;
  // With 3 components read and 5 now, entry 2 must still be the old last one; then just entries 3
  // and 4 are asked. The test for zero keeps the index from wrapping.
  if (rolesCount_ > 0 && removals == rolesRemovals_ && comps.size() > rolesCount_ &&
      comps[rolesCount_ - 1].get() == rolesLast_)
    from = rolesCount_;
  else
    roles_ = {};
  rolesCount_ = comps.size();
  rolesLast_ = last;
  rolesRemovals_ = removals;
  for (size_t i = from; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    const TypeRoles& t = RolesOfType(c);
    if (auto* e = t.element.Of<ILayoutElement>(c)) roles_.elements.push_back({c, e});
    // Self controllers come before the other controllers, each in component order.
    if (auto* sc = t.selfController.Of<ILayoutSelfController>(c)) {
      // With controllers [S1, O1] and one self controller counted, a new S2 goes in at index 1,
      // giving [S1, S2, O1].
      roles_.controllers.insert(roles_.controllers.begin() + static_cast<std::ptrdiff_t>(roles_.selfControllers), {c, sc});
      ++roles_.selfControllers;
    } else if (auto* o = t.controller.Of<ILayoutController>(c)) {
      roles_.controllers.push_back({c, o});
    }
    if (t.group) roles_.groups.push_back(c);
    if (auto* l = t.listener.Of<IRectDimensionsListener>(c)) roles_.listeners.push_back({c, l});
    if (auto* gr = t.graphic.Of<Graphic>(c)) roles_.graphics.push_back(gr);
    if (auto* m = t.meshModifier.Of<IMeshModifier>(c)) roles_.meshModifiers.push_back({c, m});
    if (auto* cg = t.canvasGroup.Of<CanvasGroup>(c)) roles_.canvasGroups.push_back(cg);
    // The first component in order keeps each single role, also when later ones are appended.
    if (!roles_.canvas && t.canvas) roles_.canvas = c;
    if (!roles_.graphicRaycaster && t.raycaster) roles_.graphicRaycaster = c;
    if (!roles_.mask && t.mask) roles_.mask = c;
    if (!roles_.rectMask && t.rectMask) roles_.rectMask = c;
    if (!roles_.uiParticle && t.uiParticle) roles_.uiParticle = c;
  }
  return roles_;
}

void RectTransform::Notify() {
  // Children hang on this rectangle; then the components of this object hear of it.
  if (GameObject* g = gameObject()) {
    // A child with a plain transform is passed over; rectangles below it do not depend on this
    // one.
    for (GameObject* c : g->Children())
      if (auto* rt = ComponentCast<RectTransform>(c->transform())) rt->Resolve();
    // Copied, because a listener may add or remove components and so make Roles rebuild the list
    // during the loop.
    std::vector<RoleOf<IRectDimensionsListener>> listeners = Roles().listeners;
    for (auto& l : listeners)
      if (!l.component->IsDestroying()) l.role->OnRectTransformDimensionsChange();
  }
  dimensionsChanged.Invoke();
}

// The inverse of Resolve's placement: with the reference at x 40 and a local x of 55, the anchored
// x becomes 15.
void RectTransform::Changed() {
  Transform::Changed();
  if (applying_) return;
  // Someone set the local position directly: the anchored position follows.
  const RectTransform* p = ParentRect();
  Vector2 ref = p ? AnchorReference(p->rect_) : Vector2{};
  Vector3 lp = LocalPosition();
  anchoredPosition_ = Vector2{lp.x, lp.y} - ref;
}

void RectTransform::OnTransformParentChanged() {
  // Before Resolve, so the current local position is first expressed against the new parent. The
  // other way round, the old offset would move the object.
  Changed();
  Resolve();
}

void RectTransform::SetAnchorMin(Vector2 v) { anchorMin_ = v; Resolve(); }
void RectTransform::SetAnchorMax(Vector2 v) { anchorMax_ = v; Resolve(); }
// Both anchors are stored before the one Resolve, so no listener sees a half-changed pair.
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) { anchorMin_ = mn; anchorMax_ = mx; Resolve(); }
void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  Resolve();
  Notify();  // the rectangle moved around the pivot even when its size did not change
}
void RectTransform::SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; Resolve(); }
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  anchoredPosition_ = {v.x, v.y};
  Vector3 lp = LocalPosition();
  if (lp.z != v.z) {
    // This writes z with the old x and y. Unflagged, Changed would overwrite the new anchored
    // position from them.
    applying_ = true;
    SetLocalPosition({lp.x, lp.y, v.z});
    applying_ = false;
  }
  Resolve();
}
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; Resolve(); }

// With anchored x 10, size delta 100 and pivot 0.5, the offsets are -40 and 60.
Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_); }
// Moves the lower-left corner and holds the upper-right. From offsets -40 and 60, setting x to -20
// shrinks the delta to 80 and moves the anchored x from 10 to 20, so the maximum stays 60.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
  Resolve();
}
// The mirror case: growth is shared out by the pivot so that OffsetMin stays put.
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - (anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_));
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  Resolve();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect_;
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  Matrix4x4 m = LocalToWorldMatrix();
  for (auto& v : c) v = m.MultiplyPoint3x4(v);
  return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 parent = ParentSize();
  float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  // Resolve's size formula solved for the delta: for 150 in a parent 200 wide with an anchor span
  // of 0.5, it is 50.
  float d = size - (i == 0 ? parent.x : parent.y) * span;
  if (i == 0) sizeDelta_.x = d; else sizeDelta_.y = d;
  Resolve();
}

// Puts both anchors of one axis on the edge, so the size no longer follows the parent. For Right,
// inset 10, size 100 and pivot 0.5, the anchored x is -60 and the right side lies at -10. The
// other axis is untouched.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool vertical = edge == Edge::Top || edge == Edge::Bottom;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float a = end ? 1.0f : 0.0f;
  float& amin = vertical ? anchorMin_.y : anchorMin_.x;
  float& amax = vertical ? anchorMax_.y : anchorMax_.x;
  amin = a;
  amax = a;
  (vertical ? sizeDelta_.y : sizeDelta_.x) = size;
  float piv = vertical ? pivot_.y : pivot_.x;
  (vertical ? anchoredPosition_.y : anchoredPosition_.x) = end ? -inset - size * (1 - piv) : inset + size * piv;
  Resolve();
}

// All four edges count as inside, so a point on a shared border is in both neighbours.
bool RectTransform::ContainsLocal(Vector2 p) const {
  return p.x >= rect_.xMin() && p.x <= rect_.xMax() && p.y >= rect_.yMin() && p.y <= rect_.yMax();
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
  // Uses this transform's own z, since under a tilt z feeds into local x and y. ScreenToLocal in
  // the raycaster repeats this sum and must stay in step.
  Vector3 l = WorldToLocalMatrix().MultiplyPoint3x4({world.x, world.y, Position().z});
  return {l.x, l.y};
}

void RectTransform::FromTemplate(const TemplateFields& j) {
  // Written straight to the members; the closing SetAnchoredPosition3D resolves them together.
  j.Read("anchorMin", anchorMin_);
  j.Read("anchorMax", anchorMax_);
  j.Read("pivot", pivot_);
  j.Read("sizeDelta", sizeDelta_);
  Vector3 scale = LocalScale();
  if (j.Read("localScale", scale)) SetLocalScale(scale);
  // The angles are worked out of the rotation only for a field that gives them (two numbers keep z).
  if (j.Has("localEulerAngles")) {
    Vector3 euler = LocalEulerAngles();
    if (j.Read("localEulerAngles", euler)) SetLocalEulerAngles(euler);
  }
  Vector3 lp = LocalPosition();
  Vector3 ap{anchoredPosition_.x, anchoredPosition_.y, lp.z};
  j.Read("anchoredPosition", ap);
  SetAnchoredPosition3D(ap);
}

}  // namespace engine
