// The level duel: rounds, results settled once, the round's end.
#include <memory>
#include <vector>

#include "framework/runtime/RandomHelper.h"
#include "framework/runtime/TimeHelper.h"
#include "tests/game/events/EventFixture.h"

namespace eventtest {
namespace {

// Out of line: GCC 12 inlines the script's copy and warns of an overflow that cannot happen.
[[gnu::noinline]] std::unique_ptr<GameFrame::ScriptedRandomSource> Script(const std::vector<int64_t>& draws) {
  return std::make_unique<GameFrame::ScriptedRandomSource>(draws);
}

// Gives the duel a single opponent row whose chance to win is 0, so its score stays put unless a
// test raises the chance or writes the score.
class DuelTest : public EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    LevelDuelConfig row;
    row.id = 1;
    // Seconds between the opponent's tries: one minute of play gives one try.
    row.passSpeed = 60;
    row.WinningRate = {0};
    AddRow(EventConfigs::Instance().dicLevelDuel, row);
    Unlock(3001003);
  }
  LevelDuelControl& Duel() { return *LevelDuelControl::I(); }
  // The controller hands out its record as const. The cast lets tests write scores straight into
  // it.
  LevelDuelData& Data() { return *const_cast<LevelDuelData*>(Duel().Data()); }
};

TEST_F(DuelTest, ResultsAreSettledOnce) {
  struct Row {
    const char* name;
    int32_t me, ai;
    DuelResult result;
    int32_t claimed;
  };
  // Equal scores are a draw, except that 0 to 0 is a loss. A win and a draw both raise the claimed
  // count.
  const Row rows[] = {{"opponent ahead", 10, 20, DuelResult::Fail, 0},
                      {"level", 20, 20, DuelResult::Deuce, 1},
                      {"both 0", 0, 0, DuelResult::Fail, 0},
                      {"player ahead", 30, 20, DuelResult::Success, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Duel().BeginCurRoundDuel();
    ASSERT_TRUE(Duel().IsDueling());
    // The count runs on through the rounds of one event, so each row checks only the difference.
    const int32_t before = Data().RewardClaimedCount;
    Data().PlayerDuelExp = r.me;
    Data().ai.DuelExp = r.ai;
    // A round lasts the 3600 seconds of OneRoundLevelDuelTime, so this frame closes it.
    Advance(3600'000);
    EXPECT_EQ(Data().CurRoundDuelState, 2);
    // The window asks on every show; only the first call counts.
    for (int show = 0; show < 3; ++show) EXPECT_EQ(Duel().GetCurRoundDuelResult(), r.result);
    EXPECT_EQ(Data().RewardClaimedCount - before, r.claimed);
    // The settle window is offered once in each round.
    EXPECT_TRUE(Duel().CheckPopDuelSettleUI());
    EXPECT_FALSE(Duel().CheckPopDuelSettleUI());
  }
  // The settlement survives a restart.
  Duel().BeginCurRoundDuel();
  // The last row left the opponent at 20. A win with 5 therefore also shows that a new round
  // clears its score.
  Data().PlayerDuelExp = 5;
  Advance(3600'000);
  EXPECT_EQ(Duel().GetCurRoundDuelResult(), DuelResult::Success);
  const int32_t claimed = Data().RewardClaimedCount;
  // The result was counted before the save, so reading it again after the restart must not raise
  // the count.
  Restart();
  EXPECT_EQ(Duel().GetCurRoundDuelResult(), DuelResult::Success);
  EXPECT_EQ(Data().RewardClaimedCount, claimed);
}

TEST_F(DuelTest, ARoundEndsAtTheEarlierOfItsTimeAndTheEvent) {
  const int64_t eventEnd = Cycle(3001003)->RunningEndMs();
  Duel().BeginCurRoundDuel();
  // The event still has its full 72 hours, so the round gets its whole hour.
  EXPECT_EQ(Data().roundEndMs, ItemManager::NowMs() + 3600'000);
  EXPECT_FALSE(Data().IsFirstDuel);
  EXPECT_EQ(Data().CurActDuelCount, 1);
  // Half an hour before the event ends, a round lasts half an hour.
  clock.Set(GameFrame::TimeHelper::ToDateTimeLong(eventEnd - 1800'000));
  Duel().BeginCurRoundDuel();
  // A full hour would run 30 minutes past the event, so the round is cut to the event's end.
  EXPECT_EQ(Data().roundEndMs, eventEnd);
  // One second is left and the round is still on. The next second reaches the end exactly, and
  // that already closes it.
  Advance(1799'000);
  EXPECT_TRUE(Duel().IsDueling());
  Advance(1000);
  EXPECT_FALSE(Duel().IsDueling());
  // The last field is 2 for the second round of this event.
  EXPECT_EQ(reports.events.back(), "activity_enter,LevelDuel,2");
}

TEST_F(DuelTest, ExpsMoveByWinsAndByTheOpponentsChance) {
  // At 100 each try wins, so one minute brings the opponent the 10 points of LevelDuelExps.
  const_cast<LevelDuelConfig*>(EventConfigs::Instance().dicLevelDuel.Find(1))->WinningRate = {100};
  Duel().BeginCurRoundDuel();
  Duel().SettleEuelExp();
  EXPECT_EQ(Data().PlayerDuelExp, 10);
  Advance(60'000);
  EXPECT_EQ(Data().ai.DuelExp, 10);
  // The name's number is drawn at random here, so just the start of the name is checked.
  EXPECT_EQ(Data().ai.name.rfind("LevelDuel.AIName", 0), 0u);
}

TEST_F(DuelTest, TheOpponentWinsItsScriptedTries) {
  const_cast<LevelDuelConfig*>(EventConfigs::Instance().dicLevelDuel.Find(1))->WinningRate = {50};
  // The opponent row, its name, then one draw of 1-100 per try.
  auto script = Script({0, 7, 30, 90, 50, 51});
  // Kept as a reference to the source itself, so that the draws left can be counted later.
  GameFrame::ScriptedRandomSource& draws = *script;
  // Has to be in place before the round begins, because the start takes the first two draws.
  GameFrame::ScopedRandomSource use(draws);
  Duel().BeginCurRoundDuel();
  EXPECT_EQ(Data().ai.name, "LevelDuel.AIName7");
  // At a rate of 50 a draw of 50 or less wins: 30 wins, 90 loses, 50 wins and 51 loses.
  const int32_t expected[] = {10, 10, 20, 20};
  for (int32_t e : expected) {
    Advance(60'000);
    EXPECT_EQ(Data().ai.DuelExp, e);
  }
  // Nothing is left over, so each try took exactly one draw.
  EXPECT_EQ(draws.Remaining(), 0u);
  Data().PlayerDuelExp = 20;
  // This jump passes the round's end in one frame. It must add nothing to the opponent's 20, or
  // the draw would be lost.
  Advance(3600'000);
  EXPECT_EQ(Duel().GetCurRoundDuelResult(), DuelResult::Deuce);
}

}  // namespace
}  // namespace eventtest
