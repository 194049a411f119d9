#include "engine/ui/Raycaster.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
std::vector<BaseRaycaster*>& Raycasters() {
  static std::vector<BaseRaycaster*> list;
  return list;
}
PhysicsRaycaster::RayCastFn& PhysicsFn() {
  static PhysicsRaycaster::RayCastFn fn;
  return fn;
}

// RectTransform::WorldToLocal, worked out here: the hit test runs it for every
// graphic of a screen, and the call and the matrix copy cost more than the sums.
Vector2 ScreenToLocal(const RectTransform& rt, Vector3 world) {
  const Matrix4x4 inv = rt.WorldToLocalMatrix();
  const float z = rt.Position().z;
  return {inv.m[0][0] * world.x + inv.m[1][0] * world.y + inv.m[2][0] * z + inv.m[3][0],
          inv.m[0][1] * world.x + inv.m[1][1] * world.y + inv.m[2][1] * z + inv.m[3][1]};
}

struct Walk {
  const PointerEventData& e;
  Canvas* canvas;
  bool worldSpace;
  std::optional<Ray> ray;
  int order = 0;
  int priority;
  std::vector<RaycastResult>& out;

  void Visit(GameObject* g, bool root) {
    if (!g->ActiveInHierarchy()) return;
    // Almost every object here has a plain rectangle: its exact type is checked before a full cast.
    Transform* t = g->transform();
    auto* rt = t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : dynamic_cast<RectTransform*>(t);
    if (!rt) return;
    // A rectangle scaled to nothing (a hidden window keeps its object
    // active) covers no point, nor does anything below it.
    if (rt->LocalScale().x == 0 || rt->LocalScale().y == 0) return;
    const UiComponentRoles& roles = rt->Roles();
    if (!root) {
      // A nested canvas with a raycaster of its own answers for itself.
      auto* cv = static_cast<Canvas*>(roles.canvas);
      auto* gr = static_cast<GraphicRaycaster*>(roles.graphicRaycaster);
      if (cv && !cv->IsDestroying() && cv->Enabled() && gr && !gr->IsDestroying() && gr->Enabled()) return;
    }
    ++order;
    // On a screen-space canvas the point is the same for every graphic of the object: placed
    // once, before any graphic is looked at (most of a screen lies elsewhere).
    const bool screenInside =
        worldSpace || roles.graphics.empty() || rt->ContainsLocal(ScreenToLocal(*rt, {e.position.x, e.position.y, 0}));
    static const std::vector<Graphic*> kNone;
    for (Graphic* gr : screenInside ? roles.graphics : kNone) {
      if (gr->IsDestroying() || !gr->IsActiveAndEnabled() || !gr->RaycastTarget()) continue;
      Vector3 world{e.position.x, e.position.y, 0};
      float distance = 0;
      if (worldSpace) {
        if (!ray) continue;
        Plane plane(rt->Forward(), rt->Position());
        float enter;
        if (!plane.Raycast(*ray, enter)) continue;
        world = ray->GetPoint(enter);
        distance = enter;
        // A world canvas may lie at any angle: its point in the rectangle's own plane.
        const Vector3 inPlane = rt->WorldToLocalMatrix().MultiplyPoint3x4(world);
        if (!rt->ContainsLocal({inPlane.x, inPlane.y})) continue;
      }
      if (!gr->Raycast(e.position, world)) continue;
      RaycastResult r;
      r.gameObject = g;
      r.screenPosition = e.position;
      r.worldPosition = world;
      r.distance = distance;
      Canvas* own = gr->canvas();
      r.sortingLayer = own ? own->EffectiveSortingLayer() : 0;
      r.sortingOrder = own ? own->EffectiveSortingOrder() : 0;
      r.depth = order;
      r.priority = priority;
      out.push_back(r);
    }
    for (GameObject* ch : g->Children()) Visit(ch, false);
  }
};
}  // namespace

void BaseRaycaster::OnEnable() { Raycasters().push_back(this); }
void BaseRaycaster::OnDisable() {
  auto& l = Raycasters();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<BaseRaycaster*>& BaseRaycaster::All() { return Raycasters(); }

Canvas* GraphicRaycaster::GetCanvas() const { return Canvas::Find(gameObject()); }

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
  Canvas* canvas = GetCanvas();
  if (!canvas || !canvas->IsActiveAndEnabled()) return;
  Canvas* root = canvas->RootCanvas();
  bool world = root->GetRenderMode() == RenderMode::WorldSpace;
  std::optional<Ray> ray;
  if (world) {
    // As drawn: through the camera it names, and not at all while that camera is off.
    Camera* cam = root->WorldCamera() ? root->WorldCamera() : Camera::Main();
    if (!cam || (root->WorldCamera() && !cam->IsActiveAndEnabled())) return;
    ray = cam->ScreenPointToRay({e.position.x, e.position.y, 0});
  }
  size_t first = out.size();
  Walk w{e, canvas, world, ray, 0, root->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? 2 : 1, out};
  w.Visit(canvas->gameObject(), true);
  for (size_t i = first; i < out.size(); ++i) out[i].module = this;
}

void PhysicsRaycaster::SetRayCastFunction(RayCastFn fn) { PhysicsFn() = std::move(fn); }

bool PhysicsRaycaster::CastRay(const Ray& ray, float maxDistance, int layerMask, Hit& hit) {
  if (PhysicsFn()) return PhysicsFn()(ray, maxDistance, layerMask, hit);
  RaycastHit h;
  if (!Physics::Raycast(ray, h, maxDistance, layerMask)) return false;
  hit.gameObject = h.gameObject();
  hit.distance = h.distance;
  hit.point = h.point;
  return hit.gameObject != nullptr;
}

Camera* PhysicsRaycaster::EventCamera() const {
  if (Camera* c = camera_.Get()) return c;
  return GetComponent<Camera>();
}

void PhysicsRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
  Camera* cam = EventCamera();
  if (!cam) return;
  Ray ray = cam->ScreenPointToRay({e.position.x, e.position.y, 0});
  Hit hit;
  int mask = static_cast<int>(static_cast<uint32_t>(eventMask) & cam->CullingMask());
  if (!CastRay(ray, maxDistance, mask, hit) || !hit.gameObject) return;
  RaycastResult r;
  r.gameObject = hit.gameObject;
  r.module = this;
  r.distance = hit.distance;
  r.screenPosition = e.position;
  r.worldPosition = hit.point;
  r.priority = 0;
  out.push_back(r);
}

GameObject* MouseEventSystem::HitUnderPointer(Vector2 p) const {
  Camera* cam = Camera::Main();
  if (!cam) return nullptr;
  PhysicsRaycaster::Hit hit;
  constexpr uint32_t kIgnoreRaycastLayer = 1u << 2;
  int mask = static_cast<int>(cam->CullingMask() & ~kIgnoreRaycastLayer);
  Ray ray = cam->ScreenPointToRay({p.x, p.y, 0});
  if (!PhysicsRaycaster::CastRay(ray, cam->FarClipPlane(), mask, hit)) return nullptr;
  return hit.gameObject;
}

void MouseEventSystem::OnFrameBegin() {
  bool down = false, up = false;
  Vector2 pos;
  if (Input::TouchCount() > 0) {
    Touch t = Input::GetTouch(0);
    pos = t.position;
    down = t.phase == TouchPhase::Began;
    up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  } else {
    pos = Input::MousePosition();
    down = Input::GetMouseButtonDown(0);
    up = Input::GetMouseButtonUp(0);
  }
  auto send = [](GameObject* g, void (IMouseEventHandler::*fn)()) {
    if (!g) return;
    std::vector<Ref<Component>> handlers;
    for (auto& c : g->Components())
      if (dynamic_cast<IMouseEventHandler*>(c.get()) && ExecuteEvents::ShouldSend(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers)
      if (Component* c = h.Get()) (dynamic_cast<IMouseEventHandler*>(c)->*fn)();
  };
  if (down) {
    pressed_ = HitUnderPointer(pos);
    send(pressed_.Get(), &IMouseEventHandler::OnMouseDown);
  }
  if (up && pressed_) {
    Ref<GameObject> was = pressed_;
    pressed_ = nullptr;
    send(was.Get(), &IMouseEventHandler::OnMouseUp);
    if (was && HitUnderPointer(pos) == was.Get()) send(was.Get(), &IMouseEventHandler::OnMouseUpAsButton);
  }
}

}  // namespace engine
