#pragma once
#include <vector>

#include "framework/ui/windows/BaseUI.h"
#include "game/items/RewardData.h"
#include "game/ui/widgets/ScreenHelpers.h"

// The level duel: a round against one computer opponent, started free the
// first time and by a rewarded video later, both sides' exp as a tug of war,
// and the round's result with its reward. Argument 0 (bool): the settlement
// view at once.
class LevelDuelUI : public GameFrame::BaseUI {
 public:
  LevelDuelUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  void RefreshStartButtons();
  void RefreshDuelExp();
  void ShowSettlement();
  void OnBtnCollectClick();
  void OnBtnFreeStartClick();
  void OnVideoStartDone(bool success);
  void OnCurRoundLevelDuelEnd();
  void UpdateCountDown();
  // The bar's value for the two exps: the player's share of the pull.
  static float BarValue(int32_t playerExp, int32_t aiExp);

  bool showSettle = false;
  std::vector<RewardData> rewardList;

 private:
  void ShowClaim();
  void StartTheLevel();
  ScreenListeners listeners_;
};

// The duel's rules.
class LevelDuelDesUI : public GameFrame::BaseUI {
 public:
  LevelDuelDesUI();
  void Awake() override;
};
