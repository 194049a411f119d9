// The shop and the offer pop-ups as a player sees them, with purchases
// through the simulated store and deliveries through the item system.
#include "tests/game/ui/main/ScreenFixture.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/activity/ActivityControl.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemConst.h"
#include "game/items/ItemManager.h"
#include "game/shell/ItemControl.h"
#include "game/ui/main/shop/MainShopUI.h"
#include "game/ui/main/shop/NewComerPackUI.h"
#include "game/ui/main/shop/NoADGiftUI.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"
#include "sdk/sim/SimulatedSdk.h"

using namespace screentest;

namespace {

// Runs the shop, the no-ads gift and the starter pack against a simulated store and checks what
// the player sees and receives. The fixture replaces the coin flight with a recorder, so tests can
// read how many coins were sent and from which button; one test puts the real flight back.
// Purchases start with a tap on the real button, orders are counted in the simulated SDK's call
// log, and deliveries are awaited by stepping until the gold changes. Other tests send the refresh
// message themselves, to check a window's answer to a delivery without buying.
struct Flight {
  int32_t count;
  engine::Transform* from;
};

// Answers the same for every skin. Unlocking does nothing here, so a test changes `owned` by hand.
struct Skins : ISkinService {
  bool owned = true;
  bool IsSkinOwned(int32_t) override { return owned; }
  void UnlockSkin(int32_t) override {}
};

class ShopScreens : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // Set after the base fixture has booted the game. While it is in place no coins are drawn;
    // each call only adds an entry to `flights`.
    ScreenLinks::flyCurrency = [this](int32_t count, engine::Transform* from, engine::GameObject*) {
      flights.push_back({count, from});
    };
  }
  MainShopUI* OpenShop() { return Open<MainShopUI>(); }
  // Climbs from the object to the root and puts each parent's name in front, which gives the full
  // path that the harness taps.
  static std::string PathOf(engine::GameObject* go) {
    std::string path;
    for (engine::Transform* t = go->transform(); t; t = t->Parent()) path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    return path;
  }
  bool TapObject(engine::GameObject* go) {
    const bool ok = game->Tap(PathOf(go));
    game->Step(2);
    return ok;
  }
  // Looks for the id anywhere in the call's arguments, so an id that begins another one would
  // count both: "gold1" also matches "gold10". The count covers all calls since the log was last
  // cleared.
  size_t OrdersFor(const std::string& storeId) {
    size_t n = 0;
    for (const SimulatedSdk::Call& c : SimulatedSdk::Calls())
      if (c.method == "newOrderInfoByGameStatic" && c.args.dump().find(storeId) != std::string::npos) ++n;
    return n;
  }
  // The refresh message carries this uid and not the product id. The product must be in the
  // configuration, as the result is dereferenced unchecked.
  int32_t UidOf(int32_t productId) {
    return ItemManager::Instance()->GetProductUID(*ItemConfigMgr::Instance().GetGameProductConfig(productId));
  }
  // An object under a hidden parent counts as hidden, and so does a missing one.
  static bool Active(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }

  std::vector<Flight> flights;
};

TEST_F(ShopScreens, AGoldRowBuysThroughTheStoreAndTheCoinsFlyFromItsButton) {
  offers.forever = false;
  MainShopUI* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->coinItems.size(), 4u);
  ASSERT_EQ(shop->packItems.size(), 4u);
  for (const char* t : {"Shop", "Daily Coins", "50 Coins", "1000", "2500", "6000", "15000", "¥6.00", "¥12.00", "X 200",
                        "X 1000", "¥3.00", "¥18.00", "No Ads Forever", "Small Booster Pack"})
    EXPECT_TRUE(Shows(t)) << t;
  EXPECT_FALSE(game->SavePng("shop_main_shop").empty());

  const int64_t gold = Gold();
  engine::GameObject* button = shop->coinItems[0]->Get("Btn_Purchase");
  ASSERT_TRUE(TapObject(button));
  EXPECT_EQ(OrdersFor("com.carpark.gold1"), 1u) << "the row's price key reaches the store";
  // The delivery comes some frames after the order, so the gold is awaited and not read at once.
  ASSERT_TRUE(game->StepUntil([&] { return Gold() == gold + 1000; }, 300)) << "the store delivers";
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].count, 1000);
  EXPECT_EQ(flights[0].from, button->transform());
  EXPECT_TRUE(Shows(std::to_string(gold + 1000)));

  // Gold from elsewhere flies from the last pressed button; a huge amount is clamped for the flight.
  GameFrame::MsgDispatcher::SendMessage("ItemGet_Coin", int64_t{5'000'000'000});
  ASSERT_EQ(flights.size(), 2u);
  // 5,000,000,000 doesn't fit the flight's 32-bit count, whose largest value is 2,147,483,647.
  EXPECT_EQ(flights[1].count, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(flights[1].from, button->transform());
}

TEST_F(ShopScreens, DeliveredCoinsFlyIntoTheShopsCounter) {
  // Without the link the shop uses its own fly effect, whose counters are read below.
  ScreenLinks::flyCurrency = nullptr;  // the real flight
  MainShopUI* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  auto* fly = shop->Get<SpendCurrencyDisplay>("GoldFlyEffect");
  ASSERT_NE(fly, nullptr);
  const int64_t gold = Gold();
  ASSERT_TRUE(TapObject(shop->coinItems[0]->Get("Btn_Purchase")));
  ASSERT_TRUE(game->StepUntil([&] { return Gold() == gold + 1000; }, 300));
  // Either sign will do: coins already in the air, or an emission that has been started.
  EXPECT_TRUE(fly->particlesInFlight > 0 || fly->emitAnimationCounter > 0);
  EXPECT_FALSE(game->SavePng("shop_main_shop_coins_flying").empty());

  // Gold past 2^31 from the item system flies from the pressed button too, and lands whole on the counter.
  ASSERT_TRUE(game->StepUntil([&] { return fly->particlesInFlight == 0; }, 600));
  const int64_t huge = int64_t{5'000'000'000};
  // Read after the first flight has ended, so a higher number can only come from the huge amount.
  const int flightsBefore = fly->emitAnimationCounter;
  ItemControl::I()->AddItem(ItemConst::ItemId_Gold, huge);
  // The balance rises at once and in full; only the flight is limited, and the counter catches up
  // when it ends.
  EXPECT_EQ(Gold(), gold + 1000 + huge);
  EXPECT_GT(fly->emitAnimationCounter, flightsBefore) << "no flight for the huge amount";
  ASSERT_TRUE(game->StepUntil([&] { return fly->particlesInFlight == 0; }, 600)) << "the flight never ends";
  EXPECT_TRUE(Shows(std::to_string(gold + 1000 + huge)));
}

// A flight starts at the last pressed button. Nothing has been pressed here, so there is no
// starting point and only the number changes.
TEST_F(ShopScreens, CoinsBeforeAnyPressOnlyChangeTheCounter) {
  OpenShop();
  SetGold(Gold() + 77);
  EXPECT_TRUE(flights.empty());
  EXPECT_TRUE(Shows(std::to_string(Gold())));
}

TEST_F(ShopScreens, PacksPanelHeightFollowsThePacksAndTheBanner) {
  // Each pack takes one row height and 155 is added once: 3 * 456.0271 + 155 = 1523.0813.
  EXPECT_FLOAT_EQ(MainShopUI::PacksPanelHeight(3), 3 * 456.0271f + 60 + 95);
  for (bool banner : {false, true}) {
    offers.banner = banner;
    MainShopUI* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto* panel = dynamic_cast<engine::RectTransform*>(shop->Get("PropPacks")->transform());
    // The banner counts as one more row, so the four packs need the height for five when it is
    // shown.
    EXPECT_FLOAT_EQ(panel->SizeDelta().y, MainShopUI::PacksPanelHeight(4 + (banner ? 1 : 0))) << banner;
    EXPECT_EQ(Active(shop->Get("IapPacksItem")), banner);
    // Closed in each round, so the next opening is laid out with the new banner answer.
    UI()->CloseForName("MainShopUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("MainShopUI"); }));
  }
}

TEST_F(ShopScreens, DailyGoldIsFreeThenByVideoThenStays) {
  MainShopUI* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  engine::GameObject* free = shop->Get("Btn_FreeBuyDailyCoin");
  engine::GameObject* video = shop->Get("Btn_ADBuyDailyCoin");
  EXPECT_TRUE(Active(free));
  EXPECT_FALSE(Active(video));
  const int64_t gold = Gold();
  ASSERT_TRUE(TapObject(free));
  // The free gold is there right after the tap, while the video's 50 below comes only once the
  // video has ended.
  EXPECT_EQ(Gold(), gold + 50);
  EXPECT_FALSE(Active(free));
  EXPECT_TRUE(Active(video));
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].from, free->transform());

  ASSERT_TRUE(TapObject(video));
  ASSERT_TRUE(game->StepUntil([&] { return Gold() == gold + 100; }, 600)) << "the video pays the second";
  // Nothing left today: both stay as they were.
  EXPECT_FALSE(Active(free));
  // The video button stays visible after the last reward of the day; it isn't swapped back for the
  // free one.
  EXPECT_TRUE(Active(video));
  EXPECT_EQ(flights.back().from, video->transform());
}

TEST_F(ShopScreens, RefreshStoreNeedsExactlyOneArgumentAndRefreshesByProduct) {
  MainShopUI* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  auto* price = shop->coinItems[1]->Get<engine::Text>("txt_PurchasePrice");
  // A marker in place of the price: a refresh writes the real price over it, so a marker still
  // there means that nothing was refreshed.
  auto stale = [&] { price->SetText("stale"); };
  struct Case {
    const char* name;
    GameFrame::MsgArgs args;
    bool refreshesGold;
  } cases[] = {
      {"no argument", {}, false},
      {"two arguments", {UidOf(40101), 1}, false},
      {"a gold product", {UidOf(40101)}, true},
      {"a pack", {UidOf(900003)}, false},
      {"the daily gold", {UidOf(40001)}, false},
      {"no such record", {int32_t{987654}}, false},
  };
  for (const Case& c : cases) {
    stale();
    // Sends the prepared list as it is, so the number of arguments is part of the case. The
    // two-argument case starts with a valid gold uid, which leaves the count as the only reason to
    // ignore it.
    GameFrame::MsgDispatcher::SendMessageArgs("ItemUI_RefreshStore", c.args);
    EXPECT_EQ(price->GetText() != "stale", c.refreshesGold) << c.name;
  }
}

TEST_F(ShopScreens, ForeverNoAdsHidesTheOffersAndItsButtonsBuyNothing) {
  offers.forever = true;
  MainShopUI* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(Active(shop->Get("RemoveADs")));
  SimulatedSdk::ClearCalls();
  // Forced visible again so that the tap can reach the button: the purchase itself must refuse,
  // not just the hidden panel.
  shop->Get("RemoveADs")->SetActive(true);
  ASSERT_TRUE(TapObject(shop->Get("Btn_BuyForeverNoAD")));
  EXPECT_EQ(OrdersFor("com.carpark.noadforever"), 0u);
}

TEST_F(ShopScreens, AnOwnedSkinHidesItsPackLineButKeepsTheRow) {
  Skins skins;
  services.Use<ISkinService>(&skins);
  GameRewardConfig line;
  // Adds a skin to reward group 3 before the shop opens, so that the pack's row is built with it.
  line.id = 399;
  line.rewardId = 3;
  line.itemId = 3001;  // a car skin
  line.itemCountMin = line.itemCountMax = 1;
  ItemConfigMgr::Instance().dicGameReward.Add(line, line.id);
  MainShopUI* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  IapPacksItem& pack = *shop->packItems.at(900002);
  ASSERT_NE(pack.skinItem, nullptr);
  EXPECT_FALSE(Active(pack.skinItem->GetGameObject()));
  // The skin has an item of its own and isn't counted among the four ordinary rewards, so hiding
  // it leaves these alone.
  EXPECT_EQ(pack.rewardItems.size(), 4u);
  EXPECT_TRUE(Active(pack.GetGameObject()));
  EXPECT_TRUE(Active(pack.Get("Btn_Buy")));

  skins.owned = false;
  // Refreshes the same row in place; the skin's line comes back with its new mark and without a
  // count.
  pack.RefreshItems();
  EXPECT_TRUE(Active(pack.skinItem->GetGameObject()));
  EXPECT_TRUE(Active(pack.skinItem->Get("img_new")));
  EXPECT_FALSE(Active(pack.skinItem->Get("txt_count")));
}

TEST_F(ShopScreens, NoAdsGiftClosesOnItsOwnDeliveriesOnly) {
  struct Case {
    int32_t product;
    bool closes;
  } cases[] = {{40101, false}, {50101, true}, {50102, true}};
  for (const Case& c : cases) {
    NoADGiftUI* gift = Open<NoADGiftUI>();
    ASSERT_NE(gift, nullptr);
    for (const char* t : {"Remove Ads", "X 200", "X 1000", "¥3.00", "¥18.00"}) EXPECT_TRUE(Shows(t)) << t;
    if (c.product == 40101) {
      EXPECT_FALSE(game->SavePng("shop_no_ad_gift").empty());
    }
    // Only the delivery message is sent, with no purchase. A gold product must leave the gift
    // open, and either no-ads product must close it.
    GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", UidOf(c.product));
    game->Step(3);
    EXPECT_EQ(IsGone("NoADGiftUI"), c.closes) << c.product;
    // Needed after the gold case, where the window is still open; each round has to start from a
    // closed one.
    UI()->CloseForName("NoADGiftUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("NoADGiftUI"); }));
  }
  offers.forever = true;
  NoADGiftUI* gift = Open<NoADGiftUI>();
  ASSERT_NE(gift, nullptr);
  EXPECT_FALSE(Active(gift->Get("Btn_BuyDayNoAD")));
  EXPECT_FALSE(Active(gift->Get("Btn_BuyForeverNoAD")));
}

TEST_F(ShopScreens, NewComerPackShowsItsFirstRewardsAndClosesOnItsDelivery) {
  // A fifth reward: the holder has four slots.
  GameRewardConfig extra;
  extra.id = 299;
  extra.rewardId = 2;
  extra.itemId = 1007;
  extra.itemCountMin = extra.itemCountMax = 1;
  ItemConfigMgr::Instance().dicGameReward.Add(extra, extra.id);
  NewComerPackUI* pack = Open<NewComerPackUI>();
  ASSERT_NE(pack, nullptr);
  // The group now has five rewards, and the added one, 1007, finds no slot; the first four keep
  // their order, from 1000 to 1006.
  ASSERT_EQ(pack->rewardItems.size(), 4u);
  EXPECT_EQ(pack->rewardItems[0]->Data.itemId, 1000);
  EXPECT_EQ(pack->rewardItems[3]->Data.itemId, 1006);
  for (const char* t : {"Starter Pack", "x500", "x2", "¥1.00"}) EXPECT_TRUE(Shows(t)) << t;
  EXPECT_FALSE(game->SavePng("shop_newcomer_pack").empty());

  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", UidOf(40101));
  // Gives a wrongly started close tween time to finish, so the check that follows would notice it.
  game->Step(20);
  EXPECT_TRUE(IsOpen("NewComerPackUI"));
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", UidOf(900001));
  EXPECT_TRUE(game->StepUntil([&] { return IsGone("NewComerPackUI"); }, 60)) << "the close tween ends it";
}

TEST_F(ShopScreens, WithoutTheStoreActivityTheShopOpensWithoutRows) {
  // The activities gone (not loaded, or switched off): the stores read as empty.
  ActivityControl::I()->Dispose();
  MainShopUI* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  // Both lists come from the store activity and stay empty without it, while the daily coins don't
  // depend on it and are still shown.
  EXPECT_TRUE(shop->coinItems.empty());
  EXPECT_TRUE(shop->packItems.empty());
  EXPECT_TRUE(Shows("Daily Coins"));
}

}  // namespace
