#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "framework/storage/JsonRecord.h"

#include "game/activity/ActivityBase.h"
#include "game/items/GameProductBase.h"

struct StoreRecords {
  std::map<int32_t, int32_t> productUids;  // product id -> the entry's purchase record
};
JSON_RECORD(StoreRecords)

class StoreActivityDataManager : public ActivityRecordManager<StoreRecords> {};
MODEL_REGISTER(StoreActivityDataManager, "CarPark", true)

// One entry of a store: a product of the product table with that store id.
struct ShopItemData {
  int32_t storeId = 0;
  const GameProductConfig* config = nullptr;
  GameProductBase product;
};

// The activity store (2800001): its stores (the row's `storeIds`) list the
// products whose `storeID` names them, in table order.
class StoreActivity : public ActivityBase {
 public:
  static constexpr int32_t Id = 2800001;
  // Until set, the changed store record waits in the frame update.
  static inline bool loginComplete = false;

  const std::vector<int32_t>& StoreIds() const { return storeIds_; }
  // The entries of a store; empty for an unknown store.
  const std::vector<ShopItemData>& GetStoreItems(int32_t storeId) const;

 protected:
  void OnInit() override;
  void SaveChanged() override;

 private:
  StoreActivityDataManager* manager_ = nullptr;
  std::vector<int32_t> storeIds_;
  std::map<int32_t, std::vector<ShopItemData>> stores_;
};
