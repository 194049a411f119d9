#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/windows/BaseUI.h"
#include "game/items/RewardData.h"
#include "game/ui/main/race/RaceItem.h"
#include "game/ui/widgets/ScreenHelpers.h"

// The race standings while the race runs, and its settlement once it has
// ended: the place's chest is granted once per race and claimed through the
// reward claim window. Argument 0: true while racing.
class RaceActUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kStrip = 5;

  RaceActUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  void UpdateSettleUI();
  void ShowMask();
  void RefreshRaceList();
  void OnUpdateRaceDatas();
  void UpdateCountDown();
  void OnBtnGetRewardClick();
  void OnMaskClick();
  // The claim window's chest by the final place.
  static int32_t ChestKind(int32_t rank);

  bool racing = true;
  RaceItem::Provider provider;
  RaceItem::RaceItemData playerRow;
  bool hasPlayerRow = false;
  std::unique_ptr<RaceItem> fixedRow;
  int32_t showNum = 0;
  std::vector<RewardData> rewardList;

 private:
  void ShowMultiplierStrip();
  void Settle();
  ScreenListeners listeners_;
};
