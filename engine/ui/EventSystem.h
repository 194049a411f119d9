#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

// Turns the input of each frame into pointer and selection events on UI
// objects: press, release, click, enter, exit, drag phases, drop, scroll.
// The event is delivered to the handler on the object under the pointer or,
// when it has none, on its nearest ancestor that has one. One event system
// is current (the last enabled).
class EventSystem : public Behaviour {
 public:
  static EventSystem* current();

  int pixelDragThreshold = 10;
  float clickInterval = 0.3f;  // unscaled seconds between presses that count as one multi-click
  bool sendNavigationEvents = true;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* g, PointerEventData* e = nullptr);
  bool AlreadySelecting() const { return selecting_; }

  // Every raycaster's hits for the pointer, topmost first.
  void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) const;
  // Whether the pointer (a finger id, or -1 for the mouse) is over an object that takes events.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Whether anything is hit at this screen point.
  bool IsPointerOverAnyObject(Vector2 screenPoint) const;
  // The pointer's data while it is known; empty otherwise.
  const PointerEventData* GetPointerData(int pointerId) const;

  // Runs one pass over this frame's input (the engine calls it from Update).
  void Process();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Process(); }

 private:
  PointerEventData& Pointer(int id);
  void Raycast(PointerEventData& e);
  void ProcessPress(PointerEventData& e, bool pressed, bool released, bool touch);
  void ProcessMove(PointerEventData& e);
  void ProcessDrag(PointerEventData& e);
  void HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* overGo, PointerEventData& e);

  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
  // What a lifted finger pressed last, so that a second tap counts as a double tap.
  struct LastClick {
    Ref<GameObject> press;
    double time = 0;
    int count = 0;
  };
  std::map<int, LastClick> lastClicks_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
};

}  // namespace engine
