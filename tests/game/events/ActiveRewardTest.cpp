// The collect-cars event.
#include "tests/game/events/EventFixture.h"

namespace eventtest {
namespace {

// Adds three reward levels to the shared event tables and unlocks the activity, so each test
// starts on level 1 with no cars collected.
class ActiveRewardTest : public EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    AddItem(1201, 1, 6);
    // The controller under test is also the double-collect service, so adding item 1201 in the
    // buff test can reach it.
    services.Use<IDoubleCollectService>(ActiveRewardControl::I());
    for (int32_t level = 1; level <= 3; ++level) {
      ActiveRewardConfig row;
      row.level = level;
      // Each level has its own quota of 5, 10 and 15 cars. Quotas are not running totals, so 30
      // cars fill all three.
      row.collectCarCount = 5 * level;
      row.rewards = {1000, 100 * level};
      // In seconds: 600 gives the ten minutes that the buff test reads back.
      row.doubleCollectCarLimitTime = 600;
      AddRow(EventConfigs::Instance().dicActiveReward, row);
    }
    Unlock(3001006);
  }
  ActiveRewardControl& Act() { return *ActiveRewardControl::I(); }
};

TEST_F(ActiveRewardTest, TheRowOfALevel) {
  // Five cars meet the quota of level 1 exactly, which already moves the current level on to 2.
  Act().GM_CollectCar(5);  // level 2
  struct Row {
    int32_t asked;
    int32_t level;
  };
  // -1 asks for the current level. Other numbers are clamped to the table: 0 gives level 1 and 4
  // gives level 3.
  for (const Row& r : {Row{-1, 2}, Row{0, 1}, Row{1, 1}, Row{3, 3}, Row{4, 3}}) {
    SCOPED_TRACE(r.asked);
    ASSERT_NE(Act().GetActiveRewardConfig(r.asked), nullptr);
    EXPECT_EQ(Act().GetActiveRewardConfig(r.asked)->level, r.level);
  }
  // With no rows there is nothing to clamp to, so the lookup must return null and log the miss.
  EventConfigs::Instance().dicActiveReward.Clear();
  EXPECT_EQ(Act().GetActiveRewardConfig(-1), nullptr);
  EXPECT_TRUE(harness.Log().Contains("当前活跃度奖励等级不存在!"));
}

TEST_F(ActiveRewardTest, OnlyTheEventsSizeIsCountedAndProgressIsClamped) {
  ASSERT_EQ(Act().CollectCarSize(), 1);
  Act().OnCarMoveOut(2, 4);  // another size
  Act().OnCarMoveOut(3, 4);
  Act().OnCarMoveOut(1, 3);
  // Cars that moved out stay pending until this call. Here 3 of size 1 are booked, and 3 / 5 =
  // 0.6.
  Act().SettleActiveReward();
  std::string text;
  EXPECT_FLOAT_EQ(Act().GetCurrentLevelCollectProgress(text), 0.6f);
  EXPECT_EQ(text, "3/5");
  EXPECT_TRUE(Act().canFlyCarEffect);
  // A lost level counts nothing.
  Act().OnCarMoveOut(1, 3);
  // Dropping the pending cars before the settlement keeps the count at 3. Without this call it
  // would reach 6 and pass level 1.
  Act().ResetCollectCarCount();
  Act().SettleActiveReward();
  EXPECT_EQ(Act().GetCurrentLvCollectCarCount(-1), 3);
  // Over the top: the levels fill in turn and the last stays full.
  Act().GM_CollectCar(100);
  // From 3 cars, 2 more fill level 1, then 10 and 15 fill the others. The remaining 73 are
  // dropped.
  EXPECT_EQ(Act().CurCollectLevel(), 3);
  EXPECT_FLOAT_EQ(Act().GetCurrentLevelCollectProgress(text), 1.0f);
  EXPECT_EQ(text, "15/15");
  // Level 3 goes back to state 0 and its record, at index 2, gets 40 cars. Unclamped, that would
  // read 40/15.
  Act().SetActiveRewardState(3, 0);
  const_cast<ActiveRewardData*>(Act().Data())->levels[2].collectCarCount = 40;  // a stale record
  EXPECT_FLOAT_EQ(Act().GetCurrentLevelCollectProgress(text), 1.0f);
  EXPECT_EQ(text, "15/15");
  // A level without a record gives -1, which callers can tell from a level with 0 cars.
  EXPECT_EQ(Act().GetCurrentLvCollectCarCount(9), -1);
}

TEST_F(ActiveRewardTest, ALevelThatNeedsNoCarsIsComplete) {
  const_cast<ActiveRewardConfig*>(EventConfigs::Instance().dicActiveReward.Find(1))->collectCarCount = 0;
  std::string text;
  // A quota of 0 must count as full rather than be used as a divisor.
  EXPECT_FLOAT_EQ(Act().GetCurrentLevelCollectProgress(text), 1.0f);
  EXPECT_EQ(text, "0/0");
}

TEST_F(ActiveRewardTest, ClaimsPayWhatIsReachedOnce) {
  // Five cars fill level 1 and the sixth goes to level 2, which is the 1 read after the restart.
  Act().GM_CollectCar(6);
  EXPECT_FALSE(Act().ClaimActiveReward(2));  // not reached
  EXPECT_TRUE(Act().ClaimActiveReward(1));
  EXPECT_FALSE(Act().ClaimActiveReward(1));
  EXPECT_EQ(Api().GetItemCount(1000), 100);
  const auto sorted = Act().GetActiveRewardLevelDatasAfterSort();
  EXPECT_EQ(sorted.back().level, 1);  // claimed last
  Restart();
  EXPECT_FALSE(Act().ClaimActiveReward(1));
  EXPECT_EQ(Act().GetCurrentLvCollectCarCount(2), 1);
}

TEST_F(ActiveRewardTest, TheDoubleCollectBuff) {
  EXPECT_TRUE(Act().CheckCloseDoubleCollectBuff());
  Api().AddItem(1201, 1);
  // The item is used up as it is gained: the count stays 0 and the buff starts instead.
  EXPECT_EQ(Api().GetItemCount(1201), 0);
  EXPECT_FALSE(Act().CheckCloseDoubleCollectBuff());
  EXPECT_EQ(Act().GetDoubleBuffCountDown(), "Activity_TimeCountMin 10 0");
  Act().OnCarMoveOut(1, 2);
  Act().SettleActiveReward();
  // While the buff runs, 2 cars count as 4.
  EXPECT_EQ(Act().GetCurrentLvCollectCarCount(1), 4);
  // This leaves 500 ms of the 600 seconds. Less than a second counts as ended, so the next car
  // counts once: 4 + 1 = 5.
  Advance(599'500);
  EXPECT_TRUE(Act().CheckCloseDoubleCollectBuff());  // within a second of its end
  Act().OnCarMoveOut(1, 1);
  Act().SettleActiveReward();
  EXPECT_EQ(Act().GetCurrentLvCollectCarCount(1), 5);
}

}  // namespace
}  // namespace eventtest
