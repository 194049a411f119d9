// Rotating activities: unlock, run, cool; the gift chain; dates; countdown texts.
#include <filesystem>

#include "tests/game/events/EventFixture.h"

namespace eventtest {
namespace {

// Runs on the fixture's rows unless a test replaces them: unlock at level 5, 72 hours running and
// 24 cooling, so a cycle takes 96 hours.
class ActivityCycleTest : public EventFixture {};

TEST_F(ActivityCycleTest, UnlocksByLevelThenRunsAndCools) {
  ActivityCycleBase* race = Cycle(3001001);
  ASSERT_NE(race, nullptr);
  level.level = 4;
  // This call is what unlocks an activity. One level short, it must refuse and leave the state
  // Locked.
  EXPECT_FALSE(ActControl::I()->CheckPopActivityUI(3001001));
  EXPECT_EQ(race->GetState(), ActivityCycleBase::State::Locked);
  level.level = 5;
  EXPECT_TRUE(ActControl::I()->CheckPopActivityUI(3001001));
  EXPECT_FALSE(ActControl::I()->CheckPopActivityUI(3001001));  // once
  struct Row {
    int64_t at;  // hours after the unlock
    ActivityCycleBase::State state;
    int32_t cycle;
  };
  // Both borders belong to the later phase: hour 72 is already cooling and hour 96 already cycle
  // 2. Hour 200 is 2 * 96 + 8, eight hours into cycle 3.
  const Row rows[] = {{0, ActivityCycleBase::State::Running, 1},  {71, ActivityCycleBase::State::Running, 1},
                      {72, ActivityCycleBase::State::Cooling, 1}, {95, ActivityCycleBase::State::Cooling, 1},
                      {96, ActivityCycleBase::State::Running, 2}, {200, ActivityCycleBase::State::Running, 3}};
  // The clock has not moved since the unlock, so this is also the start of the first cycle.
  const GameFrame::DateTime start = clock.LocalNow();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.at);
    // Set from the start rather than advanced, so the hours of the rows do not add up. No frame
    // runs, so state and cycle must follow the clock by themselves.
    clock.Set(start.AddSeconds(r.at * 3600));
    EXPECT_EQ(race->GetState(), r.state);
    EXPECT_EQ(race->CycleCount(), r.cycle);
  }
  // The unlock and the cycle survive a restart.
  Restart();
  // Looked up again instead of through race, because Restart disposes and boots the controllers
  // anew.
  EXPECT_TRUE(Cycle(3001001)->IsUnlocked());
  EXPECT_EQ(Cycle(3001001)->CycleCount(), 3);
  EXPECT_EQ(ActControl::I()->GetActivity(4242), nullptr);
  EXPECT_TRUE(harness.Log().Contains("轮换活动不存在"));
}

TEST_F(ActivityCycleTest, AnActivityWithoutActiveHoursIsOff) {
  // The fixture already holds a running row for this id, so the table is emptied before the bare
  // row goes in.
  EventConfigs::Instance().dicActivityCycle.Clear();
  ActivityCycleConfig off;
  off.activityId = 3001001;
  AddRow(EventConfigs::Instance().dicActivityCycle, off);
  // The login was already done on the fixture's rows. It runs again so that the activity takes the
  // new one.
  ActControl::I()->OnLoginComplete();
  EXPECT_FALSE(Cycle(3001001)->isOpen);
  EXPECT_FALSE(ActControl::I()->CheckPopActivityUI(3001001));
  EXPECT_FALSE(RaceControl::I()->CheckBeInActivity());
}

TEST_F(ActivityCycleTest, TheGiftChainIsBuiltOncePerCycle) {
  // Lines from the set-up are dropped, so the checks below can compare the whole list.
  messages.lines.clear();
  Unlock(3001004);
  EXPECT_EQ(messages.lines, (std::vector<std::string>{"GreateValueGiftStart"}));
  Advance(kHour);
  Restart();  // inside the same cycle: bought gifts must not come back
  Advance(kHour);
  EXPECT_EQ(messages.lines, (std::vector<std::string>{"GreateValueGiftStart"}));
  // Two hours have passed since the unlock, so this lands on hour 74, inside the cooling that
  // lasts from 72 to 96.
  Advance(72 * kHour);  // cooling
  EXPECT_EQ(messages.lines.back(), "EndGreateValueGiftAct");
  // Hour 98, two hours into the second cycle.
  Advance(24 * kHour);  // the next cycle
  EXPECT_EQ(messages.lines, (std::vector<std::string>{"GreateValueGiftStart", "EndGreateValueGiftAct", "GreateValueGiftStart"}));
  // Days away from the game: the missed end is handled before the new launch.
  clock.AdvanceSeconds(96 * 3600 + 3600);
  // The clock is at hour 195. Cycle 2 stopped running at 168 and cycle 3 began at 192, both
  // unseen. The boot alone must send the end and then the start, as no frame follows.
  Restart();
  EXPECT_EQ(messages.lines.size(), 5u);
  EXPECT_EQ(messages.lines[3], "EndGreateValueGiftAct");
  EXPECT_EQ(messages.lines[4], "GreateValueGiftStart");
}

TEST_F(ActivityCycleTest, AGroupSharesItsCycleStart) {
  EventConfigs& t = EventConfigs::Instance();
  t.dicActivityCycle.Clear();
  for (int32_t id : {3001001, 3001002}) {
    ActivityCycleConfig row;
    row.activityId = id;
    // The second activity needs level 8, and the test unlocks it well after the first.
    row.UnlockLevel = id == 3001001 ? 5 : 8;
    row.activeHours = 10;
    row.coolingHours = 2;
    // The shared group id makes a later member take over the start of the cycle that is already
    // under way.
    row.cycleGroupID = 1;
    AddRow(t.dicActivityCycle, row);
  }
  ActControl::I()->OnLoginComplete();
  Unlock(3001001);
  // Past the 10 running hours but inside the 12-hour cycle, so the group is cooling.
  Advance(11 * kHour);
  level.level = 8;
  Unlock(3001002);
  EXPECT_EQ(Cycle(3001002)->Record().cycleStart, Cycle(3001001)->Record().cycleStart);
  // Had 3001002 begun a cycle of its own at hour 11, it would be running here.
  EXPECT_EQ(Cycle(3001002)->GetState(), ActivityCycleBase::State::Cooling);
}

TEST_F(ActivityCycleTest, TryParseStringToDate) {
  struct Row {
    const char* text;
    bool ok;
  };
  // Exactly 14 digits that form a real date and time are accepted. The dashed text also has 14
  // characters, so length alone is not enough. February 29 passes in 2028 because that is a leap
  // year, while hour 24 with minute 60 fails.
  const Row rows[] = {{"20261224183005", true}, {"2026122418300", false},  {"202612241830051", false},
                      {"20261324183005", false}, {"20260230120000", false}, {"20280229120000", true},
                      {"2026122418300a", false}, {"", false},               {"2026-12-24 18:", false},
                      {"20261224246000", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    GameFrame::DateTime d;
    EXPECT_EQ(ActControl::TryParseStringToDate(r.text, d), r.ok);
  }
  GameFrame::DateTime d;
  ASSERT_TRUE(ActControl::TryParseStringToDate("20261224183005", d));
  EXPECT_EQ(d, GameFrame::DateTime::FromCivil(2026, 12, 24, 18, 30, 5));
}

TEST_F(ActivityCycleTest, CountdownTexts) {
  struct Row {
    int64_t ms;
    const char* text;
  };
  // Two units are shown and the rest is cut off: 86,399 seconds read 23 hours 59 minutes, and one
  // second more switches to days. 999 ms still reads 0 0, while a negative time gives the end
  // text.
  const Row rows[] = {{59'000, "Activity_TimeCountMin 0 59"},      {3600'000, "Activity_TimeCountHour 1 0"},
                      {86'399'000, "Activity_TimeCountHour 23 59"}, {86'400'000, "Activity_TimeCountDay 1 0"},
                      {999, "Activity_TimeCountMin 0 0"},           {-1, "Activity_TimeCountEnd"}};
  for (const Row& r : rows) EXPECT_EQ(RemainingTimeText(r.ms), r.text) << r.ms;
}

// The same play eight hours east and at UTC: every countdown reads the same.
TEST_F(ActivityCycleTest, CountdownsDoNotDependOnTheZone) {
  // Builds the whole fixture anew for one zone, plays the same steps and returns the texts, so the
  // two lists differ only if the zone leaks into a countdown.
  auto play = [&](int hoursEast) {
    services.Clear();
    ResetProgramState();
    // Saved records of the earlier play would otherwise be loaded by the next one.
    std::filesystem::remove_all(harness.Persistent());
    SetUp();
    // The same instant, 02:15:07 UTC, on a device in that zone.
    clock.SetUtcOffsetMinutes(hoursEast * 60);
    clock.SetUtc(GameFrame::DateTime::FromCivil(2026, 3, 4, 2, 15, 7));
    for (int32_t id : {3001001, 3001003, 3001006}) Unlock(id);
    // The extra 1234 ms keep the times off whole seconds.
    Advance(5 * kHour + 1234);
    LevelDuelControl::I()->BeginCurRoundDuel();
    Advance(600'000);
    return std::vector<std::string>{RaceControl::I()->GetRaceCountDown(), RaceControl::I()->GetLadderCountDown(),
                                    LevelDuelControl::I()->GetCurRoundDuelCountDown(),
                                    ActiveRewardControl::I()->GetActiveRewardCountDown(),
                                    Cycle(3001001)->GetActivityCountDown(true)};
  };
  const auto east = play(8);
  const auto utc = play(0);
  EXPECT_EQ(east, utc);
  // Fixed texts as well, since two equal lists could both be wrong. The race has 72 hours less 5
  // hours, 10 minutes and 1.234 seconds left, which is 2 days and 18 hours.
  EXPECT_EQ(east[0], "Activity_TimeCountDay 2 18");
  // The duel began 10 minutes ago and lasts an hour.
  EXPECT_EQ(east[2], "Activity_TimeCountMin 50 0");
}

}  // namespace
}  // namespace eventtest
