#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SdlFrontEnd;
enum class KeyCode;

enum class MouseButton { Left, Middle, Right };

// One thing a user does to the front end's window, described without SDL.
// Pushed with PushFrontEvent, it waits in the front end's event queue and the
// next PumpEvents handles it exactly as the same real event: tests and tools
// drive the front end this way, and only engine/front sees SDL.
// Points are the picture's pixels from the top left, as a window reports them.
struct FrontEvent {
  enum class Kind {
    MouseDown, MouseUp, MouseMove,     // x, y; button; fromTouch: the copy SDL makes of a finger
    FingerDown, FingerMove, FingerUp,  // finger; fx, fy from 0 to 1
    Wheel,                             // wheel: steps away from the user
    KeyDown, KeyUp,                    // key: a key name ("Escape", "Q", "7", "Backspace", "Keypad Enter"); ctrl
    Text,                              // text: typed or composed UTF-8
    FocusLost, FocusGained, Minimized, Restored, WindowClosed, Quit,
  };
  Kind kind = Kind::Quit;
  int x = 0, y = 0;
  MouseButton button = MouseButton::Left;
  bool fromTouch = false;
  int64_t finger = 0;
  float fx = 0, fy = 0;
  int wheel = 0;
  std::string key;
  bool ctrl = false;
  std::string text;

  static FrontEvent Mouse(Kind kind, int x, int y, MouseButton button = MouseButton::Left);
  static FrontEvent Finger(Kind kind, int64_t finger, float fx, float fy);
  static FrontEvent Scroll(int steps);
  static FrontEvent Key(Kind kind, std::string_view name, bool ctrl = false);
  static FrontEvent Typed(std::string_view utf8);
  static FrontEvent Window(Kind kind);
};

// False (logged) when the queue refuses it or a key name is unknown. The
// front end's events must be running (an SdlFrontEnd exists).
bool PushFrontEvent(const FrontEvent& event);
// Drops every event still waiting.
void ClearFrontEvents();

// The system clipboard.
bool SetClipboardText(std::string_view text);
std::string ClipboardText();

// Asks a window to take a new size; the display answers on later frames
// (windows only; false offscreen).
bool RequestWindowSize(SdlFrontEnd& front, int width, int height);

// The engine's key for a key name; KeyCode::None for keys the game does not read.
KeyCode KeyCodeForName(std::string_view name);

}  // namespace engine
