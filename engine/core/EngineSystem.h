#pragma once

namespace engine {

// A service that the frame loop drives at fixed points (input, physics,
// tweens, layout, web requests, drawing). Lower order runs first.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  virtual void OnFrameBegin() {}             // before Start and the fixed steps
  virtual void OnFixedStep(float step) {}    // after the behaviours' FixedUpdate
  virtual void OnUpdate() {}                 // after the behaviours' Update
  virtual void OnLateUpdate() {}             // after the behaviours' LateUpdate
  virtual void OnPreRender() {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}               // after destroys took effect
};

}  // namespace engine
