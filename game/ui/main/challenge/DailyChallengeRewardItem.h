#pragma once
#include <cstdint>
#include <functional>

#include "framework/ui/windows/BaseUI.h"

struct DailyChallengeRewardConfig;

// One month-progress reward on the calendar's bar: the days it needs, its
// reward (one item, or a box of several whose content shows in a bubble).
class DailyChallengeRewardItem : public GameFrame::BaseItem {
 public:
  static constexpr float kBarWidth = 696.0f;
  static constexpr float kBarY = 12.4f;

  void Awake() override;
  // Renders level `k` for a month of `days` days.
  void Render(int32_t k, int32_t days);

  int32_t level = 0;
  const DailyChallengeRewardConfig* row = nullptr;
  // Shows the bubble for this reward (set by the window).
  std::function<void(DailyChallengeRewardItem&)> onShowRewards;
};
