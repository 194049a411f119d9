#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Raycaster.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Layout.h"

namespace engine {

const RectTransform* RectTransform::ParentRect() const {
  Transform* p = Parent();
  return p ? dynamic_cast<const RectTransform*>(p) : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* p = ParentRect();
  return p ? p->rect_.size() : Vector2{};
}

Vector2 RectTransform::AnchorReference(Rect parentRect) const {
  Vector2 a{Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
            Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return parentRect.position() + Vector2::Scale(parentRect.size(), a);
}

void RectTransform::Resolve() {
  const RectTransform* p = ParentRect();
  Rect pr = p ? p->rect_ : Rect{};
  Vector2 size = Vector2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  Vector2 ref = p ? AnchorReference(pr) : Vector2{};
  Vector3 lp = LocalPosition();
  Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
  if (want != lp) {
    applying_ = true;
    SetLocalPosition(want);
    applying_ = false;
  }
  if (!(r == rect_)) {
    rect_ = r;
    Notify();
  }
}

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
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) roles_.elements.push_back({c, e});
    // Self controllers come before the other controllers, each in component order.
    if (auto* s = dynamic_cast<ILayoutSelfController*>(c)) {
      roles_.controllers.insert(roles_.controllers.begin() + static_cast<std::ptrdiff_t>(roles_.selfControllers), {c, s});
      ++roles_.selfControllers;
    } else if (auto* o = dynamic_cast<ILayoutController*>(c)) {
      roles_.controllers.push_back({c, o});
    }
    if (dynamic_cast<ILayoutGroup*>(c)) roles_.groups.push_back(c);
    if (auto* l = dynamic_cast<IRectDimensionsListener*>(c)) roles_.listeners.push_back({c, l});
    if (auto* gr = dynamic_cast<Graphic*>(c)) roles_.graphics.push_back(gr);
    if (auto* m = dynamic_cast<IMeshModifier*>(c)) roles_.meshModifiers.push_back({c, m});
    if (auto* cg = dynamic_cast<CanvasGroup*>(c)) roles_.canvasGroups.push_back(cg);
    if (!roles_.canvas && dynamic_cast<Canvas*>(c)) roles_.canvas = c;
    if (!roles_.graphicRaycaster && dynamic_cast<GraphicRaycaster*>(c)) roles_.graphicRaycaster = c;
  }
  return roles_;
}

void RectTransform::Notify() {
  // Children hang on this rectangle; then the components of this object hear of it.
  if (GameObject* g = gameObject()) {
    for (GameObject* c : g->Children())
      if (auto* rt = dynamic_cast<RectTransform*>(c->transform())) rt->Resolve();
    std::vector<RoleOf<IRectDimensionsListener>> listeners = Roles().listeners;
    for (auto& l : listeners)
      if (!l.component->IsDestroying()) l.role->OnRectTransformDimensionsChange();
  }
  dimensionsChanged.Invoke();
}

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
  Changed();
  Resolve();
}

void RectTransform::SetAnchorMin(Vector2 v) { anchorMin_ = v; Resolve(); }
void RectTransform::SetAnchorMax(Vector2 v) { anchorMax_ = v; Resolve(); }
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
    applying_ = true;
    SetLocalPosition({lp.x, lp.y, v.z});
    applying_ = false;
  }
  Resolve();
}
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; Resolve(); }

Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_); }
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
  Resolve();
}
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
  float d = size - (i == 0 ? parent.x : parent.y) * span;
  if (i == 0) sizeDelta_.x = d; else sizeDelta_.y = d;
  Resolve();
}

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

bool RectTransform::ContainsLocal(Vector2 p) const {
  return p.x >= rect_.xMin() && p.x <= rect_.xMax() && p.y >= rect_.yMin() && p.y <= rect_.yMax();
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
  Vector3 l = WorldToLocalMatrix().MultiplyPoint3x4({world.x, world.y, Position().z});
  return {l.x, l.y};
}

void RectTransform::FromTemplate(const TemplateFields& j) {
  j.Read("anchorMin", anchorMin_);
  j.Read("anchorMax", anchorMax_);
  j.Read("pivot", pivot_);
  j.Read("sizeDelta", sizeDelta_);
  Vector3 scale = LocalScale(), euler = LocalEulerAngles();
  if (j.Read("localScale", scale)) SetLocalScale(scale);
  if (j.Read("localEulerAngles", euler)) SetLocalEulerAngles(euler);
  Vector3 lp = LocalPosition();
  Vector3 ap{anchoredPosition_.x, anchoredPosition_.y, lp.z};
  j.Read("anchoredPosition", ap);
  SetAnchoredPosition3D(ap);
}

}  // namespace engine
