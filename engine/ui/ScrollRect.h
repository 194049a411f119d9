/*
 * Declares a scroll area component and the state it carries from frame to frame. Pointer events
 * and setters change the content's position or velocity, and LateUpdate then settles the content
 * and raises onValueChanged. The content, viewport and bars come from code or from template paths,
 * which Awake and Start resolve.
 */
#pragma once
#include "engine/core/TemplateFields.h"

#include "engine/core/Event.h"
#include "engine/math/Geometry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventData.h"
#include "engine/core/ObjectPath.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A viewport over larger content that the pointer drags and the wheel
// scrolls, with elastic or clamped edges and inertia. Motion runs on
// unscaled time, so a paused game still scrolls.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // Unrestricted has no edges, Elastic lets the content pass them and springs it back, and Clamped
  // stops it there.
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* c) { content_ = c; }
  // Empty: this object's own rectangle.
  RectTransform* Viewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* v) { viewport_ = v; }
  Scrollbar* HorizontalScrollbar() const { return hBar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  Scrollbar* VerticalScrollbar() const { return vBar_.Get(); }
  void SetVerticalScrollbar(Scrollbar* s);

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to settle back
  bool inertia = true;
  float decelerationRate = 0.135f; // velocity kept after one second
  float scrollSensitivity = 1.0f;

  Vector2 Velocity() const { return velocity_; }
  // In units per second. LateUpdate applies it when no drag is on, and drops it when inertia is
  // off and no spring is at work.
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // 0 at the left or bottom edge, 1 at the right or top edge.
  Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  // Each axis is measured and moved by itself, so the second call sees the result of the first.
  void SetNormalizedPosition(Vector2 v) { SetNormalized(v.x, 0); SetNormalized(v.y, 1); }
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

  // Raised from LateUpdate, at most once a frame, and also when only the size of the view or
  // content changed.
  Event<Vector2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void Awake() override { ResolvePaths(); }
  void Start() override { ResolvePaths(); }
  void ResolvePaths();
  void LateUpdate() override;
  void OnDisable() override;
  // The listeners on the bars capture this object, so they must go before it does.
  void OnDestroy() override {
    SetHorizontalScrollbar(nullptr);
    SetVerticalScrollbar(nullptr);
  }
  void FromTemplate(const TemplateFields& j);

 private:
  RectTransform* ViewRect() const;
  void UpdateBounds();
  Bounds ContentBoundsInView() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void SetNormalized(float v, int axis);
  void UpdateScrollbars(Vector2 offset);
  void UpdatePrevData();

  Ref<RectTransform> content_, viewport_;
  Ref<Scrollbar> hBar_, vBar_;
  // Meaningful only while the matching bar is set.
  Event<float>::Token hToken_ = 0, vToken_ = 0;
  ObjectPath contentPath_, viewportPath_, hBarPath_, vBarPath_;
  // The pointer's start is in the view's local space; the other two positions are anchored
  // positions of the content.
  Vector2 pointerStartLocal_, contentStartPosition_, velocity_, prevPosition_;
  Bounds viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
  bool dragging_ = false;
  // Set by a wheel turn during a drag and cleared by the next LateUpdate. If the drag has ended by
  // then, the spring takes three times as long.
  bool scrolling_ = false;
  bool hasPrev_ = false;
};

}  // namespace engine
