/*
 * Translates one SDL event per call into calls on the engine or its input system, and tells the
 * caller through the return value whether to keep running. Window events set focus and pause,
 * while mouse, wheel, finger, key and text events are injected as input, with points flipped to
 * count from the bottom. The one state kept between calls is the table of held fingers, so a
 * finger's down, motion and up events must go through the same mapper to keep one id.
 */
#include "engine/front/EventMapper.h"

#include <SDL.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// SDL numbers the middle button 2 and the right one 3, so the mapping is spelled out. Other
// buttons, such as the side ones, give -1, which Handle drops.
int MouseButton(Uint8 sdl) {
  switch (sdl) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

// The three ranges rely on both SDL's codes and the KeyCode values running without gaps in the
// same order: SDLK_c is SDLK_a + 2 and so becomes KeyCode::A + 2.
KeyCode EventMapper::MapKey(int32_t k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}

int EventMapper::FingerId(int64_t sdlFinger, bool release) {
  auto it = fingers_.find(sdlFinger);
  int id;
  if (it != fingers_.end()) {
    id = it->second;
  } else {
    // The smallest id from 1 that no finger holds now.
    id = 1;
    // The table is ordered by SDL's finger id, not by the ids given out, so raising `id` can make
    // it equal to one already passed. With 2 and 1 held in that order, the first pass ends at 2,
    // the second at 3, and the third finds 3 free.
    for (bool taken = true; taken;) {
      taken = false;
      for (auto& [f, used] : fingers_)
        if (used == id) {
          taken = true;
          ++id;
        }
    }
    fingers_[sdlFinger] = id;
  }
  // The id is read before the entry goes, so the ending touch still carries it. Afterwards it is
  // free: with 1 and 2 held, lifting 1 gives the next finger 1 again.
  if (release) fingers_.erase(sdlFinger);
  return id;
}

bool EventMapper::Handle(Engine& engine, const SDL_Event& event, int width, int height) {
  InputSystem* input = engine.GetOrAddSystem<InputSystem>();
  // Row 0 at the top of a 1080-pixel picture becomes 1079, and row 1079 becomes 0.
  auto point = [height](float x, float y) { return Vector2(x, static_cast<float>(height) - 1.0f - y); };
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.SetPause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
          // SDL also reports a restore when a maximised window returns to its normal size, so
          // pause is ended only if it was on.
          if (engine.app.paused) engine.SetPause(false);
          break;
        case SDL_WINDOWEVENT_CLOSE: return false;
        default: break;
      }
      break;
    case SDL_MOUSEMOTION:
      // Touches are reported as fingers; SDL's copies of them as mouse events are dropped.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input->InjectMousePosition(point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      int b = MouseButton(event.button.button);
      if (b < 0) break;
      // The position goes in before the button, so the click lands at this event's point even if
      // no motion event came first.
      input->InjectMousePosition(point(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      input->InjectMouseButton(b, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports its amounts with the opposite sign; multiplying by -1 turns them
      // back.
      float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input->InjectScroll(Vector2(event.wheel.preciseX, event.wheel.preciseY) * sign);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      bool up = event.type == SDL_FINGERUP;
      int id = FingerId(event.tfinger.fingerId, up);
      TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began : up ? TouchPhase::Ended : TouchPhase::Moved;
      // Finger points are normalised over the window.
      input->InjectTouch(id, phase, point(event.tfinger.x * static_cast<float>(width),
                                          event.tfinger.y * static_cast<float>(height)));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = event.type == SDL_KEYDOWN;
      if (down && event.key.repeat) {
        // A held Backspace keeps deleting, as on a phone's keyboard.
        if (MapKey(event.key.keysym.sym) == KeyCode::Backspace) {
          // The release before the press makes each repeat a new press. Repeats of other keys are
          // dropped, so a held Ctrl+V pastes once.
          input->InjectKey(KeyCode::Backspace, false);
          input->InjectKey(KeyCode::Backspace, true);
        }
        break;
      }
      if (down && event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
        if (char* clip = SDL_GetClipboardText()) {
          if (*clip) input->InjectText(clip);
          // SDL hands over a copy of the clipboard that the caller must free, even when it is
          // empty.
          SDL_free(clip);
        }
      }
      KeyCode k = MapKey(event.key.keysym.sym);
      if (k != KeyCode::None) input->InjectKey(k, down);
      break;
    }
    case SDL_TEXTINPUT:
      // Composed input (an input method's finished word) arrives here too.
      input->InjectText(event.text.text);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace engine
