#pragma once
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

// The race's invitation: the time left and a start button that joins the
// race and, from home, starts the next level.
class RaceStartUI : public GameFrame::BaseUI {
 public:
  RaceStartUI();
  void Awake() override;
  void Dispose() override;
  void OnBtnStartClick();
  void UpdateCountDown();

 private:
  ScreenListeners listeners_;
};

// The race's rules with the time left.
class RaceDesUI : public GameFrame::BaseUI {
 public:
  RaceDesUI();
  void Awake() override;
  void Dispose() override;

 private:
  ScreenListeners listeners_;
};
