#include "framework/ui/input/InputService.h"

#include "framework/ui/input/InputManager.h"

namespace GameFrame {

// No manager yet means no listeners: nothing to make just to empty it.
void InputService::InputShutdown() {
  if (auto* m = InputManager::Existing()) m->Shutdown();
}

InputService& InputService::Instance() {
  static InputService service;
  return service;
}

}  // namespace GameFrame
