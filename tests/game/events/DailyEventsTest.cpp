// The lucky wheel, the daily challenge, the weekly board and the pass-level gifts.
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/runtime/TimeHelper.h"
#include "tests/game/events/EventFixture.h"

namespace eventtest {
namespace {

using GameFrame::DateTime;

// Adds wheel prizes and daily challenge rewards to the fixture's tables. The weekly board and the
// pass-level gifts get their rows in their own tests.
class DailyEventsTest : public EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    EventConfigs& t = EventConfigs::Instance();
    for (int32_t id = 1; id <= 3; ++id) {
      LuckyRewardConfig r;
      r.ID = id;
      r.Rewards = {1000, 10 * id};
      // Row 2 gets weight 0 between two rows of equal weight, so a draw that mishandles zero
      // weights can show up.
      r.Weight = id == 2 ? 0 : 50;
      AddRow(t.dicLuckyReward, r);
    }
    for (int32_t level = 1; level <= 4; ++level) {
      DailyChallengeRewardConfig r;
      r.level = level;
      // Levels need 2, 4, 6 and 8 passed days and pay 1, 2, 3 and 4 of item 1000.
      r.progress = 2 * level;
      r.rewardParams = {{{1000, level}}};
      AddRow(t.dicDailyChallengeReward, r);
    }
    // The base set-up ran this login before the rows above existed, so it is repeated.
    LuckyDrawControl::I()->OnLoginComplete();
  }
  // Turns a date into the millisecond timestamps that the controllers return.
  int64_t Ms(const DateTime& t) { return GameFrame::TimeHelper::ToTimestampLong(t); }
};

TEST_F(DailyEventsTest, LuckyWheelSpinsAcrossANewDay) {
  LuckyDrawControl& wheel = *LuckyDrawControl::I();
  ASSERT_TRUE(wheel.IsUnlocked());
  EXPECT_EQ(wheel.FreeAndPassLevelRotateTimes(), 1);
  // The three ad spins come from RotateLuckyWithADCount in the fixture's settings.
  EXPECT_EQ(wheel.AdRotateTimersToday(), 3);
  wheel.AddPassLevelCount();
  wheel.AddPassLevelCount();  // two levels earn a spin
  EXPECT_EQ(wheel.FreeAndPassLevelRotateTimes(), 2);
  wheel.ReduceFreeTimes();
  wheel.ReduceFreeTimes();
  wheel.ReduceFreeTimes();  // none left: nothing
  // Ad spins have their own counter: the three free-spin calls before this one leave it at 3.
  wheel.ReduceAdRotateTimes();
  EXPECT_EQ(wheel.FreeAndPassLevelRotateTimes(), 0);
  EXPECT_EQ(wheel.AdRotateTimersToday(), 2);
  // Half of the next spin. It earns nothing yet and is the progress that must outlive the day.
  wheel.AddPassLevelCount();
  EXPECT_EQ(wheel.GetActivityCountDown(), "Activity_TimeCountHour 13 59");  // 10:00 to 23:59:59
  // The last second of the day must not refill anything.
  clock.Set(DateTime::FromCivil(2026, 3, 4, 23, 59, 59));
  EXPECT_EQ(wheel.FreeAndPassLevelRotateTimes(), 0);
  clock.Set(DateTime::FromCivil(2026, 3, 5, 0, 0, 0));
  // The test sends this message itself once the clock stands at midnight. The refill is expected
  // right after it.
  GameFrame::CommonMsgDispatcher::SendMessage("10901", int64_t{1});
  EXPECT_EQ(wheel.FreeAndPassLevelRotateTimes(), 1);
  // Back at the daily 3, not the 2 left from the day before.
  EXPECT_EQ(wheel.AdRotateTimersToday(), 3);
  EXPECT_EQ(wheel.PassLevelCount(), 1);  // level progress is kept
  // Still the same day, so booting again must not add a second free spin.
  Restart();
  EXPECT_EQ(LuckyDrawControl::I()->FreeAndPassLevelRotateTimes(), 1);
  // Row 2 has no weight and is never drawn.
  for (int i = 0; i < 50; ++i) EXPECT_NE(wheel.RandomWithWeight()->ID, 2);
}

TEST_F(DailyEventsTest, DailyChallengeMonthsOfEveryLength) {
  struct Row {
    DateTime now;
    DateTime next;
  };
  // Covers months of 28, 29, 30 and 31 days and the change of year. Whatever the hour, the end is
  // midnight at the start of the next month's first day.
  const Row rows[] = {{DateTime::FromCivil(2026, 2, 28, 12), DateTime::FromCivil(2026, 3, 1)},
                      {DateTime::FromCivil(2028, 2, 29, 23, 59, 59), DateTime::FromCivil(2028, 3, 1)},
                      {DateTime::FromCivil(2026, 4, 30, 1), DateTime::FromCivil(2026, 5, 1)},
                      {DateTime::FromCivil(2026, 1, 31, 9), DateTime::FromCivil(2026, 2, 1)},
                      {DateTime::FromCivil(2026, 12, 31, 20), DateTime::FromCivil(2027, 1, 1)}};
  DailyChallengeControl& dc = *DailyChallengeControl::I();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.now.Month());
    clock.Set(r.now);
    EXPECT_EQ(dc.GetTodayDay(), r.now.Day());
    EXPECT_EQ(dc.GetTodayMonth(), r.now.Month());
    EXPECT_EQ(dc.GetOverTimeStamp(), Ms(r.next));
  }
  // December's last day passed, then January: the month starts empty.
  clock.Set(DateTime::FromCivil(2026, 12, 31, 20));
  dc.StartDailyChallenge(31);
  // The call names no day. It passes the day that was started last, so a start has to come first.
  dc.PassDailyChallenge();
  EXPECT_TRUE(dc.CheckPassDailyChallenge(31));
  EXPECT_TRUE(dc.CheckTodayHasChallenged());
  EXPECT_EQ(dc.DailyChallengeProgress(), 1);
  // From 20:00 on the month's last day to midnight is four hours.
  EXPECT_EQ(dc.GetDailyChallengeCountDown(), "Activity_TimeCountHour 4 0");
  clock.Set(DateTime::FromCivil(2027, 1, 1, 0, 0, 1));
  // January has a day 31 too, so December's pass must be dropped with the month and not found
  // again under the same day number.
  EXPECT_FALSE(dc.CheckPassDailyChallenge(31));
  EXPECT_EQ(dc.DailyChallengeProgress(), 0);
  EXPECT_FALSE(dc.CheckTodayHasChallenged());
}

TEST_F(DailyEventsTest, DailyChallengeStartPassAndRewards) {
  DailyChallengeControl& dc = *DailyChallengeControl::I();
  // Collects the names of the three messages in the order they arrive. Only the reward claims are
  // counted at the end.
  std::vector<std::string> sent;
  for (const char* name : {"ChangeGameMode", "DailyChallenge_Pass", "DailyChallenge_ClaimReward"})
    GameFrame::MsgDispatcher::AddEventListener(name, [&sent, name](const GameFrame::MsgArgs*) { sent.push_back(name); });
  dc.StartDailyChallenge(13);
  EXPECT_EQ(level.currentId, 3);  // day 13 of 10 side-mode levels
  EXPECT_EQ(level.cameraSwitches, 1);
  EXPECT_EQ(windows.closeAll, 1);
  EXPECT_FALSE(dc.CheckTodayHasChallenged());  // day 13 is not today (the 4th)
  dc.StartDailyChallenge(13);
  // Every start counts as a try, including one on a day that was not passed.
  EXPECT_EQ(dc.GetChallengeCount(13), 2);
  // The last two fields are the day and the number of its try.
  EXPECT_EQ(reports.events.back(), "activity_enter,CarOutEvent,13,2");
  // Passes the days before today. Today, the 4th, is still open, so not every day that can be
  // entered is done.
  for (int32_t day : {1, 2, 3}) {
    dc.StartDailyChallenge(day);
    dc.PassDailyChallenge();
  }
  EXPECT_FALSE(dc.CheckAllCanEnterDayPassed());
  dc.StartDailyChallenge(4);
  dc.PassDailyChallenge();
  EXPECT_TRUE(dc.CheckAllCanEnterDayPassed());
  // Four days passed: levels 1 and 2 (2 and 4 days) are reached.
  dc.CheckAndClaimProReward();
  EXPECT_TRUE(dc.CheckHasClaimedReward(1));
  EXPECT_TRUE(dc.CheckHasClaimedReward(2));
  EXPECT_FALSE(dc.CheckHasClaimedReward(3));
  // One call claims every reached level, and this holds the highest of them.
  EXPECT_EQ(dc.ShowReawrdLevel, 2);
  // Level 1 pays 1 and level 2 pays 2.
  EXPECT_EQ(Api().GetItemCount(1000), 3);
  // Nothing new is reached, so neither this call nor the single claim after it may pay again.
  dc.CheckAndClaimProReward();
  EXPECT_FALSE(dc.ClaimProReward(1));
  EXPECT_EQ(Api().GetItemCount(1000), 3);
  Restart();
  EXPECT_FALSE(DailyChallengeControl::I()->ClaimProReward(2));
  EXPECT_EQ(DailyChallengeControl::I()->DailyChallengeProgress(), 4);
  // One message for each level that was paid. The repeated and refused claims send none.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "DailyChallenge_ClaimReward"), 2);
}

TEST_F(DailyEventsTest, TheWeeklyRankIsPaidOnce) {
  RankConfig row;
  row.id = 1;
  // The row covers the four computer players. Equal bounds in the score ranges and a rate of 100
  // take chance out: each starts at 2 and moves by 1.
  row.rankRange = {1, 4};
  row.initialScoreRange = {2, 2};
  row.refreshScoreRange = {1, 1};
  row.changeRate = 100;
  AddRow(EventConfigs::Instance().dicRank, row);
  clock.Set(DateTime::FromCivil(2026, 3, 2, 9));  // a Monday
  GameFrame::DataManagerPool::Instance().GetModel<RankDataManager>()->UpdateDataCallBack("");  // a first start
  RankControl& rank = *RankControl::I();
  // Until the login builds the board the list is empty, and asking for it is logged.
  EXPECT_TRUE(rank.GetAIRankData().empty());
  EXPECT_TRUE(harness.Log().Contains("AIRankData未初始化！"));
  rank.OnLoginComplete();
  // The four computer players and the player make up RankDataCount.
  ASSERT_EQ(rank.GetAIRankData().size(), 5u);
  // The week ends at midnight before the next Monday, seven days after the 2nd.
  EXPECT_EQ(rank.NextRefreshWeeklyTimeStamp(), Ms(DateTime::FromCivil(2026, 3, 9)));
  for (int i = 0; i < 3; ++i) rank.RefreshPlayerRankData();  // 3 beats 2
  EXPECT_TRUE(rank.GetAIRankData().front().isPlayer);
  // With 2 wins the player is only level with the four others, and that must not count as a
  // top-three place.
  EXPECT_EQ(statistics.added, (std::vector<std::pair<int32_t, int64_t>>{{100002, 1}}));  // only the third reached the top three
  clock.Set(DateTime::FromCivil(2026, 3, 3, 9));
  GameFrame::CommonMsgDispatcher::SendMessage("10901", int64_t{1});  // the others move by a day
  // The first place belongs to the player, so index 1 shows a computer player at 2 + 1 = 3.
  EXPECT_EQ(rank.GetAIRankData()[1].weeklyPassNum, 3);
  clock.Set(DateTime::FromCivil(2026, 3, 9, 0, 0, 1));
  rank.Refresh();
  EXPECT_EQ(rank.PlayerWeeklyRank(), 1);
  // The first call reports the finished week's rank and clears it, so the second has nothing to
  // show.
  EXPECT_TRUE(rank.PopWeeklyRewardUI());
  EXPECT_FALSE(rank.PopWeeklyRewardUI());
  Restart();  // the clear was saved
  EXPECT_EQ(RankControl::I()->PlayerWeeklyRank(), -1);
  EXPECT_FALSE(RankControl::I()->PopWeeklyRewardUI());
}

TEST_F(DailyEventsTest, PassLevelGiftsAndChallengesOfTheCustomActivity) {
  // Stands in for the custom activity service. It says yes to a warm-up for any id, so the refusal
  // of 3001001 below has to come from another check.
  struct Custom : ICustomActivityService {
    bool IsRunning(int32_t id) override { return id == ActControl::ChristmasActivityId; }
    bool IsWarmUpDue(int32_t) override { return true; }
  } custom;
  services.Use<ICustomActivityService>(&custom);
  EventConfigs& t = EventConfigs::Instance();
  BLLActivityConfig act;
  act.id = ActControl::ChristmasActivityId;
  AddRow(t.dicBLLActivity, act);
  for (int32_t id = 1; id <= 2; ++id) {
    VPassLevelConfig r;
    r.id = id;
    // The two gifts need 2 and 4 passed levels.
    r.passLevelCount = 2 * id;
    r.rewards = {{{1000, 7}}};
    AddRow(t.dicVPassLevel, r);
  }
  ActControl& a = *ActControl::I();
  const int32_t xmas = ActControl::ChristmasActivityId;
  EXPECT_TRUE(a.CheckPopWarmUI(xmas));
  // The warm-up window is offered once.
  EXPECT_FALSE(a.CheckPopWarmUI(xmas));
  EXPECT_FALSE(a.CheckPopWarmUI(3001001));
  level.level = 2;
  a.AddPassLevelsCount();  // below level 3: not counted
  level.level = 3;
  a.AddPassLevelsCount();
  a.AddPassLevelsCount();
  // Three calls were made, but the one at level 2 is left out.
  EXPECT_EQ(a.GetCurrentPassLevelCount(xmas), 2);
  // Progress is measured against the last gift: 2 of 4.
  EXPECT_FLOAT_EQ(a.GetPassLevelsProgress(xmas), 0.5f);
  // State 0 is not reached, 1 is ready to claim and 2 is claimed.
  EXPECT_EQ(a.GetPassLevelState(xmas, 1), 1);
  EXPECT_EQ(a.GetPassLevelState(xmas, 2), 0);
  EXPECT_FALSE(a.GetPassLevelReward(xmas, 2));
  EXPECT_TRUE(a.GetPassLevelReward(xmas, 1));
  EXPECT_FALSE(a.GetPassLevelReward(xmas, 1));  // a second tap pays nothing
  EXPECT_EQ(a.GetPassLevelState(xmas, 1), 2);
  EXPECT_EQ(Api().GetItemCount(1000), 7);
  a.AddChallengeCount(xmas, 301);
  a.SetVChallengeFinished(xmas, 301);
  // Tries and the finished mark are kept for an activity and a challenge together.
  EXPECT_EQ(a.GetChallengeCount(xmas, 301), 1);
  EXPECT_TRUE(a.GetChallengeIsFinished(xmas, 301));
  // An unknown activity reads as 0 tries and is logged, rather than failing.
  EXPECT_EQ(a.GetChallengeCount(4242, 301), 0);
  EXPECT_TRUE(harness.Log().Contains("不包含活动：4242"));
}

}  // namespace
}  // namespace eventtest
