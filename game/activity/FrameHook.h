#pragma once
#include <functional>
#include <memory>

// A per-frame call through the framework's update manager that ends with
// its owner: the manager's entry holds only a weak link, so an owner dropped
// by a reset leaves a harmless empty entry, never a dangling one.
class FrameHook {
 public:
  FrameHook() = default;
  // Starts calling `fn` each frame with (scaled, unscaled) seconds.
  void Start(std::function<void(float, float)> fn);
  void Stop() { target_.reset(); }
  bool Running() const { return target_ != nullptr; }

 private:
  std::shared_ptr<std::function<void(float, float)>> target_;
};
