#pragma once
#include <any>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

// A console window, registered under a path of the full window. The frame
// places its root in the content area, shows it while it is the selected
// window and tells it when it is entered, left, resized and updated.
class IDebuggerWindowUI {
 public:
  using Args = std::vector<std::any>;
  virtual ~IDebuggerWindowUI() = default;

  // The window's rectangle.
  virtual engine::RectTransform* Root() const = 0;
  // Whether touches may pass through it to the game.
  virtual bool SupportClickThrough() const = 0;
  // Once, at registration, with the registration's arguments.
  virtual void Initialize(const Args& args) = 0;
  // Test mode reopened the console.
  virtual void OnDebuggerSystemReopen() = 0;
  // The console shuts down, or the window is unregistered.
  virtual void Shutdown() = 0;
  virtual void OnEnter() = 0;
  virtual void OnLeave() = 0;
  // Each frame while selected and the full window shows.
  virtual void OnUpdate(float elapsed, float realElapsed) = 0;
  // The space given to it changed; `portrait` when the frame is at least as tall as wide.
  virtual void RefreshSize(engine::Vector2 size, bool portrait) = 0;
};
