// The daily lucky bag and the seven-day sign-in: their days, their rewards,
// and claims that never pay twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "framework/data/LocalDataFile.h"
#include "game/items/ItemServices.h"
#include "game/shell/ItemControl.h"
#include "tests/game/shell/offers/OfferFixture.h"

using namespace offertest;

namespace {

// The set belongs to the fixture and not to a save file, so skins stay owned through a relaunch
// within one test.
struct FakeSkins : ISkinService {
  std::set<int32_t> owned;
  bool IsSkinOwned(int32_t id) override { return owned.count(id) != 0; }
  void UnlockSkin(int32_t id) override { owned.insert(id); }
};

class DailyOffers : public OfferFixture {
 protected:
  void SetUp() override {
    OfferFixture::SetUp();
    services.Use<ISkinService>(&skins);
    ConfigMgr& c = ConfigMgr::Instance();
    // The type column decides what the bag may give: 1004 and 1005 have type 5, while 1002 has
    // type 1 and must be passed over. The first test shows this, as the bag turns to coins while
    // 1002 is still not owned.
    for (auto [skin, item, tp] : {std::tuple{1002, 31002, 1}, std::tuple{1004, 31004, 5}, std::tuple{1005, 31005, 5}}) {
      auto row = std::make_shared<SkinMallConfig>();
      row->skin_id = skin;
      row->itemID = item;
      row->skin_unlock_tp = tp;
      c.dicSkinMall.try_emplace(int64_t{skin}, std::move(row));
      AddItem(item, 1, 3);
    }
    settings->LuckyBagCoinNum = 300;
    settings->LuckyBagOnlineTime = 60;
    AddSign(1, {{1000, 100}});
    AddSign(3, {{1000, 50}, {1004, 2}});
    // Day 4 is left without a row on purpose; the last test needs the gap.
    for (int d : {2, 5, 6, 7}) AddSign(d, {{1004, 1}});
  }
  // Adds a row only for a day that has none: try_emplace leaves an existing row as it is.
  static void AddSign(int32_t day, std::vector<std::pair<int32_t, int32_t>> rewards) {
    auto row = std::make_shared<SevenDaySignConfig>();
    row->day = day;
    for (auto [id, n] : rewards) row->rewardParams.push_back({{id, n}});
    ConfigMgr::Instance().dicSevenDaySign.try_emplace(int64_t{day}, std::move(row));
  }
  int64_t Count(int32_t id) { return ItemManager::Instance()->GetItemCount(id); }
  // Moves the clock a full day and then reports the date change by hand, once for each day, so
  // that no midnight is skipped. The control is fetched afresh each time.
  void NextDay(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock.AdvanceSeconds(86400);
      TimerControl::I()->OnDateChange();
    }
  }
  // The same day's restart of the game: every record read back from its file.
  TimerControl& Relaunch() {
    Load();
    return StartAndLogin();
  }

  FakeSkins skins;
};

}  // namespace

TEST_F(DailyOffers, TheLuckyBagGivesTheFirstMissingSkinThenCoinsOnceADay) {
  TimerControl& t = StartAndLogin();
  skins.owned = {1004};
  EXPECT_FALSE(t.CheckCanClaimLuckyBagNow()) << "not online long enough";
  // One second more than the 60 set as the bag's online time.
  t.Updata(61.0f, 61.0f);
  EXPECT_TRUE(t.CheckCanClaimLuckyBagNow());

  // The result tells what was paid: a skin id, 1 for coins, or 0 for a refused claim. 1004 is
  // owned already, so the next bag skin is given.
  EXPECT_EQ(t.ClaimLuckyBagReward(), 1005);
  EXPECT_TRUE(skins.IsSkinOwned(1005));
  EXPECT_FALSE(t.CheckCanClaimLuckyBagToday());
  EXPECT_EQ(t.GetPreLuckyBagClaimDT(), t.todayDT);

  const int64_t gold = Count(1000);
  EXPECT_EQ(t.ClaimLuckyBagReward(), 0) << "a second claim in a day";
  EXPECT_TRUE(harness.Log().Contains("尝试再次领取当天的福袋奖励，无法进行该操作"));
  EXPECT_EQ(Count(1000), gold);

  // The claim and the skin item are kept across a restart.
  TimerControl& again = Relaunch();
  EXPECT_FALSE(again.CheckCanClaimLuckyBagToday());
  // 31005 is the item that belongs to skin 1005, so the grant reached the item record as well.
  EXPECT_EQ(Count(31005), 1);
  EXPECT_EQ(again.ClaimLuckyBagReward(), 0);

  NextDay();
  EXPECT_EQ(TimerControl::I()->todayOnlineTime, 0.0f);
  // The online time was just reset to zero and the claim still goes through: claiming depends on
  // the day alone, and the online minute counts only for CheckCanClaimLuckyBagNow.
  EXPECT_EQ(TimerControl::I()->ClaimLuckyBagReward(), 1) << "every lucky-bag skin owned: coins";
  EXPECT_EQ(Count(1000), gold + 300);
}

TEST_F(DailyOffers, AKillBetweenTheTwoWritesLosesTheRewardButNeverPaysTwice) {
  struct Case {
    const char* name;
    std::function<void(TimerControl&)> claim;
    std::function<bool(TimerControl&)> claimable;
    int32_t item;
  };
  const Case cases[] = {
      {"lucky bag", [](TimerControl& t) { t.ClaimLuckyBagReward(); },
       [](TimerControl& t) { return t.CheckCanClaimLuckyBagToday(); }, 1000},
      {"sign-in", [](TimerControl& t) { t.ClaimSevenDayReward(1); },
       [](TimerControl& t) { return t.CheckCanClaimSevenDayReward(1) == 0; }, 1000},
  };
  // With both bag skins owned the bag pays coins, so both cases lose the same item, 1000.
  skins.owned = {1004, 1005};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimerControl& t = Relaunch();
    ASSERT_TRUE(c.claimable(t));
    const int64_t before = Count(c.item);
    // The item record cannot be written: as if the process died after the offer's mark.
    auto path = GameFrame::LocalDataFile::RecordPath(ItemManager::Instance()->DataKey(), true);
    ASSERT_TRUE(path);
    std::filesystem::remove(*path);
    // A directory that is not empty now stands where the record file belongs, so writing the
    // record fails while the offer's own record can still be saved.
    std::filesystem::create_directories(*path + "/blocked");
    c.claim(t);
    // Cleared away before the relaunch, which then finds no item record and begins with the
    // default counts.
    std::filesystem::remove_all(*path);

    TimerControl& after = Relaunch();
    // The order of the writes decides this: with the reward saved first, a kill in between would
    // leave the offer open and pay it again.
    EXPECT_FALSE(c.claimable(after)) << "the mark was written first";
    EXPECT_EQ(Count(c.item), 0) << "the grant was lost with the item record (started from defaults)";
    EXPECT_LE(Count(c.item), before);
  }
}

TEST_F(DailyOffers, SigningNeedsLevelThreeAndHappensOnceADayForSevenDays) {
  level.level = 2;
  TimerControl& t = StartAndLogin();
  EXPECT_FALSE(t.SevenDaySign());
  EXPECT_EQ(Record()->SDSProgess(), 0);
  level.level = 3;
  EXPECT_TRUE(t.SevenDaySign());
  EXPECT_FALSE(t.SevenDaySign()) << "signed today";
  EXPECT_EQ(sent["SevenDaySign_Sign"], 1);
  // Seven midnights follow the sign made by hand. Six of them sign days 2 to 7, and the last finds
  // nothing left to sign.
  for (int day = 2; day <= 8; ++day) NextDay();  // the midnight signs while CheckCanSignUp holds
  EXPECT_EQ(Record()->SDSProgess(), 7) << "eight days sign seven";
  EXPECT_EQ(sent["SevenDaySign_Sign"], 7);
}

TEST_F(DailyOffers, AWindowThatPoppedTodayHoldsTheMidnightSignOfThatDay) {
  TimerControl& t = StartAndLogin();  // level 5: the login signs day 1
  EXPECT_EQ(Record()->SDSProgess(), 1);
  EXPECT_TRUE(t.isFirstUnlockSign());
  NextDay();
  EXPECT_EQ(Record()->SDSProgess(), 2);
  // Marks the window as popped today, which blocks a further sign for this date.
  t.SetLoginPopSignUIDT();
  EXPECT_FALSE(t.isFirstUnlockSign());
  EXPECT_FALSE(t.CheckCanSignUp()) << "popped today";
}

TEST_F(DailyOffers, ADayIsClaimableOnceOnceReachedWithEveryRewardOfItsRow) {
  TimerControl& t = StartAndLogin();  // signs day 1
  NextDay();
  // The check answers 1 for a day not reached yet, 0 for one that can be claimed and 2 for one
  // already claimed.
  EXPECT_EQ(t.CheckCanClaimSevenDayReward(3), 1) << "two days signed";
  NextDay();
  EXPECT_EQ(t.CheckCanClaimSevenDayReward(3), 0);
  const int64_t gold = Count(1000), props = Count(1004);
  // A successful claim returns the item ids in the order of the row, and a refused one returns a
  // single 0.
  EXPECT_EQ(t.ClaimSevenDayReward(3), (std::vector<int32_t>{1000, 1004}));
  EXPECT_EQ(Count(1000), gold + 50);
  EXPECT_EQ(Count(1004), props + 2);
  EXPECT_EQ(t.CheckCanClaimSevenDayReward(3), 2);
  EXPECT_EQ(t.ClaimSevenDayReward(3), std::vector<int32_t>{0});
  EXPECT_EQ(Record()->SDSClaimed(), std::vector<int32_t>{3});
  // Counts claimed days and not signed ones: three days are signed by now, but only one has been
  // claimed.
  EXPECT_EQ(t.GetCurSignInCount(), 1);
  EXPECT_EQ(sent["SevenDaySign_ClaimReward"], 1);
  EXPECT_EQ(t.ClaimSevenDayReward(4), std::vector<int32_t>{0}) << "not reached";
}

TEST_F(DailyOffers, ADayWithoutARowGrantsNothingAndSevenClaimedDaysEndTheSignIn) {
  TimerControl& t = StartAndLogin();
  // The login signs day 1, so six midnights complete the seven.
  NextDay(6);
  ASSERT_EQ(Record()->SDSProgess(), 7);
  EXPECT_EQ(t.ClaimSevenDayReward(4), std::vector<int32_t>{0});
  EXPECT_TRUE(harness.Log().Contains("4天 签到奖励配置并没有找到"));
  // The missing row refuses the claim without marking the day, which is what lets the same claim
  // succeed after AddSign further down.
  EXPECT_EQ(t.CheckCanClaimSevenDayReward(4), 0) << "still claimable once a row comes";
  for (int d : {1, 2, 3, 5, 6, 7}) EXPECT_NE(t.ClaimSevenDayReward(d), std::vector<int32_t>{0}) << d;
  // All seven days are signed, but the end depends on the claims, and day 4 is still open.
  EXPECT_FALSE(t.CheckSevenDaySignIsOver()) << "six claimed";
  AddSign(4, {{1004, 1}});
  t.ClaimSevenDayReward(4);
  EXPECT_TRUE(t.CheckSevenDaySignIsOver());
  EXPECT_FALSE(t.CheckCanSignUp());
  NextDay();
  // One more midnight after the end must not push the progress beyond seven.
  EXPECT_EQ(Record()->SDSProgess(), 7);
}
