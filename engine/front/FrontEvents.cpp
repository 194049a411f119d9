/*
 * Turns SDL-free descriptions of user input into SDL events and puts them on SDL's own queue, so
 * that they take the same path as real ones. The static makers fill just the fields their kind
 * needs; PushFrontEvent reads those fields back by kind and ends in Push, the one place that hands
 * an event to SDL and logs a refusal. Nothing is handled here: a pushed event waits until the
 * queue is next read. The clipboard, window size and key name helpers are thin calls into SDL that
 * keep its types away from callers.
 */
#include "engine/front/FrontEvents.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/front/EventMapper.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/input/Input.h"

namespace engine {

FrontEvent FrontEvent::Mouse(Kind kind, int x, int y, MouseButton button) {
  FrontEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.button = button;
  return e;
}

FrontEvent FrontEvent::Finger(Kind kind, int64_t finger, float fx, float fy) {
  FrontEvent e;
  e.kind = kind;
  e.finger = finger;
  e.fx = fx;
  e.fy = fy;
  return e;
}

FrontEvent FrontEvent::Scroll(int steps) {
  FrontEvent e;
  e.kind = Kind::Wheel;
  e.wheel = steps;
  return e;
}

FrontEvent FrontEvent::Key(Kind kind, std::string_view name, bool ctrl) {
  FrontEvent e;
  e.kind = kind;
  e.key = std::string(name);
  e.ctrl = ctrl;
  return e;
}

FrontEvent FrontEvent::Typed(std::string_view utf8) {
  FrontEvent e;
  e.kind = Kind::Text;
  e.text = std::string(utf8);
  return e;
}

FrontEvent FrontEvent::Window(Kind kind) {
  FrontEvent e;
  e.kind = kind;
  return e;
}

namespace {

// Left is handled after the switch, so a value outside the enum also becomes the left button.
Uint8 SdlButton(MouseButton b) {
  switch (b) {
    case MouseButton::Middle: return SDL_BUTTON_MIDDLE;
    case MouseButton::Right: return SDL_BUTTON_RIGHT;
    case MouseButton::Left: break;
  }
  return SDL_BUTTON_LEFT;
}

// SDL_PushEvent gives 1 only when the event was queued; 0 means an event filter dropped it and a
// negative value an error, and both count as refused here.
bool Push(SDL_Event& e) {
  if (SDL_PushEvent(&e) == 1) return true;
  Log::Error(std::string("front event refused: ") + SDL_GetError());
  return false;
}

bool PushWindow(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return Push(e);
}

}  // namespace

bool PushFrontEvent(const FrontEvent& f) {
  using K = FrontEvent::Kind;
  SDL_Event e{};
  switch (f.kind) {
    case K::MouseDown:
    case K::MouseUp:
      e.type = f.kind == K::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.x = f.x;
      e.button.y = f.y;
      e.button.button = SdlButton(f.button);
      // SDL gives this mouse id to the mouse events it makes from touches, so a handler can tell
      // the copy from a real mouse.
      if (f.fromTouch) e.button.which = SDL_TOUCH_MOUSEID;
      return Push(e);
    case K::MouseMove:
      e.type = SDL_MOUSEMOTION;
      e.motion.x = f.x;
      e.motion.y = f.y;
      if (f.fromTouch) e.motion.which = SDL_TOUCH_MOUSEID;
      return Push(e);
    case K::FingerDown:
    case K::FingerMove:
    case K::FingerUp:
      e.type = f.kind == K::FingerDown ? SDL_FINGERDOWN : f.kind == K::FingerMove ? SDL_FINGERMOTION : SDL_FINGERUP;
      e.tfinger.fingerId = f.finger;
      // Finger positions are fractions of the window, not pixels as for the mouse.
      e.tfinger.x = f.fx;
      e.tfinger.y = f.fy;
      return Push(e);
    case K::Wheel:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = f.wheel;
      // SDL reports a wheel turn both as whole steps and as a float; both are set so that a reader
      // of either sees the same turn.
      e.wheel.preciseY = static_cast<float>(f.wheel);
      return Push(e);
    case K::KeyDown:
    case K::KeyUp: {
      // The name is looked up before anything is queued, so an unknown key leaves the queue as it
      // was.
      const SDL_Keycode code = SDL_GetKeyFromName(f.key.c_str());
      if (code == SDLK_UNKNOWN) {
        Log::Error("front event: no key named '" + f.key + "'");
        return false;
      }
      e.type = f.kind == K::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.sym = code;
      e.key.keysym.mod = f.ctrl ? KMOD_LCTRL : KMOD_NONE;
      return Push(e);
    }
    case K::Text:
      // SDL hands long texts over in pieces of its event's size.
      for (size_t at = 0; at < f.text.size() || (at == 0 && f.text.empty());) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        // One byte of the event's buffer is kept for the closing zero. With SDL's 32-byte buffer,
        // 40 ASCII bytes go out as pieces of 31 and 9; if a two-byte character begins at byte 30,
        // the first piece shrinks to 30.
        size_t n = std::min(f.text.size() - at, sizeof(t.text.text) - 1);
        // Never split a UTF-8 sequence.
        while (n > 0 && at + n < f.text.size() && (static_cast<unsigned char>(f.text[at + n]) & 0xC0) == 0x80) --n;
        f.text.copy(t.text.text, n, at);
        // A refusal part way stops here, and the pieces already pushed stay in the queue.
        if (!Push(t)) return false;
        // Empty text still sends one event with n at 0; without this break the loop would never
        // advance.
        if (n == 0) break;
        at += n;
      }
      return true;
    case K::FocusLost: return PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    case K::FocusGained: return PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    case K::Minimized: return PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    case K::Restored: return PushWindow(SDL_WINDOWEVENT_RESTORED);
    case K::WindowClosed: return PushWindow(SDL_WINDOWEVENT_CLOSE);
    case K::Quit:
      e.type = SDL_QUIT;
      return Push(e);
  }
  return false;
}

void ClearFrontEvents() {
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool SetClipboardText(std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; }

std::string ClipboardText() {
  char* t = SDL_GetClipboardText();
  // The text is copied because SDL's buffer must be given back with SDL_free, not delete or free.
  std::string out = t ? t : "";
  SDL_free(t);
  return out;
}

bool RequestWindowSize(SdlFrontEnd& front, int width, int height) {
  SDL_Window* w = front.NativeWindow();
  // Without a window there is nothing to resize.
  if (!w) return false;
  SDL_SetWindowSize(w, width, height);
  // The resize reaches the queue when SDL next reads the display.
  SDL_PumpEvents();
  return true;
}

KeyCode KeyCodeForName(std::string_view name) {
  return EventMapper::MapKey(SDL_GetKeyFromName(std::string(name).c_str()));
}

}  // namespace engine
