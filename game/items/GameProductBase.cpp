/*
 * Carries out one purchase of a product: price, purchase record, goods, messages and save. The
 * constructor settles which player record is meant, and Buy looks that record up again by uid on
 * each call. Buy makes every check before its first change, so a refusal has nothing to undo.
 */
#include "game/items/GameProductBase.h"

#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/items/GlobalItemManager.h"

using GameFrame::CLog;
using GameFrame::MsgDispatcher;

// Keeps a reference to the config row, which must outlive this object.
GameProductBase::GameProductBase(const GameProductConfig& product, int32_t uid, int32_t count)
    : product_(product), uid_(uid), count_(count) {
  ItemManager* items = ItemManager::Instance();
  if (uid_ == 0 && items) {
    CLog::Warning("商品未指定用户数据id,使用第一条记录:", product.id);
    uid_ = items->GetProductUID(product);
  }
}

bool GameProductBase::Buy(int32_t order, const std::function<void(int32_t)>& callback, int32_t count, int32_t kind,
                          int32_t costItemId) {
  ItemManager* items = ItemManager::Instance();
  if (!items || count <= 0) return false;
  if (!ItemConfigMgr::Instance().GetGameItemConfig(product_.itemId)) return false;
  ProductUserData* data = items->FindProductData(uid_);
  // A uid that belongs to another product is refused as well, so counts never land on the wrong
  // record.
  if (!data || data->productId != product_.id) {
    CLog::Error("商品用户数据不存在:", uid_, product_.id);
    return false;
  }
  const auto type = static_cast<ProductBuyType>(kind == -1 ? product_.getType : kind);

  // The price is checked for every limit and spent before the goods are
  // granted: goods never come free and no count goes below 0.
  int32_t payItem = 0;
  int64_t payCount = 0;
  switch (type) {
    // These kinds cost no item: payItem stays 0 and the spending step below is skipped.
    case ProductBuyType::Ad:
    case ProductBuyType::Purchasing:
    case ProductBuyType::Free: break;
    case ProductBuyType::ItemExchange: {
      for (const auto& price : product_.costItemPriceParams) {
        // A price is an item id followed by the amount for one purchase: {7, 30} bought 3 times
        // costs 90 of item 7. Shorter entries are passed over.
        if (price.datas.size() < 2) continue;
        if (costItemId == 0 || price.datas[0] == costItemId) {
          payItem = price.datas[0];
          payCount = int64_t{price.datas[1]} * count;
          break;
        }
      }
      // payItem is still 0 when no price uses the requested cost item.
      if (payItem == 0 || !GlobalItemManager::Instance().CheckItemCount(payItem, payCount)) return false;
      break;
    }
    default: return false;
  }
  // Only limit kinds 2 to 5 are checked here. The check follows the price choice because the
  // remaining count is asked for by kind and cost item.
  if (product_.buyLimit >= 2 && product_.buyLimit <= 5 && data->LastBuyCount(product_, type, payItem) < count)
    return false;

  if (payItem != 0 && !GlobalItemManager::Instance().UseItem(payItem, payCount)) return false;
  // Exchanges are counted by the item paid, other purchases by their kind.
  if (type == ProductBuyType::ItemExchange) data->costCounts[payItem] += count;
  else data->buyTypeCounts[static_cast<int32_t>(type)] += count;
  data->totalBuyCount += count;
  const int32_t uid = data->uid;

  // Two purchases of a product with count_ 1 and itemCount 50 grant 100. Widening first keeps the
  // product in 64 bits.
  GlobalItemManager::Instance().AddItem(product_.itemId, int64_t{count} * count_ * product_.itemCount);
  MsgDispatcher::SendMessage("ItemUI_RefreshStore", uid);
  MsgDispatcher::SendMessage("ItemUI_ProductReward", uid, count, order);
  if (callback) callback(order);
  // Neither UseItem nor AddItem here saves, so this one call stores the payment, the counts and
  // the goods together.
  items->OnSave();
  return true;
}
