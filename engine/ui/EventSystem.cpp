/*
 * Reads the frame's touches, mouse, wheel and arrow keys and turns them into calls on UI handlers.
 * Each pointer has a lasting PointerEventData: its hit is refreshed by a raycast, then press and
 * release, hover and drag are worked out in that order from the state earlier frames left in it.
 * Selection is shared by all pointers and receives the arrow keys. Handlers run in the middle of
 * these steps and may destroy objects, so targets are kept as Ref and read again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Raycaster.h"

namespace engine {

namespace {
// Enabled systems in the order they were enabled. The pointers are raw, so OnDisable has to take
// each one out.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> list;
  return list;
}

// Nearest object that is an ancestor of both, counting a and b themselves. Null when either is
// null or they share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->Parent())
    for (GameObject* y = b; y; y = y->Parent())
      if (x == y) return x;
  return nullptr;
}
}  // namespace

// When the newest system is disabled, the one enabled before it becomes current again.
EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() { Systems().push_back(this); }
// Press, hover and tap state is dropped without sending up or exit events; the selection is kept.
void EventSystem::OnDisable() {
  auto& l = Systems();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  pointers_.clear();
  lastClicks_.clear();
}

// OnDeselect runs while selected_ still names the old object, OnSelect once it names the new one.
// A null g just clears the selection. Execute catches what handlers throw, so the reset of
// selecting_ is still reached.
void EventSystem::SetSelectedGameObject(GameObject* g, PointerEventData* e) {
  if (selecting_) return;  // a handler selecting during a selection change is ignored
  if (g == selected_.Get()) return;
  selecting_ = true;
  if (GameObject* old = selected_.Get())
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
  selected_ = g;
  if (g) ExecuteEvents::Execute<ISelectHandler>(g, [&](ISelectHandler& h) { h.OnSelect(e); });
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) const {
  out.clear();
  for (BaseRaycaster* r : BaseRaycaster::All())
    if (r->IsActiveAndEnabled()) r->Raycast(e, out);
  // Each key counts only when all earlier ones tie: priority 2 with order 0 comes before priority
  // 1 with order 100. Full ties keep the order in which the raycasters added them.
  std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
}

// Answers from the hover state of the last pass, without a new raycast; an unknown pointer gives
// false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* e = GetPointerData(pointerId);
  return e && e->pointerEnter;
}

bool EventSystem::IsPointerOverAnyObject(Vector2 screenPoint) const {
  PointerEventData e;
  e.position = screenPoint;
  std::vector<RaycastResult> hits;
  RaycastAll(e, hits);
  return !hits.empty();
}

// The result stays valid only until the finger lifts or the system is disabled, so it should not
// be stored.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

// Creates the data on first use. A touch's data is erased when the finger lifts, so its last
// press, time and count are restored here, or a double tap would count as two single ones.
PointerEventData& EventSystem::Pointer(int id) {
  auto& p = pointers_[id];
  if (!p) {
    p = std::make_unique<PointerEventData>();
    p->pointerId = id;
    if (auto it = lastClicks_.find(id); it != lastClicks_.end()) {
      p->lastPress = it->second.press;
      p->clickTime = it->second.time;
      p->clickCount = it->second.count;
    }
  }
  return *p;
}

void EventSystem::Raycast(PointerEventData& e) {
  std::vector<RaycastResult> hits;
  RaycastAll(e, hits);
  // With no hit the result is reset, so an object hit last frame is not taken as still under the
  // pointer.
  e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::Process() {
  if (GameObject* sel = selected_.Get())
    ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });

  // Touches (the mouse arrives as touch 0 on a phone).
  for (int i = 0; i < Input::TouchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    PointerEventData& e = Pointer(t.fingerId);
    // A new finger's stored position is still zero; subtracting it would make a touch at (500,
    // 300) look like a move of that size.
    e.delta = pressed ? Vector2{} : t.position - e.position;
    e.position = t.position;
    e.button = PointerEventData::InputButton::Left;
    Raycast(e);
    ProcessPress(e, pressed, released, true);
    // On release ProcessPress has already sent the exit and ended the drag, so neither step
    // follows.
    if (!released) {
      ProcessMove(e);
      ProcessDrag(e);
    } else {
      // Must come before the erase, which destroys e.
      lastClicks_[t.fingerId] = {e.lastPress, e.clickTime, e.clickCount};
      pointers_.erase(t.fingerId);
    }
  }

  Vector2 mouse = Input::MousePosition();
  // On a phone the mouse was already handled above as a touch.
  if (!Input::IsPhone()) {
    // The three mouse buttons share one position and one hit.
    PointerEventData& left = Pointer(-1);
    left.delta = mouse - left.position;
    left.position = mouse;
    left.button = PointerEventData::InputButton::Left;
    Raycast(left);
    for (int b = 0; b < 3; ++b) {
      // Buttons 0, 1 and 2 use pointer ids -1, -2 and -3.
      PointerEventData& e = Pointer(-1 - b);
      if (b > 0) {
        e.delta = left.delta;
        e.position = mouse;
        e.button = static_cast<PointerEventData::InputButton>(b);
        e.pointerCurrentRaycast = left.pointerCurrentRaycast;
      }
      ProcessPress(e, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
      // Only the left pointer follows hover each frame; the other two update theirs inside
      // ProcessPress.
      if (b == 0) ProcessMove(e);
      ProcessDrag(e);
    }
  }

  Vector2 scroll = Input::MouseScrollDelta();
  if (scroll != Vector2{}) {
    // A temporary event, so scrolling leaves the mouse pointer's press and drag state alone.
    PointerEventData e;
    e.pointerId = -1;
    e.position = mouse;
    e.scrollDelta = scroll;
    Raycast(e);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject.Get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(e); });
  }

  if (sendNavigationEvents)
    if (GameObject* sel = selected_.Get()) {
      // One move per frame: if several arrows go down together, the first in this chain wins.
      AxisEventData a;
      if (Input::GetKeyDown(KeyCode::LeftArrow)) a = {MoveDirection::Left, {-1, 0}};
      else if (Input::GetKeyDown(KeyCode::RightArrow)) a = {MoveDirection::Right, {1, 0}};
      else if (Input::GetKeyDown(KeyCode::UpArrow)) a = {MoveDirection::Up, {0, 1}};
      else if (Input::GetKeyDown(KeyCode::DownArrow)) a = {MoveDirection::Down, {0, -1}};
      if (a.moveDir != MoveDirection::None)
        ExecuteEvents::Execute<IMoveHandler>(sel, [&](IMoveHandler& h) { h.OnMove(a); });
    }
}

// Pressing a label inside the selected button keeps the selection, since the button is the label's
// nearest select handler. Pressing elsewhere clears it; selecting something new is left to
// handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* overGo, PointerEventData& e) {
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(overGo);
  if (handler != selected_.Get()) SetSelectedGameObject(nullptr, &e);
}

// Press is handled before release, so a button that goes down and up within one frame still gives
// a full click.
void EventSystem::ProcessPress(PointerEventData& e, bool pressed, bool released, bool touch) {
  // Handlers may destroy objects at once: the hit is read again after each of them.
  auto overNow = [&] { return e.pointerCurrentRaycast.gameObject.Get(); };
  GameObject* over = overNow();
  if (pressed) {
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    // Set before OnInitializePotentialDrag below, so a handler can switch it off for this press
    // only.
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over, e);
    // Sent before the down event, so a touched object is entered before it is pressed.
    if (e.pointerEnter.Get() != overNow()) HandlePointerExitAndEnter(e, overNow());
    Ref<GameObject> newPressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(overNow(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // Lets an object with a click handler but no down handler still take the press.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(overNow());
    double now = Time::UnscaledTime();
    if (newPressed && newPressed.Get() == e.lastPress.Get()) {
      // With an interval of 0.3, presses of one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and
      // 1, the last gap being 0.4.
      e.clickCount = now - e.clickTime < clickInterval ? e.clickCount + 1 : 1;
    } else {
      e.clickCount = 1;
    }
    e.clickTime = now;
    e.pointerPress = newPressed;
    e.rawPointerPress = overNow();
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(overNow());
    if (GameObject* d = e.pointerDrag.Get())
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  }
  if (released) {
    if (GameObject* p = e.pointerPress.Get())
      ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the same object at both ends. A child with only a down handler takes the press
    // from a clickable parent, so the parent gets no click.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(overNow());
    Ref<GameObject> press = e.pointerPress;
    if (press && press.Get() == clickHandler && e.eligibleForClick) {
      ExecuteEvents::Execute<IPointerClickHandler>(press.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    } else if (e.pointerDrag && e.dragging) {
      // Reached only without a click, so one release gives a click or a drop, not both. The drop
      // comes before OnEndDrag.
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(overNow(), [&](IDropHandler& h) { h.OnDrop(e); });
    }
    e.eligibleForClick = false;
    if (press) e.lastPress = press;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    if (GameObject* d = e.pointerDrag.Get(); d && e.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pointerDrag = nullptr;
    if (touch) {
      // A lifted finger is over nothing.
      HandlePointerExitAndEnter(e, nullptr);
    } else if (overNow() != e.pointerEnter.Get()) {
      // Leaves everything first, so ancestors shared by the old and new object also get an exit
      // and a fresh enter.
      HandlePointerExitAndEnter(e, nullptr);
      HandlePointerExitAndEnter(e, overNow());
    }
  }
}

void EventSystem::ProcessMove(PointerEventData& e) { HandlePointerExitAndEnter(e, e.pointerCurrentRaycast.gameObject.Get()); }

void EventSystem::ProcessDrag(PointerEventData& e) {
  GameObject* drag = e.pointerDrag.Get();
  if (!drag || !e.IsPointerMoving()) return;
  if (!e.dragging) {
    float t = static_cast<float>(pixelDragThreshold);
    // Measured from the press position, so slow movement adds up. With a threshold of 10, an
    // offset of (6, 8) gives 100 >= 100 and starts the drag.
    if (!e.useDragThreshold || (e.pressPosition - e.position).SqrMagnitude() >= t * t) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      // Set after the call, so OnBeginDrag still sees dragging as false; the first OnDrag follows
      // in the same pass.
      e.dragging = true;
    }
  }
  if (!e.dragging) return;
  if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
    // The press turned into a drag of something else: no click for it.
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  // Read again, since the handlers above may have destroyed the dragged object.
  if (GameObject* d = e.pointerDrag.Get())
    ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnterRaw) {
  // Handlers may destroy objects at once, so everything here is held by Ref.
  Ref<GameObject> newEnter(newEnterRaw);
  if (!newEnter || !e.pointerEnter) {
    // Taken out of the event first, so the loop does not depend on e.hovered while handlers run.
    auto hovered = std::move(e.hovered);
    e.hovered.clear();
    for (auto& h : hovered)
      if (GameObject* g = h.Get())
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
    if (!newEnter) {
      e.pointerEnter = nullptr;
      return;
    }
  }
  if (e.pointerEnter && e.pointerEnter == newEnter) return;
  GameObject* oldEnter = e.pointerEnter.Get();
  // Moving from an icon in button A to button B of the same panel exits the icon and A, then
  // enters B; the panel, being common, hears nothing.
  Ref<GameObject> common = CommonRoot(oldEnter, newEnter.Get());
  std::vector<Ref<GameObject>> leaving, entering;
  for (GameObject* t = oldEnter; t && t != common.Get(); t = t->Parent()) leaving.emplace_back(t);
  for (GameObject* t = newEnter.Get(); t && t != common.Get(); t = t->Parent()) entering.emplace_back(t);
  for (auto& r : leaving) {
    if (GameObject* t = r.Get())
      ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
    // Also drops entries whose object has been destroyed.
    std::erase_if(e.hovered, [&](const Ref<GameObject>& h) { return !h || h == r; });
  }
  e.pointerEnter = newEnter;
  for (auto& r : entering)
    if (GameObject* t = r.Get()) {
      ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
      e.hovered.push_back(r);
    }
}

}  // namespace engine
