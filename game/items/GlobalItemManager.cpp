/*
 * Gives the rest of the game one entry to items and purchase records, which ItemManager holds.
 * Each call fetches ItemManager anew and returns a neutral answer when there is none. Adding and
 * using go through the item's own object, so its side effects run as well. Single adds and uses
 * leave saving to the caller, while reward lists and purchases end with a save.
 */
#include "game/items/GlobalItemManager.h"

#include <memory>

#include "framework/boot/CLog.h"
#include "game/items/GameProductBase.h"

using GameFrame::CLog;

namespace {
// The static inside the function exists from its first use, so the order in which other statics
// start does not matter.
std::unique_ptr<GlobalItemManager>& Holder() {
  static std::unique_ptr<GlobalItemManager> holder;
  return holder;
}
}  // namespace

GlobalItemManager& GlobalItemManager::Instance() {
  auto& h = Holder();
  if (!h) h = std::make_unique<GlobalItemManager>();
  return *h;
}

// References taken from Instance earlier are invalid after this, and a ReportDel set on the old
// object is gone. The next Instance call builds a fresh one.
void GlobalItemManager::Reset() { Holder().reset(); }

int64_t GlobalItemManager::GetItemCount(int32_t itemId) const {
  ItemManager* items = ItemManager::Instance();
  return items ? items->GetItemCount(itemId) : 0;
}

bool GlobalItemManager::CheckItemCount(int32_t itemId, int64_t count) const { return GetItemCount(itemId) >= count; }

void GlobalItemManager::AddItem(int32_t itemId, int64_t count) {
  ItemManager* items = ItemManager::Instance();
  if (!items) return;
  // The item decides what the number means: for a skin it is the skin id, not an amount.
  if (ItemBase* item = items->GetItem(itemId)) item->AddItem(count);
}

bool GlobalItemManager::UseItem(int32_t itemId, int64_t count) {
  ItemManager* items = ItemManager::Instance();
  if (!items) return false;
  ItemBase* item = items->GetItem(itemId);
  // Items that act when added refuse every use, so false does not always mean too few are held.
  return item && item->Use(count);
}

void GlobalItemManager::AddRewardsByItemSelf(const std::vector<RewardData>& rewards) {
  ItemManager* items = ItemManager::Instance();
  if (!items) return;
  // Saving after the loop writes a list of ten rewards once instead of ten times.
  for (const RewardData& r : rewards) AddItem(r.itemId, r.itemCount);
  items->OnSave();
}

std::optional<ProductUserData> GlobalItemManager::GetUserProductData(int32_t uid) const {
  ItemManager* items = ItemManager::Instance();
  if (!items) return std::nullopt;
  // Changing the returned copy does not change the player's record.
  if (const ProductUserData* p = items->FindProductData(uid)) return *p;
  return std::nullopt;
}

int32_t GlobalItemManager::GetProductLastBuyCount(int32_t uid, ProductBuyType buyType, int32_t param) const {
  ItemManager* items = ItemManager::Instance();
  const ProductUserData* p = items ? items->FindProductData(uid) : nullptr;
  if (!p) return 1;
  const GameProductConfig* row = ItemConfigMgr::Instance().GetGameProductConfig(p->productId);
  // A record whose product has no config row also answers 1.
  if (!row) return 1;
  return p->LastBuyCount(*row, buyType, param);
}

bool GlobalItemManager::BuyProduct(int32_t uid, int32_t count, int32_t order) {
  ItemManager* items = ItemManager::Instance();
  const ProductUserData* p = items ? items->FindProductData(uid) : nullptr;
  // Goes from uid to record to product row; a gap at either step ends in the logged refusal below.
  const GameProductConfig* row = p ? ItemConfigMgr::Instance().GetGameProductConfig(p->productId) : nullptr;
  if (!row) {
    CLog::Error("发货的商品不存在:", uid);
    return false;
  }
  GameProductBase product(*row, uid, 1);
  // The purchase kind takes no item price, but a buy limit on the product still applies. With the
  // 1 given above, the goods are count times the product's itemCount.
  return product.Buy(order, nullptr, count, static_cast<int32_t>(ProductBuyType::Purchasing), 0);
}
