#pragma once
#include "framework/ui/windows/BaseUI.h"

// Ends a won holiday challenge: marks it finished, grants and equips its
// reward skin, and goes on with the normal flow.
class ActivityVictoryUI : public GameFrame::BaseUI {
 public:
  ActivityVictoryUI();
  void Awake() override;
};

// Ends a lost holiday challenge: home, or the challenge again after a video.
class ActivityFailUI : public GameFrame::BaseUI {
 public:
  ActivityFailUI();
  void Awake() override;

 private:
  void Restart();
};
