// The race, the win-streak ladder and the hundred-player race.
#include "tests/game/events/EventFixture.h"

namespace eventtest {
namespace {

// Fills the tables of all three races with small, regular numbers, so that expected scores and
// rewards can be worked out by hand.
class RaceTest : public EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    EventConfigs& t = EventConfigs::Instance();
    for (int32_t i = 1; i <= 5; ++i) {
      RaceWinningRateConfig r;
      r.id = i;
      r.multiplyRate = i;  // x1 .. x5
      AddRow(t.dicRaceWinningRate, r);
    }
    RaceConfig ai;
    ai.id = 1;
    ai.rankRange = {1, 4};
    // Seconds between a racer's tries. Equal bounds give all racers the same 30.
    ai.passSpeedRange = {30, 30};
    ai.fristWinningRate = 0;  // the racers stand still unless a test moves them
    AddRow(t.dicRace, ai);
    // Places 1 to 3 have a reward row. A lower place has none and is no success.
    for (int32_t place = 1; place <= 3; ++place) {
      RaceRewardConfig r;
      r.id = place;
      r.rewards = {{{1000, 100 / place}}};
      AddRow(t.dicRaceReward, r);
    }
    for (int32_t step = 1; step <= 3; ++step) {
      LadderConfig l;
      l.level = step;
      l.rewards = {{{1000, 10 * step}}};
      AddRow(t.dicLadder, l);
    }
    for (int32_t p = 1; p <= 9; ++p) {
      HundredRaceConfig h;
      h.id = p;
      h.remainHeadCount = 100 - 10 * (p - 1);
      // Head counts left at each platform: 80 to 85 at the first, 70 to 75 at the second, down to
      // 0 to 5 at the ninth.
      h.reaminPersons = {90 - 10 * p, 95 - 10 * p};
      AddRow(t.dicHundredRace, h);
    }
  }
  RaceControl& Race() { return *RaceControl::I(); }
  // Index 0 is the player and 1 to 4 are the computer racers. The cast allows scores to be set
  // directly.
  RaceProgressData& Racer(int i) { return const_cast<RaceData*>(Race().Data())->racers[static_cast<size_t>(i)]; }
};

TEST_F(RaceTest, StandingsWithTiesAndTheStreakMultiplier) {
  Unlock(3001001);
  ASSERT_TRUE(Race().IsRacing());
  ASSERT_EQ(Race().Data()->racers.size(), 5u);
  // Racer 2 reached 20 before the player; racer 3 after.
  const int64_t now = ItemManager::NowMs();
  Racer(1).raceExp = 30;
  Racer(2).raceExp = 20;
  Racer(2).reachCurRankTimeStamp = now - 5;
  Racer(3).raceExp = 20;
  Racer(3).reachCurRankTimeStamp = now + 5;
  // The clock stands still, so the player reaches 20 exactly at now, between the times of racers 2
  // and 3. On equal points the earlier arrival ranks higher.
  Race().GM_AddRace(20);
  std::vector<std::string> order;
  for (const auto& r : Race().GetRaceProgressDatas()) order.push_back(r.player == 1 ? "me" : r.aiName);
  EXPECT_EQ(order, (std::vector<std::string>{"Race.AIName1", "Race.AIName2", "me", "Race.AIName3", "Race.AIName4"}));

  struct Row {
    int streak;
    int index;
    int exp;
  };
  // The streak picks the multiplier row and stops at the last one: a streak of 4, 5 or 40 gives
  // index 4 and 10 * 5 = 50.
  const Row rows[] = {{0, 0, 10}, {1, 1, 20}, {4, 4, 50}, {5, 4, 50}, {40, 4, 50}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.streak);
    Racer(0).continuesWinningCount = r.streak;
    EXPECT_EQ(Race().GetCurMutiplyRateIndex(), r.index);
    // With -1 the points follow the current streak.
    EXPECT_EQ(Race().GetExp(-1), r.exp);
  }
  Racer(0).continuesWinningCount = 1;
  const int before = Racer(0).raceExp;
  Race().SettleRace();
  // The streak of 1 pays 10 * 2 = 20 and grows afterwards. Raising it first would pay 30.
  EXPECT_EQ(Racer(0).raceExp, before + 20);
  EXPECT_EQ(Racer(0).continuesWinningCount, 2);
}

TEST_F(RaceTest, TheCycleEndSetsTheRankOnce) {
  Unlock(3001001);
  Racer(1).raceExp = 50;
  Race().GM_AddRace(30);  // second
  // The rank stays 0 while the race runs and is set at its end.
  EXPECT_EQ(Race().Rank(), 0);
  EXPECT_FALSE(Race().GetRaceIsSuccess());  // Rank 0 is no place
  Advance(72 * kHour);
  // 30 points against racer 1's 50 make second place, which has a reward row.
  EXPECT_EQ(Race().Rank(), 2);
  EXPECT_TRUE(Race().GetRaceIsSuccess());
  EXPECT_EQ(windows.opened, (std::vector<std::string>{"RaceActUI"}));
  ASSERT_EQ(Race().GetRaceProgressDatasAfterSort().size(), 5u);
  // Later frames, a restart and a repeated end change nothing.
  Race().GM_AddRace(100);
  // The player now holds 130 points against 50, so ranking again would give 1. The rank must stay
  // 2.
  Advance(kHour);
  Race().EndRace();
  Restart();
  Advance(kHour);
  EXPECT_EQ(Race().Rank(), 2);
  EXPECT_EQ(windows.opened.size(), 1u);
  // The next cycle starts a new race.
  Advance(24 * kHour);
  // 72 + 1 + 1 + 24 = 98 hours, two hours into the next cycle.
  EXPECT_TRUE(Race().IsRacing());
  EXPECT_EQ(Race().Rank(), 0);
}

TEST_F(RaceTest, RankBeyondTheRewardRowsIsNoSuccess) {
  Unlock(3001001);
  // All four others are ahead of the player's 0, which leaves the fifth and last place.
  for (int i = 1; i <= 4; ++i) Racer(i).raceExp = 100;
  Advance(72 * kHour);
  EXPECT_EQ(Race().Rank(), 5);
  EXPECT_FALSE(Race().GetRaceIsSuccess());
}

TEST_F(RaceTest, ComputerRacersMoveBySeededChance) {
  // Half of the tries should win. The set-up's 0 would keep the racers still.
  const_cast<RaceConfig*>(EventConfigs::Instance().dicRace.Find(1))->fristWinningRate = 50;
  Unlock(3001001);
  int updates = 0;
  GameFrame::MsgDispatcher::AddEventListener("UpdateRaceDatas", [&](const GameFrame::MsgArgs*) { ++updates; });
  // Small steps, so that each try falls into a frame of its own: 600 seconds at one try in 30 make
  // 20 for each racer.
  for (int s = 0; s < 600; ++s) Advance(1000);
  int total = 0;
  for (int i = 1; i <= 4; ++i) total += Racer(i).raceExp;
  // 20 tries each at 50 %: some won, not all.
  EXPECT_GT(total, 0);
  // 800 points would mean that every try had won.
  EXPECT_LT(total, 4 * 20 * 10);
  EXPECT_GT(updates, 0);
}

TEST_F(RaceTest, TheLadderClimbsPaysOnceAndFallsOnARetry) {
  Unlock(3001002);
  Race().SettleRace();
  Race().SettleRace();
  EXPECT_EQ(Race().CurLadderLevel(), 2);
  EXPECT_TRUE(Race().CheckHasLadderRewards());
  EXPECT_TRUE(Race().GetLadderReward());
  EXPECT_FALSE(Race().GetLadderReward());  // a second tap pays nothing
  // Step 2 pays its own 20. The 10 of step 1 is not added.
  EXPECT_EQ(Api().GetItemCount(1000), 20);
  // Index 1 is step 2, now marked as claimed.
  EXPECT_EQ(Race().GetLadderDatas()[1].state, 1);
  Race().ResetLadderLevel();
  // A retry drops the player to the bottom rather than by one step, even after a claim.
  EXPECT_EQ(Race().CurLadderLevel(), 0);
  EXPECT_TRUE(Race().CheckPopLadderFailUI());
  EXPECT_FALSE(Race().CheckPopLadderFailUI());
  // A finished ladder does not fall.
  for (int i = 0; i < 5; ++i) Race().SettleRace();
  // Five wins on a ladder of three steps: the level stops at the top.
  EXPECT_EQ(Race().CurLadderLevel(), 3);
  Race().ResetLadderLevel();
  EXPECT_EQ(Race().CurLadderLevel(), 3);
}

TEST_F(RaceTest, TheHundredRaceOverNinePlatforms) {
  Unlock(3001005);
  Race().SetToHunderedRace();
  ASSERT_TRUE(Race().HundredRaceIsRacing());
  EXPECT_EQ(Race().Data()->CurArrivePlatformID, 1);
  // The first platform's 100 heads include the player.
  EXPECT_EQ(Race().Data()->HundredRaceRemainAICount, 99);
  EXPECT_FALSE(Race().GetHundredRaceReward(500));  // not won yet
  for (int won = 1; won <= 9; ++won) {
    SCOPED_TRACE(won);
    Race().SettleRace();
    const RaceData& d = *Race().Data();
    EXPECT_EQ(d.HundredRaceCurPassLevel, won);
    EXPECT_EQ(d.LastArrivePlatformID, std::min(won, 9));
    // After a win the player stands on the next platform. After the ninth there is none, so both
    // ids stay at 9.
    EXPECT_EQ(d.CurArrivePlatformID, std::min(won + 1, 9));
    // Success comes with the ninth win exactly, as set by HundredRacePassLevelCount.
    EXPECT_EQ(d.HundredRaceIsSuccess, won == 9);
    // The count is drawn from the row of the platform just reached: after the first win that is
    // platform 2, with 70 to 75. The last win has no further row to check against.
    if (won < 9) {
      EXPECT_GE(d.HundredRaceRemainAICount, 90 - 10 * (won + 1));
      EXPECT_LE(d.HundredRaceRemainAICount, 95 - 10 * (won + 1));
    }
  }
  EXPECT_TRUE(Race().HundredRacePassLevelIsSuc);
  // The argument is the amount paid, and it is paid once.
  EXPECT_TRUE(Race().GetHundredRaceReward(500));
  EXPECT_FALSE(Race().GetHundredRaceReward(500));
  EXPECT_EQ(Api().GetItemCount(1000), 500);
  // A claimed race is over for this cycle, although the activity's hours still run.
  EXPECT_FALSE(Race().CheckBeInHundredRaceActivity());
  EXPECT_EQ(Race().GetHundredRaceConfig(4242), nullptr);
}

TEST_F(RaceTest, ARetryEndsAnUnfinishedHundredRaceAndTheStreak) {
  Unlock(3001001);
  Unlock(3001005);
  Race().SetToHunderedRace();
  // One won level feeds both events: it lengthens the streak and moves the player on in the
  // hundred-player race.
  Race().SettleRace();
  EXPECT_EQ(Racer(0).continuesWinningCount, 1);
  // The level is tried and lost, then tried again.
  Race().AddCurChallengeCount();
  Race().ResetContinuesWinningCount();
  Race().ResetPassLevel();
  EXPECT_EQ(Racer(0).continuesWinningCount, 0);
  // A race that is not finished ends with the retry, and its fail window is offered once.
  EXPECT_FALSE(Race().HundredRaceIsRacing());
  EXPECT_TRUE(Race().CheckPopHundredRaceFailUI());
  EXPECT_FALSE(Race().CheckPopHundredRaceFailUI());
  EXPECT_EQ(reports.events.back(), "HundredEvent,fail,1");
  // Outside the normal mode nothing is reset.
  Race().SettleRace();
  level.normal = false;
  // The win above set the streak to 1. In another mode the reset must leave it alone.
  Race().ResetContinuesWinningCount();
  EXPECT_EQ(Racer(0).continuesWinningCount, 1);
}

}  // namespace
}  // namespace eventtest
