#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;

// Finds what a pointer hits. Enabled raycasters are asked by the event
// system; each appends its hits, and the system orders them all.
class BaseRaycaster : public Behaviour {
 public:
  virtual void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) = 0;
  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<BaseRaycaster*>& All();
};

// Hits the graphics of its canvas (and of nested canvases that do not carry a
// raycaster of their own), in drawing order, topmost first.
class GraphicRaycaster : public BaseRaycaster {
 public:
  void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override;
  Canvas* GetCanvas() const;
};

// Hits the world's colliders through a camera, with the physics world's ray
// cast unless another is installed (tests install their own).
class PhysicsRaycaster : public BaseRaycaster {
 public:
  // First hit of the ray within `maxDistance` for the layer mask: the object and its distance.
  struct Hit {
    GameObject* gameObject = nullptr;
    float distance = 0;
    Vector3 point;
  };
  using RayCastFn = std::function<bool(const Ray& ray, float maxDistance, int layerMask, Hit& hit)>;
  // Empty: back to the physics world's.
  static void SetRayCastFunction(RayCastFn fn);
  static bool CastRay(const Ray& ray, float maxDistance, int layerMask, Hit& hit);

  int eventMask = -1;
  float maxDistance = 1000.0f;
  // Empty: the camera on the same object.
  Camera* EventCamera() const;
  void SetEventCamera(Camera* c) { camera_ = c; }
  void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override;

 private:
  Ref<Camera> camera_;
};

// A component on a world object with a collider that wants to hear of
// presses on it, whether or not any UI is in the scene.
class IMouseEventHandler {
 public:
  virtual ~IMouseEventHandler() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  // Released over the same object it was pressed on.
  virtual void OnMouseUpAsButton() {}
};

// Presses of the mouse or the first finger, ray cast through the main camera
// onto the world's colliders (the physics ray cast of PhysicsRaycaster),
// delivered to the IMouseEventHandler components of the object hit. Runs as
// a frame begins, after input; added with the first canvas, or by anyone.
class MouseEventSystem : public EngineSystem {
 public:
  int Order() const override { return -900; }
  void OnFrameBegin() override;

 private:
  GameObject* HitUnderPointer(Vector2 p) const;
  Ref<GameObject> pressed_;
};

}  // namespace engine
