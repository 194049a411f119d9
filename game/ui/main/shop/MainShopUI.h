#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/items/ItemManager.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "game/ui/main/shop/CoinProductItem.h"
#include "game/ui/main/shop/IapPacksItem.h"

namespace engine {
class Transform;
}

// The shop: gold for real money, the daily gold (free or by video), the two
// remove-ads offers, the newcomer banner and the purchase packs. It learns
// of deliveries only through "ItemUI_RefreshStore" and "ItemGet_Coin", and
// flies the added gold from the buy button pressed last.
class MainShopUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kDailyCoinProduct = 40001;
  static constexpr int32_t kDayNoADProduct = 50101;
  static constexpr int32_t kForeverNoADProduct = 50102;
  static constexpr int32_t kNewComerProduct = 900001;
  static constexpr int32_t kStoreActivity = 2800001;
  static constexpr int32_t kCoinStore = 1002;
  static constexpr int32_t kPackStore = 1004;
  static constexpr float kPackRowHeight = 456.0271f;

  MainShopUI();

  // Where the next coin flight starts; empty once that object is gone.
  void SetFlyCurrencyStartPos(engine::Transform* from);
  engine::Transform* FlyStart() const { return coinFlyStart.Get(); }

  // The packs panel's height for n rows.
  static float PacksPanelHeight(int n);

  void Awake() override;
  void OpenLater() override;
  void CloseBefore() override;
  void Dispose() override;

  bool showCloseBtn = true;
  const GameProductConfig* dailyCoinProduct = nullptr;
  const GameProductConfig* dayNoADProduct = nullptr;
  const GameProductConfig* foreverNoADProduct = nullptr;
  const GameProductConfig* newComerProduct = nullptr;
  // Record ids of the three products' purchase records (0 when the product is missing).
  int32_t dailyCoinUserData = 0, dayNoADUserData = 0, foreverNoADUserData = 0;
  std::vector<const GameProductConfig*> coinProducts;
  std::vector<const GameProductConfig*> packProducts;
  std::map<int32_t, std::unique_ptr<IapPacksItem>> packItems;
  std::vector<std::unique_ptr<CoinProductItem>> coinItems;
  std::unique_ptr<IapPacksItem> newComerItem;

  void RefreshDailyCoin();
  void RefreshRemoveADs();
  void RefreshNewComerBanner();
  // The two remove-ads offers' bonus gold and prices, on any window with their texts.
  static void ShowNoADOffers(const GameFrame::UIObject& ui, const GameProductConfig* day, const GameProductConfig* forever);

 private:
  void BuyDailyCoin(ProductBuyType kind);
  void BuyNoAD(const GameProductConfig* product, engine::GameObject* button);
  void OnRefreshStore(const GameFrame::MsgArgs* args);
  void OnCoin(const GameFrame::MsgArgs* args);
  void ShowGold();
  void DisposeRows();

  engine::Ref<engine::Transform> coinFlyStart;
  ScreenListeners listeners_;
};
