#pragma once
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 deltaPosition;  // since the previous frame
  int tapCount = 1;
};

// The keys the game and the UI read. Escape is the phone's back key.
enum class KeyCode {
  None, Escape, Return, Backspace, Delete, Tab, Space,
  LeftArrow, RightArrow, UpArrow, DownArrow, Home, End,
  LeftShift, RightShift, LeftControl, RightControl,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// One key press or release as the keyboard sent it. A press of a key that is
// already down (the keyboard's repeat) is an event too, though the key state
// does not change.
struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = false;
};

// The per-engine input state. Injected events queue up between frames and
// are applied when the frame begins, at most one press or release per
// button, key or finger per frame, so a quick tap injected between two frames
// is still seen down on one frame and up on the next.
class InputSystem : public EngineSystem {
 public:
  static constexpr int kMouseButtons = 3;
  int Order() const override { return -1000; }
  void OnFrameBegin() override;

  // Injection (front end or tests).
  void InjectMousePosition(Vector2 pos);
  void InjectMouseButton(int button, bool down);
  void InjectScroll(Vector2 delta);
  void InjectKey(KeyCode key, bool down);
  void InjectTouch(int fingerId, TouchPhase phase, Vector2 pos);
  void InjectText(std::string_view utf8);

  // State of the current frame.
  const std::vector<Touch>& Touches() const { return touches_; }
  Vector2 MousePosition() const { return mousePos_; }
  Vector2 MouseScrollDelta() const { return scroll_; }
  bool MouseButton(int b) const { return b >= 0 && b < kMouseButtons && buttons_[b]; }
  bool MouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && buttonsDown_[b]; }
  bool MouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && buttonsUp_[b]; }
  bool Key(KeyCode k) const { return keys_[Index(k)]; }
  bool KeyDown(KeyCode k) const { return keysDown_[Index(k)]; }
  bool KeyUp(KeyCode k) const { return keysUp_[Index(k)]; }
  bool AnyKeyDown() const;
  const std::string& InputString() const { return text_; }
  // The key events applied this frame, in the order they came.
  const std::vector<KeyEvent>& KeyEvents() const { return keyEvents_; }

  bool phone = true;  // the mouse acts as touch 0, as a finger on a phone
  // Off: while one finger is down, others are not reported (their touches are dropped).
  bool multiTouchEnabled = true;

 private:
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  static size_t Index(KeyCode k) { return static_cast<size_t>(k) < kKeys ? static_cast<size_t>(k) : 0; }
  struct Pending {
    enum class Kind { MouseMove, MouseButton, Scroll, Key, Touch, Text } kind;
    int code = 0;
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 pos;
    std::string text;
  };
  void ApplyTouch(int fingerId, TouchPhase phase, Vector2 pos, std::vector<int>& changed, bool& deferred);

  std::deque<Pending> pending_;
  std::vector<Touch> touches_;
  std::vector<Vector2> touchPrev_;  // positions at the end of the previous frame, per touch
  Vector2 mousePos_;
  Vector2 scroll_;
  std::array<bool, kMouseButtons> buttons_{}, buttonsDown_{}, buttonsUp_{};
  std::array<bool, kKeys> keys_{}, keysDown_{}, keysUp_{};
  std::string text_;
  std::vector<KeyEvent> keyEvents_;
};

// The input of the current engine, read by game code.
class Input {
 public:
  static int TouchCount();
  static Touch GetTouch(int index);  // a default touch when out of range
  static Vector2 MousePosition();
  static Vector2 MouseScrollDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKeyDown();
  static const std::vector<KeyEvent>& KeyEvents();
  // Text typed this frame (UTF-8).
  static const std::string& InputString();
  // "Is this a phone": on (the default), mouse presses are reported as touch 0.
  static bool IsPhone();
  static void SetPhone(bool phone);
  // Whether more than one finger is reported at a time (on by default).
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);

  // Injection, applied when the next frame begins.
  static void InjectMousePosition(Vector2 pos);
  static void InjectMouseButton(int button, bool down);
  static void InjectScroll(Vector2 delta);
  static void InjectKey(KeyCode key, bool down);
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 pos);
  static void InjectText(std::string_view utf8);
  // A press and release at one point, seen on two frames.
  static void InjectTap(Vector2 pos);

  // The system of the current engine (added on first use); empty without an engine.
  static InputSystem* System();
};

}  // namespace engine
