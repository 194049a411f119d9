/*
 * Polls the engine's touches, mouse and key events once per frame and passes them on to listener
 * lists. Mobile platforms go through the touch path and others through the mouse path, and both
 * share the touch, click and position state, so listeners need not know the device. Gestures are
 * told apart by what is remembered between frames: where the press began, the last frame's finger
 * positions and the keys held down.
 */
#include "framework/ui/input/InputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace GameFrame {

namespace {
// Instance looks for an object of this name before making one, so one already placed in the scene
// is reused.
constexpr const char* kObjectName = "InputManager";

// Both lists passed here must hold at least two points; MultiTouch checks this before calling.
float Distance01(const std::vector<MulTouchData>& list) {
  return std::hypot(list[0].x - list[1].x, list[0].y - list[1].y);
}
}  // namespace

InputManager* InputManager::Existing() { return instance_.Get(); }

InputManager* InputManager::Instance() {
  if (auto* m = instance_.Get()) return m;
  engine::GameObject* go = engine::GameObject::Find(kObjectName);
  if (!go) go = engine::GameObject::Create(kObjectName);
  auto* m = go->GetOrAddComponent<InputManager>();
  engine::Object::DontDestroyOnLoad(go);
  instance_ = m;
  return m;
}

void InputManager::Update() {
  CheckTouch();
  OnGUI();
}

void InputManager::CheckTouch() {
  if (engine::Application::IsMobilePlatform()) GetTouchInput();
  else MouseInput();
  // The wheel stands in for a pinch wherever a mouse is plugged in, phones included.
  if (auto* input = engine::Input::System()) {
    if (const float wheel = input->MouseScrollDelta().y; wheel != 0) {
      lastScale_ = wheel;
      scale_.Notify(wheel);
    }
  }
}

void InputManager::GetTouchInput() {
  auto* input = engine::Input::System();
  if (!input) return;
  const auto& touches = input->Touches();
  const int count = static_cast<int>(touches.size());
  if (count < 2) {
    // A pinch that starts later must measure from its own first frame.
    mulTouch_.clear();
    prevMulTouch_.clear();
  }
  if (count == 1) {
    const engine::Touch& t = touches[0];
    MulTouchLen = 1;
    MouseX = t.position.x;
    MouseY = t.position.y;
    switch (t.phase) {
      case engine::TouchPhase::Began:
        begin_ = {MouseX, MouseY, 0};
        touchBegin_.Notify(MouseX, MouseY);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled: {
        touchEnd_.Notify(MouseX, MouseY);
        float d = engine::Vector3::Distance(begin_, {MouseX, MouseY, 0});
        // A click is a release less than MoveStep from where the press began. wasMultiTouch_ stays
        // set until no finger is left, so the last finger lifted after a pinch ends its touch
        // without clicking.
        if (d < static_cast<float>(MoveStep) && !wasMultiTouch_) click_.Notify(MouseX, MouseY);
        break;
      }
      case engine::TouchPhase::Moved:
        touchMove_.Notify(MouseX, MouseY);
        break;
      case engine::TouchPhase::Stationary:
        touchHold_.Notify(MouseX, MouseY);
        break;
    }
  } else if (count >= 2) {
    wasMultiTouch_ = true;
    MultiTouch(count);
  } else {
    wasMultiTouch_ = false;
    if (MulTouchLen > 0) {
      // Zeroed before notifying, so the end goes out once and not in each idle frame.
      MulTouchLen = 0;
      mulEnd_.Notify();
    }
  }
}

void InputManager::MultiTouch(int touchCount) {
  const auto& touches = engine::Input::System()->Touches();
  // Keeps the last frame's points for the pinch measurement and reuses the older list's storage.
  std::swap(prevMulTouch_, mulTouch_);
  mulTouch_.clear();
  MulTouchLen = 0;
  bool moved = false;
  for (int i = 0; i < touchCount; ++i) {
    const engine::Touch& t = touches[static_cast<size_t>(i)];
    // A finger that lifts in this frame is still in the touch list but no longer counts for the
    // gesture.
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
    ++MulTouchLen;
    mulTouch_.push_back({i, t.position.x, t.position.y});
    if (t.phase == engine::TouchPhase::Moved) moved = true;
  }
  if (MulTouchLen <= 1) {
    // With one finger left there is no distance to compare, and keeping old points would make the
    // next pinch jump.
    mulTouch_.clear();
    prevMulTouch_.clear();
    return;
  }
  if (!moved) {
    mulHold_.Notify(MulTouchLen, mulTouch_);
    return;
  }
  mulMove_.Notify(MulTouchLen, mulTouch_);
  if (prevMulTouch_.size() >= 2 && !scale_.Empty()) {
    // Change of distance between the first two fingers, in units of 50: from 200 to 250 gives 1,
    // from 250 to 200 gives -1. The first frame of a pinch has no earlier points and reports
    // nothing.
    lastScale_ = (Distance01(mulTouch_) - Distance01(prevMulTouch_)) / 50.0f;
    if (lastScale_ != 0) scale_.Notify(lastScale_);
  }
}

void InputManager::MouseInput() {
  auto* input = engine::Input::System();
  if (!input) return;
  const engine::Vector2 pos = input->MousePosition();
  if (input->MouseButtonDown(0)) {
    MouseX = pos.x;
    MouseY = pos.y;
    lastMouse_ = pos;
    begin_ = {pos.x, pos.y, 0};
    touchBegin_.Notify(MouseX, MouseY);
  } else if (input->MouseButtonUp(0)) {
    MouseX = pos.x;
    MouseY = pos.y;
    if (engine::Vector3::Distance(begin_, {pos.x, pos.y, 0}) < static_cast<float>(MoveStep))
      click_.Notify(MouseX, MouseY);
    lastMouse_ = pos;
    touchEnd_.Notify(MouseX, MouseY);
  } else if (input->MouseButton(0)) {
    // MouseX and MouseY still hold the previous position here, so comparing it with pos tells a
    // drag from a hold.
    lastMouse_ = {MouseX, MouseY};
    MouseX = pos.x;
    MouseY = pos.y;
    if (pos != lastMouse_) touchMove_.Notify(MouseX, MouseY);
    else touchHold_.Notify(MouseX, MouseY);
  }
}

void InputManager::OnGUI() {
  for (const engine::KeyEvent& e : engine::Input::KeyEvents()) OnKeyEvent(e);
}

// Repeated down events of a held key are filtered through heldKeys_: two downs of one key give one
// keyDown_ but two keyHold_. The hold notice is sent per key event, with all held keys, and an
// event without a key sends only that.
void InputManager::OnKeyEvent(const engine::KeyEvent& e) {
  if (e.key != engine::KeyCode::None) {
    lastKey_ = e.key;
    if (e.down) {
      if (std::find(heldKeys_.begin(), heldKeys_.end(), e.key) == heldKeys_.end()) {
        heldKeys_.push_back(e.key);
        keyDown_.Notify(e.key);
      }
    } else {
      // Listeners are told before the key leaves heldKeys_; the hold notice below then lists only
      // the keys still down.
      keyUp_.Notify(e.key);
      std::erase(heldKeys_, e.key);
    }
  }
  if (!heldKeys_.empty()) keyHold_.Notify(heldKeys_);
}

// Drops the listeners only; the remembered positions, held keys and instance_ stay as they are.
void InputManager::Shutdown() {
  for (auto* l : {&touchBegin_, &touchHold_, &touchMove_, &touchEnd_, &click_}) l->Clear();
  touchDebug_.Clear();
  for (auto* l : {&mulBegin_, &mulHold_, &mulMove_}) l->Clear();
  mulEnd_.Clear();
  scale_.Clear();
  keyDown_.Clear();
  keyUp_.Clear();
  keyHold_.Clear();
}

}  // namespace GameFrame
