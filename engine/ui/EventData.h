#pragma once
#include <string>
#include <vector>

#include "engine/core/EdgeGuard.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  BaseRaycaster* module = nullptr;
  float distance = 0;
  Vector2 screenPosition;
  Vector3 worldPosition;
  int sortingLayer = 0;
  int sortingOrder = 0;
  int depth = 0;
  int priority = 0;  // overlay canvases 2, other canvases 1, world objects 0
  bool IsValid() const { return gameObject && module; }
};

// What a handler learns about a pointer.
class PointerEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = -1;            // finger id, or -1/-2/-3 for the mouse buttons
  Vector2 position;              // screen pixels
  Vector2 delta;                 // since the pointer's previous event
  Vector2 pressPosition;
  Vector2 scrollDelta;
  InputButton button = InputButton::Left;
  int clickCount = 0;
  double clickTime = 0;          // unscaled seconds of the last press
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool used = false;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
  Ref<GameObject> pointerDrag;
  Ref<GameObject> lastPress;
  std::vector<Ref<GameObject>> hovered;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
  void Use() { used = true; }
};

enum class MoveDirection { Left, Up, Right, Down, None };

struct AxisEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vector2 moveVector;
};

// Handler interfaces: a component implementing one receives that event.
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(PointerEventData* e) = 0;  // empty when selected by code
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect(PointerEventData* e) = 0;
};
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnUpdateSelected() = 0;
};
class IMoveHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnMove(AxisEventData& e) = 0;
};

// Delivery of events to the handlers of an object.
struct ExecuteEvents {
  // Calls `fn` on every active handler T of the object; true when there was
  // one. A handler that throws is logged and the next one is called.
  template <typename T, typename F>
  static bool Execute(GameObject* target, F&& fn) {
    if (!target || target->IsDestroying()) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->Components())
      if (dynamic_cast<T*>(c.get()) && ShouldSend(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers)
      if (Component* c = h.Get(); c && ShouldSend(c)) {
        try {
          fn(*dynamic_cast<T*>(c));
        } catch (...) {
          LogEdgeException(DemangledName(typeid(T)), c);
        }
      }
    return !handlers.empty();
  }
  // The object itself or its first ancestor with a handler T.
  template <typename T>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* g = root; g; g = g->Parent())
      if (CanHandle<T>(g)) return g;
    return nullptr;
  }
  // Executes on the first object up the hierarchy that handles T; returns
  // it, or empty when there was none or a handler destroyed it at once.
  template <typename T, typename F>
  static GameObject* ExecuteHierarchy(GameObject* root, F&& fn) {
    Ref<GameObject> g = GetEventHandler<T>(root);
    if (g) Execute<T>(g.Get(), fn);
    return g.Get();
  }
  template <typename T>
  static bool CanHandle(const GameObject* g) {
    for (auto& c : g->Components())
      if (dynamic_cast<T*>(c.get()) && ShouldSend(c.get())) return true;
    return false;
  }
  static bool ShouldSend(const Component* c) {
    if (c->IsDestroying()) return false;
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->IsActiveAndEnabled();
  }
};

}  // namespace engine
