// The piggy bank: deposits by wins, its buy point, the full bank's buying
// time, purchases through the five banks and the rests between series.
#include <gtest/gtest.h>

#include "game/items/ItemServices.h"
#include "tests/game/shell/offers/OfferFixture.h"

using namespace offertest;

namespace {

class PiggyBank : public OfferFixture {
 protected:
  void SetUp() override {
    OfferFixture::SetUp();
    for (int32_t l = 1; l <= 5; ++l) PiggyRow(l, 100, 500, 1000);
    Record()->PiggyBankHasUnlock(true);
  }
};

}  // namespace

TEST_F(PiggyBank, WinsFillTheBankMarkTheBuyPointAndTheFullBankAndStopThere) {
  TimerControl& t = StartAndLogin();
  struct Step {
    int gold;
    bool mark;
    bool canBuy;
    bool full;
  };
  const Step steps[] = {{100, false, false, false}, {200, false, false, false}, {300, false, false, false},
                        {400, false, false, false}, {500, true, true, false},   {600, false, true, false},
                        {700, false, true, false},  {800, false, true, false},  {900, false, true, false},
                        {1000, true, true, true},   {1000, false, true, true}};
  for (int win = 1; win <= 11; ++win) {
    SCOPED_TRACE(win);
    const Step& s = steps[win - 1];
    t.SaveMoneyInPiggyBank();
    EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), s.gold);
    EXPECT_EQ(t.NeedPopPiggyBankUI(), s.mark);
    EXPECT_EQ(t.CheckPiggyBankIsCanBuy(), s.canBuy);
    EXPECT_EQ(t.CheckPiggyBankIsFull(), s.full);
    if (t.NeedPopPiggyBankUI()) t.PopPiggyBankUI();  // the pop-up rule took it
    EXPECT_EQ(t.PiggyBankRefreshTime(), win >= 10 ? Stamp(2026, 3, 4, 10) + 168 * 3'600'000LL : 0);
  }
  EXPECT_EQ(sent["UpdatePiggyBank"], 10) << "the eleventh win changes nothing";

  // Saved with each deposit: a restart reads the full bank back.
  Load();
  TimerControl& again = StartAndLogin();
  EXPECT_EQ(again.CurPiggyBankSaveGoldCount(), 1000);
  EXPECT_EQ(again.PiggyBankRefreshTime(), Stamp(2026, 3, 4, 10) + 168 * 3'600'000LL);
}

TEST_F(PiggyBank, ABuyPointEqualToTheCapacityStillStartsTheBuyingTime) {
  ConfigMgr::Instance().dicPiggyBank.clear();
  PiggyRow(1, 250, 1000, 1000);
  TimerControl& t = StartAndLogin();
  for (int i = 0; i < 4; ++i) t.SaveMoneyInPiggyBank();
  EXPECT_TRUE(t.NeedPopPiggyBankUI());
  EXPECT_EQ(t.PiggyBankRefreshTime(), Stamp(2026, 3, 4, 10) + 168 * 3'600'000LL);
}

TEST_F(PiggyBank, LongBuyingTimesDoNotWrap) {
  sdk.params["piggypot_param"] = "1_2_600";
  TimerControl& t = StartAndLogin();
  Record()->CurSaveGoldCount(900);
  t.SaveMoneyInPiggyBank();
  EXPECT_EQ(t.PiggyBankRefreshTime() - Stamp(2026, 3, 4, 10), 600LL * 3'600'000);
}

TEST_F(PiggyBank, AFullBankEmptiesAtTheFirstTickAtItsEnd) {
  TimerControl& t = StartAndLogin();
  Record()->CurSaveGoldCount(900);
  t.SaveMoneyInPiggyBank();
  const int64_t end = t.PiggyBankRefreshTime();
  clock.Set(TimeHelper::ToDateTimeLong(end - 1500));
  t.Updata(1.0f, 1.0f);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 1000) << "still buyable a second before";
  clock.Set(TimeHelper::ToDateTimeLong(end));
  t.Updata(0.5f, 0.5f);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 1000) << "ticks once a second of real time";
  t.Updata(0.5f, 0.5f);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 0);
  EXPECT_EQ(t.PiggyBankRefreshTime(), 0);
  EXPECT_FALSE(t.NeedPopPiggyBankUI());
  EXPECT_EQ(t.CurPiggyBankSaveLevel(), 1) << "the level stays";
}

TEST_F(PiggyBank, PurchasesClimbTheBanksAndAFinishedSeriesRestsUntilTheNextDay) {
  TimerControl& t = StartAndLogin();
  Record()->CurSaveGoldCount(600);
  Record()->NeedPopPiggyBankUI(true);
  t.AfterBuyPiggyBank();
  EXPECT_EQ(t.CurPiggyBankSaveLevel(), 2);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 0);
  EXPECT_FALSE(t.NeedPopPiggyBankUI());

  Record()->CurSaveLevel(5);
  Record()->CurSaveGoldCount(1000);
  Record()->PiggyBankRefreshTime(Stamp(2026, 3, 5));
  t.AfterBuyPiggyBank();
  EXPECT_EQ(t.CurPiggyBankSaveLevel(), 0);
  EXPECT_EQ(Record()->PiggyBankResetTime(), Stamp(2026, 3, 5));
  EXPECT_EQ(t.PiggyBankRefreshTime(), 0);
  EXPECT_FALSE(t.CheckPiggyBankIsOpen());
  t.SaveMoneyInPiggyBank();  // no row for level 0: nothing, no crash
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 0);
  EXPECT_FALSE(t.CheckPiggyBankIsCanBuy());
  EXPECT_FALSE(t.CheckPiggyBankIsFull());

  // A login the same evening keeps the rest.
  clock.Set(DateTime::FromCivil(2026, 3, 4, 23, 30));
  Load();
  StartAndLogin();
  EXPECT_EQ(TimerControl::I()->CurPiggyBankSaveLevel(), 0);

  // The midnight after starts a new series.
  clock.Set(DateTime::FromCivil(2026, 3, 5, 0, 0, 1));
  TimerControl::I()->OnDateChange();
  EXPECT_EQ(TimerControl::I()->CurPiggyBankSaveLevel(), 1);
  EXPECT_TRUE(TimerControl::I()->CheckPiggyBankIsOpen());
}

TEST_F(PiggyBank, AFinishedSeriesRestartsAtTheFirstLoginOfTheNextDay) {
  TimerControl& t = StartAndLogin();
  Record()->CurSaveLevel(5);
  t.AfterBuyPiggyBank();
  clock.Set(DateTime::FromCivil(2026, 3, 6, 9));
  Load();
  StartAndLogin();
  EXPECT_EQ(TimerControl::I()->CurPiggyBankSaveLevel(), 1);
}

TEST_F(PiggyBank, ItIsOpenOnAValidLevelWhenUnlockedAndSwitchedOnOrWaitingToBeBought) {
  TimerControl& t = StartAndLogin();
  for (int32_t lvl : {0, 1, 6})
    for (bool expiry : {false, true})
      for (bool on : {false, true})
        for (bool unlocked : {false, true}) {
          SCOPED_TRACE(testing::Message() << "level " << lvl << " expiry " << expiry << " switch " << on << " unlock "
                                          << unlocked);
          Record()->CurSaveLevel(lvl);
          Record()->PiggyBankRefreshTime(expiry ? Stamp(2026, 3, 9) : 0);
          t.piggyBankOpen = on;
          Record()->PiggyBankHasUnlock(unlocked);
          EXPECT_EQ(t.CheckPiggyBankIsOpen(), lvl == 1 && (expiry || on) && unlocked);
        }
}

TEST_F(PiggyBank, TheConsoleClampsToTheBankAndLeavesAFinishedSeriesAlone) {
  TimerControl& t = StartAndLogin();
  Record()->CurSaveGoldCount(30);
  t.GM_SaveMoneyInPiggyBank(-50);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 0);
  t.GM_SaveMoneyInPiggyBank(5000);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 1000);

  Record()->CurSaveLevel(0);
  Record()->CurSaveGoldCount(0);
  t.GM_SaveMoneyInPiggyBank(-50);
  t.GM_SaveMoneyInPiggyBank(5000);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 0);
  EXPECT_TRUE(harness.Log().Contains("存钱罐等级没有配置"));
}

TEST_F(PiggyBank, ThePurchaseIsDeliveredThroughTheItemsSeam) {
  StartAndLogin();
  ASSERT_NE(ItemServices::TimerOffers(), nullptr);
  ItemServices::TimerOffers()->AfterBuyPiggyBank();
  EXPECT_EQ(TimerControl::I()->CurPiggyBankSaveLevel(), 2);
  TimerControl::I()->OnDispose();
  EXPECT_EQ(ItemServices::TimerOffers(), nullptr) << "an absent controller reads as the offer off";
}
