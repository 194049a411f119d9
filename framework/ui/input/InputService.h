#pragma once
#include "framework/Services.h"

namespace GameFrame {

// The input side of the framework's upward interface: the framework's
// shutdown drops the touch manager's listeners.
class InputService : public IInputService {
 public:
  void InputShutdown() override;

  static InputService& Instance();
};

}  // namespace GameFrame
