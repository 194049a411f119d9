#include "engine/front/EventMapper.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace engine {

bool EventMapper::Handle(Engine& engine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.SetPause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
          if (engine.app.paused) engine.SetPause(false);
          break;
        case SDL_WINDOWEVENT_CLOSE: return false;
        default: break;
      }
      break;
    default:
      break;
  }
  return true;
}

}  // namespace engine
