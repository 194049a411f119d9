#pragma once
#include "framework/ui/windows/BaseUI.h"

// The full-screen result title behind the level-end windows: argument 0
// true shows "objSuccess", false "objFail".
class GameCompleteBeforeUI : public GameFrame::BaseUI {
 public:
  GameCompleteBeforeUI();
  void Awake() override;
};
