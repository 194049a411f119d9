#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class Engine;
enum class KeyCode;

// Turns SDL's events into the engine's: window focus and minimise become
// application focus and pause; quit and closing the window end the run;
// mouse, fingers, wheel, keys and typed text go to the engine's input
// (the mouse is touch 0 there; fingers get ids from 1).
class EventMapper {
 public:
  // False when the event asks the application to close. `width` and
  // `height` are the picture's pixels, to turn SDL's top-down points into
  // the engine's bottom-up ones.
  bool Handle(Engine& engine, const SDL_Event& event, int width, int height);

  // The engine's key for an SDL key code; KeyCode::None for keys the game does not read.
  static KeyCode MapKey(int32_t sdlKey);

 private:
  int FingerId(int64_t sdlFinger, bool release);
  std::map<int64_t, int> fingers_;
};

}  // namespace engine
