/*
 * Marks graphics dirty, rebuilds their vertex streams and answers pointer and mask questions by
 * walking up the object tree. A change sets a flag and puts the graphic once in a shared static
 * list; Rebuild later clears the flags, lets the virtual OnPopulateMesh fill the mesh, runs the
 * active mesh modifiers over it and ends with OnRebuilt. Raycast and StencilDepth both climb from
 * parent to parent and end at an enabled canvas that overrides sorting. The mask classes supply
 * the rectangle tests that Raycast asks for.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiComponents.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }
void BaseMeshEffect::OnEnable() { if (Graphic* g = graphic()) g->SetVerticesDirty(); }
void BaseMeshEffect::OnDisable() { if (Graphic* g = graphic()) g->SetVerticesDirty(); }

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

std::vector<Ref<Graphic>>& Graphic::DirtyGraphics() {
  static std::vector<Ref<Graphic>> list;
  return list;
}

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

std::shared_ptr<Texture> Graphic::MainTexture() const { return nullptr; }

// The cast is repeated only when the transform pointer changes. A failed cast is remembered too,
// so callers must expect null.
RectTransform* Graphic::rectTransform() const {
  Transform* t = transform();
  if (t != rectOf_) {
    rectOf_ = t;
    rect_ = ComponentCast<RectTransform>(t);
  }
  return rect_;
}

Canvas* Graphic::canvas() const {
  // One generation number stands for the hierarchy and canvases as a whole. A null result is
  // cached like any other until the number moves.
  if (canvasGeneration_ != Canvas::Generation()) {
    canvas_ = Canvas::Find(gameObject());
    canvasGeneration_ = Canvas::Generation();
  }
  return canvas_.Get();
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  // The queued flag keeps a graphic in the list at most once, however many setters run before the
  // next Rebuild.
  if (!queued_) {
    queued_ = true;
    DirtyGraphics().emplace_back(this);
  }
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::OnEnable() { SetAllDirty(); }
void Graphic::OnDisable() {
  // The vertex stream is left as it was; OnEnable marks everything again.
  depth_ = -1;
  SetLayoutDirty();
}

void Graphic::Rebuild() {
  // Both flags are cleared before building, so a change made while the mesh is being filled or
  // modified queues the graphic again instead of being lost.
  queued_ = false;
  verticesDirty_ = false;
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  if (RectTransform* rt = rectTransform()) {
    auto mods = rt->Roles().meshModifiers;
    for (auto& m : mods) {
      Component* c = m.component;
      if (c->IsDestroying()) continue;
      // Only behaviours can be switched off, so a modifier of another kind runs unless it is being
      // destroyed.
      if (c->GetKind() == Object::Kind::Behaviour && !static_cast<Behaviour*>(c)->IsActiveAndEnabled()) continue;
      m.role->ModifyMesh(mesh_);
    }
  }
  OnRebuilt();
}

// The default shape is one quad: four corners from bottom left by way of top left, and two
// triangles sharing the diagonal 0 to 2. Without a RectTransform the stream stays empty.
void Graphic::OnPopulateMesh(VertexHelper& vh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->GetRect();
  Color32 c = VertexColor();
  vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
  vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
  vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
  vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(Vector2 screenPoint, Vector3 world) const {
  if (!IsActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  for (const GameObject* g = gameObject(); g; g = g->Parent()) {
    bool continueUp = true;
    for (auto& c : g->Components()) {
      if (c->IsDestroying()) continue;
      // This only ends the climb after the current object, so filters beside the canvas still have
      // their say.
      if (auto* cv = ComponentCast<const Canvas>(c.get()); cv && cv->Enabled() && cv->OverrideSorting()) continueUp = false;
      auto* filter = ComponentCast<const ICanvasRaycastFilter>(c.get());
      if (!filter) continue;
      if (auto* b = ComponentCast<const Behaviour>(c.get()); b && !b->IsActiveAndEnabled()) continue;
      bool valid = true;
      if (auto* group = ComponentCast<const CanvasGroup>(c.get())) {
        // Once a group asks to ignore its parents, later groups are skipped, but masks and other
        // filters higher up still count. The asking group itself is still tested.
        if (ignoreParentGroups) continue;
        ignoreParentGroups = group->ignoreParentGroups;
        valid = filter->IsRaycastLocationValid(screenPoint, world);
      } else {
        valid = filter->IsRaycastLocationValid(screenPoint, world);
      }
      if (!valid) return false;
    }
    if (!continueUp) break;
  }
  return true;
}

// Fields are written directly, past the setters, so the dirty marks are made once at the end.
void Graphic::FromTemplate(const TemplateFields& j) {
  j.Read("color", color_);
  j.Read("raycastTarget", raycastTarget_);
  if (j.Has("material")) material_ = j.ReadMaterial("material");
  // An object still being built is inactive and marks its layout when it is enabled, so only
  // its stream and material are marked now.
  if (gameObject() && !gameObject()->ActiveInHierarchy()) {
    SetVerticesDirty();
    SetMaterialDirty();
    return;
  }
  SetAllDirty();
}

int MaskableGraphic::StencilDepth() const {
  if (!maskable) return 0;
  int depth = 0;
  // Counting starts at the parent, so a mask on the graphic's own object does not add to its
  // depth. Masks on the object of the canvas that ends the climb are still counted.
  for (const GameObject* g = gameObject() ? gameObject()->Parent() : nullptr; g; g = g->Parent()) {
    bool stop = false;
    for (auto& c : g->Components()) {
      if (c->IsDestroying()) continue;
      if (auto* m = ComponentCast<const Mask>(c.get()); m && m->IsActiveAndEnabled()) ++depth;
      if (auto* cv = ComponentCast<const Canvas>(c.get()); cv && cv->Enabled() && cv->OverrideSorting()) stop = true;
    }
    if (stop) break;
  }
  return depth;
}

bool Mask::IsRaycastLocationValid(Vector2, Vector3 world) const {
  auto* rt = ComponentCast<RectTransform>(transform());
  return !rt || rt->ContainsLocal(rt->WorldToLocal(world));
}

void Mask::FromTemplate(const TemplateFields& j) { j.Read("showMaskGraphic", showMaskGraphic); }

bool RectMask2D::IsRaycastLocationValid(Vector2, Vector3 world) const {
  auto* rt = ComponentCast<RectTransform>(transform());
  return !rt || rt->ContainsLocal(rt->WorldToLocal(world));
}

Rect RectMask2D::WorldClipRect() const {
  auto* rt = ComponentCast<RectTransform>(transform());
  if (!rt) return {};
  auto c = rt->GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& v : c) {
    x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
