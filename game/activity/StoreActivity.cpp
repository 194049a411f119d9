/*
 * Builds the item lists of an activity's stores and keeps a saved product uid for each product
 * row. OnInit fills the lists from the product table, GetStoreItems reads them and SaveChanged
 * writes new uids.
 */
#include "game/activity/StoreActivity.h"

#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"

#include "framework/storage/RecordField.h"

JSON_RECORD_FIELDS(StoreRecords, productUids)

void StoreActivity::OnInit() {
  manager_ = ActivityRecordManager<StoreRecords>::Take<StoreActivityDataManager>();
  storeIds_ = Config() ? Config()->storeIds : std::vector<int32_t>{};
  stores_.clear();
  ItemManager* items = ItemManager::Instance();
  for (int32_t store : storeIds_) {
    // Creates the entry even when no product matches, so a listed store may be empty.
    std::vector<ShopItemData>& entries = stores_[store];
    for (const GameProductConfig& row : ItemConfigMgr::Instance().dicGameProduct) {
      if (row.storeID != store || !items) continue;
      auto& uids = manager_->data.productUids;
      auto it = uids.find(row.id);
      // A record the item system no longer has (a lost item record) is made again.
      if (it == uids.end() || !items->FindProductData(it->second)) {
        uids[row.id] = items->GetProductUID(row);
        manager_->dirty = true;
      }
      entries.push_back(ShopItemData{store, &row, GameProductBase(row, uids[row.id], 1)});
    }
  }
}

const std::vector<ShopItemData>& StoreActivity::GetStoreItems(int32_t storeId) const {
  // Static, so that the reference returned for an unknown store stays valid.
  static const std::vector<ShopItemData> none;
  auto it = stores_.find(storeId);
  return it == stores_.end() ? none : it->second;
}

void StoreActivity::SaveChanged() {
  // New uids stay dirty in memory until loginComplete is set, and the first call after that saves
  // them.
  if (manager_ && manager_->dirty && loginComplete) manager_->OnSave();
}
