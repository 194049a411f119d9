#pragma once

namespace GameFrame {

// Base of the framework's event-argument records; Clear() runs once the
// record's receivers have returned.
class GameFrameEventArgs {
 public:
  virtual ~GameFrameEventArgs() = default;
  virtual void Clear() = 0;
};

}  // namespace GameFrame
