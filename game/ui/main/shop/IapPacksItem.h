#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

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

// What the relive and item-buy windows offer in the level mode: the newcomer
// pack in the window's "IapPacksItem" slot while it is offered, else, once it
// is bought, every pack of store 1004 but the last, made from
// "CoinAndPropPack" under "CoinAndPropPackContent".
struct PackOffer {
  static constexpr int32_t kNewComerProduct = 900001;
  static constexpr int32_t kPackStore = 1004;

  std::unique_ptr<IapPacksItem> newComer;
  std::map<int32_t, std::unique_ptr<IapPacksItem>> packs;

  void SetUp(const GameFrame::UIObject& window, engine::Vector3 newComerScale, engine::Vector3 packScale);
  // A delivery: the slot follows the newcomer offer, the product's pack row refreshes.
  void OnDelivered(const GameFrame::UIObject& window, int32_t productId);
  void Dispose();
};
