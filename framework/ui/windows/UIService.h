#pragma once
#include "framework/Services.h"

namespace GameFrame {

// The window side of the framework's upward interface: what the start-up,
// the game switch and the language module ask of the window module.
class UIService : public IUIService {
 public:
  // Fades the screen to black through the scene-transition overlay.
  void TransitionHide(std::function<void()> onDone) override;
  void TransitionShow(std::function<void()> onDone) override;
  void CloseAllNow() override;
  void RefreshLang() override;

  static UIService& Instance();
};

}  // namespace GameFrame
