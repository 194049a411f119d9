// The weekly tasks as a player sees them: rows sorted by button state, a task
// that a played level completes and whose claim fills the liveness bar, the
// chests that pay once or show their content, free liveness by video, the
// all-done notice, and the page tab over a selection provider.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/TaskActivity.h"
#include "game/online/GameStatisticsControl.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"
#include "game/ui/main/weekly/TaskPageItem.h"
#include "game/ui/main/weekly/WeeklyTaskUI.h"

using namespace screentest;
using GameFrame::CommonMsgDispatcher;

namespace {

constexpr int32_t kSeenTask = 200105;  // the 10901 task
// Its target is 500, so adding 500 to one event count, or writing progress 500, makes it
// claimable.
constexpr int32_t kCarryTask = 200104;

// The helpers look the tasks up anew on each call and hand out references into the activity's own
// data. A test that writes through Task() or Ext() therefore changes what the window reads when it
// next opens or refreshes.
class WeeklyScreens : public CompetitionFixture {
 protected:
  // The base fixture is set up before the boot. The last check guards the tests, because Task()
  // and Ext() use Weekly() without testing it for null.
  void SetUp() override {
    CompetitionFixture::SetUp();
    ASSERT_TRUE(BootAtLevel(10));
    CloseThePopUps();
    ASSERT_NE(Weekly(), nullptr);
  }
  static ChildTaskActivity* Weekly() {
    auto* tasks = ActivityControl::I()->GetActivity<TaskActivity>(TaskActivity::Id);
    // Without the activity there is no map to take an end from, so the iterator is
    // value-initialised. The return below tests tasks first and never compares that iterator.
    auto it = tasks ? tasks->taskViewActivities.find(2001) : decltype(tasks->taskViewActivities.end()){};
    return tasks && it != tasks->taskViewActivities.end() ? it->second : nullptr;
  }
  static TaskItemData& Task(int32_t id) {
    for (TaskItemData& t : Weekly()->Tasks())
      if (t.id == id) return t;
    // A reference cannot be null, so an unknown id throws, which GoogleTest reports as a failure
    // of the running test.
    throw std::runtime_error("no task " + std::to_string(id));
  }
  static TaskExt& Ext() { return Weekly()->taskData().ext; }
  // Closes an open copy before opening, so the window returned has read the data as the test has
  // just left it. The wait keeps the closing window apart from the new one.
  WeeklyTaskUI* OpenWeekly() {
    UI()->CloseForName("WeeklyTaskUI");
    game->StepUntil([&] { return IsGone("WeeklyTaskUI"); });
    return Open<WeeklyTaskUI>();
  }
  // The rows' task ids from top to bottom.
  static std::vector<int32_t> Order(WeeklyTaskUI& w) {
    // Pairs each row's sibling index with its task's id, because the place on the screen is the
    // sibling index and not the position in w.rows. A row whose uid matches no task is left out.
    std::vector<std::pair<int, int32_t>> at;
    for (auto& row : w.rows) {
      for (TaskItemData& t : Weekly()->Tasks())
        if (t.uid == row->uid) at.emplace_back(row->GetGameObject()->transform()->GetSiblingIndex(), t.id);
    }
    // Pairs compare by their first member, so this sorts by sibling index: (1, 200101) and (0,
    // 200105) give 200105, then 200101.
    std::sort(at.begin(), at.end());
    std::vector<int32_t> ids;
    for (auto& [i, id] : at) ids.push_back(id);
    return ids;
  }
  // Rows carry a task's uid, not its id, so the id goes through Task() first. The row still
  // belongs to w.rows, and null means no row shows the task.
  static WeeklyTaskItem* RowOf(WeeklyTaskUI& w, int32_t id) {
    for (auto& row : w.rows)
      if (row->uid == Task(id).uid) return row.get();
    return nullptr;
  }
  static std::string RowText(WeeklyTaskItem& row, const char* name) {
    return ScreenParts::TextOf(row, name)->GetText();
  }
  static engine::GameObject* Chest(WeeklyTaskUI& w, int i) {
    return w.Get("LivenessRewardContent")->transform()->GetChild(i)->gameObject();
  }
  static bool Glows(WeeklyTaskUI& w, int i) {
    return Active(ScreenParts::Child(Chest(w, i), "Img_ItemBg/Zelk_effect_kelingqu/glow"));
  }
  static float Bar(WeeklyTaskUI& w) { return w.Get<engine::Slider>("Img_ProBg")->Value(); }
  static std::string Text(WeeklyTaskUI& w, const char* name) { return w.Get<engine::Text>(name)->GetText(); }
  // Chests are numbered from 0 in their object names, so i means the same chest here as in Chest()
  // and Glows().
  bool TapChest(WeeklyTaskUI& w, int i) { return TapIn(w, "Panel/LivenessRewardContent/Chest" + std::to_string(i) + "/Img_ItemBg"); }
};

// One window is carried through every stage, and each stage relies on the state left by the one
// before: progress, claim, chest payment, then the bubble.
TEST_F(WeeklyScreens, APlayedLevelCompletesATaskWhoseClaimFillsTheBarAndAChestPays) {
  WeeklyTaskUI* w = OpenWeekly();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->rows.size(), 5u);
  EXPECT_EQ(Task(kSeenTask).progress, 1) << "seeing the window does the 10901 task";
  // The seen task has the highest id but is already claimable, so it leads. The other four follow
  // in ascending id.
  EXPECT_EQ(Order(*w), (std::vector<int32_t>{kSeenTask, 200101, 200102, 200103, kCarryTask}));
  EXPECT_EQ(Text(*w, "txt_LivenessPro"), "0/100");
  EXPECT_FALSE(Glows(*w, 0));
  EXPECT_TRUE(Active(RowOf(*w, kSeenTask)->Get("Btn_Claim")));
  EXPECT_TRUE(Active(RowOf(*w, kCarryTask)->Get("Btn_CantClaim")));
  EXPECT_EQ(RowText(*RowOf(*w, kCarryTask), "txt_TaskPro"), "0 / 500");
  EXPECT_TRUE(Golden(*w, "weekly_tasks", {}));
  EXPECT_FALSE(game->SavePng("weekly_tasks").empty());

  // The passengers a level carries complete the task.
  CommonGameModule::GameStatistics::GameStatisticsExpansion::AddEventCount(100001, 500);
  // The window is not reopened: the new count has to reach the open rows by itself within these
  // steps.
  game->Step(2);
  EXPECT_EQ(RowText(*RowOf(*w, kCarryTask), "txt_TaskPro"), "500 / 500");
  EXPECT_EQ(Order(*w), (std::vector<int32_t>{kCarryTask, kSeenTask, 200101, 200102, 200103}))
      << "claimable rows come first, in task order";
  // The row's object name is read at the time of the tap, since the path needs the name and the
  // test knows just the task id.
  ASSERT_TRUE(TapIn(*w, "Panel/TaskScroll/Viewport/WeeklyTaskContent/" +
                            RowOf(*w, kCarryTask)->GetGameObject()->Name() + "/Btn_Claim"));
  EXPECT_EQ(Task(kCarryTask).state, 1);
  EXPECT_EQ(Ext().livenessValue, 30);
  EXPECT_EQ(Text(*w, "txt_LivenessPro"), "30/100");
  // 30 of 100 fills 0.3 of the bar. That passes the first chest's need but not the second's, as
  // the two glow checks below confirm.
  EXPECT_NEAR(Bar(*w), 0.3f, 1e-4);
  EXPECT_TRUE(Glows(*w, 0)) << "the first chest is reached";
  EXPECT_FALSE(Glows(*w, 1));
  EXPECT_EQ(Order(*w).back(), kCarryTask) << "a claimed row goes last";
  EXPECT_TRUE(Active(RowOf(*w, kCarryTask)->Get("Img_GottenMask")));

  // Read before the tap, so that the payment is measured as a difference and does not depend on
  // the gold the player starts with.
  const int64_t gold = Gold();
  ASSERT_TRUE(TapChest(*w, 0));
  ASSERT_TRUE(WaitOpen("GiftRewardClaimUI"));
  EXPECT_EQ(UI()->GetUI<GiftRewardClaimUI>()->giftShowType, 1);
  EXPECT_EQ(Gold(), gold + 100);
  EXPECT_EQ(Ext().livenessItems[0].state, 1);
  EXPECT_TRUE(Active(ScreenParts::Child(Chest(*w, 0), "Img_LivenessNeedBg/img_Gotten")));
  UI()->CloseForName("GiftRewardClaimUI");
  // The reward window has to be gone before the second tap, so that the tap lands on the chest and
  // the last check can tell that no new reward window opened.
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("GiftRewardClaimUI"); }));
  // Paid once: a second tap shows the content.
  ASSERT_TRUE(TapChest(*w, 0));
  EXPECT_EQ(Gold(), gold + 100);
  EXPECT_TRUE(Active(w->Get("LivenessRewardShow")));
  EXPECT_FALSE(UI()->GetUI("GiftRewardClaimUI"));
}

TEST_F(WeeklyScreens, TheLastClaimShowsTheRefreshNotice) {
  // Marks the other tasks as claimed before the window opens, which makes the seen task's claim
  // the last one. Opening the window is what makes that task claimable.
  for (TaskItemData& t : Weekly()->Tasks())
    if (t.id != kSeenTask) t.state = 1;
  WeeklyTaskUI* w = OpenWeekly();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Active(w->Get("RefreshTip")));
  ASSERT_TRUE(TapIn(*w, "Panel/TaskScroll/Viewport/WeeklyTaskContent/" +
                            RowOf(*w, kSeenTask)->GetGameObject()->Name() + "/Btn_Claim"));
  EXPECT_TRUE(Active(w->Get("RefreshTip")));
  EXPECT_FALSE(Active(w->Get("Btn_GetFreeLiveness")));
  EXPECT_FALSE(Active(w->Get("txt_RemainTime")));
  for (auto& row : w->rows) EXPECT_FALSE(Active(row->GetGameObject()));
  EXPECT_FALSE(Text(*w, "txt_OverRemainTime").empty()) << "the notice tells when new tasks come";
  EXPECT_TRUE(Golden(*w, "weekly_all_done", {}));
  EXPECT_FALSE(game->SavePng("weekly_all_done").empty());
}

TEST_F(WeeklyScreens, LivenessReadsItsBarAndChests) {
  struct Case {
    const char* name;
    int64_t liveness;
    int32_t lastValue;  // the last chest's need; 0 for a maximum of 0
    float bar;
    std::string text;
    std::vector<bool> glows;
  };
  // At 150 of 100 the bar stops at 1 while the text keeps the raw value. With a maximum of 0 the
  // bar reads full, and a liveness of 0 meets every need of 0. That case stands last because it
  // overwrites the chests' needs.
  for (const Case& c : {Case{"none", 0, 100, 0.0f, "0/100", {false, false, false}},
                        Case{"at a chest", 50, 100, 0.5f, "50/100", {true, true, false}},
                        Case{"above the last", 150, 100, 1.0f, "150/100", {true, true, true}},
                        Case{"maximum 0", 0, 0, 1.0f, "0/0", {true, true, true}}}) {
    SCOPED_TRACE(c.name);
    Ext().livenessValue = c.liveness;
    if (c.lastValue == 0)
      for (auto& item : Ext().livenessItems) item.livenessValue = 0;
    // The liveness was written straight into the data with no message sent, so each case opens the
    // window again to have it read.
    WeeklyTaskUI* w = OpenWeekly();
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(Bar(*w), c.bar, 1e-4);
    EXPECT_EQ(Text(*w, "txt_LivenessPro"), c.text);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Glows(*w, i), c.glows[static_cast<size_t>(i)]) << i;
  }
  // A chest not reached shows its two rewards in the bubble; the mask hides it.
  Ext().livenessValue = 0;
  // Gives the chests their needs of 20, 50 and 100 again after the last case set them to 0.
  for (auto& item : Ext().livenessItems) item.livenessValue = item.id == 20011 ? 20 : item.id == 20012 ? 50 : 100;
  WeeklyTaskUI* w = OpenWeekly();
  ASSERT_NE(w, nullptr);
  const float x1 = dynamic_cast<engine::RectTransform*>(Chest(*w, 1)->transform())->AnchoredPosition().x;
  // Chests stand along the bar by their share of the maximum: a need of 50 out of 100 puts the
  // second one at half the content's width.
  EXPECT_NEAR(x1, 0.5f * dynamic_cast<engine::RectTransform*>(w->Get("LivenessRewardContent")->transform())->GetRect().width, 0.5f);
  ASSERT_TRUE(TapChest(*w, 1));
  EXPECT_TRUE(Active(w->Get("LivenessRewardShow")));
  engine::Transform* slots = w->Get("LivenessRewardShowContent")->transform();
  EXPECT_EQ(ScreenParts::Child(slots->GetChild(0)->gameObject(), "txt_Num")->GetComponent<engine::Text>()->GetText(), "x1");
  EXPECT_TRUE(Active(slots->GetChild(1)->gameObject()));
  EXPECT_FALSE(Active(slots->GetChild(2)->gameObject()));
  EXPECT_FALSE(Active(slots->GetChild(3)->gameObject()));
  // Showing the content must not count as a claim, so the chest stays unpaid.
  EXPECT_EQ(Ext().livenessItems[1].state, 0);
  EXPECT_FALSE(game->SavePng("weekly_chest_bubble").empty());
  ASSERT_TRUE(TapIn(*w, "ClickMask"));
  EXPECT_FALSE(Active(w->Get("LivenessRewardShow")));
}

TEST_F(WeeklyScreens, RowsReadTheirTargetsStatesAndMessages) {
  Task(200101).conditions[0].value = 0;  // a target of 0 reads done
  Task(200103).conditions[0].value = 5;
  // 2 of 5 gives the text "2 / 5" and a bar at 0.4.
  Task(200103).progress = 2;
  WeeklyTaskUI* w = OpenWeekly();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(RowText(*RowOf(*w, 200101), "txt_TaskPro"), "");
  EXPECT_NEAR(RowOf(*w, 200101)->Get<engine::Slider>("Img_TaskProBg")->Value(), 1.0f, 1e-4);
  EXPECT_EQ(RowText(*RowOf(*w, 200103), "txt_TaskPro"), "2 / 5");
  EXPECT_NEAR(RowOf(*w, 200103)->Get<engine::Slider>("Img_TaskProBg")->Value(), 0.4f, 1e-4);
  // Two claimable rows keep their task order.
  EXPECT_EQ(Order(*w), (std::vector<int32_t>{200101, kSeenTask, 200102, 200103, kCarryTask}));

  // Messages for another child, or bare, leave the rows as they were.
  Task(200102).progress = 1000;
  CommonMsgDispatcher::SendMessage("CommonModule_RefreshTaskList", 2002);
  CommonMsgDispatcher::SendMessage("CommonModule_RefreshTaskList");
  game->Step(2);
  // The data already holds 1000, yet the row still reads 0 two steps later: a changed progress
  // shows only once a refresh for child 2001 arrives.
  EXPECT_EQ(RowText(*RowOf(*w, 200102), "txt_TaskPro"), "0 / 1000");
  CommonMsgDispatcher::SendMessage("CommonModule_RefreshTaskList", 2001);
  game->Step(2);
  EXPECT_EQ(RowText(*RowOf(*w, 200102), "txt_TaskPro"), "1000 / 1000");

  // A 10901 task added while the window is open keeps its progress 0.
  Task(kSeenTask).progress = 0;
  CommonMsgDispatcher::SendMessage("CommonGameModule_Task_EntityAdd", static_cast<int64_t>(Task(kSeenTask).uid));
  CommonMsgDispatcher::SendMessage("CommonModule_RefreshTaskList", 2001);
  game->Step(2);
  // Opening the window had set this to 1. The 0 written above must outlast both messages, so a
  // refresh of an open window does not count as seeing it.
  EXPECT_EQ(Task(kSeenTask).progress, 0);
}

TEST_F(WeeklyScreens, AVideoGivesFreeLivenessOnlyOnSuccess) {
  WeeklyTaskUI* w = OpenWeekly();
  ASSERT_NE(w, nullptr);
  // Calls the video's callback directly with a failure, which must leave the liveness at 0. The
  // success below goes through the button instead.
  w->OnFreeLivenessVideo(false);
  game->Step(2);
  EXPECT_EQ(Ext().livenessValue, 0);
  ASSERT_TRUE(TapIn(*w, "Panel/Btn_GetFreeLiveness"));
  EXPECT_TRUE(game->StepUntil([&] { return Ext().livenessValue == 10; }, 600)) << "the simulated ad plays to its reward";
  // The label is waited for separately, as it may follow the data by some frames.
  EXPECT_TRUE(game->StepUntil([&] { return Text(*w, "txt_LivenessPro") == "10/100"; }));
}

TEST_F(WeeklyScreens, WithoutItsActivityTheWindowClosesItself) {
  auto* tasks = ActivityControl::I()->GetActivity<TaskActivity>(TaskActivity::Id);
  // A copy of the map. It keeps the same child pointers, so the weekly activity can be put back
  // after the clear. Until then Weekly() returns null, and Task() and Ext() must not be used.
  auto saved = tasks->taskViewActivities;
  tasks->taskViewActivities.clear();
  // Emptied first, so that the message found below can only come from this opening.
  game->Log().Clear();
  UI()->Show<WeeklyTaskUI>({});
  EXPECT_TRUE(game->StepUntil([&] { return IsGone("WeeklyTaskUI"); }));
  EXPECT_TRUE(game->Log().Contains("周任务活动不存在或未开启"));
  tasks->taskViewActivities = saved;
}

// A page tab bound to a plain object, over a provider of one or two pages.
TEST_F(WeeklyScreens, APageTabSelectsItsPageAndHidesWhenAlone) {
  // Builds the smallest object the tab can bind to: a text for its name, a button to choose it and
  // a bare red point.
  auto make = [&](const char* name) {
    auto* root = engine::GameObject::Create(name, UI()->canvas.Get());
    root->AddComponent<engine::RectTransform>();
    for (const char* part : {"name", "btnChoose", "redPoint"}) {
      auto* g = engine::GameObject::Create(part, root);
      g->AddComponent<engine::RectTransform>();
      if (std::string(part) == "name") g->AddComponent<engine::Text>();
      if (std::string(part) == "btnChoose") g->AddComponent<engine::Button>();
    }
    return root;
  };
  std::vector<std::string> sent;
  // The listener holds sent by reference, so it has to be removed before the test returns. The
  // checks in the loop are EXPECTs, which do not leave the test early.
  auto token = GameFrame::MsgDispatcher::AddEventListener("GlobalEvent.CommonGameModule.Task.RefreshTaskList",
                                                          [&](const GameFrame::MsgArgs* a) {
                                                            sent.push_back(std::to_string(*ScreenKit::IntArg(a, 0)));
                                                          });
  for (size_t pages : {1u, 2u}) {
    SCOPED_TRACE(pages);
    sent.clear();
    // Declared before the tab, which is given its address, so it outlives the tab in each round.
    TaskPageItem::Provider provider;
    for (size_t i = 0; i < pages; ++i) provider.datas.emplace_back(i == 0 ? 2001 : 2002);
    TaskPageItem tab;
    tab.InstantiateNoNewItem(make("Tab"));
    tab.OnCreate(&provider);
    // Binds the tab to entry 0 of the provider, which is 2001 in both rounds. With two pages the
    // provider also holds 2002.
    tab.OnRenderer(0);
    EXPECT_EQ(tab.Type(), 2001);
    EXPECT_EQ(ScreenParts::TextOf(tab, "name")->GetText(), "Weekly Tasks");
    Task(kCarryTask).progress = 500;  // a claimable task lights the red point
    CommonMsgDispatcher::SendMessage("CommonModule_RefreshTaskList", 2001);
    EXPECT_TRUE(Active(ScreenParts::Find(tab, "redPoint")));
    tab.OnSelect();
    // sent is emptied at the start of each round, so this proves that one selection sends exactly
    // one refresh, for the tab's own page.
    EXPECT_EQ(sent, std::vector<std::string>{"2001"});
    // The chosen tab cannot be pressed again until it is deselected.
    EXPECT_FALSE(ScreenParts::Find(tab, "btnChoose")->GetComponent<engine::Button>()->Interactable());
    EXPECT_EQ(Active(tab.GetGameObject()), pages == 2) << "a single page needs no tab";
    tab.OnDeSelect();
    EXPECT_TRUE(ScreenParts::Find(tab, "btnChoose")->GetComponent<engine::Button>()->Interactable());
    // The task data is shared by both rounds, so the progress goes back to 0 and the second round
    // starts with this task unfinished.
    Task(kCarryTask).progress = 0;
    tab.Dispose();
  }
  GameFrame::MsgDispatcher::RemoveEventListener("GlobalEvent.CommonGameModule.Task.RefreshTaskList", token);
}

}  // namespace
