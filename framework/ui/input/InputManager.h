#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace GameFrame {

// One finger of a multi-touch frame.
struct MulTouchData {
  int32_t id = 0;  // the touch's position in this frame's touch list
  float x = 0;     // screen pixels
  float y = 0;
};

using OnTouchHandle = std::function<void(float x, float y)>;
using OnTouchDebugHandle = std::function<void(const std::string&)>;
using OnMulTouchHandle = std::function<void(int count, const std::vector<MulTouchData>&)>;
using OnMulTouchEndHandle = std::function<void()>;
using OnScaleHandle = std::function<void(float scale)>;
using OnKeyHandle = std::function<void(engine::KeyCode)>;
using OnKeyHoldHandle = std::function<void(const std::vector<engine::KeyCode>&)>;

// A listener list of the input manager. Callables have no equality, so a
// registration is named by a token: Add hands out a new one, or registers
// again under a token given (the same callback added twice runs twice), and
// Remove takes that token's latest registration.
//
// A notification calls the registrations present when it began, all of them:
// one removed meanwhile still runs this time, one added joins from the next
// notification on (a nested one is a next one). Entries carry the stamps of
// their add and removal, so no walk copies the list; removed entries are
// dropped when no walk runs. A deque keeps a running entry in place while a
// listener adds.
template <class Handler>
class InputListeners {
 public:
  using Token = uint64_t;

  Token Add(Handler h, Token as = 0) {
    if (!h) return 0;
    Token t = as ? as : NextToken();
    entries_.push_back(Entry{t, std::move(h), stamp_, 0});
    ++live_;
    return t;
  }
  void Remove(Token t) {
    for (size_t i = entries_.size(); i-- > 0;) {
      Entry& e = entries_[i];
      if (e.removed || e.token != t) continue;
      Drop(i);
      return;
    }
  }
  void Clear() {
    for (size_t i = entries_.size(); i-- > 0;)
      if (!entries_[i].removed) Drop(i);
  }
  bool Empty() const { return live_ == 0; }
  size_t Count() const { return live_; }

  template <class... Args>
  void Notify(const Args&... args) {
    if (entries_.empty()) return;
    const uint64_t start = ++stamp_;
    const size_t n = entries_.size();
    ++walks_;
    struct Leave {
      InputListeners* l;
      ~Leave() {
        if (--l->walks_ == 0) l->Sweep();
      }
    } leave{this};
    for (size_t i = 0; i < n; ++i) {
      const Entry& e = entries_[i];
      if (e.added >= start || (e.removed && e.removed < start)) continue;
      e.handler(args...);
    }
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
    uint64_t added;    // the stamp when added: walks from a later stamp call it
    uint64_t removed;  // 0, or the stamp when removed: walks up to it still call it
  };
  static Token NextToken() {
    static Token last = 0;
    return ++last;
  }
  void Drop(size_t i) {
    --live_;
    if (walks_) entries_[i].removed = stamp_ ? stamp_ : 1;
    else entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  void Sweep() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed != 0; });
  }

  std::deque<Entry> entries_;
  uint64_t stamp_ = 0;  // raised by each notification as it begins
  int walks_ = 0;       // notifications running
  size_t live_ = 0;
};

// Turns the engine's touches, mouse and keys into the game's gestures: touch
// begin, move, hold, end and click for one finger; move, hold and end for
// several, with a pinch scale; key down, up and hold. Phones (the engine's
// platform "Android" or "IPhonePlayer") read touches, where the mouse acts as
// touch 0; other platforms read the left button and the wheel. A click ends
// within MoveStep pixels of its begin. Every touch is passed on: whether it
// lies over the UI is for the listener to test.
//
// A component of the persistent object "InputManager"; the engine steps it
// each frame. Main thread only.
class InputManager : public engine::Behaviour {
 public:
  using Token = uint64_t;

  static inline int32_t MoveStep = 50;  // the click radius, pixels

  // Finds or makes the object "InputManager" and its component, kept across scene loads.
  static InputManager* Instance();
  // The instance when one exists; never makes one.
  static InputManager* Existing();

  static Token AddTouchBeginListener(OnTouchHandle h, Token as = 0) { return Instance()->touchBegin_.Add(std::move(h), as); }
  static void RemoveTouchBeginListener(Token t) { if (auto* m = Existing()) m->touchBegin_.Remove(t); }
  static Token AddTouchMoveListener(OnTouchHandle h, Token as = 0) { return Instance()->touchMove_.Add(std::move(h), as); }
  static void RemoveTouchMoveListener(Token t) { if (auto* m = Existing()) m->touchMove_.Remove(t); }
  static Token AddTouchHoldListener(OnTouchHandle h, Token as = 0) { return Instance()->touchHold_.Add(std::move(h), as); }
  static void RemoveTouchHoldListener(Token t) { if (auto* m = Existing()) m->touchHold_.Remove(t); }
  static Token AddTouchEndListener(OnTouchHandle h, Token as = 0) { return Instance()->touchEnd_.Add(std::move(h), as); }
  static void RemoveTouchEndListener(Token t) { if (auto* m = Existing()) m->touchEnd_.Remove(t); }
  static Token AddClickListener(OnTouchHandle h, Token as = 0) { return Instance()->click_.Add(std::move(h), as); }
  static void RemoveClickListener(Token t) { if (auto* m = Existing()) m->click_.Remove(t); }
  static Token AddTouchDebugListener(OnTouchDebugHandle h, Token as = 0) { return Instance()->touchDebug_.Add(std::move(h), as); }
  static void RemoveTouchDebugListener(Token t) { if (auto* m = Existing()) m->touchDebug_.Remove(t); }
  static Token AddMulTouchBeginListener(OnMulTouchHandle h, Token as = 0) { return Instance()->mulBegin_.Add(std::move(h), as); }
  static void RemoveMulTouchBeginListener(Token t) { if (auto* m = Existing()) m->mulBegin_.Remove(t); }
  static Token AddMulTouchMoveListener(OnMulTouchHandle h, Token as = 0) { return Instance()->mulMove_.Add(std::move(h), as); }
  static void RemoveMulTouchMoveListener(Token t) { if (auto* m = Existing()) m->mulMove_.Remove(t); }
  static Token AddMulTouchHoldListener(OnMulTouchHandle h, Token as = 0) { return Instance()->mulHold_.Add(std::move(h), as); }
  static void RemoveMulTouchHoldListener(Token t) { if (auto* m = Existing()) m->mulHold_.Remove(t); }
  static Token AddMulTouchEndListener(OnMulTouchEndHandle h, Token as = 0) { return Instance()->mulEnd_.Add(std::move(h), as); }
  static void RemoveMulTouchEndListener(Token t) { if (auto* m = Existing()) m->mulEnd_.Remove(t); }
  static Token AddScaleListener(OnScaleHandle h, Token as = 0) { return Instance()->scale_.Add(std::move(h), as); }
  static void RemoveScaleListener(Token t) { if (auto* m = Existing()) m->scale_.Remove(t); }
  static Token AddKeyDownListener(OnKeyHandle h, Token as = 0) { return Instance()->keyDown_.Add(std::move(h), as); }
  static void RemoveKeyDownListener(Token t) { if (auto* m = Existing()) m->keyDown_.Remove(t); }
  static Token AddKeyUpListener(OnKeyHandle h, Token as = 0) { return Instance()->keyUp_.Add(std::move(h), as); }
  static void RemoveKeyUpListener(Token t) { if (auto* m = Existing()) m->keyUp_.Remove(t); }
  static Token AddKeyHoldListener(OnKeyHoldHandle h, Token as = 0) { return Instance()->keyHold_.Add(std::move(h), as); }
  static void RemoveKeyHoldListener(Token t) { if (auto* m = Existing()) m->keyHold_.Remove(t); }

  float MouseX = 0;  // the last pointer position, screen pixels
  float MouseY = 0;
  int32_t MulTouchLen = 0;  // touches counted in the last touch frame
  float LastScale() const { return lastScale_; }
  engine::KeyCode LastKey() const { return lastKey_; }

  // The per-frame step: touches on phones, the mouse elsewhere.
  void CheckTouch();
  void GetTouchInput();
  // The keyboard's events of this frame, one by one.
  void OnGUI();
  void OnKeyEvent(const engine::KeyEvent& e);
  // Empties every listener list.
  void Shutdown();

  void Update() override;

 private:
  void MouseInput();
  void MultiTouch(int touchCount);

  engine::Vector3 begin_;      // where the current touch or press began (z 0)
  engine::Vector2 lastMouse_;  // previous frame's pointer, mouse path only
  std::vector<MulTouchData> mulTouch_, prevMulTouch_;  // swapped, never reallocated once grown
  // The current gesture had two or more fingers down: its last finger to
  // lift must not click against a begin that another finger set.
  bool wasMultiTouch_ = false;
  float lastScale_ = 0;
  engine::KeyCode lastKey_ = engine::KeyCode::None;
  std::vector<engine::KeyCode> heldKeys_;

  InputListeners<OnTouchHandle> touchBegin_, touchHold_, touchMove_, touchEnd_, click_;
  InputListeners<OnTouchDebugHandle> touchDebug_;
  InputListeners<OnMulTouchHandle> mulBegin_, mulHold_, mulMove_;
  InputListeners<OnMulTouchEndHandle> mulEnd_;
  InputListeners<OnScaleHandle> scale_;
  InputListeners<OnKeyHandle> keyDown_, keyUp_;
  InputListeners<OnKeyHoldHandle> keyHold_;

  static inline engine::Ref<InputManager> instance_;
};

}  // namespace GameFrame
