// Weekly tasks: progress from the statistics' change messages, button states, claims, chests and the weekly reset.
#include "tests/game/activity/ActivityFixture.h"

namespace activitytest {
namespace {

using GameFrame::CommonMsgDispatcher;

class TaskTest : public ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    Boot();
    tasks = Control().GetActivity<TaskActivity>(TaskActivity::Id);
    ASSERT_NE(tasks, nullptr);
    // Throws if there is no weekly list, so a missing child shows up here and not as a null
    // pointer later.
    weekly = tasks->taskViewActivities.at(ChildTaskActivity::WeeklyId);
  }
  // The weekly task of that row.
  const TaskItemData& Task(int32_t rowId) {
    for (const TaskItemData& t : tasks->GetTaskItemDatasByActivityID(ChildTaskActivity::WeeklyId))
      if (t.id == rowId) return t;
    // The result is a reference, so there is no null to give back for an unknown row; throwing
    // ends the test with the row's number.
    throw std::runtime_error("no task " + std::to_string(rowId));
  }
  // In list order: videos, gold, props, passengers, login days. The expected vectors below follow
  // it.
  std::vector<int64_t> Progress() {
    std::vector<int64_t> out;
    for (const TaskItemData& t : tasks->GetTaskItemDatasByActivityID(ChildTaskActivity::WeeklyId)) out.push_back(t.progress);
    return out;
  }
  TaskActivity* tasks = nullptr;
  ChildTaskActivity* weekly = nullptr;
};

TEST_F(TaskTest, ChangeMessagesOfAConditionsKeyAndSubIdAddProgress) {
  // Shipped tasks: 3 videos (10002), 1000 gold gained (10008 of 1000), 5
  // refresh props used (10007 of 1004), 500 passengers (100001), a day logged in (10901).
  ASSERT_EQ(Progress(), (std::vector<int64_t>{0, 0, 0, 0, 0}));
  struct Case {
    const char* name;
    std::function<void()> send;
    std::vector<int64_t> progress;
  };
  // The rows build on one another: each expects the progress of all sends so far. The last one
  // adds 9 videos to 1 and stops at the target of 3.
  const Case cases[] = {
      {"a video", [] { CommonMsgDispatcher::SendMessageGetKey("10002", int64_t{1}); }, {1, 0, 0, 0, 0}},
      {"gold gained", [] { CommonMsgDispatcher::SendMessageGetKey("10008", int64_t{300}, int32_t{1000}); }, {1, 300, 0, 0, 0}},
      {"another item gained", [] { CommonMsgDispatcher::SendMessageGetKey("10008", int64_t{300}, int32_t{1004}); }, {1, 300, 0, 0, 0}},
      {"a counter going down", [] { CommonMsgDispatcher::SendMessageGetKey("10002", int64_t{-1}); }, {1, 300, 0, 0, 0}},
      {"props used", [] { CommonMsgDispatcher::SendMessageGetKey("10007", int64_t{2}, int32_t{1004}); }, {1, 300, 2, 0, 0}},
      {"a key without sub-id", [] { CommonMsgDispatcher::SendMessageGetKey("100001", int64_t{120}); }, {1, 300, 2, 120, 0}},
      {"past the target", [] { CommonMsgDispatcher::SendMessageGetKey("10002", int64_t{9}); }, {3, 300, 2, 120, 0}},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(Progress(), c.progress) << c.name;
  }
  // Seven messages, five refreshes: gaining item 1004 fits no task and the negative change is
  // ignored, so neither announces a new list.
  EXPECT_EQ(Sent("CommonModule_RefreshTaskList").size(), 5u);
  // Without a language module the text is its key and target.
  EXPECT_EQ(Task(200101).GetDes(), "Task.WatchVideo 3");
  EXPECT_EQ(Task(200101).GetRewards(), (std::vector<RewardData>{RewardData(1101, 20), RewardData(1000, 50)}));
}

// The button codes are 0 for not issued, 1 for ready to claim, 2 for in progress and 3 for
// claimed. The order of the checks counts: the first two rows have reached their target, yet show
// 0 and 3 instead of 1.
TEST(TaskItemDataTest, ButtonStateFollowsIssueClaimAndTarget) {
  struct Case {
    const char* name;
    int32_t receiveState, state;
    int64_t progress;
    int32_t btn;
    bool canComplete;
  };
  const Case cases[] = {
      {"not issued", 0, 0, 5, 0, false},
      {"claimed", 1, 1, 5, 3, false},
      {"reached", 1, 0, 5, 1, true},
      {"in progress", 1, 0, 4, 2, false},
  };
  for (const Case& c : cases) {
    TaskItemData t;
    t.receiveState = c.receiveState;
    t.state = c.state;
    t.progress = c.progress;
    // Key, target and sub-id: with a target of 5, progress 5 is reached and 4 is not.
    t.conditions = {Condition{10002, 5, 0}};
    EXPECT_EQ(t.BtnState(), c.btn) << c.name;
    EXPECT_EQ(t.CanComplete(), c.canComplete) << c.name;
  }
}

TEST_F(TaskTest, AClaimAndAChestPayOnce) {
  const int32_t video = Task(200101).uid;
  EXPECT_FALSE(weekly->TaskComplete(video));  // not reached
  for (int i = 0; i < 3; ++i) CommonMsgDispatcher::SendMessageGetKey("10002", int64_t{1});
  EXPECT_EQ(Task(200101).BtnState(), 1);
  // Gold is measured against this amount, taken after the progress and before the claim, so the
  // amounts below are only what the rewards pay.
  const int64_t gold = Api().GetItemCount(1000);
  EXPECT_TRUE(weekly->TaskComplete(video));
  EXPECT_FALSE(weekly->TaskComplete(video));
  // An unknown uid is refused with false, as is a task already claimed.
  EXPECT_FALSE(weekly->TaskComplete(9999));
  EXPECT_EQ(Task(200101).BtnState(), 3);
  EXPECT_EQ(Api().GetItemCount(1000) - gold, 50);
  // Its 20 liveness came through item 1101.
  EXPECT_EQ(weekly->taskData().ext.livenessValue, 20);
  // Gives the chest that can be opened now, or null if there is none. The 20 liveness from the
  // claim are just enough for chest 20011.
  const LivenessItemData* chest = tasks->CanGetAccRewardData(ChildTaskActivity::WeeklyId);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->id, 20011);
  EXPECT_FALSE(weekly->GetLivenessReward(20012));  // needs 50
  EXPECT_TRUE(weekly->GetLivenessReward(20011));
  EXPECT_FALSE(weekly->GetLivenessReward(20011));
  // 50 from the task and 100 from the chest; the refused second attempts have added nothing.
  EXPECT_EQ(Api().GetItemCount(1000) - gold, 150);
  EXPECT_EQ(tasks->CanGetAccRewardData(ChildTaskActivity::WeeklyId), nullptr);
  EXPECT_EQ(Ext::GetLivenessItems(weekly->taskData().ext)[0].state, 1);
  // A claimed task takes no further progress.
  CommonMsgDispatcher::SendMessageGetKey("10002", int64_t{1});
  EXPECT_EQ(Task(200101).progress, 3);
}

TEST_F(TaskTest, TheWeeklyResetRenewsTasksAndLiveness) {
  for (int i = 0; i < 3; ++i) CommonMsgDispatcher::SendMessageGetKey("10002", int64_t{1});
  ASSERT_TRUE(weekly->TaskComplete(Task(200101).uid));
  // Claim and chest are both used up before the reset, so the zeros after it show a real renewal.
  ASSERT_TRUE(weekly->GetLivenessReward(20011));
  // Taken as a value, because the reset replaces the task behind the reference.
  const int32_t oldUid = Task(200101).uid;
  // Issued for the week from Monday 2026-03-02.
  EXPECT_EQ(weekly->taskData().ext.nextRefreshTimeStamp, Ms(At(2026, 3, 9)));
  // Drops the messages of the claims, so that the list compared below holds the reset alone.
  messages.lines.clear();
  // The last second of Sunday: the week runs to its very end before anything is renewed.
  SetNow(At(2026, 3, 8, 23, 59, 59));
  EXPECT_TRUE(Sent("CommonModule_TaskSingle_WeeklyRest").empty());
  SetNow(At(2026, 3, 9, 0, 0, 1));
  // The order is part of the contract: tasks and liveness are announced first and the weekly reset
  // last, so its listeners find both already renewed. Comparing the whole list also rules out
  // repeats.
  EXPECT_EQ(messages.lines, (std::vector<std::string>{
                                "CommonModule_RefreshTaskList(2001)", "CommonModule_ExtRefresh(2001)",
                                "CommonGameModule_Task_EntityAdd(2001)", "CommonModule_TaskSingle_WeeklyRest(2001)"}));
  EXPECT_EQ(Progress(), (std::vector<int64_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Task(200101).state, 0);
  // A renewed task gets a new uid although its row stays the same, so a claim with last week's uid
  // doesn't hit this week's task.
  EXPECT_NE(Task(200101).uid, oldUid);
  // Tasks expire on the Monday on which the next reset is due.
  EXPECT_EQ(Task(200101).expireTimeStamp, Ms(At(2026, 3, 16)));
  EXPECT_EQ(weekly->taskData().ext.livenessValue, 0);
  EXPECT_EQ(Ext::GetLivenessItems(weekly->taskData().ext)[0].state, 0);
  EXPECT_EQ(weekly->taskData().ext.nextRefreshTimeStamp, Ms(At(2026, 3, 16)));
  // Two weeks away: one reset, to the latest Monday.
  messages.lines.clear();
  SetNow(At(2026, 3, 31, 12));
  EXPECT_EQ(Sent("CommonModule_TaskSingle_WeeklyRest").size(), 1u);
  // The Mondays of 16, 23 and 30 March have gone by. The next reset is counted from the last of
  // them, 30 March plus seven days, and not from the Tuesday on which the clock stands.
  EXPECT_EQ(weekly->taskData().ext.nextRefreshTimeStamp, Ms(At(2026, 4, 6)));
}

}  // namespace
}  // namespace activitytest
