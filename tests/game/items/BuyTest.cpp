// Buying products: limits, kinds, prices, records and messages.
#include <climits>

#include "game/items/GameProductBase.h"
#include "tests/game/items/ItemDoubles.h"
#include "tests/game/items/ItemFixture.h"

namespace itemtest {
namespace {

// Plain counted item in the fixture's table, so gaining it sends the common change messages and no
// kind-specific one.
constexpr int32_t kGems = 2000;
constexpr int32_t kProduct = 40001;

// One unit gives 10 of item 2000. The exchange kind (1) stands before the ad kind (0) in the
// order, and param is the number of buys a counted limit allows.
GameProductConfig Product(int32_t buyLimit, int32_t param) {
  GameProductConfig p;
  p.id = kProduct;
  p.itemId = kGems;
  p.itemCount = 10;
  p.getType = 0;
  p.buyTypeOrder = {1, 0};
  // The outer list holds alternative prices and each inner pair is an item id and its amount, so
  // this is a single price of 50 of item 1000.
  p.costItemPriceParams = {{{1000, 50}}};
  p.price = "com.carpark.gems";
  p.buyLimit = buyLimit;
  p.buyLimitParam = param;
  return p;
}

struct BuyCase {
  const char* name;
  int32_t buyLimit;
  // Passed to Buy as it stands; -1 makes Buy fall back on the product's getType, which Product
  // sets to 0.
  int32_t kind;
  int64_t goldHeld;
  int32_t boughtBefore;  // of that kind in the period
  int32_t count;
  bool ok;
};

class BuyTest : public ItemFixture {};

TEST_F(BuyTest, LimitsKindsAndPrices) {
  // The limit parameter is 2 in all rows, so with a counted limit boughtBefore 1 leaves one buy
  // and 2 leaves none. Limits 0, 1 and 7 ignore the counts: the rows with 5 and 9 earlier buys
  // still succeed. The last row needs exactly the 100 held, since 2 * 50 = 100.
  const BuyCase cases[] = {
      {"no limit, ad", 0, 0, 0, 0, 1, true},
      {"no limit, exchange held", 0, 1, 100, 0, 1, true},
      {"no limit, exchange not held", 0, 1, 40, 0, 1, false},
      {"limit 1, exchange held", 1, 1, 100, 5, 1, true},
      {"limit 1, exchange not held", 1, 1, 49, 0, 1, false},
      {"daily, ad, counts left", 2, 0, 0, 1, 1, true},
      {"daily, ad, none left", 2, 0, 0, 2, 1, false},
      {"weekly, exchange held", 3, 1, 100, 0, 1, true},
      {"weekly, exchange not held", 3, 1, 40, 0, 1, false},
      {"monthly, exchange, none left", 4, 1, 100, 2, 1, false},
      {"for ever, free, one left, two asked", 5, 3, 0, 1, 2, false},
      {"for ever, purchase", 5, 2, 0, 0, 2, true},
      {"other limit, ad", 7, 0, 0, 9, 1, true},
      {"other limit, exchange not held", 7, 1, 10, 0, 1, false},
      {"kind -1 is the product's own", 2, -1, 0, 0, 1, true},
      {"impossible kind", 0, 9, 100, 0, 1, false},
      {"two by exchange", 0, 1, 100, 0, 2, true},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh replaces the record behind items, so the data pointer below has to be fetched again in
    // each round.
    Fresh();
    // Fresh leaves the config tables alone; without this the previous case's product would still
    // be there under the same id.
    ItemConfigMgr::Instance().dicGameProduct.Clear();
    ItemConfigMgr::Instance().dicGameProduct.Add(Product(c.buyLimit, 2), kProduct);
    const GameProductConfig& row = *ItemConfigMgr::Instance().GetGameProductConfig(kProduct);
    if (c.goldHeld) Api().AddItem(1000, c.goldHeld);
    ProductUserData* data = items->GetUserProductData(row);
    const int32_t kind = c.kind == -1 ? row.getType : c.kind;
    // Exchanges are counted by the item paid with, the other kinds by their own number, so the
    // earlier buys must go into the matching map.
    if (kind == 1) data->costCounts[1000] = c.boughtBefore;
    else data->buyTypeCounts[kind] = c.boughtBefore;
    // Adding the starting gold has already written lines that do not belong to the purchase.
    messages.lines.clear();

    // Stays -1 unless the callback runs; a successful Buy must hand back the order number 7 given
    // to it.
    int called = -1;
    GameProductBase product(row, data->uid, 1);
    const bool ok = product.Buy(7, [&](int32_t order) { called = order; }, c.count, c.kind, 0);

    EXPECT_EQ(ok, c.ok);
    const int64_t spent = ok && kind == 1 ? 50 * c.count : 0;
    EXPECT_EQ(Api().GetItemCount(1000), c.goldHeld - spent);
    EXPECT_GE(Api().GetItemCount(1000), 0);
    EXPECT_EQ(Api().GetItemCount(kGems), ok ? 10 * c.count : 0);
    EXPECT_EQ(called, ok ? 7 : -1);
    // The earlier buys were written straight into the per-kind counts, so the total starts at 0
    // and shows just this purchase.
    const auto after = Api().GetUserProductData(data->uid);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->totalBuyCount, ok ? c.count : 0);
    if (!ok) {
      // front() is evaluated only when the check fails, which means the list is not empty then.
      EXPECT_TRUE(messages.lines.empty()) << messages.lines.front();
      continue;
    }
    // The order matters: payment first, then the gain, the store refresh and last the reward. Two
    // by exchange gives -100 for item 1000, +20 for item 2000 and a reward line ending in ",2,7".
    std::vector<std::string> expected;
    const std::string uid = std::to_string(data->uid);
    if (spent) {
      expected.insert(expected.end(), {"Item_ItemChange(1000,-" + std::to_string(spent) + "L)",
                                       "ReportDel(1000,-" + std::to_string(spent) + ")", "ItemUI_RefreshUserItem(1000)"});
    }
    const std::string got = std::to_string(10 * c.count);
    expected.insert(expected.end(), {"Item_ItemChange(2000," + got + "L)", "ReportDel(2000," + got + ")",
                                     "ItemUI_RefreshUserItem(2000)", "ItemUI_RefreshStore(" + uid + ")",
                                     "ItemUI_ProductReward(" + uid + "," + std::to_string(c.count) + ",7)"});
    EXPECT_EQ(messages.lines, expected);
  }
}

TEST_F(BuyTest, CurrentBuyTypeFollowsTheOrderAndTheCountsLeft) {
  // A daily limit of one buy, counted separately for each price and for the ad.
  GameProductConfig p = Product(2, 1);
  p.costItemPriceParams = {{{1000, 50}}, {{kGems, 5}}};
  ItemConfigMgr::Instance().dicGameProduct.Add(p, kProduct);
  ProductUserData* data = items->GetUserProductData(*ItemConfigMgr::Instance().GetGameProductConfig(kProduct));
  struct Row {
    const char* name;
    std::map<int32_t, int32_t> costs, kinds;
    ProductBuyType type;
    int index;
  };
  // Prices are tried in their listed order before the ad, as buyTypeOrder is {1, 0}. No gold or
  // gems are added in this test, so the choice follows the counts and not what the player can pay.
  const Row rows[] = {
      {"nothing bought", {}, {}, ProductBuyType::ItemExchange, 0},
      {"first price used up", {{1000, 1}}, {}, ProductBuyType::ItemExchange, 1},
      {"both prices used up", {{1000, 1}, {kGems, 1}}, {}, ProductBuyType::Ad, 1},
      {"everything used up", {{1000, 1}, {kGems, 1}}, {{0, 1}}, ProductBuyType::None, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    data->costCounts = r.costs;
    data->buyTypeCounts = r.kinds;
    // 99 is no expected result, so a call that left index unset would fail, also in the row that
    // expects -1.
    int index = 99;
    EXPECT_EQ(data->CurrentBuyType(index), r.type);
    EXPECT_EQ(index, r.index);
  }
  // These two reads rely on the last row's counts still being in the record. The third argument
  // names the item paid with and is 0 for an ad.
  EXPECT_EQ(Api().GetProductLastBuyCount(data->uid, ProductBuyType::Ad, 0), 0);
  EXPECT_EQ(Api().GetProductLastBuyCount(data->uid, ProductBuyType::ItemExchange, kGems), 0);
  data->costCounts.clear();
  EXPECT_EQ(Api().GetProductLastBuyCount(data->uid, ProductBuyType::ItemExchange, kGems), 1);
}

TEST_F(BuyTest, AProductWithoutARecord) {
  ItemConfigMgr::Instance().dicGameProduct.Add(Product(0, 0), kProduct);
  const GameProductConfig& row = *ItemConfigMgr::Instance().GetGameProductConfig(kProduct);
  // The count left for an unknown uid is 1, not 0, so it does not tell whether the record exists.
  EXPECT_EQ(Api().GetProductLastBuyCount(99, ProductBuyType::Ad, 0), 1);
  EXPECT_FALSE(Api().GetUserProductData(99));
  // An unknown uid is refused; uid 0 takes (here: makes) the product's record.
  EXPECT_FALSE(GameProductBase(row, 99, 1).Buy(0, nullptr, 1, 0, 0));
  GameProductBase product(row, 0, 1);
  // A null callback is accepted. The buy also writes the new record's uid back into product, which
  // the next check reads.
  EXPECT_TRUE(product.Buy(0, nullptr, 1, 0, 0));
  EXPECT_EQ(product.Uid(), items->GetProductUID(row));
  // Without a limit the count left is INT32_MAX, and the buy just made does not lower it.
  EXPECT_EQ(Api().GetProductLastBuyCount(product.Uid(), ProductBuyType::Ad, 0), INT32_MAX);
  // A product whose item is not in the item table cannot be had.
  GameProductConfig broken = Product(0, 0);
  broken.id = 40002;
  broken.itemId = 4242;
  ItemConfigMgr::Instance().dicGameProduct.Add(broken, broken.id);
  EXPECT_FALSE(GameProductBase(*ItemConfigMgr::Instance().GetGameProductConfig(40002), 0, 1).Buy(0, nullptr, 1, 0, 0));
}

TEST_F(BuyTest, ADailyLimitStartsAgainNextDay) {
  ItemConfigMgr::Instance().dicGameProduct.Add(Product(2, 1), kProduct);
  const GameProductConfig& row = *ItemConfigMgr::Instance().GetGameProductConfig(kProduct);
  const int32_t uid = items->GetProductUID(row);
  ASSERT_TRUE(GameProductBase(row, uid, 1).Buy(0, nullptr, 1, 0, 0));
  // A second GameProductBase sees the first one's buy because both reach the same record through
  // uid.
  EXPECT_FALSE(GameProductBase(row, uid, 1).Buy(0, nullptr, 1, 0, 0));
  // One second before the day ends the single buy is still used up; the limit follows the calendar
  // day, not 24 hours since the buy.
  clock.Set(GameFrame::DateTime::FromCivil(2026, 3, 4, 23, 59, 59));
  EXPECT_EQ(Api().GetProductLastBuyCount(uid, ProductBuyType::Ad, 0), 0);
  messages.lines.clear();
  // Moving the clock past midnight and asking for the count is enough to reset it and send both
  // messages; no restart is needed.
  clock.Set(GameFrame::DateTime::FromCivil(2026, 3, 5, 0, 0, 1));
  EXPECT_EQ(Api().GetProductLastBuyCount(uid, ProductBuyType::Ad, 0), 1);
  const std::string u = std::to_string(uid);
  EXPECT_EQ(messages.lines, (std::vector<std::string>{"ItemUI_RefreshStore(" + u + ")", "ItemUI_ProductReset(" + u + ")"}));
  // The reset was saved: a restart does not bring the old count back.
  Load();
  EXPECT_EQ(Api().GetProductLastBuyCount(uid, ProductBuyType::Ad, 0), 1);
}

TEST_F(BuyTest, PurchasesGoThroughThePurchaseFlowAndComeBackAsDeliveries) {
  FakePurchase purchase(messages.lines);
  ItemConfigMgr::Instance().dicGameProduct.Add(Product(5, 1), kProduct);
  const GameProductConfig& row = *ItemConfigMgr::Instance().GetGameProductConfig(kProduct);
  // Set to true so that the later check proves a purchase request clears it.
  items->isRecoverPurchase = true;
  items->BuyProductByPurchase(row);  // no purchase flow: nothing happens
  EXPECT_TRUE(messages.lines.empty());
  services.Use<IPurchaseService>(&purchase);
  items->BuyProductByPurchase(row);
  EXPECT_FALSE(items->isRecoverPurchase);
  // Asking for a purchase sends only the request: price key, empty text, count 1 and flag 0. The
  // gems arrive with BuyProduct below.
  EXPECT_EQ(messages.lines, (std::vector<std::string>{"RequestBuyProduct(com.carpark.gems,,1,0)"}));
  const int32_t uid = items->GetProductUID(row);
  EXPECT_TRUE(Api().BuyProduct(uid, 1, 3));
  EXPECT_EQ(messages.lines.back(), "ItemUI_ProductReward(" + std::to_string(uid) + ",1,3)");
  EXPECT_FALSE(Api().BuyProduct(uid, 1, 4));  // bought once for ever
  // 10 and not 20: the refused second delivery granted nothing.
  EXPECT_EQ(Api().GetItemCount(kGems), 10);
  EXPECT_EQ(ItemManager::GetBuyConsumeItemId(row), 1000);
}

}  // namespace
}  // namespace itemtest
