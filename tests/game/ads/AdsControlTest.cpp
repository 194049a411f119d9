// The ad pacing and the purchase control over the simulated ad network and
// store, with the item system granting the goods.
#include <fstream>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/GameObject.h"
#include "framework/data/ConfigRead.h"
#include "framework/runtime/TimeHelper.h"
#include "game/items/ItemServices.h"
#include "game/ads/AdsGameServices.h"
#include "game/ads/IapControl.h"
#include "game/ads/InsertControl.h"
#include "sdk/AdsManager.h"
#include "sdk/CacheDataUtility.h"
#include "sdk/IapManager.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/sim/SimulatedAds.h"
#include "sdk/sim/SimulatedSdk.h"
#include "sdk/sim/SimulatedStore.h"
#include "tests/game/items/ItemFixture.h"
#include "tests/support/TempDir.h"

namespace {

using itemtest::ItemFixture;
// Drives InsertControl and IapControl against a simulated SDK, with small fakes standing in for
// the timer, level, setting and rating services. A test starts the SDK with JSON settings, makes a
// request, then steps the harness, since ad and purchase results arrive on later frames. Outcomes
// are read from item counts, the calls the SDK recorded, log lines and the product ids collected
// from ReceiveCommodity. Restart replaces the running objects but keeps files, and this is how the
// tests tell stored state from state in memory.
constexpr int32_t kGold = 1000, kGems = 2000;

// Counts what the controls report; noAd is the one answer a test can change.
struct FakeTimer : ITimerAdService {
  bool noAD() override { return noAd; }
  void AddPopInertCount() override { ++popCount; }
  void SetBuyNewComerPack() override { ++newComer; }
  bool noAd = false;
  int popCount = 0, newComer = 0;
};
struct FakeLevel : ILevelAdService {
  int32_t CurrentLevelId() override { return level; }
  void SetIsPopInserted(bool on) override { popInserted = on; }
  // High enough for interstitials, the banner and the rating alike, so a test that wants a level
  // refusal has to lower it.
  int32_t level = 10;
  bool popInserted = false;
};
struct FakeSetting : ISettingAdService {
  // The rating level. ShowEvalita has to be past it: level 5 does nothing, level 6 asks.
  int32_t EvaluateLevel() override { return 5; }
};
struct FakeEvaluate : IEvaluateService {
  engine::GameObject* InstantiateEvaluateUI() override {
    // The reference is kept so a test can see whether the control destroyed the window or left it
    // alive.
    made = engine::GameObject::Create("EvaluateUI");
    return made.Get();
  }
  bool ShowEvaluate_M(engine::GameObject* w, std::function<void()>) override {
    // Records that a window really was passed in, not merely that the call was made.
    asked = w != nullptr;
    return gate;
  }
  engine::Ref<engine::GameObject> made;
  bool gate = true, asked = false;
};

// Builds a product row whose price text is the GameKey of the store table; that text links an item
// row to a store product. A limit of 0 leaves the limit parameter at 0 as well.
GameProductConfig Row(int32_t id, int32_t item, int32_t count, const char* price, int32_t buyLimit = 0) {
  GameProductConfig p;
  p.id = id;
  p.itemId = item;
  p.itemCount = count;
  p.getType = 2;
  p.buyTypeOrder = {2};
  p.price = price;
  p.buyLimit = buyLimit;
  p.buyLimitParam = buyLimit ? 1 : 0;
  return p;
}

class AdsGameFixture : public ItemFixture {
 public:
  void SetUp() override {
    ItemFixture::SetUp();
    // The table is written before the config source is pointed at the directory. carpark_ghost
    // gets no item row below, as it serves the price test alone.
    std::ofstream(tables.Path() / "IapProductConfig.json") << R"({"Datas":[
      {"id":1,"GameKey":"carpark_gold_1","iapPrice":"Price.Gold1","storeId":"com.carpark.gold1","consumable":true},
      {"id":2,"GameKey":"carpark_noad_forever","iapPrice":"Price.NoADForever","storeId":"com.carpark.noad","consumable":false},
      {"id":3,"GameKey":"carpark_newcomer","iapPrice":"Price.NewComer","storeId":"com.carpark.newcomer","consumable":false},
      {"id":4,"GameKey":"carpark_ghost","iapPrice":"Price.Ghost","storeId":"com.carpark.ghost","consumable":true}]})";
    GameFrame::ConfigRead::SetConfigRes(std::make_shared<GameFrame::DirectoryTextSource>(tables.Path()));
    auto& products = ItemConfigMgr::Instance().dicGameProduct;
    products.Add(Row(40101, kGold, 1000, "carpark_gold_1"), 40101);
    products.Add(Row(50102, kGems, 1, "carpark_noad_forever", 5), 50102);
    products.Add(Row(IapControl::kNewComerPackId, kGold, 5, "carpark_newcomer", 5), IapControl::kNewComerPackId);
    services.Use<ITimerAdService>(&timer);
    services.Use<ILevelAdService>(&level);
    services.Use<ISettingAdService>(&setting);
    services.Use<IEvaluateService>(&evaluate);
    received.clear();
    GameFrame::MsgDispatcher::AddEventListener("ReceiveCommodity", [this](const GameFrame::MsgArgs* a) {
      // any_cast by value needs exactly this vector type; a sender using another type would make
      // it throw.
      for (const GameProductConfig* row : std::any_cast<std::vector<const GameProductConfig*>>((*a)[0]))
        received.push_back(row->id);
    });
  }
  void TearDown() override {
    // The SDK object goes first and gets one frame before the bridge is reset and the base fixture
    // is torn down.
    NUVSDKManager::Shutdown();
    harness.Step();
    engine::JavaBridge::Reset();
    ItemFixture::TearDown();
  }

  // The simulated SDK with these settings, the SDK object and the purchase flow, as at a start of the program.
  void Start(const std::string& settings) {
    engine::JavaBridge::Reset();
    // Settings are in place before the SDK object starts, so its first requests already meet the
    // wanted store or ad behaviour.
    SimulatedSdk::LoadSettingsText(settings);
    SimulatedSdk::Install();
    // Cleared between install and InitSDK: call counts therefore include whatever start-up itself
    // calls, and tests that count a single request clear again.
    SimulatedSdk::ClearCalls();
    NUVSDKManager::InitSDK();
    harness.Step();
    // Drops the purchase flow of an earlier start, so that Init below runs on a new one that has
    // to read its records from file.
    IapControl::Reset();
    IapControl::Instance()->Init();
    harness.Step(3);
  }
  // A restart: the SDK object, the store's memory and the flow go; files stay.
  void Restart(const std::string& settings) {
    NUVSDKManager::Shutdown();
    harness.Step();
    Start(settings);
  }
  IapControl& Iap() { return *IapControl::Instance(); }

  static std::string Store(const char* outcome, const char* extra = "") {
    // The extra text is pasted straight after the products array, inside the store object, so it
    // has to begin with a comma, as in ,"pendingSeconds":1. The four products differ in their
    // currency fields to cover the choices of GetProductPrice.
    return std::string(R"({"store":{"outcome":")") + outcome + R"(","products":[
      {"productId":"com.carpark.gold1","price":"6.00","currencyCode":"CNY","countryCurrencyType":"¥"},
      {"productId":"com.carpark.noad","price":"18.00","currencyCode":"USD","consumable":false},
      {"productId":"com.carpark.newcomer","price":"1.00","countryCurrencyType":"","consumable":false},
      {"productId":"com.carpark.ghost","price":"","currencyCode":"CNY"}])" + extra + "}}";
  }

  testsupport::TempDir tables;
  FakeTimer timer;
  FakeLevel level;
  FakeSetting setting;
  FakeEvaluate evaluate;
  // Row ids in order of delivery. A repeated id would show a double grant that an item count alone
  // might hide.
  std::vector<int32_t> received;
};

// --- interstitials, banner, rating ---

class InsertTest : public AdsGameFixture {
 public:
  // Sets a raw online parameter; a control made earlier sees it after its next
  // RefreshOnlineParams.
  void Online(const char* key, const char* value) { SimulatedSdk::SetOnlineParam(key, std::string(value)); }
  void StartAds(const char* ads) {
    // Wraps the text as the "ads" section, so callers pass that object alone.
    Start(std::string(R"({"ads":)") + ads + "}");
    SdkServicesHolder();
  }
  void SdkServicesHolder() { sdk = std::make_unique<SdkServices>(); }
  std::unique_ptr<SdkServices> sdk;
};

TEST_F(InsertTest, ShowInsertPacing) {
  const char* ready = R"({"interstitial":{"fill":"ready","seconds":0}})";
  struct Case {
    const char* name;
    std::function<void(InsertTest&)> arrange;
    const char* place;
    bool shown;
  };
  // Each refusal changes one thing from the allowed case, so the row names the rule that stopped
  // the ad. An empty parameter counts as not set: the default minimum level stays and level 10
  // passes it.
  const Case cases[] = {
      {"allowed", [](InsertTest&) {}, "Victory", true},
      {"switch off", [](InsertTest& t) { t.Online("InsertSwitch", "0"); }, "Victory", false},
      {"below the minimum level", [](InsertTest& t) { t.level.level = 2; }, "Victory", false},
      {"noAD", [](InsertTest& t) { t.timer.noAd = true; }, "Victory", false},
      {"remove-ads set", [](InsertTest&) { CacheDataUtility::SDKCacheData().RemoveAdsState = 1; }, "Victory", false},
      {"Fail with victory only", [](InsertTest& t) { t.Online("InsertVictoryOnly", "1"); }, "Fail", false},
      {"Fail allowed", [](InsertTest&) {}, "Fail", true},
      {"not ready", [](InsertTest&) { SimulatedSdk::LoadSettingsText(R"({"ads":{"interstitial":{"fill":"unavailable"}}})"); },
       "Victory", false},
      {"empty parameter keeps the default", [](InsertTest& t) { t.Online("InsertMinLevel", ""); }, "Victory", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAds(ready);
    // The remove-ads mark lives in cached data that a new start does not clear; left at 1 it would
    // refuse the cases after it.
    CacheDataUtility::SDKCacheData().RemoveAdsState = 0;
    timer = {};
    level = {};
    // A new control per case has no earlier show to measure from; a shared one would refuse on the
    // interval instead of on the rule under test.
    InsertControl fresh;
    c.arrange(*this);
    // Has to follow arrange, which may have changed the parameters.
    fresh.RefreshOnlineParams();
    int interst = 0;
    auto token = GameFrame::MsgDispatcher::AddEventListener("GF_ShowInterst", [&](const GameFrame::MsgArgs*) { ++interst; });
    EXPECT_EQ(fresh.ShowInsert(c.place, 0), c.shown);
    // A refusal must leave no trace: no count, no inserted mark and no GF_ShowInterst message.
    EXPECT_EQ(timer.popCount, c.shown ? 1 : 0);
    EXPECT_EQ(level.popInserted, c.shown);
    EXPECT_EQ(interst, c.shown ? 1 : 0);
    // The listener holds a reference to a local of this round, so it is removed before the round
    // ends.
    GameFrame::MsgDispatcher::RemoveEventListener("GF_ShowInterst", token);
    // An empty optional takes the parameter away altogether, unlike an empty text, and keeps it
    // from leaking into the next case.
    SimulatedSdk::SetOnlineParam("InsertSwitch", std::nullopt);
    SimulatedSdk::SetOnlineParam("InsertVictoryOnly", std::nullopt);
    SimulatedSdk::SetOnlineParam("InsertMinLevel", std::nullopt);
  }
}

TEST_F(InsertTest, IntervalRefusesUntilItHasPassed) {
  StartAds(R"({"interstitial":{"fill":"ready","seconds":0}})");
  InsertControl c;
  c.RefreshOnlineParams();
  EXPECT_TRUE(c.ShowInsert("Victory", 0));
  // The second call comes 30 seconds after the first and the third 61 seconds after it, so the gap
  // lies between the two. The refused call adds nothing to popCount.
  clock.Set(clock.LocalNow().AddSeconds(30));
  EXPECT_FALSE(c.ShowInsert("Victory", 0));
  clock.Set(clock.LocalNow().AddSeconds(31));
  EXPECT_TRUE(c.ShowInsert("Victory", 0));
  EXPECT_EQ(timer.popCount, 2);
}

// The gap is measured on the game clock: a device clock set back a day changes nothing.
TEST_F(InsertTest, TheIntervalRunsOnTheGameClockNotTheDeviceClock) {
  struct GameClock : IGameClockService {
    std::optional<int64_t> GameClockMs() override { return ms; }
    int64_t ms = GameFrame::TimeHelper::ToTimestampLong(GameFrame::DateTime::FromCivil(2026, 3, 4, 10));
  } game;
  // Held for the whole test: the game clock is supplied through this registration.
  auto registration = ItemServices::Register<IGameClockService>(game);
  StartAds(R"({"interstitial":{"fill":"ready","seconds":0}})");
  InsertControl c;
  c.RefreshOnlineParams();
  ASSERT_TRUE(c.ShowInsert("Victory", 0));
  // The device clock goes back a day while the game clock moves on 61 seconds. Measured on the
  // device, the gap would be negative and the ad refused.
  clock.Set(clock.LocalNow().AddSeconds(-86400));
  game.ms += 61 * 1000;
  EXPECT_TRUE(c.ShowInsert("Victory", 0)) << "the device clock stopped the interstitials";
  // The opposite case: the device jumps two days ahead, but no game time has passed since the last
  // show.
  clock.Set(clock.LocalNow().AddSeconds(2 * 86400));
  EXPECT_FALSE(c.ShowInsert("Victory", 0)) << "the device clock opened the gap";
}

TEST_F(InsertTest, FailedShowStillSendsThePlayEventWithFalse) {
  StartAds(R"({"interstitial":{"fill":"ready","outcome":"fail"}})");
  InsertControl c;
  c.RefreshOnlineParams();
  std::vector<std::string> seen;
  AdsManager* ads = AdsManager::Instance();
  // True means the show was asked for, not that an ad played. The listeners can still be added
  // afterwards because the failure is reported on a later frame.
  ASSERT_TRUE(c.ShowInsert("Victory", 0));
  ads->InterstitialPlay().Add([&](bool shown) { seen.push_back(shown ? "play 1" : "play 0"); });
  ads->InterstitialClose().Add([&] { seen.push_back("close"); });
  EXPECT_TRUE(seen.empty());
  harness.Step(3);
  // One event and no close: code waiting for an ad to end must not count on the close event after
  // a failure.
  EXPECT_EQ(seen, std::vector<std::string>{"play 0"});
}

TEST_F(InsertTest, BannerFromItsLevelHiddenByHideBanner) {
  StartAds(R"({"banner":{"fill":"ready"}})");
  InsertControl c;
  c.RefreshOnlineParams();
  level.level = 4;
  c.CheckShowBanner();
  EXPECT_FALSE(c.IsBannerShown());
  // Level 5 is the first with a banner. The level stays there to the end, so the last refusal
  // comes from the switch alone.
  level.level = 5;
  c.CheckShowBanner();
  EXPECT_TRUE(c.IsBannerShown());
  EXPECT_EQ(SimulatedAds::ShowingCount(), 1u);
  c.HideBanner(true, false);
  // The frame lets the hide reach the simulated network before its showing count is read.
  harness.Step();
  EXPECT_FALSE(c.IsBannerShown());
  EXPECT_EQ(SimulatedAds::ShowingCount(), 0u);
  SimulatedSdk::SetOnlineParam("BannerSwitch", std::string("0"));
  c.RefreshOnlineParams();
  c.CheckShowBanner();
  EXPECT_FALSE(c.IsBannerShown());
}

TEST_F(InsertTest, HasAdWhenAnyAdKindReachesThePlayer) {
  StartAds(R"({"videoAllowed":false})");
  InsertControl c;
  SimulatedSdk::SetOnlineParam("InsertSwitch", std::string("0"));
  SimulatedSdk::SetOnlineParam("BannerSwitch", std::string("0"));
  c.RefreshOnlineParams();
  EXPECT_FALSE(c.HasAD());
  // The new settings repeat both switches as off, so video is the only kind that can turn the
  // answer to true. No refresh is needed for it.
  SimulatedSdk::LoadSettingsText(R"({"ads":{"videoAllowed":true},"onlineParams":{"InsertSwitch":"0","BannerSwitch":"0"}})");
  EXPECT_TRUE(c.HasAD());
}

TEST_F(InsertTest, ShowEvalitaLeavesNothingBehindWhenTheGateSaysNo) {
  StartAds("{}");
  InsertControl c;
  for (bool gate : {true, false}) {
    SCOPED_TRACE(gate);
    evaluate.gate = gate;
    level.level = 5;
    c.ShowEvalita();
    // Also proves the round starts clean, which relies on the cleanup at the end of the round
    // before.
    EXPECT_FALSE(evaluate.made.Get()) << "nothing is made at the rating level itself";
    level.level = 6;
    c.ShowEvalita();
    EXPECT_TRUE(evaluate.asked);
    EXPECT_EQ(c.EvaluateAnswer(), gate);
    // Destroyed objects are gone after a frame, so the check for a leftover window waits for one.
    harness.Step();
    EXPECT_EQ(evaluate.made.Get() != nullptr, gate);
    // With the gate open the window is kept on purpose; the test removes it so the second round
    // can expect none.
    if (engine::GameObject* g = evaluate.made.Get()) engine::Object::Destroy(g);
    harness.Step();
  }
}

// --- purchases ---

TEST_F(AdsGameFixture, PurchaseOutcomes) {
  struct Case {
    const char* name;
    const char* outcome;
    const char* log;
    int64_t gold;
  };
  // Only the paid case grants goods, tells listeners and reports success to the SDK. The other two
  // end in state -1, which leaves the product free to be bought again.
  const Case cases[] = {
      {"paid", "paid", "IAP:发货完成:, carpark_gold_1", 1000},
      {"cancelled", "cancelled", "IAP:用户取消支付:, carpark_gold_1", 0},
      {"failed", "failed", "IAP:支付失败:, carpark_gold_1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Both files outlive Restart. An order or record left by the case before would change the
    // outcome of this one.
    std::filesystem::remove(SimulatedStore::OrdersFile());
    std::filesystem::remove(Util::CommodityPath());
    received.clear();
    harness.Log().Clear();
    Restart(Store(c.outcome));
    // Goes through the item system instead of calling the flow directly, so the path from product
    // row to GameKey is covered too.
    items->BuyProductByPurchase(*ItemConfigMgr::Instance().GetGameProductConfig(40101));
    harness.Step(3);
    EXPECT_EQ(Api().GetItemCount(kGold), c.gold);
    EXPECT_TRUE(harness.Log().Contains(c.log)) << c.log;
    EXPECT_EQ(received, c.gold ? std::vector<int32_t>{40101} : std::vector<int32_t>{});
    EXPECT_EQ(SimulatedSdk::CallCount("buySuccessCallBackFormUserStatic"), c.gold ? 1u : 0u);
    // Nothing stays open: the same product can be bought again.
    for (const Commodity& k : Iap().Commodities()) EXPECT_EQ(k.state, c.gold ? IapNewProcedureBase::kDelivered : -1);
  }
}

TEST_F(AdsGameFixture, PendingOrderIsDeliveredAfterARestartAndASecondOrderIsRefused) {
  Start(Store("pending"));
  Iap().RequestBuyProduct("carpark_gold_1", "", 1, 0);
  harness.Step(3);
  ASSERT_EQ(Iap().Commodities().size(), 1u);
  EXPECT_EQ(Iap().Commodities()[0].state, IapNewProcedureBase::kPending);
  // From here the counts belong to the second request alone: it has to be turned down with a toast
  // before any order is created.
  SimulatedSdk::ClearCalls();
  Iap().RequestBuyProduct("carpark_gold_1", "", 1, 0);
  harness.Step(3);
  EXPECT_EQ(SimulatedSdk::CallCount("newOrderInfoByGameStatic"), 0u);
  EXPECT_EQ(SimulatedSdk::CallCount("showToast"), 1u);
  EXPECT_EQ(Api().GetItemCount(kGold), 0);

  // The store would now pay new orders, but the old one stays pending until CompletePending, which
  // shows that the record came back from file.
  Restart(Store("paid"));
  Load();
  EXPECT_EQ(Iap().Commodities()[0].state, IapNewProcedureBase::kPending);
  SimulatedStore::CompletePending();
  harness.Step(3);
  EXPECT_EQ(Api().GetItemCount(kGold), 1000);
  EXPECT_EQ(Iap().Commodities()[0].state, IapNewProcedureBase::kDelivered);
  // Delivery has two ends: the flow marks its record delivered and the store sees the order
  // confirmed.
  EXPECT_EQ(SimulatedStore::Orders()[0].state, "confirmed");
}

TEST_F(AdsGameFixture, PendingOrderIsPaidWhenItsTimeHasPassed) {
  Start(Store("pending", R"(,"pendingSeconds":1)"));
  Iap().RequestBuyProduct("carpark_gold_1", "", 1, 0);
  // 30 frames fall short of the one pending second; the 60 that follow carry the order past it
  // without a restart or a call from the test.
  harness.Step(30);
  EXPECT_EQ(Api().GetItemCount(kGold), 0);
  harness.Step(60);
  EXPECT_EQ(Api().GetItemCount(kGold), 1000);
}

TEST_F(AdsGameFixture, StoreRefusesASecondOrderWhileOneIsPending) {
  Start(Store("pending"));
  Iap().RequestBuyProduct("carpark_gold_1", "", 1, 0);
  harness.Step(3);
  // The store's own check, when the flow's record of the first order is lost.
  Util::SaveCommodityInfo({});
  Restart(Store("paid"));
  Iap().RequestBuyProduct("carpark_gold_1", "", 1, 0);
  EXPECT_EQ(SimulatedSdk::CallCount("newOrderInfoByGameStatic"), 0u);
  EXPECT_EQ(SimulatedSdk::CallCount("hasUnFinishOrderStatic"), 1u);
}

TEST_F(AdsGameFixture, RepeatedAndForeignDeliveriesGrantNothing) {
  Start(Store("paid", R"(,"repeatDelivery":true)"));
  Iap().RequestBuyProduct("carpark_gold_1", "", 1, 0);
  // The extra frames leave room for the repeated delivery. It finds the order already delivered
  // and is logged instead of granted.
  harness.Step(5);
  EXPECT_EQ(Api().GetItemCount(kGold), 1000);
  EXPECT_TRUE(harness.Log().Contains("IAP:订单已发货，不再发货"));
  // An order the game never started.
  engine::JavaBridge::SendMessage("NUVSDKManager", "payResultCallBack",
                                  R"({"code":"0","orderId":"FOREIGN-1","productId":"com.carpark.gold1"})");
  harness.Step(2);
  EXPECT_EQ(Api().GetItemCount(kGold), 1000);
  EXPECT_TRUE(harness.Log().Contains("IAP:订单不是本游戏发起的，拒绝发货"));
  // One entry after three payment results: listeners hear of neither the repeat nor the foreign
  // order.
  EXPECT_EQ(received, std::vector<int32_t>{40101});
}

TEST_F(AdsGameFixture, UnknownGameKeyAndOwnedNonConsumable) {
  Start(Store("paid"));
  Iap().RequestBuyProduct("no_such_key", "", 1, 0);
  EXPECT_TRUE(harness.Log().Contains("IAP:请检查商品配置表，商品配置表未包含GameKey=[no_such_key]"));
  Iap().RequestBuyProduct("carpark_noad_forever", "", 1, 0);
  harness.Step(3);
  EXPECT_EQ(Api().GetItemCount(kGems), 1);
  SimulatedSdk::ClearCalls();
  Iap().RequestBuyProduct("carpark_noad_forever", "", 1, 0);
  // An owned non-consumable is refused before an order exists, so the player cannot pay for it
  // twice.
  EXPECT_EQ(SimulatedSdk::CallCount("newOrderInfoByGameStatic"), 0u);
  ASSERT_EQ(SimulatedSdk::CallCount("showToast"), 1u);
  for (const auto& call : SimulatedSdk::Calls())
    if (call.method == "showToast") {
      // The toast gets the text key.
      EXPECT_EQ(call.args[0], "Iap.AlreadyBuy");
    }
}

TEST_F(AdsGameFixture, RestoreWithAndWithoutAnythingToRestore) {
  Start(Store("paid"));
  Iap().RequestRestoreBuy();
  harness.Step(4);
  EXPECT_EQ(SimulatedSdk::CallCount("showToast"), 1u) << "nothing to restore: the success toast";
  Iap().RequestBuyProduct("carpark_noad_forever", "", 1, 0);
  harness.Step(3);
  ASSERT_EQ(Api().GetItemCount(kGems), 1);
  // The same record: the restore pays nothing twice.
  SimulatedSdk::ClearCalls();
  Iap().RequestRestoreBuy();
  harness.Step(4);
  EXPECT_EQ(Api().GetItemCount(kGems), 1);
  // When the owned product is already on record, the restore is silent as well as free.
  EXPECT_EQ(SimulatedSdk::CallCount("showToast"), 0u);
  // A new install: a fresh player record gets the owned product back.
  Fresh();
  // The flow's record goes but the store's order file stays, as ownership is what the restore
  // reads. PurchaseOutcomes removes both.
  std::filesystem::remove(Util::CommodityPath());
  Restart(Store("paid"));
  Iap().RequestRestoreBuy();
  harness.Step(4);
  EXPECT_EQ(Api().GetItemCount(kGems), 1);
}

TEST_F(AdsGameFixture, NewcomerPackTellsTheTimerControl) {
  Start(Store("paid"));
  Iap().RequestBuyProduct("carpark_newcomer", "", 1, 0);
  harness.Step(3);
  // The timer control is told once, next to the normal grant of 5 gold.
  EXPECT_EQ(timer.newComer, 1);
  EXPECT_EQ(Api().GetItemCount(kGold), 5);
  EXPECT_EQ(received, std::vector<int32_t>{IapControl::kNewComerPackId});
}

TEST_F(AdsGameFixture, GetProductPrice) {
  // Without Init the flow has no prices, so the key itself comes back; callers always get a text
  // to show.
  IapControl::Reset();
  EXPECT_EQ(IapControl::Instance()->GetProductPrice("Price.Gold1"), "Price.Gold1") << "not initialised";
  Start(Store("paid"));
  const std::pair<const char*, const char*> cases[] = {
      {"Price.Gold1", "¥6.00"},            // both currency parts: the country's type
      {"Price.NoADForever", "USD18.00"},   // only the code
      {"Price.NewComer", "Price.NewComer"},  // no currency part
      {"Price.Ghost", "Price.Ghost"},      // no price
      {"Price.Unknown", "Price.Unknown"},
  };
  for (const auto& [key, want] : cases) EXPECT_EQ(Iap().GetProductPrice(key), want) << key;
}

}  // namespace
