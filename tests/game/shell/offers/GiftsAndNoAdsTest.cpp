// The great-value gift chain, the newcomer pack, the no-ads purchases and
// the remove-ads gift.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/ads/AdsGameServices.h"
#include "game/ads/InsertControl.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemServices.h"
#include "game/shell/popup/OfferPopUps.h"
#include "sdk/AdsManager.h"
#include "tests/game/shell/offers/OfferFixture.h"

using namespace offertest;

namespace {

using State = GreateVauleGiftState;

// Fills in just the fields these tests vary. With the default single type 2 the first gift of a
// chain starts at state 1, open to buy; a list that begins with 3 starts it at 2.
GameProductConfig Product(int32_t id, int32_t store, std::vector<int32_t> buyTypes = {2}) {
  GameProductConfig p;
  p.id = id;
  p.storeID = store;
  p.buyTypeOrder = std::move(buyTypes);
  return p;
}

// Reduces the chain to its state numbers in chain order, so one comparison covers every gift. Here
// 0 is a gift waiting its turn, 1 one that can be bought, 2 one ready to claim and 3 one already
// claimed.
std::vector<int32_t> States(const TimerControl& t) {
  std::vector<int32_t> s;
  for (const GreateValueGiftData& g : t.GetGreateValueGiftDatas()) s.push_back(g.state);
  return s;
}

class Gifts : public OfferFixture {
 protected:
  void SetUp() override {
    OfferFixture::SetUp();
    auto& products = ItemConfigMgr::Instance().dicGameProduct;
    products.Clear();
    products.Add(Product(101, 1005), 101);
    // Product 900 belongs to another store and sits between 101 and 102 on purpose: the chain has
    // to filter by store, and 102 has to follow 101 although the rows are not neighbours.
    products.Add(Product(900, 1001), 900);
    products.Add(Product(102, 1005), 102);
    products.Add(Product(103, 1005), 103);
    // The two limits are compared differently. The gift window opens at level 4 itself, while the
    // newcomer pack stays hidden at level 3 and needs level 4.
    settings->UnlockGreateValuePack = 4;
    settings->UnlockNewComerPack = 3;
  }
  // Announces a delivery by message alone, without calling the controller, so a state change
  // proves that the controller listens. The id must have a row in the table, since the lookup's
  // result is dereferenced at once.
  void Deliver(int32_t productId) {
    const GameProductConfig* row = ItemConfigMgr::Instance().dicGameProduct.Find(productId);
    GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", items->GetProductUID(*row));
  }
};

}  // namespace

TEST_F(Gifts, TheChainIsTheGiftStoreInTableOrderAndOpensOneAtATime) {
  TimerControl& t = StartAndLogin();
  ASSERT_NE(ItemServices::TimerOffers(), nullptr);
  ItemServices::TimerOffers()->GreateValueGiftStart();  // as the gift activity launches a cycle
  std::vector<int32_t> ids;
  for (const GreateValueGiftData& g : t.GetGreateValueGiftDatas()) ids.push_back(g.giftId);
  EXPECT_EQ(ids, (std::vector<int32_t>{101, 102, 103}));
  EXPECT_EQ(States(t), (std::vector<int32_t>{1, 0, 0}));

  EXPECT_TRUE(t.CheckCanBuyGreateGift(101));
  EXPECT_FALSE(t.CheckCanBuyGreateGift(103));
  // Claiming does two things: 101 goes to 3, and the next gift moves from 0 to 1. The update
  // message goes with the opening of a next gift, which is why three claims send only two.
  t.SetGreateValueGiftState(101, State::AlreadyGet);
  EXPECT_EQ(States(t), (std::vector<int32_t>{3, 1, 0}));
  EXPECT_EQ(sent["UpdateGreateValueGift"], 1);
  EXPECT_FALSE(t.CheckCanBuyGreateGift(103));
  t.SetGreateValueGiftState(102, State::AlreadyGet);
  EXPECT_TRUE(t.CheckCanBuyGreateGift(103));
  t.SetGreateValueGiftState(103, State::AlreadyGet);
  EXPECT_EQ(States(t), (std::vector<int32_t>{3, 3, 3}));
  EXPECT_EQ(sent["UpdateGreateValueGift"], 2) << "the last has no next";
  EXPECT_FALSE(t.CheckHasGVGiftToGet());

  // Start disposes of the controller behind t, so from here on the controller is fetched again
  // instead of using the old reference.
  Load();
  EXPECT_EQ(States(StartAndLogin()), (std::vector<int32_t>{3, 3, 3})) << "saved";
  ItemServices::TimerOffers()->EndGreateValueGiftAct();
  EXPECT_TRUE(TimerControl::I()->GetGreateValueGiftDatas().empty());
}

TEST_F(Gifts, AFreeFirstGiftIsClaimableAtOnce) {
  auto& products = ItemConfigMgr::Instance().dicGameProduct;
  products.Clear();
  products.Add(Product(101, 1005, {3, 2}), 101);
  products.Add(Product(102, 1005), 102);
  TimerControl& t = StartAndLogin();
  t.GreateValueGiftStart();
  // The free gift skips state 1, and the paid one behind it still waits at 0 until the first is
  // claimed.
  EXPECT_EQ(States(t), (std::vector<int32_t>{2, 0}));
}

TEST_F(Gifts, ADeliveredGiftBecomesClaimableAndAClaimedOneStaysClaimed) {
  TimerControl& t = StartAndLogin();
  t.GreateValueGiftStart();
  Deliver(101);  // no window open: the offer hears it all the same
  EXPECT_EQ(States(t), (std::vector<int32_t>{2, 0, 0}));
  t.SetGreateValueGiftState(101, State::AlreadyGet);
  Deliver(101);  // a late second delivery
  // A delivery may lift a gift from 1 to 2 but must not pull a claimed one back from 3, or the
  // same gift could be claimed twice. It must not touch 102 either, which the claim has just
  // opened.
  EXPECT_EQ(States(t), (std::vector<int32_t>{3, 1, 0}));
  Deliver(900);  // another store's product
  EXPECT_EQ(States(t), (std::vector<int32_t>{3, 1, 0}));
}

TEST_F(Gifts, TheGiftWindowPopsOncePerCalendarDayWhileAGiftIsLeft) {
  TimerControl& t = StartAndLogin();
  t.GreateValueGiftStart();
  level.level = 3;
  // A minute before midnight is chosen to tell a calendar day from a span of 24 hours: the pop at
  // 23:59 must not block the one at 00:01.
  clock.Set(DateTime::FromCivil(2026, 3, 4, 23, 59));
  EXPECT_FALSE(t.CheckPopGVGiftUI()) << "below its level";
  level.level = 4;
  // The refused call at level 3 did not use up the day's pop. A successful call does: it records
  // the pop itself, with no separate setter, so asking is not free of side effects.
  EXPECT_TRUE(t.CheckPopGVGiftUI());
  clock.Set(DateTime::FromCivil(2026, 3, 4, 23, 59, 50));
  EXPECT_FALSE(t.CheckPopGVGiftUI()) << "twice a day";
  clock.Set(DateTime::FromCivil(2026, 3, 5, 0, 1));
  EXPECT_TRUE(IOfferPopUps::Get()->CheckPopGVGiftUI()) << "two minutes later, the next day";
  // A new day with the level still high enough, so the claimed gifts are the only reason left to
  // refuse.
  clock.Set(DateTime::FromCivil(2026, 3, 6, 9));
  for (int32_t id : {101, 102, 103}) t.SetGreateValueGiftState(id, State::AlreadyGet);
  EXPECT_FALSE(t.CheckPopGVGiftUI()) << "none left";
}

TEST_F(Gifts, TheNewcomerPackShowsAboveItsLevelUntilBoughtAndPopsOnceADay) {
  TimerControl& t = StartAndLogin();
  level.level = 3;
  EXPECT_FALSE(t.ShowNewComerPack());
  // The banner does not follow the pack's level limit: it shows at level 3 while the pack is
  // hidden. The purchase hides both.
  EXPECT_TRUE(t.ShowNewComerPackBanner());
  level.level = 4;
  EXPECT_TRUE(t.ShowNewComerPack());

  EXPECT_TRUE(t.IsFirstLoginPopNewComerPack());
  // Unlike the gift window's check, this query leaves the record alone. The pop counts only once
  // the setter has run, so a caller that shows the pack has to call it.
  t.SetLoginPopNewComerPackDT();
  EXPECT_FALSE(t.IsFirstLoginPopNewComerPack());
  clock.Set(DateTime::FromCivil(2026, 3, 5, 0, 0, 1));
  t.OnDateChange();
  EXPECT_TRUE(t.IsFirstLoginPopNewComerPack());

  ASSERT_NE(AdsGameServices::Timer(), nullptr);
  AdsGameServices::Timer()->SetBuyNewComerPack();  // the purchase control's delivery
  EXPECT_FALSE(t.ShowNewComerPack());
  EXPECT_FALSE(t.ShowNewComerPackBanner());
  Load();
  EXPECT_TRUE(StartAndLogin().HasBuyNewComerPack());
}

namespace {

class NoAds : public OfferFixture {
 protected:
  // Switches interstitials and banners together. The params are written first, then InsertControl
  // is told to refresh, so that it works from the new values.
  void SetAds(bool on) {
    sdk.params["InsertSwitch"] = on ? "1" : "0";
    sdk.params["BannerSwitch"] = on ? "1" : "0";
    InsertControl::I()->RefreshOnlineParams();
  }
};

}  // namespace

TEST_F(NoAds, TimedNoAdsEndsAtTheFirstRefreshAfterItsEnd) {
  TimerControl& t = StartAndLogin();
  ASSERT_NE(ItemServices::TimerOffers(), nullptr);
  // The fixture's clock stands at 10:00 on 4 March, so this end is exactly 24 hours away, which
  // gives the countdown 24:00:00.
  const int64_t end = Stamp(2026, 3, 5, 10);
  ItemServices::TimerOffers()->SetNoADEndTime(end);  // the one-day item
  EXPECT_TRUE(t.noAD);
  EXPECT_TRUE(AdsGameServices::Timer()->noAD());
  EXPECT_EQ(t.GetADCountDown(), "24:00:00");
  clock.Set(DateTime::FromCivil(2026, 3, 5, 9, 59, 59));
  t.RefreshNoADActive();
  EXPECT_TRUE(t.noAD);
  EXPECT_EQ(t.GetADCountDown(), "0:00:01");
  clock.Set(DateTime::FromCivil(2026, 3, 5, 10));
  // noAD is a stored flag that changes on a refresh, while the countdown is worked out from the
  // clock at each call. At the exact end the two disagree: the text is already empty and the flag
  // still true. The end itself counts as expired, since a refresh at 10:00:00 clears the flag.
  EXPECT_TRUE(t.noAD) << "until the next refresh";
  EXPECT_EQ(t.GetADCountDown(), "");
  t.RefreshNoADActive();
  EXPECT_FALSE(t.noAD);
}

TEST_F(NoAds, PermanentNoAdsSetsTheRemoveAdsMarkOnce) {
  engine::GameObject* go = engine::GameObject::Create("AdsManager");
  go->AddComponent<AdsManager>();
  ASSERT_NE(AdsManager::Instance(), nullptr);
  TimerControl& t = StartAndLogin();
  Record()->ForeverNoAD(true);
  // Emptied after the login, so that the text found below, which says ads are removed for good,
  // can only come from the refresh that follows.
  harness.Log().Clear();
  t.RefreshNoADActive();
  EXPECT_TRUE(t.noAD);
  EXPECT_EQ(AdsManager::Instance()->GetRemoveAdsState_Override(), 1);
  EXPECT_TRUE(harness.Log().Contains("永久去广告"));
  harness.Log().Clear();
  t.RefreshNoADActive();  // the mark is set now
  EXPECT_TRUE(t.noAD);
  EXPECT_FALSE(harness.Log().Contains("永久去广告"));
  engine::GameObject::Destroy(go);
  harness.Step();
}

TEST_F(NoAds, ThePermanentOfferIsHiddenUntilLevelFourWithTheGiftOnAndAds) {
  TimerControl& t = StartAndLogin();
  for (int32_t lvl : {3, 4})
    for (bool giftOn : {false, true})
      for (bool ads : {false, true})
        for (bool bought : {false, true}) {
          SCOPED_TRACE(testing::Message() << "level " << lvl << " gift " << giftOn << " ads " << ads << " bought " << bought);
          level.level = lvl;
          // The first field of the param switches the gift on or off. The controller is already
          // running, so it has to be told to read the params again.
          sdk.params["show_noads_param"] = giftOn ? "1_2_3" : "0_2_3";
          t.ReadOnlineParams();
          SetAds(ads);
          Record()->ForeverNoAD(bought);
          // True means the offer is hidden, not that it was bought. At level 3, or with the gift
          // or the ads off, the answer is true even with nothing bought; only with all three
          // conditions met does it give the purchase flag itself.
          EXPECT_EQ(t.GetForeverNoADActive(), (lvl > 3 && giftOn && ads) ? bought : true);
        }
}

TEST_F(NoAds, TheRemoveAdsGiftPopsFirstEachDayThenAfterEnoughInterstitialsUpToItsLimit) {
  // The fields are the switch, the number of interstitials between pops and the pops allowed in a
  // day: on, every 2, at most 3.
  sdk.params["show_noads_param"] = "1_2_3";
  TimerControl& t = StartAndLogin();
  SetAds(true);
  // The check only answers; the setter records the pop. Without it each later check would still
  // count as the day's first test.
  auto check = [&] {
    const bool pop = t.CheckShouldLoginPopADGiftUI();
    if (pop) t.SetLoginPopADGiftDT();  // as the pop-up rule does
    return pop;
  };
  EXPECT_TRUE(check()) << "the first test of a day";
  EXPECT_FALSE(check());
  t.AddPopInertCount();
  EXPECT_FALSE(check()) << "one interstitial";
  t.AddPopInertCount();
  EXPECT_TRUE(check()) << "two";
  t.AddPopInertCount();
  t.AddPopInertCount();
  EXPECT_TRUE(check()) << "two more: the third pop";
  t.AddPopInertCount();
  t.AddPopInertCount();
  EXPECT_FALSE(check()) << "the day's limit";

  // The next day starts a new count of pops; the interstitials go on counting.
  clock.Set(DateTime::FromCivil(2026, 3, 5, 0, 0, 1));
  t.OnDateChange();
  int pops = 0;
  // With a pop at the first test and then one for every two interstitials, twelve rounds would
  // give six pops, at rounds 0, 2, 4, 6, 8 and 10. Three shows that the limit holds on the new day
  // too.
  for (int i = 0; i < 12; ++i) {
    if (check()) ++pops;
    t.AddPopInertCount();
  }
  EXPECT_EQ(pops, 3);
}

TEST_F(NoAds, AnIntervalOfZeroOrBelowPopsOnlyAtTheDaysFirstTestAndALimitOfZeroHasNoLimit) {
  struct Case {
    const char* param;
    int pops;  // of twenty tests with an interstitial before each
  };
  // An interval of 0 or -2 leaves just the day's first pop. With 1_1_0 the interstitial before
  // each test is enough every time and nothing caps the count, so all twenty pop. With the switch
  // at 0 even the first test is refused.
  for (Case c : {Case{"1_0_3", 1}, Case{"1_-2_3", 1}, Case{"1_1_0", 20}, Case{"0_1_0", 0}}) {
    SCOPED_TRACE(c.param);
    sdk.params["show_noads_param"] = c.param;
    // Clears the date of the last pop, which the previous case left at today; otherwise this case
    // would not begin with a first test of the day.
    Record()->PreLoginPopADGiftDT(0);
    TimerControl& t = StartAndLogin();
    SetAds(true);
    int pops = 0;
    for (int i = 0; i < 20; ++i) {
      t.AddPopInertCount();
      if (t.CheckShouldLoginPopADGiftUI()) {
        t.SetLoginPopADGiftDT();
        ++pops;
      }
    }
    EXPECT_EQ(pops, c.pops);
  }
}

TEST_F(NoAds, NoGiftAtLevelThreeWithoutAdsOrWithNoAdsRunning) {
  // An interval of one and no limit keep those two rules out of the way. Each refusal below then
  // has a single cause: the level, the ads, or the timed no-ads running until 9 March.
  sdk.params["show_noads_param"] = "1_1_0";
  TimerControl& t = StartAndLogin();
  SetAds(true);
  level.level = 3;
  EXPECT_FALSE(t.CheckShouldLoginPopADGiftUI());
  level.level = 5;
  SetAds(false);
  EXPECT_FALSE(t.CheckShouldLoginPopADGiftUI());
  SetAds(true);
  t.SetNoADEndTime(Stamp(2026, 3, 9));
  EXPECT_FALSE(t.CheckShouldLoginPopADGiftUI());
}
