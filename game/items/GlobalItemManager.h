#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "framework/runtime/WallClock.h"
#include "game/items/ItemConst.h"
#include "game/items/ItemManager.h"
#include "game/items/RewardData.h"

// The item API that events, screens and the shop call.
class GlobalItemManager {
 public:
  static GlobalItemManager& Instance();
  static void Reset();

  // Called with (item id, change, 0) right after "Item_ItemChange" of every change.
  std::function<void(int32_t, int64_t, int32_t)> ReportDel;

  GameFrame::DateTime GetNowDateTime() const { return ItemManager::GetNowDateTime(); }
  // 0 when unknown.
  int64_t GetItemCount(int32_t itemId) const;
  bool CheckItemCount(int32_t itemId, int64_t count) const;
  // Adds through the item's own add; an id without an item is skipped (logged). Not saved.
  void AddItem(int32_t itemId, int64_t count);
  // Spends; false when fewer are held (or the item is unknown). Not saved.
  bool UseItem(int32_t itemId, int64_t count);
  // Adds every reward in list order, then saves the record once.
  void AddRewardsByItemSelf(const std::vector<RewardData>& rewards);

  // A copy of that purchase record; none when there is no such record.
  std::optional<ProductUserData> GetUserProductData(int32_t uid) const;
  // Purchases still possible by that kind (param: the cost item id of an
  // exchange); 1 when there is no such record.
  int32_t GetProductLastBuyCount(int32_t uid, ProductBuyType buyType, int32_t param) const;
  // Delivers a product bought through the purchase flow; false when it cannot be had.
  bool BuyProduct(int32_t uid, int32_t count, int32_t order);
};
