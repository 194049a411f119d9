#pragma once
#include <functional>

#include "framework/ui/windows/BaseUI.h"
#include "game/items/RewardData.h"

struct LuckyRewardConfig;

// One sector of the lucky wheel: its row's prize as an icon and "X" + count.
class LuckyItem : public GameFrame::BaseItem {
 public:
  void SetData(const LuckyRewardConfig& row);

  const LuckyRewardConfig* row = nullptr;
  RewardData rewardData;
  std::function<void(LuckyItem&)> onClick;  // not set by the wheel
};
