// Activities from launch to over: states, the launch message, warm-up statistics and report, lookups, bound buttons.
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/game/activity/ActivityFixture.h"

namespace activitytest {
namespace {

// Boots at the fixture's date in March, so the Christmas activity starts out closed in each test.
class LifecycleTest : public ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    Boot();
  }
  // Looked up at each call instead of kept, since Restart disposes of the activities and a stored
  // pointer would not survive it.
  ActivityBase* Christmas() { return Control().FindActivity(ChristmasActivity::Id); }
};

TEST_F(LifecycleTest, AnActivityRunsFromItsLaunchToItsOverDate) {
  // Christmas: warm-up of three days before 2026-12-20, over on 2027-01-05.
  struct Step {
    const char* name;
    GameFrame::DateTime now;
    EActivityState state;
    size_t launches;
    size_t warmups;
    // Stays true from the start of the warm-up through the running time until the activity is
    // over, so it is wider than the WarmUp state.
    bool warmUpDue;  // as the events ask it
  };
  // The launch and warm-up counts are totals since the test began, not per step: the single report
  // of 17 December still counts as 1 in the last row.
  const Step steps[] = {
      {"before the warm-up", At(2026, 12, 16, 23, 59), EActivityState::Close, 0, 0, false},
      {"warm-up", At(2026, 12, 17, 0, 30), EActivityState::WarmUp, 0, 1, true},
      {"warm-up later", At(2026, 12, 19, 23), EActivityState::WarmUp, 0, 1, true},
      {"launched", At(2026, 12, 20, 0, 0), EActivityState::Running, 1, 1, true},
      {"running", At(2026, 12, 25), EActivityState::Running, 1, 1, true},
      {"over", At(2027, 1, 5), EActivityState::Over, 1, 1, false},
  };
  // The service through which the events ask about activities; it has to agree with the activity's
  // own state at each step.
  ICustomActivityService* custom = EventServices::CustomActivities();
  ASSERT_NE(custom, nullptr);
  for (const Step& s : steps) {
    SetNow(s.now);
    // SetNow has already run a frame at this time. The second one shows that a repeated frame in
    // the same state sends no second launch message or report.
    Frame();
    EXPECT_EQ(Christmas()->State(), s.state) << s.name;
    EXPECT_EQ(Sent("CommonModule_Activity_Lunch(2001001)").size(), s.launches) << s.name;
    EXPECT_EQ(reports.warmups.size(), s.warmups) << s.name;
    EXPECT_EQ(custom->IsRunning(ChristmasActivity::Id), s.state == EActivityState::Running) << s.name;
    EXPECT_EQ(custom->IsWarmUpDue(ChristmasActivity::Id), s.warmUpDue) << s.name;
  }
  EXPECT_EQ(reports.warmups[0], "Activity.Christmas|");
}

// 10600 counts the minutes gone since the warm-up began and 10700 the minutes left to the launch.
// At 00:30 on the first day that is 30 gone and 4320 - 30 = 4290 left.
TEST_F(LifecycleTest, WarmUpMinutesAndDaysSinceLaunchGoToTheStatistics) {
  SetNow(At(2026, 12, 17, 0, 30));
  EXPECT_EQ(statistics.Value(10600, ChristmasActivity::Id), 30);
  EXPECT_EQ(statistics.Value(10700, ChristmasActivity::Id), 3 * 1440 - 30);
  SetNow(At(2026, 12, 20, 0, 0, 30));
  // Thirty seconds past the launch nothing is left, and the minutes gone stand at the full 3 *
  // 1440 = 4320.
  EXPECT_EQ(statistics.Value(10700, ChristmasActivity::Id), 0);
  EXPECT_EQ(statistics.Value(10600, ChristmasActivity::Id), 3 * 1440);
  // The daily refresh writes the whole days since the launch.
  SetNow(At(2026, 12, 23, 0, 0, 1));
  // From 20 to 23 December makes 3. The clock stands one second past midnight, so the daily
  // refresh is already due in this frame.
  EXPECT_EQ(statistics.Value(20000, ChristmasActivity::Id), 3);
}

TEST_F(LifecycleTest, OneLaunchMessageAcrossARestart) {
  // Jumps from March straight past the warm-up, so the first state the activity takes on is
  // Running.
  SetNow(At(2026, 12, 20, 1));
  ASSERT_EQ(Sent("CommonModule_Activity_Lunch(2001001)").size(), 1u);
  Restart();
  Frame();
  // The message list runs on across the restart, so 1 means the second run sent nothing. If the
  // launch were not remembered in the saved record, this would be 2.
  EXPECT_EQ(Sent("CommonModule_Activity_Lunch(2001001)").size(), 1u);
  EXPECT_EQ(reports.warmups.size(), 0u);  // launched before its warm-up was seen
}

TEST_F(LifecycleTest, LookupsByIdAndType) {
  // A typed lookup needs both the id and the type to match. It answers null for a wrong type just
  // as for an unknown id, so callers can't tell the two apart.
  EXPECT_NE(Control().GetActivity<ChristmasActivity>(ChristmasActivity::Id), nullptr);
  EXPECT_NE(Control().GetActivity<ValentineActivity>(ValentineActivity::Id), nullptr);
  EXPECT_EQ(Control().GetActivity<ValentineActivity>(ChristmasActivity::Id), nullptr);  // another type
  EXPECT_EQ(Control().GetActivity<ActivityBase>(4242), nullptr);                         // missing
  EXPECT_NE(Control().GetActivity<StoreActivity>(StoreActivity::Id), nullptr);
  auto* pass = Control().GetActivity<TrafficPermitActivity>(TrafficPermitActivity::Id);
  ASSERT_NE(pass, nullptr);
  EXPECT_NE(pass->GetChildActivity<TrafficPermitChildActivity>(TrafficPermitChildActivity::Id), nullptr);
  EXPECT_EQ(pass->GetChildActivity<ChildTaskActivity>(TrafficPermitChildActivity::Id), nullptr);
  // 2001 does exist, as the weekly task list, but it belongs to the task activity, and the pass
  // looks only among its own children.
  EXPECT_EQ(pass->GetChildActivity<TrafficPermitChildActivity>(2001), nullptr);
  // The pass row keeps its start date and unlock level for the shell.
  EXPECT_EQ(ActivityConfigMgr::Instance().GetActivityConfig(1401)->launchParams,
            (std::vector<std::string>{"20250106000000", "10"}));
}

TEST_F(LifecycleTest, StoreListsTheProductsOfItsStores) {
  auto* store = Control().GetActivity<StoreActivity>(StoreActivity::Id);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->StoreIds(), (std::vector<int32_t>{1002, 1004}));
  for (int32_t id : store->StoreIds()) {
    // Without this check an empty store would pass, because the inner loop would have nothing to
    // compare.
    ASSERT_FALSE(store->GetStoreItems(id).empty()) << id;
    for (const ShopItemData& e : store->GetStoreItems(id)) {
      EXPECT_EQ(e.config->storeID, id);
      // Each listed product must also be found in the item record under its uid, not just in the
      // config.
      EXPECT_NE(items->FindProductData(e.product.Uid()), nullptr);
    }
  }
  // 1001 is not among this activity's stores; asking for it gives an empty list and no failure.
  EXPECT_TRUE(store->GetStoreItems(1001).empty());
}

TEST_F(LifecycleTest, ABoundButtonFollowsItsActivityAndOpensItsWindow) {
  engine::GameObject* go = engine::GameObject::Create("ChristmasButton");
  auto* button = go->AddComponent<engine::Button>();
  auto* label = engine::GameObject::Create("Label", go)->AddComponent<engine::Text>();
  // The first window belongs to the running activity, the second to its warm-up; the presses below
  // get one or the other by the state at that moment.
  ActivityExtend::BindPopUI(ChristmasActivity::Id, "ChristmasUI", "ChristmasWarmUI");
  ActivityExtend::BindActivity(ChristmasActivity::Id, button, label);
  // No frame has run since the binding, so binding itself already hides the button of a closed
  // activity.
  EXPECT_FALSE(go->ActiveSelf());  // not yet in warm-up
  button->Press();
  EXPECT_TRUE(windows.opened.empty());

  SetNow(At(2026, 12, 19, 22));
  EXPECT_TRUE(go->ActiveSelf());
  // From 22:00 to the launch at midnight two hours are left, hence the 2 and the 0 behind the text
  // key.
  EXPECT_EQ(label->GetText(), "Activity_TimeCountHour 2 0");
  button->Press();
  EXPECT_EQ(windows.opened, std::vector<std::string>{"ChristmasWarmUI"});

  SetNow(At(2026, 12, 20, 1));
  button->Press();
  EXPECT_EQ(windows.opened.back(), "ChristmasUI");
  // Open: a second press opens nothing until the window closes.
  GameFrame::MsgDispatcher::SendMessage("OpenUI", std::string("ChristmasUI"));
  // The window double only notes the request, so the test sends the OpenUI and CloseUI messages
  // itself. They are what tells the binding whether the window is open.
  button->Press();
  EXPECT_EQ(windows.opened.size(), 2u);
  GameFrame::MsgDispatcher::SendMessage("CloseUI", std::string("ChristmasUI"));
  button->Press();
  EXPECT_EQ(windows.opened.size(), 3u);

  SetNow(At(2027, 1, 6));
  EXPECT_FALSE(go->ActiveSelf());
  // The binding is removed by activity id and button together. From here on neither the clock nor
  // a press may reach the button.
  ActivityExtend::RemoveBindActivity(ChristmasActivity::Id, button);
  EXPECT_EQ(ActivityExtend::BindingCount(), 0u);
  SetNow(At(2026, 12, 25));  // the clock going back shows nothing unbound
  EXPECT_FALSE(go->ActiveSelf());
  button->Press();
  // Still the three windows from before: the press handler went away together with the binding.
  EXPECT_EQ(windows.opened.size(), 3u);
}

TEST_F(LifecycleTest, TheEngineFramesDriveStatesAndRefreshes) {
  // No hand-made frames: the update manager runs the framework and its refreshes.
  engine::GameObject* go = engine::GameObject::Create("ChristmasButton");
  auto* button = go->AddComponent<engine::Button>();
  // The label may be null; the button then follows its activity without a countdown text.
  ActivityExtend::BindActivity(ChristmasActivity::Id, button, nullptr);
  ASSERT_FALSE(go->ActiveSelf());
  // The boot day's refresh, due since the records are new, comes with the first frames.
  harness.StepSeconds(0.1f);
  clock.Set(At(2026, 12, 20, 1));
  // More than one second, so at least one of the once-a-second checks falls into this stretch.
  harness.StepSeconds(1.5f);
  EXPECT_EQ(Christmas()->State(), EActivityState::Running);
  EXPECT_EQ(Sent("CommonModule_Activity_Lunch(2001001)").size(), 1u);
  EXPECT_TRUE(go->ActiveSelf());
  // The daily refresh of its first day.
  EXPECT_NE(std::find(statistics.writes.begin(), statistics.writes.end(), "20000/2001001=0"), statistics.writes.end());
  // The jump from March also passes the end of the task week, so the weekly reset comes out of the
  // same frames.
  EXPECT_FALSE(Sent("CommonModule_TaskSingle_WeeklyRest").empty());
}

}  // namespace
}  // namespace activitytest
