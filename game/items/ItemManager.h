#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/DataManagerBase.h"
#include "framework/data/ModelRegister.h"
#include "framework/runtime/WallClock.h"
#include "game/items/ItemBase.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemConst.h"

// The player's purchase record of one product.
struct ProductUserData {
  int32_t uid = 0;  // user-data id
  int32_t productId = 0;
  // Bought in the current limit period, per buy kind.
  std::map<int32_t, int32_t> buyTypeCounts;
  // Bought in the current limit period by exchange, per cost item id.
  std::map<int32_t, int32_t> costCounts;
  int32_t totalBuyCount = 0;
  // Item-clock stamp (milliseconds) of the start of the current limit period; 0 none yet.
  int64_t periodStart = 0;

  // The first kind of the product's `buyTypeOrder` that still has a count
  // left (for ItemExchange, the first price entry with one); None when none
  // has. `index` is that kind's place in the order, for ItemExchange the price entry's.
  ProductBuyType CurrentBuyType(int& index) const;
  // Purchases still possible by `kind` (for ItemExchange, paying with
  // `costItemId`); INT32_MAX when the product has no limit.
  int32_t LastBuyCount(const GameProductConfig& row, ProductBuyType kind, int32_t costItemId) const;
};

// The saved item record: counts by item id and the purchase records.
class ItemManager : public GameFrame::DataManagerBase {
 public:
  // The pool's item record; null before the pool made it.
  static ItemManager* Instance();
  // The item system's current time: the game clock when it is known, else the device's.
  static GameFrame::DateTime GetNowDateTime();
  static int64_t NowMs();

  void OnInit() override { UpdataData(true); }
  void OnSave() override;
  void OnRelease() override {}
  void UpdateDataCallBack(const std::string& json) override;
  // The record's fields as a text gives them; throws on a text that does not
  // read or a number that does not fit its field.
  struct Record {
    std::map<int32_t, int64_t> counts;
    std::deque<ProductUserData> products;
    int32_t nextUid = 1;
  };
  static Record ReadRecord(const std::string& json);
  // Starts every limit period that has rolled over since the last run.
  void OnLoginComplete();

  // The item of that id; none (logged) when the item table has no row.
  ItemBase* GetItem(int32_t itemId);
  int64_t GetItemCount(int32_t itemId) const;
  // Changes a count and posts the change; the count never goes below 0.
  // Only the items call it.
  void ChangeCount(int32_t itemId, int64_t change);
  // Posts the change report without changing a count (items that act when added).
  void ReportOnly(int32_t itemId, int64_t change);

  // The uid of the product's first record; a new record when it has none.
  int32_t GetProductUID(const GameProductConfig& row);
  ProductUserData* GetUserProductData(const GameProductConfig& row);
  // The record of that uid with its limit period brought up to date; null when there is none.
  ProductUserData* FindProductData(int32_t uid);
  // The first record of that product; null when there is none.
  ProductUserData* FindFirstProductData(int32_t productId);
  // The cost item of the first exchange price; 0 when the product has none.
  static int32_t GetBuyConsumeItemId(const GameProductConfig& row);
  // Starts a real-money purchase of the product through the purchase flow.
  void BuyProductByPurchase(const GameProductConfig& row);

  // Read by the purchase flow; false for a purchase the player started.
  bool isRecoverPurchase = false;

  const std::map<int32_t, int64_t>& Counts() const { return counts_; }
  const std::deque<ProductUserData>& Products() const { return products_; }
  // The record's JSON text.
  std::string ToJson() const;

 private:
  void RefreshPeriod(ProductUserData& data);
  std::map<int32_t, int64_t> counts_;
  std::deque<ProductUserData> products_;  // deque: records stay put when one is added
  int32_t nextUid_ = 1;
  std::map<int32_t, std::unique_ptr<ItemBase>> items_;
};
MODEL_REGISTER(ItemManager, "CarPark", true)

// The start of the limit period of `buyLimit` that holds `nowMs`, on the
// item clock; 0 for a limit without periods.
int64_t ProductPeriodStart(int32_t buyLimit, int64_t nowMs);
