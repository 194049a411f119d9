/*
 * Forwards the engine's pointer, selection, move and drag events on one UI element to
 * std::function slots that other code fills at run time. Callers obtain a listener through Get and
 * assign the slots they need; an event whose slot is empty is ignored. DragEventListener also
 * keeps a dragging flag, which its begin, end and drop handlers change and its click handler
 * reads, so a click that arrives during a drag does not reach onClick.
 */
#pragma once
#include <any>
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace GameFrame {

// Turns the UI events of one element into plain callbacks set at run time.
class EventListener : public engine::Behaviour,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerUpHandler,
                      public engine::ISelectHandler,
                      public engine::IUpdateSelectedHandler,
                      public engine::IMoveHandler {
 public:
  using PointerDataDelegate = std::function<void(engine::PointerEventData&)>;
  // Empty for a selection made by code.
  using BaseDataDelegate = std::function<void(engine::PointerEventData*)>;
  using AxisDataDelegate = std::function<void(engine::AxisEventData&)>;

  // A slot holds one callable, so assigning to it replaces whatever was there, and assigning
  // nullptr switches that event off.
  PointerDataDelegate onClick, onDown, onEnter, onExit, onUp;
  BaseDataDelegate onSelect, onUpdateSelect;
  AxisDataDelegate onMove;

  // The object's listener, added when it has none.
  static EventListener* Get(engine::GameObject* go);
  static EventListener* Get(engine::Component* c) { return c ? Get(c->gameObject()) : nullptr; }

  void OnPointerClick(engine::PointerEventData& e) override { if (onClick) onClick(e); }
  void OnPointerDown(engine::PointerEventData& e) override { if (onDown) onDown(e); }
  void OnPointerEnter(engine::PointerEventData& e) override { if (onEnter) onEnter(e); }
  void OnPointerExit(engine::PointerEventData& e) override { if (onExit) onExit(e); }
  void OnPointerUp(engine::PointerEventData& e) override { if (onUp) onUp(e); }
  void OnSelect(engine::PointerEventData* e) override { if (onSelect) onSelect(e); }
  // This event carries no data, so an onUpdateSelect handler gets a null pointer each time and
  // must not dereference it.
  void OnUpdateSelected() override { if (onUpdateSelect) onUpdateSelect(nullptr); }
  void OnMove(engine::AxisEventData& e) override { if (onMove) onMove(e); }
};

// Drag phases and a click that does not count while a drag is under way.
class DragEventListener : public engine::Behaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler,
                          public engine::IDropHandler,
                          public engine::IPointerClickHandler {
 public:
  using PointerDataDelegate = EventListener::PointerDataDelegate;
  PointerDataDelegate onDrag, onBeginDrag, onEndDrag, onDrop, onClick;
  std::any arg;  // for the handlers; set by every Get

  static DragEventListener* Get(engine::GameObject* go, std::any argument);

  bool IsDragging() const { return isDragging_; }

  void OnBeginDrag(engine::PointerEventData& e) override {
    // The callback runs before the flag is set, so IsDragging() is still false inside onBeginDrag.
    if (onBeginDrag) onBeginDrag(e);
    isDragging_ = true;
  }
  void OnDrag(engine::PointerEventData& e) override { if (onDrag) onDrag(e); }
  void OnEndDrag(engine::PointerEventData& e) override {
    // The flag is cleared after the callback, so onEndDrag sees IsDragging() true unless OnDrop on
    // this same listener has already cleared it.
    if (onEndDrag) onEndDrag(e);
    isDragging_ = false;
  }
  void OnDrop(engine::PointerEventData& e) override {
    if (onDrop) onDrop(e);
    isDragging_ = false;
  }
  void OnPointerClick(engine::PointerEventData& e) override {
    if (!isDragging_ && onClick) onClick(e);
  }

 private:
  bool isDragging_ = false;
};

}  // namespace GameFrame
