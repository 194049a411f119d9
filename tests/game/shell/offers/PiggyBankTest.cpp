// The piggy bank: deposits by wins, its buy point, the full bank's buying
// time, purchases through the five banks and the rests between series.
#include <gtest/gtest.h>

#include "game/ads/IapControl.h"
#include "game/items/ItemServices.h"
#include "tests/game/shell/offers/OfferFixture.h"

using namespace offertest;

namespace {

class PiggyBank : public OfferFixture {
 protected:
  void SetUp() override {
    OfferFixture::SetUp();
    // Five equal banks: 100 gold a win, buyable from 500, full at 1000. A level outside 1 to 5
    // therefore has no row, which several tests rely on.
    for (int32_t l = 1; l <= 5; ++l) PiggyRow(l, 100, 500, 1000);
    Record()->PiggyBankHasUnlock(true);
  }
};

}  // namespace

TEST_F(PiggyBank, WinsFillTheBankMarkTheBuyPointAndTheFullBankAndStopThere) {
  TimerControl& t = StartAndLogin();
  // What the controller should report after each win; mark is the request to pop the window.
  struct Step {
    int gold;
    bool mark;
    bool canBuy;
    bool full;
  };
  // The mark goes up on two wins only, the fifth, which reaches the buy point, and the tenth,
  // which fills the bank. The eleventh leaves the gold at 1000 and raises nothing.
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
    // Takes the mark down again. Left up after win 5, it would still read true on win 6, where the
    // table expects false.
    if (t.NeedPopPiggyBankUI()) t.PopPiggyBankUI();  // the pop-up rule took it
    // The buying time starts when the bank is full, not at the buy point: 0 through win 9, then
    // 168 hours, or seven days, from the clock's 10:00 on 4 March.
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
  // Four deposits of 250 reach the buy point and the capacity in the same win, so handling the
  // first must not skip the start of the buying time.
  PiggyRow(1, 250, 1000, 1000);
  TimerControl& t = StartAndLogin();
  for (int i = 0; i < 4; ++i) t.SaveMoneyInPiggyBank();
  EXPECT_TRUE(t.NeedPopPiggyBankUI());
  EXPECT_EQ(t.PiggyBankRefreshTime(), Stamp(2026, 3, 4, 10) + 168 * 3'600'000LL);
}

TEST_F(PiggyBank, LongBuyingTimesDoNotWrap) {
  // The third field is the buying time in hours. 600 hours are 2,160,000,000 ms, more than the
  // 2,147,483,647 a 32-bit integer holds, so the product has to be formed in 64 bits.
  sdk.params["piggypot_param"] = "1_2_600";
  TimerControl& t = StartAndLogin();
  Record()->CurSaveGoldCount(900);
  t.SaveMoneyInPiggyBank();
  EXPECT_EQ(t.PiggyBankRefreshTime() - Stamp(2026, 3, 4, 10), 600LL * 3'600'000);
}

TEST_F(PiggyBank, AFullBankEmptiesAtTheFirstTickAtItsEnd) {
  TimerControl& t = StartAndLogin();
  // Set through the record, so that a single win of 100 fills the bank.
  Record()->CurSaveGoldCount(900);
  t.SaveMoneyInPiggyBank();
  const int64_t end = t.PiggyBankRefreshTime();
  // A second and a half before the end, with a whole second passed to the update: the tick does
  // run and still has to leave the gold alone.
  clock.Set(TimeHelper::ToDateTimeLong(end - 1500));
  t.Updata(1.0f, 1.0f);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 1000) << "still buyable a second before";
  clock.Set(TimeHelper::ToDateTimeLong(end));
  // Half a second does not complete a tick, although the end has been reached. The next half makes
  // up the full second, and that tick empties the bank.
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
  // 600 is over the buy point but under the capacity: a bank need not be full to be bought, and
  // the purchase empties it all the same.
  Record()->CurSaveGoldCount(600);
  Record()->NeedPopPiggyBankUI(true);
  t.AfterBuyPiggyBank();
  EXPECT_EQ(t.CurPiggyBankSaveLevel(), 2);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 0);
  EXPECT_FALSE(t.NeedPopPiggyBankUI());

  // Jumps to the last bank. Buying it sets level 0, which stands for the rest between series, and
  // a reset time of midnight after the purchase, 00:00 on 5 March.
  Record()->CurSaveLevel(5);
  Record()->CurSaveGoldCount(1000);
  // Given a value beforehand so that the 0 expected below shows the purchase cleared it.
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
  // One second past the reset time. Here the date change starts the new series while the game is
  // running; the next test covers a start after the midnight has passed.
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
  // No date change is sent, so the login itself has to notice that the reset time is over, even
  // more than a day late.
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
          // Level 0 is the rest and level 6 has no row, so both stay closed whatever the rest
          // says. On level 1 a running buying time replaces the switch: a full bank stays open
          // with the switch off, so its gold can still be bought. Nothing replaces the unlock.
          EXPECT_EQ(t.CheckPiggyBankIsOpen(), lvl == 1 && (expiry || on) && unlocked);
        }
}

TEST_F(PiggyBank, TheConsoleClampsToTheBankAndLeavesAFinishedSeriesAlone) {
  TimerControl& t = StartAndLogin();
  Record()->CurSaveGoldCount(30);
  // 30 less 50 would be -20 and stops at 0; the 5000 added next stops at the row's capacity of
  // 1000.
  t.GM_SaveMoneyInPiggyBank(-50);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 0);
  t.GM_SaveMoneyInPiggyBank(5000);
  EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), 1000);

  Record()->CurSaveLevel(0);
  Record()->CurSaveGoldCount(0);
  // Level 0 has no row and so no capacity to clamp to. Both calls leave the gold as it is and log
  // that the piggy bank level has no configuration.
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
  // Disposal takes the controller out of the seam, so the pointer has to be tested at each use and
  // not kept.
  TimerControl::I()->OnDispose();
  EXPECT_EQ(ItemServices::TimerOffers(), nullptr) << "an absent controller reads as the offer off";
}

// The bank's purchase as the store delivers it: the shipped product of each
// bank grants that bank's package, which pays the saved gold and starts the
// next bank once; a product of another bank, or a bank without a row, pays
// nothing and leaves the bank as it was.
TEST_F(PiggyBank, DeliveringTheBanksProductPaysItsGoldAndStartsTheNextBank) {
  StartAndLogin();
  ASSERT_TRUE(IapControl::Instance());
  struct Case {
    const char* name;
    int32_t level, saved, bank;  // the record, and the bank whose product is delivered
    bool restore;
    int64_t paid;
    int32_t levelAfter;
  };
  // The payout is capped by the row, not by the record: 1500 saved pays 1000. Bank 5 leads to
  // level 0, the rest. In the last three cases the product does not match the record's bank or the
  // bank has no row, so the level and the saved gold stay.
  const Case cases[] = {
      {"below the capacity", 1, 600, 1, false, 600, 2},
      {"at the capacity", 1, 1000, 1, false, 1000, 2},
      {"above the capacity (an older, larger bank)", 1, 1500, 1, false, 1000, 2},
      {"a restored purchase", 3, 900, 3, true, 900, 4},
      {"the last bank", 5, 700, 5, false, 700, 0},
      {"another bank's product", 2, 800, 1, false, 0, 2},
      {"a finished series", 0, 0, 5, false, 0, 0},
      {"a bank without a row", 4, 800, 4, false, 0, 4},
  };
  int order = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the case that starts on bank 4 loses its row. The restored purchase of bank 3 also ends
    // on level 4, but keeps all five rows.
    const bool noRow = c.level == 4;
    ConfigMgr::Instance().dicPiggyBank.clear();
    for (int32_t l = 1; l <= 5; ++l)
      if (!noRow || l != 4) PiggyRow(l, 100, 500, 1000);
    Record()->CurSaveLevel(c.level);
    Record()->CurSaveGoldCount(c.saved);
    // The mark and the buying time are set before every delivery, so a purchase must be seen to
    // clear them and a refused one to keep them.
    Record()->NeedPopPiggyBankUI(true);
    Record()->PiggyBankRefreshTime(Stamp(2026, 3, 9));
    Record()->PiggyBankResetTime(0);
    sent.clear();
    harness.Log().Clear();
    // No bank has level -1, so a refresh message that never arrives fails the check below. Refused
    // orders are expected to send it too.
    int32_t levelAtStoreRefresh = -1;
    auto token = GameFrame::MsgDispatcher::AddEventListener(
        "ItemUI_RefreshStore", [&](const GameFrame::MsgArgs*) { levelAtStoreRefresh = TimerControl::I()->CurPiggyBankSaveLevel(); });
    const int64_t goldBefore = ItemControl::I()->GoldCount();

    const std::string key = "carpark_piggy_" + std::to_string(c.bank);
    // The order is accepted even when nothing is paid out; the result says nothing about a grant.
    EXPECT_TRUE(IapControl::Instance()->DeliverOrder({"order-" + std::to_string(++order), key, c.restore}));
    // The listener writes to a local of this loop round, so it has to go before the round ends.
    GameFrame::MsgDispatcher::RemoveEventListener("ItemUI_RefreshStore", token);

    TimerControl& t = *TimerControl::I();
    const bool bought = c.paid > 0 || c.levelAfter != c.level;
    // Compared as a difference, because the gold paid in earlier cases stays in the item record.
    EXPECT_EQ(ItemControl::I()->GoldCount() - goldBefore, c.paid);
    EXPECT_EQ(t.CurPiggyBankSaveLevel(), c.levelAfter);
    EXPECT_EQ(levelAtStoreRefresh, c.levelAfter) << "the window refreshes on the bank it shows next";
    EXPECT_EQ(t.CurPiggyBankSaveGoldCount(), bought ? 0 : c.saved);
    EXPECT_EQ(t.NeedPopPiggyBankUI(), !bought);
    EXPECT_EQ(t.PiggyBankRefreshTime(), bought ? 0 : Stamp(2026, 3, 9));
    // Only buying the last bank sets a reset time. The finished series also ends on level 0, but
    // nothing was bought there, so its time stays 0.
    EXPECT_EQ(Record()->PiggyBankResetTime(), c.levelAfter == 0 && bought ? Stamp(2026, 3, 5) : 0);
    EXPECT_EQ(sent["UpdatePiggyBank"], bought ? 1 : 0);
    // The logged words mean that nothing is granted.
    EXPECT_EQ(harness.Log().Contains("不发放"), !bought);
  }
  IapControl::Reset();
}
