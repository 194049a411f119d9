#pragma once
#include <array>
#include <vector>

#include "engine/core/TemplateFields.h"

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/math/Geometry.h"

namespace engine {

class ILayoutElement;
class ILayoutController;
class IRectDimensionsListener;
class IMeshModifier;
class Graphic;
class CanvasGroup;

template <typename T>
struct RoleOf {
  Component* component;
  T* role;
};

// The UI roles of the components on one object, found once and kept until
// the object's component list changes: the layout and hit-test passes walk
// many objects every frame and would otherwise ask every component every time.
struct UiComponentRoles {
  std::vector<RoleOf<ILayoutElement>> elements;
  std::vector<RoleOf<ILayoutController>> controllers;  // self controllers first
  std::vector<Component*> groups;                      // ILayoutGroup
  std::vector<RoleOf<IRectDimensionsListener>> listeners;
  std::vector<Graphic*> graphics;
  std::vector<RoleOf<IMeshModifier>> meshModifiers;
  std::vector<CanvasGroup*> canvasGroups;
  Component* canvas = nullptr;            // a Canvas
  Component* graphicRaycaster = nullptr;  // a GraphicRaycaster
  // The first of each kind the canvas painter asks every object for each frame.
  Component* mask = nullptr;        // a Mask
  Component* rectMask = nullptr;    // a RectMask2D
  Component* uiParticle = nullptr;  // a UIParticle
  size_t selfControllers = 0;
};

// Told when the rectangle of its object changed size or pivot.
class IRectDimensionsListener {
 public:
  virtual ~IRectDimensionsListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

// A transform placed by anchors inside its parent's rectangle. The anchored
// position is the pivot's offset from the anchor reference point; the local
// position follows from it and the parent's rectangle at every change, so
// readers see a consistent placement at once (the layout pass only moves
// what layout groups and fitters control).
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform() = default;

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  Vector3 AnchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, LocalPosition().z}; }
  void SetAnchoredPosition3D(Vector3 v);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);

  // The rectangle in local space, relative to the pivot.
  Rect GetRect() const { return rect_; }
  // Bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // The parent's rectangle size, zero when the parent has none.
  Vector2 ParentSize() const;
  // True when the point (in this transform's local space) is inside the rectangle.
  bool ContainsLocal(Vector2 p) const;
  // The screen or world point (z ignored) in local space: through the inverse of the world matrix.
  Vector2 WorldToLocal(Vector3 world) const;

  // Raised after the rectangle changed size or pivot.
  Event<> dimensionsChanged;

  // The UI roles of this object's components (refreshed when its components changed).
  const UiComponentRoles& Roles() const;

  // Recomputes the rectangle and placement from the parent; the UI calls it.
  void Resolve();

  // Fields from an object template: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y] arrays),
  // localScale and localEulerAngles ([x, y, z]).
  void FromTemplate(const TemplateFields& j);

  void Awake() override { Resolve(); }
  void OnTransformParentChanged() override;

 protected:
  void Changed() override;

 private:
  Vector2 AnchorReference(Rect parentRect) const;
  const RectTransform* ParentRect() const;
  void Notify();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Rect rect_{-50, -50, 100, 100};
  bool applying_ = false;  // our own writes to the local position
  mutable UiComponentRoles roles_;
  mutable size_t rolesCount_ = 0;              // the component list the roles were read from:
  mutable const Component* rolesLast_ = nullptr;  // its length and its last entry
  mutable uint32_t rolesRemovals_ = 0;            // and the removals from it until then
};

}  // namespace engine
