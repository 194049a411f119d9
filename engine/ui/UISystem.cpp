/*
 * Carries the UI from canvas placement to an ordered draw list. Update places the screen-space
 * root canvases, then lays out, then rebuilds dirty graphics, so each step works from the
 * rectangles the one before it settled. BuildDrawList turns the canvas trees into flat items
 * through DrawWalk, which hands alpha, clip and stencil depth from parent to child. The point
 * conversions rely on the placement done here: a screen canvas has world units equal to screen
 * pixels, so only world-space canvases need a camera.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine {

// Values are written only where they differ, so an unchanged screen leaves the transform alone. On
// a 1920 x 1080 screen with scale 2 the rectangle becomes 960 x 540, its local scale 2 and its
// centre (960, 540), which covers the screen exactly.
void UISystem::PlaceRootCanvas(Canvas& canvas) {
  auto* rt = ComponentCast<RectTransform>(canvas.transform());
  if (!rt || canvas.GetRenderMode() == RenderMode::WorldSpace) return;
  Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  float scale = 1.0f;
  if (auto* scaler = canvas.GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
    scale = scaler->ComputeScaleFactor(screen, Screen::Dpi());
    canvas.SetReferencePixelsPerUnit(scaler->referencePixelsPerUnit);
  }
  canvas.SetScaleFactor(scale);
  // Read back so that the size and local scale below both use the factor the canvas now reports;
  // two different factors would leave the rectangle larger or smaller than the screen.
  scale = canvas.ScaleFactor();
  // World space of a screen canvas is screen pixels, origin bottom left.
  if (rt->AnchorMin() != Vector2{0, 0} || rt->AnchorMax() != Vector2{0, 0}) rt->SetAnchors({0, 0}, {0, 0});
  if (rt->Pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
  Vector2 size = screen / scale;
  if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
  Vector3 s{scale, scale, scale};
  if (rt->LocalScale() != s) rt->SetLocalScale(s);
  if (!(rt->LocalRotation() == Quaternion::identity())) rt->SetLocalRotation(Quaternion::identity());
  Transform* parent = rt->Parent();
  Vector3 centre{screen.x / 2, screen.y / 2, 0};
  // The position is set in local space, so a parent's transform has to be taken out of the screen
  // centre first.
  if (parent) centre = parent->InverseTransformPoint(centre);
  if (rt->LocalPosition() != centre) rt->SetLocalPosition(centre);
}

void UISystem::Update() {
  for (Canvas* c : Canvas::AllCanvases())
    if (c->IsRootCanvas()) PlaceRootCanvas(*c);
  LayoutRebuilder::RebuildMarked();
  RebuildGraphics();
}

void UISystem::RebuildGraphics() {
  // A font that clears its texture while these are built queues its texts
  // again (those built before the clear point into the old one): they are
  // built once more before this frame is drawn.
  for (int round = 0; round < 2; ++round) {
    const uint64_t clears = FontMetrics::TextureClears();
    // The queue is moved out before the loop because a rebuild can queue graphics again; they land
    // in the emptied list, not in the one being iterated.
    auto dirty = std::move(Graphic::DirtyGraphics());
    Graphic::DirtyGraphics().clear();
    for (auto& r : dirty)
      if (Graphic* g = r.Get()) {
        if (g->VerticesDirty()) g->Rebuild();
        else g->queued_ = false;
      }
    // Without a texture clear one round is enough. After a clear in the second round the loop ends
    // too, and what was queued then waits for the next call.
    if (FontMetrics::TextureClears() == clears) break;
  }
}

namespace {

// Walks depth first, an object's own graphics before its children's. One walk serves all sorting
// canvases, so depth keeps rising across them.
struct DrawWalk {
  std::vector<UIDrawItem>& out;
  int depth = 0;

  // The inherited state is passed by value, so what one object changes reaches its descendants but
  // not its siblings. The root flag keeps a canvas with its own sorting from skipping itself when
  // the walk starts there.
  void Visit(GameObject* g, Canvas* sorting, float alpha, std::optional<Rect> clip, int stencil, bool root) {
    if (!g->ActiveInHierarchy()) return;
    for (auto& c : g->Components()) {
      if (c->IsDestroying()) continue;
      if (auto* cv = ComponentCast<Canvas>(c.get()); cv && !root && cv->Enabled() && cv->OverrideSorting())
        return;  // drawn with its own sorting
    }
    bool stop = false;
    float groupAlpha = 1.0f;
    for (auto& c : g->Components())
      if (auto* cg = ComponentCast<CanvasGroup>(c.get()); cg && cg->IsActiveAndEnabled()) {
        groupAlpha *= cg->alpha;
        stop = stop || cg->ignoreParentGroups;
      }
    // ignoreParentGroups drops only the inherited alpha; the object's own groups still count. With
    // 0.5 inherited and 0.8 here the result is 0.4, or 0.8 when parents are ignored.
    alpha = (stop ? 1.0f : alpha) * groupAlpha;
    Mask* mask = g->GetComponent<Mask>();
    bool masking = mask && mask->IsActiveAndEnabled();
    for (auto& c : g->Components()) {
      auto* gr = ComponentCast<Graphic>(c.get());
      if (!gr || gr->IsDestroying() || !gr->IsActiveAndEnabled()) continue;
      UIDrawItem item;
      item.graphic = gr;
      item.canvas = sorting;
      item.localToWorld = g->transform()->LocalToWorldMatrix();
      Color t = gr->TintColor();
      item.tint = {t.r, t.g, t.b, t.a * alpha};
      auto* mg = ComponentCast<MaskableGraphic>(gr);
      bool maskable = !mg || mg->maskable;
      // A graphic that opts out of masking escapes both the rectangle clip and the stencil; one
      // that is not a MaskableGraphic is treated as maskable.
      item.clip = maskable ? clip : std::nullopt;
      item.stencilDepth = maskable ? stencil : 0;
      item.isMask = masking;
      item.drawsColor = !masking || mask->showMaskGraphic;
      item.material = mg ? mg->GetModifiedMaterial(gr->GetMaterial(), item.stencilDepth) : gr->GetMaterial();
      gr->SetDepth(depth++);
      out.push_back(item);
    }
    if (auto* rm = g->GetComponent<RectMask2D>(); rm && rm->IsActiveAndEnabled()) {
      Rect r = rm->WorldClipRect();
      if (clip) {
        float x0 = std::max(r.xMin(), clip->xMin()), y0 = std::max(r.yMin(), clip->yMin());
        float x1 = std::min(r.xMax(), clip->xMax()), y1 = std::min(r.yMax(), clip->yMax());
        // The outer max keeps disjoint clips from giving a negative size: x ranges 0 to 10 and 20
        // to 30 give x0 = 20 and x1 = 10, which becomes an empty range at 20.
        r = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
      }
      clip = r;
    }
    // Raised only after the object's own graphics are recorded, so a mask is drawn at the depth of
    // the masks above it and its children one deeper.
    if (masking) ++stencil;
    for (GameObject* ch : g->Children()) Visit(ch, sorting, alpha, clip, stencil, false);
  }
};

}  // namespace

std::vector<UIDrawItem> UISystem::BuildDrawList() {
  std::vector<Canvas*> sorting;
  for (Canvas* c : Canvas::AllCanvases())
    if (c->IsActiveAndEnabled() && (c->IsRootCanvas() || c->OverrideSorting())) sorting.push_back(c);
  // Overlay canvases come after all others whatever their layer or order; within each group layer
  // decides, then order. Being stable, the sort leaves equal canvases in AllCanvases order.
  std::stable_sort(sorting.begin(), sorting.end(), [](Canvas* a, Canvas* b) {
    auto key = [](Canvas* c) {
      int mode = c->RootCanvas()->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
      return std::tuple(mode, c->EffectiveSortingLayer(), c->EffectiveSortingOrder());
    };
    return key(a) < key(b);
  });
  std::vector<UIDrawItem> out;
  DrawWalk w{out};
  for (Canvas* c : sorting) {
    GameObject* g = c->gameObject();
    // The walk may start in the middle of a tree, so alpha is gathered from the parent upwards;
    // Visit multiplies in the canvas object's own groups, which would count twice if included
    // here. Clip and stencil start fresh.
    float alpha = g->Parent() ? CanvasGroup::GroupAlpha(g->Parent()) : 1.0f;
    w.Visit(g, c, alpha, std::nullopt, 0, true);
  }
  return out;
}

// ---- RectTransformUtility ----

namespace {
const Canvas* RootOf(const RectTransform* rt) {
  Canvas* c = Canvas::Find(rt->gameObject());
  return c ? c->RootCanvas() : nullptr;
}
}  // namespace

// On false, local is left unwritten. A rectangle under no canvas is handled like one on a screen
// canvas.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, Vector2& local) {
  if (!rt) return false;
  const Canvas* root = RootOf(rt);
  if (root && root->GetRenderMode() == RenderMode::WorldSpace) {
    Camera* cam = root->WorldCamera() ? root->WorldCamera() : Camera::Main();
    if (!cam) return false;
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    Plane plane(rt->Forward(), rt->Position());
    float enter;
    if (!plane.Raycast(ray, enter)) return false;
    local = rt->WorldToLocal(ray.GetPoint(enter));
    return true;
  }
  local = rt->WorldToLocal({screen.x, screen.y, 0});
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, const Camera* camera,
                                                              Vector2& local) {
  if (!rt) return false;
  // Screen canvases are laid out in screen pixels whatever camera they name.
  const Canvas* root = RootOf(rt);
  if (!camera || !root || root->GetRenderMode() != RenderMode::WorldSpace) {
    local = rt->WorldToLocal({screen.x, screen.y, 0});
    return true;
  }
  Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
  Plane plane(rt->Forward(), rt->Position());
  float enter;
  if (!plane.Raycast(ray, enter)) return false;
  local = rt->WorldToLocal(ray.GetPoint(enter));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen) {
  Vector2 local;
  // The order matters: local holds a point only once the conversion has succeeded.
  return ScreenPointToLocalPointInRectangle(rt, screen, local) && rt->ContainsLocal(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const RectTransform* rt, Vector3 world) {
  const Canvas* root = rt ? RootOf(rt) : nullptr;
  if (root && root->GetRenderMode() == RenderMode::WorldSpace) {
    Camera* cam = root->WorldCamera() ? root->WorldCamera() : Camera::Main();
    if (cam) {
      Vector3 s = cam->WorldToScreenPoint(world);
      return {s.x, s.y};
    }
  }
  // Reached for screen canvases, for no canvas, and for a world-space canvas without a camera; x
  // and y are then returned as they are.
  return {world.x, world.y};
}

// ---- dump ----

namespace {
void DumpObject(const GameObject* g, int indent, std::string& out) {
  out.append(static_cast<size_t>(indent) * 2, ' ');
  out += g->Name();
  if (!g->ActiveSelf()) out += " [inactive]";
  if (auto* rt = ComponentCast<const RectTransform>(g->transform())) {
    auto c = rt->GetWorldCorners();
    char buf[96];
    // Width and height are differences between the opposite corners 0 and 2.
    std::snprintf(buf, sizeof buf, " (%.1f, %.1f, %.1f x %.1f)", c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    out += buf;
  }
  if (auto* t = g->GetComponent<Text>()) out += " text=\"" + t->GetText() + "\"";
  if (auto* im = g->GetComponent<Image>()) out += " image=" + (im->GetSprite() ? im->GetSprite()->name : std::string("none"));
  out += '\n';
  for (const GameObject* ch : g->Children()) DumpObject(ch, indent + 1, out);
}
}  // namespace

std::string DumpCanvas(const GameObject* root) {
  std::string out;
  if (root) DumpObject(root, 0, out);
  return out;
}

}  // namespace engine
