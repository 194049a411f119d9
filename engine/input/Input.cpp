/*
 * Turns input injected between frames into a state that holds still for a whole frame. The Inject
 * methods only append to one queue; OnFrameBegin clears the one-frame data, applies the queue in
 * order, and carries over the first event that would change a button, key or finger twice, with
 * everything after it. Touch deltas and phases are settled once the queue has been applied. The
 * static Input functions forward to the current engine's InputSystem and answer with defaults when
 * there is no engine.
 */
#include "engine/input/Input.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

void InputSystem::InjectMousePosition(Vector2 pos) { pending_.push_back({Pending::Kind::MouseMove, 0, false, {}, pos, {}}); }
void InputSystem::InjectMouseButton(int button, bool down) {
  // OnFrameBegin indexes the button arrays with this number unchecked, so a bad one must be
  // stopped here.
  if (button < 0 || button >= kMouseButtons) return;
  pending_.push_back({Pending::Kind::MouseButton, button, down, {}, {}, {}});
}
void InputSystem::InjectScroll(Vector2 delta) { pending_.push_back({Pending::Kind::Scroll, 0, false, {}, delta, {}}); }
void InputSystem::InjectKey(KeyCode key, bool down) {
  pending_.push_back({Pending::Kind::Key, static_cast<int>(key), down, {}, {}, {}});
}
void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vector2 pos) {
  pending_.push_back({Pending::Kind::Touch, fingerId, false, phase, pos, {}});
}
void InputSystem::InjectText(std::string_view utf8) {
  pending_.push_back({Pending::Kind::Text, 0, false, {}, {}, std::string(utf8)});
}

bool InputSystem::AnyKeyDown() const {
  // Slot 0 is skipped because it stands for None and for any key code out of range, which Index
  // maps there.
  return std::any_of(keysDown_.begin() + 1, keysDown_.end(), [](bool b) { return b; }) ||
         std::any_of(buttonsDown_.begin(), buttonsDown_.end(), [](bool b) { return b; });
}

// Applies one finger event to touches_. Sets deferred, and changes nothing, when this finger
// already had a press or release this frame; the caller must then queue the event again.
void InputSystem::ApplyTouch(int fingerId, TouchPhase phase, Vector2 pos, std::vector<int>& changed, bool& deferred) {
  deferred = false;
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  bool begins = phase == TouchPhase::Began;
  bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  if (begins || ends) {
    // One press or release per finger per frame; later events wait.
    if (std::find(changed.begin(), changed.end(), fingerId) != changed.end()) {
      deferred = true;
      return;
    }
    changed.push_back(fingerId);
  }
  // A Moved event for an unknown finger also gets here and starts a touch, reported as Began.
  if (it == touches_.end()) {
    if (ends) return;  // the release of a finger that was never down
    if (!multiTouchEnabled && !touches_.empty()) return;  // a second finger while only one is reported
    Touch t;
    t.fingerId = fingerId;
    t.phase = TouchPhase::Began;
    t.position = pos;
    touches_.push_back(t);
    touchPrev_.push_back(pos);
    return;
  }
  it->position = pos;
  // An ended touch stays in the list so that this frame can see its last phase; the next
  // OnFrameBegin removes it.
  if (ends) it->phase = phase;
  else if (begins) it->phase = TouchPhase::Began;  // a second Began without an end: a new press
}

void InputSystem::OnFrameBegin() {
  // Forget what ended last frame, and the one-frame flags.
  for (size_t i = 0; i < touches_.size();) {
    if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
      // touches_ and touchPrev_ are matched by index, so both lose the same entry, and i stays put
      // because the next touch has moved into its place.
      touches_.erase(touches_.begin() + static_cast<long>(i));
      touchPrev_.erase(touchPrev_.begin() + static_cast<long>(i));
    } else {
      // Taken before any event is applied, this is the base for the frame's deltaPosition.
      touchPrev_[i] = touches_[i].position;
      touches_[i].phase = TouchPhase::Stationary;
      ++i;
    }
  }
  // Only the one-frame arrays are cleared; buttons_ and keys_ hold what is down and last across
  // frames.
  buttonsDown_.fill(false);
  buttonsUp_.fill(false);
  keysDown_.fill(false);
  keysUp_.fill(false);
  scroll_ = {};
  text_.clear();
  keyEvents_.clear();

  std::vector<int> fingersChanged;
  std::array<bool, kMouseButtons> buttonChanged{};
  std::array<bool, kKeys> keyChanged{};
  std::deque<Pending> later;
  bool blocked = false;  // once an event waits, everything after it waits too, to keep their order
  for (auto& p : pending_) {
    if (blocked) {
      later.push_back(std::move(p));
      continue;
    }
    switch (p.kind) {
      case Pending::Kind::MouseMove:
        mousePos_ = p.pos;
        if (phone && buttons_[0]) {
          bool d;
          ApplyTouch(0, TouchPhase::Moved, p.pos, fingersChanged, d);
        }
        break;
      case Pending::Kind::MouseButton: {
        // Not a change, so it neither sets a flag nor uses up the button's one change for this
        // frame.
        if (buttons_[p.code] == p.down) break;
        // Down, up, down queued together take three frames: the first down applies now, the up
        // waits with the second down behind it, and each later frame applies one more.
        if (buttonChanged[p.code]) {
          blocked = true;
          later.push_back(std::move(p));
          break;
        }
        buttonChanged[p.code] = true;
        buttons_[p.code] = p.down;
        (p.down ? buttonsDown_ : buttonsUp_)[p.code] = true;
        if (phone && p.code == 0) {
          bool d;
          // The touch starts or ends at mousePos_, so a move has to be injected before the press
          // that should land there.
          ApplyTouch(0, p.down ? TouchPhase::Began : TouchPhase::Ended, mousePos_, fingersChanged, d);
        }
        break;
      }
      case Pending::Kind::Scroll:
        scroll_ += p.pos;
        break;
      case Pending::Kind::Key: {
        size_t k = Index(static_cast<KeyCode>(p.code));
        if (keys_[k] == p.down) {
          // A keyboard repeat is reported without touching the key state. One that arrives in the
          // same frame as the key's own press is left out.
          if (p.down && !keyChanged[k]) keyEvents_.push_back({static_cast<KeyCode>(p.code), true});
          break;
        }
        if (keyChanged[k]) {
          blocked = true;
          later.push_back(std::move(p));
          break;
        }
        keyChanged[k] = true;
        keys_[k] = p.down;
        (p.down ? keysDown_ : keysUp_)[k] = true;
        keyEvents_.push_back({static_cast<KeyCode>(p.code), p.down});
        break;
      }
      case Pending::Kind::Touch: {
        bool deferred;
        ApplyTouch(p.code, p.phase, p.pos, fingersChanged, deferred);
        if (deferred) {
          blocked = true;
          later.push_back(std::move(p));
        }
        break;
      }
      case Pending::Kind::Text:
        text_ += p.text;
        break;
    }
  }
  // What waited becomes the head of the next frame's queue, ahead of anything injected from now
  // on.
  pending_ = std::move(later);

  for (size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    // With a previous position of (10, 20) and a new one of (14, 20) the delta is (4, 0), and a
    // Stationary touch becomes Moved. Moves that cancel out within the frame leave it Stationary.
    t.deltaPosition = t.phase == TouchPhase::Began ? Vector2{} : t.position - touchPrev_[i];
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2{}) t.phase = TouchPhase::Moved;
  }
  // A finger drives the mouse too, as phones report it.
  if (!touches_.empty() && !buttonChanged[0] && !buttons_[0]) mousePos_ = touches_[0].position;
}

// ---- facade ----

InputSystem* Input::System() {
  Engine* e = Engine::Current();
  return e ? e->GetOrAddSystem<InputSystem>() : nullptr;
}

int Input::TouchCount() {
  auto* s = System();
  return s ? static_cast<int>(s->Touches().size()) : 0;
}
Touch Input::GetTouch(int index) {
  auto* s = System();
  if (!s || index < 0 || index >= static_cast<int>(s->Touches().size())) return {};
  return s->Touches()[static_cast<size_t>(index)];
}
Vector2 Input::MousePosition() { auto* s = System(); return s ? s->MousePosition() : Vector2{}; }
Vector2 Input::MouseScrollDelta() { auto* s = System(); return s ? s->MouseScrollDelta() : Vector2{}; }
bool Input::GetMouseButton(int b) { auto* s = System(); return s && s->MouseButton(b); }
bool Input::GetMouseButtonDown(int b) { auto* s = System(); return s && s->MouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { auto* s = System(); return s && s->MouseButtonUp(b); }
bool Input::GetKey(KeyCode k) { auto* s = System(); return s && s->Key(k); }
bool Input::GetKeyDown(KeyCode k) { auto* s = System(); return s && s->KeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { auto* s = System(); return s && s->KeyUp(k); }
bool Input::AnyKeyDown() { auto* s = System(); return s && s->AnyKeyDown(); }
const std::vector<KeyEvent>& Input::KeyEvents() {
  // The function returns a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<KeyEvent> none;
  auto* s = System();
  return s ? s->KeyEvents() : none;
}
const std::string& Input::InputString() {
  static const std::string empty;
  auto* s = System();
  return s ? s->InputString() : empty;
}
// Without an engine this answers true, the same as InputSystem's own default; MultiTouchEnabled
// does likewise.
bool Input::IsPhone() { auto* s = System(); return !s || s->phone; }
void Input::SetPhone(bool phone) { if (auto* s = System()) s->phone = phone; }
bool Input::MultiTouchEnabled() { auto* s = System(); return !s || s->multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool on) { if (auto* s = System()) s->multiTouchEnabled = on; }

void Input::InjectMousePosition(Vector2 pos) { if (auto* s = System()) s->InjectMousePosition(pos); }
void Input::InjectMouseButton(int button, bool down) { if (auto* s = System()) s->InjectMouseButton(button, down); }
void Input::InjectScroll(Vector2 delta) { if (auto* s = System()) s->InjectScroll(delta); }
void Input::InjectKey(KeyCode key, bool down) { if (auto* s = System()) s->InjectKey(key, down); }
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 pos) { if (auto* s = System()) s->InjectTouch(fingerId, phase, pos); }
void Input::InjectText(std::string_view utf8) { if (auto* s = System()) s->InjectText(utf8); }
// Both events are queued at once. The end waits a frame because finger 0 has already changed in
// the frame that applies the press.
void Input::InjectTap(Vector2 pos) {
  InjectTouch(0, TouchPhase::Began, pos);
  InjectTouch(0, TouchPhase::Ended, pos);
}

}  // namespace engine
