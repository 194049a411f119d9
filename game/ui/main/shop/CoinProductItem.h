#pragma once
#include "framework/ui/windows/BaseUI.h"

struct GameProductConfig;

// One gold product of the shop: the gold it gives, its icon and its price,
// bought for real money with its button.
class CoinProductItem : public GameFrame::BaseItem {
 public:
  const GameProductConfig* product = nullptr;

  void RefreshItem(const GameProductConfig& row);
  void Awake() override;
  void Dispose() override;

 private:
  void OnPurchase();
  int effectId_ = 0;
};
