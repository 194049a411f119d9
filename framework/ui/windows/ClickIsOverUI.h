#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TemplateFields.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"

namespace GameFrame {

// Whether a screen point lands on the interface: what board taps ask
// (Utils::IsClickOnUI) before they reach the 3D scene.
class ClickIsOverUI {
 public:
  static ClickIsOverUI& Instance();
  // With no event system every point counts as over the interface.
  bool IsPointerOverUIObject(float x, float y) const;
};

// A clickable 3D model: raises `engineEvent` when its collider is pressed,
// unless (with `needCheck`) the press is on the interface above it.
class ModelClick : public engine::Behaviour, public engine::IMouseEventHandler {
 public:
  engine::Event<> engineEvent;
  bool needCheck = true;

  virtual void MouseDown();
  virtual bool NeedCheck() { return needCheck; }

  void OnMouseDown() override { MouseDown(); }
  void FromTemplate(const engine::TemplateFields& f) { f.Read("needCheck", needCheck); }
};

// An invisible element whose clickable area is the polygon collider beside
// it instead of its rectangle: taps outside the polygon fall through to
// what lies behind.
class UIPolygonImage : public engine::Image, public engine::ICanvasRaycastFilter {
 public:
  // The outline on the element, found on first use.
  engine::PolygonCollider2D* Polygon() const;
  // `world` is the point on the element's plane: the screen point itself on
  // a screen-space canvas, which has no event camera to convert it with.
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Vector3 world) const override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  mutable engine::Ref<engine::PolygonCollider2D> areaPolygon;
};

}  // namespace GameFrame
