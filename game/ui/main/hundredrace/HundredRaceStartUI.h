#pragma once
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

// The hundred-player race's invitation: the time left, the pot and a start
// button that joins the race and shows the platforms.
class HundredRaceStartUI : public GameFrame::BaseUI {
 public:
  HundredRaceStartUI();
  void Awake() override;
  void Dispose() override;
  void OnBtnStartClick();

 private:
  ScreenListeners listeners_;
};

// The hundred-player race's rules and its pot.
class HundredRaceDesUI : public GameFrame::BaseUI {
 public:
  HundredRaceDesUI();
  void Awake() override;
};

// The share of the pot for the player and the survivors beside them; paid
// when it opens.
class HundredRaceWinUI : public GameFrame::BaseUI {
 public:
  HundredRaceWinUI();
  void Awake() override;
  void Dispose() override;
  int64_t Share() const { return share_; }

 private:
  int64_t share_ = 0;
  std::vector<std::unique_ptr<GameFrame::BaseItem>> heads_;
};
