#pragma once
#include "framework/Services.h"

namespace GameFrame {

// The window side of the framework's upward interface: what the start-up,
// the game switch and the language module ask of the window module.
class UIService : public IUIService {
 public:
  // Until the scene-transition overlay exists nothing is shown, so the hide
  // is complete at once; a game switch waiting on it goes on.
  void TransitionHide(std::function<void()> onDone) override;
  void CloseAllNow() override;
  void RefreshLang() override;

  static UIService& Instance();
};

}  // namespace GameFrame
