#pragma once
#include <cstdint>

#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

// The daily lucky bag: the time still to play today before it can be
// claimed, then the claim, which gives the first lucky-bag skin not yet
// owned (shown in the new-skin pop-up) or, with all of them owned, gold.
// The HUD's lucky-bag button opens it.
class LuckyBagUI : public GameFrame::BaseUI {
 public:
  LuckyBagUI();
  void Awake() override;
  void Dispose() override;

  void RefreshView();
  void ClockTick();
  void Claim();

  bool isCountingDown = true;

 private:
  ScreenListeners listeners_;
};
