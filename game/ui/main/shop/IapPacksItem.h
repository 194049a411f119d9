#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/shop/IapRewardItem.h"

struct GameProductConfig;
struct GamePackageConfig;

// One purchase pack: its title, icon, tag badge, content lines and price,
// bought for real money. Used by the shop, the relive and item-buy windows.
class IapPacksItem : public GameFrame::BaseItem {
 public:
  // Called with the row when its body is tapped; the shop sets none.
  std::function<void(IapPacksItem&)> onClick;
  const GameProductConfig* productConfig = nullptr;
  std::vector<const GamePackageConfig*> packages;
  std::vector<std::unique_ptr<IapRewardItem>> rewardItems;
  // The content line that is a skin; null when the pack has none.
  IapRewardItem* skinItem = nullptr;

  void SetData(const GameProductConfig& product);
  void RefreshItems();

  void Awake() override;
  void Dispose() override;

 private:
  void OnBuy();
  void ClearLines();
  void LayoutLines();
  int effectId_ = 0;
};
