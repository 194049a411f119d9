#pragma once
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"

struct GameProductConfig;

// The remove-ads offer pop-up: the day (50101) and forever (50102) products
// with their bonus gold. A delivery of either closes it.
class NoADGiftUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kDayProduct = 50101;
  static constexpr int32_t kForeverProduct = 50102;

  NoADGiftUI();
  void Awake() override;
  void Dispose() override;
  void RefreshOffers();

  const GameProductConfig* dayProduct = nullptr;
  const GameProductConfig* foreverProduct = nullptr;
  int32_t dayUserData = 0, foreverUserData = 0;

 private:
  void Buy(const GameProductConfig* product);
  ScreenListeners listeners_;
};
