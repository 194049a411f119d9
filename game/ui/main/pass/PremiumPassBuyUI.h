#pragma once
#include <cstdint>

#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

// Sells the pass's paid tiers: the normal pack always, the super pack too
// while ads show (the window is then tall). Closes once either is
// delivered, or when the pass ends.
class PremiumPassBuyUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t activityId = 1401;
  static constexpr int32_t kNormalProduct = 1401001;
  static constexpr int32_t kSuperProduct = 1401002;
  static constexpr float kTallHeight = 1180, kShortHeight = 716;

  PremiumPassBuyUI();
  void Awake() override;
  void Dispose() override;

 private:
  void Buy(int32_t productId);
  void RefreshRemainTime();
  ScreenListeners listeners_;
};
