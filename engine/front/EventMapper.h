#pragma once

union SDL_Event;

namespace engine {

class Engine;

// Turns SDL's events into the engine's: window focus and minimise become
// application focus and pause; quit and closing the window end the run.
class EventMapper {
 public:
  // False when the event asks the application to close.
  bool Handle(Engine& engine, const SDL_Event& event);
};

}  // namespace engine
