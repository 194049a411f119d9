// The win-streak ladder as a player sees it: the climb fills the step, the
// chest shakes open and pays once through the claim window; a lost level
// drops the lift to the bottom.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/assets/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManagerPool.h"
#include "framework/ui/widgets/DynamicList.h"
#include "game/events/ActControl.h"
#include "game/events/RaceControl.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/ladder/LadderUI.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

using namespace screentest;

namespace {

// Boots into the ladder event and listens to UpdateLadderState, the message that tells the steps
// to redraw. The tests compare what was heard with what the rows and the lift show.
class LadderScreens : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    ASSERT_TRUE(BootIntoEvent(15, RaceControl::LadderActivityId, [] { return RaceControl::I()->CheckBeInLadderActivity(); }));
    states.clear();
    // The handler holds a pointer to this fixture, so the token has to be kept and given back in
    // TearDown, before the fixture is destroyed.
    token = GameFrame::MsgDispatcher::AddEventListener("UpdateLadderState", [this](const GameFrame::MsgArgs* a) {
      bool up = false;
      FirstArgBool(a, up);
      states.push_back(up);
    });
  }
  void TearDown() override {
    // Removed before the base class shuts down, so messages sent during the shutdown do not reach
    // the recorder.
    GameFrame::MsgDispatcher::RemoveEventListener("UpdateLadderState", token);
    CompetitionFixture::TearDown();
  }
  static RaceData& Record() { return GameFrame::DataManagerPool::Instance().GetModel<RaceDataManager>()->data; }
  // A win is worth one step, added to wherever the ladder stands now; nothing is reset first.
  static void Climb(int steps) {
    for (int i = 0; i < steps; ++i) RaceControl::I()->SettleRace();
  }
  LadderUI* OpenLadder(int32_t state) {
    if (!UIModuleHelp::OpenByName("LadderUI", {state}) || !WaitOpen("LadderUI")) return nullptr;
    return UI()->GetUI<LadderUI>();
  }
  // The row of a step that the tower has drawn, or null.
  static LadderItem* RowOf(LadderUI& w, int32_t level) {
    auto* list = w.Get<GameFrame::DynamicList>("dynamicList");
    // The window lists the tower from the top down. With ten steps, level 10 is at index 0 and
    // level 1 at index 9.
    const int index = static_cast<int>(w.provider.datas.size()) - level;
    GameFrame::DynamicRenderItem* item = list->GetItem(index);
    // The list has rows for the steps near the view, so a step scrolled away gives null and
    // callers have to check before reading parts.
    return item ? dynamic_cast<LadderItem*>(item->baseItem()) : nullptr;
  }
  static engine::GameObject* Part(LadderItem& row, const char* name) { return ScreenParts::Find(row, name); }
  static float Fill(LadderItem& row) { return Part(row, "img_fill")->GetComponent<engine::Image>()->FillAmount(); }
  static std::string SpriteOf(LadderItem& row, const char* name) {
    auto& s = Part(row, name)->GetComponent<engine::Image>()->GetSprite();
    // An image without a sprite gives an empty name instead of a null access.
    return s ? s->name : "";
  }
  static engine::Vector2 LiftAt(LadderItem& row) {
    // Measured inside the step's own row, so 0, 0 is the foot of that step wherever the tower is
    // scrolled.
    return dynamic_cast<engine::RectTransform*>(Part(row, "tt_shengjiangtai")->transform())->AnchoredPosition();
  }
  // Turns the window into lines of text for the golden files: its state, the number of steps, the
  // current level and a line per drawn row. Rows that are not drawn are left out, so the scroll
  // position shows in the result too.
  std::vector<std::string> States(LadderUI& w) {
    std::vector<std::string> out{"state " + std::to_string(w.state), "steps " + std::to_string(w.provider.datas.size()),
                                 "current " + std::to_string(RaceControl::I()->CurLadderLevel())};
    for (int32_t level = 1; level <= 10; ++level)
      if (LadderItem* row = RowOf(w, level)) {
        // The cast cuts the fraction off, so a fill of 0.756 is written as 75 and a step reads 100
        // only when it is full.
        std::string line = "step " + std::to_string(level) + " fill " + std::to_string(static_cast<int>(Fill(*row) * 100));
        if (Active(Part(*row, "tt_shengjiangtai"))) line += " lift";
        if (Active(Part(*row, "Img_chest"))) line += " chest " + SpriteOf(*row, "Img_chest");
        if (Active(Part(*row, "yun"))) line += " clouds";
        out.push_back(line);
      }
    return out;
  }
  // One entry per message in the order heard, so comparing the whole vector checks both how often
  // the steps were told and what they were told.
  std::vector<bool> states;
  GameFrame::MsgDispatcher::Token token = 0;
};

// Two wins reach the first chest. The test follows the timeline from there: the step fills while
// the lift rides, the claim window opens by itself, and the chest is gone once that window closes.
TEST_F(LadderScreens, AClimbToAChestFillsTheStepShakesItOpenAndPaysOnceThroughTheClaimWindow) {
  Climb(2);
  ASSERT_TRUE(RaceControl::I()->CheckHasLadderRewards());
  // Taken before the window opens, because the reward is paid while it runs and not on a tap.
  const int64_t gold = GlobalItemManager::Instance().GetItemCount(1000);
  LadderUI* w = OpenLadder(LadderUI::victory);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(states, std::vector<bool>{true});
  EXPECT_FALSE(RaceControl::I()->showLadderGoUpAni()) << "the climb is shown once";
  LadderItem* row = RowOf(*w, 2);
  ASSERT_NE(row, nullptr);
  EXPECT_LT(LiftAt(*row).y, 10.0f) << "the lift starts its ride at the step's foot";
  // About half way through the climb. The wide limits on the fill ask for a step that is neither
  // empty nor full, not for an exact frame.
  Wait(0.75f);
  EXPECT_GT(Fill(*row), 0.05f);
  EXPECT_LT(Fill(*row), 0.95f);
  EXPECT_FALSE(w->Get<engine::ScrollRect>("ScrollView")->vertical) << "no scrolling while the lift climbs";
  EXPECT_FALSE(game->SavePng("ladder_victory_climbing").empty());
  Wait(0.9f);
  // By 1.65 s the climb is over: the picture and the value the row stores both stand at full, and
  // scrolling is allowed again.
  EXPECT_FLOAT_EQ(Fill(*row), 1.0f);
  EXPECT_FLOAT_EQ(row->StoredFill(), 1.0f);
  EXPECT_TRUE(w->Get<engine::ScrollRect>("ScrollView")->vertical);
  ASSERT_TRUE(WaitOpen("GiftRewardClaimUI"));
  auto* claim = UI()->GetUI<GiftRewardClaimUI>();
  EXPECT_EQ(claim->rewardList, (std::vector<RewardData>{{1000, 50}}));
  EXPECT_EQ(claim->giftShowType, 0);
  // The 50 gold arrives with the claim window still open, so closing it later must not add to it.
  EXPECT_EQ(GlobalItemManager::Instance().GetItemCount(1000), gold + 50);
  Wait(0.6f);
  EXPECT_EQ(SpriteOf(*row, "Img_chest"), "chest_1_Open") << "the chest opened after its shake";
  UI()->CloseForName("GiftRewardClaimUI");
  ASSERT_TRUE(game->StepUntil([&] { return !UI()->GetUI("GiftRewardClaimUI"); }));
  game->Step(4);
  // Claimed: the step keeps its reward holder but no chest; nothing more is paid.
  EXPECT_TRUE(Active(Part(*row, "Reward")));
  EXPECT_FALSE(Active(Part(*row, "Img_chest")));
  // Asking once more returns false and leaves the gold as it was, so the chest cannot pay twice.
  EXPECT_FALSE(RaceControl::I()->GetLadderReward());
  EXPECT_EQ(GlobalItemManager::Instance().GetItemCount(1000), gold + 50);
  EXPECT_TRUE(Golden(*w, "ladder_victory_claimed", States(*w)));
  EXPECT_FALSE(game->SavePng("ladder_victory_claimed").empty());
}

// After a loss the window plays the drop with a lift of its own, then hides it and hands over to
// the lift in the bottom step's row.
TEST_F(LadderScreens, ALostLevelDropsTheLiftFromTheStepReachedToTheBottom) {
  Climb(4);
  RaceControl::I()->TakeLadderGoUpAni();  // the window has shown the climbs
  // The current level goes to 0 at once while the last level keeps 4, which gives the window the
  // step to drop from.
  RaceControl::I()->ResetLadderLevel();
  ASSERT_EQ(RaceControl::I()->CurLadderLevel(), 0);
  ASSERT_EQ(RaceControl::I()->LastLadderLevel(), 4);
  LadderUI* w = OpenLadder(LadderUI::fail);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(states.empty()) << "the fall tells the steps when it lands";
  // This lift belongs to the window and not to a row, so it can travel past several steps.
  engine::GameObject* lift = w->Get("Zelk_tt_shengjiangtai");
  EXPECT_TRUE(Active(lift));
  // Opening uses up the last level, turning 4 into 0, so the same fall is not there to be shown a
  // second time.
  EXPECT_EQ(RaceControl::I()->LastLadderLevel(), 0);
  const float start = dynamic_cast<engine::RectTransform*>(lift->transform())->AnchoredPosition().y;
  Wait(0.7f);
  // Height grows upwards, so a smaller y in mid-flight means that the lift is going down.
  EXPECT_LT(dynamic_cast<engine::RectTransform*>(lift->transform())->AnchoredPosition().y, start);
  EXPECT_FALSE(game->SavePng("ladder_fail_falling").empty());
  Wait(1.0f);
  EXPECT_FALSE(Active(lift));
  // A single false, sent on landing. Sent at the start it would have moved the rows to the bottom
  // while the lift was still in the air.
  EXPECT_EQ(states, std::vector<bool>{false});
  game->Step(4);
  LadderItem* first = RowOf(*w, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Active(Part(*first, "tt_shengjiangtai")));
  EXPECT_EQ(LiftAt(*first), (engine::Vector2{0, 0}));
  EXPECT_TRUE(Golden(*w, "ladder_fail_landed", States(*w)));
  EXPECT_FALSE(game->SavePng("ladder_fail_landed").empty());
}

// Opens the window in different states and counts the messages to the steps. The normal state
// tells false with the player at the bottom and true after three climbs, unlock tells nothing, and
// victory tells true.
TEST_F(LadderScreens, EachOpeningStateTellsTheStepsOnceOrNotAtAll) {
  struct Case {
    int32_t state;
    int climbs;
    std::vector<bool> told;
    bool liftOnFirstStep;  // the bottom step with the player at the bottom
  };
  for (const Case& c : {Case{LadderUI::normal, 0, {false}, true}, Case{LadderUI::unlock, 0, {}, true},
                        Case{LadderUI::normal, 3, {true}, false}, Case{LadderUI::victory, 0, {true}, true}}) {
    Climb(c.climbs);
    // Cleared after the climbs and right before opening, so what is compared comes from this
    // opening alone.
    states.clear();
    LadderUI* w = OpenLadder(c.state);
    ASSERT_NE(w, nullptr) << c.state;
    EXPECT_EQ(states, c.told) << c.state << " after " << c.climbs << " climbs";
    // Lets the opening animations finish, so that the lifts are read at rest.
    Wait(2.2f);
    if (c.state == LadderUI::unlock) {
      EXPECT_FALSE(Active(w->Get("Zelk_tt_shengjiangtai")));
      EXPECT_TRUE(Golden(*w, "ladder_unlock", States(*w)));
      EXPECT_FALSE(game->SavePng("ladder_unlock").empty());
    }
    // Checked when the bottom row is drawn; if the list is scrolled away from it there is nothing
    // to read.
    if (LadderItem* first = RowOf(*w, 1)) {
      EXPECT_EQ(Active(Part(*first, "tt_shengjiangtai")), c.liftOnFirstStep) << c.state;
    }
    if (c.state == LadderUI::normal && c.climbs == 0) {
      EXPECT_TRUE(Golden(*w, "ladder_normal_bottom", States(*w)));
      EXPECT_FALSE(game->SavePng("ladder_normal_bottom").empty());
    }
    UI()->CloseForName("LadderUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("LadderUI"); }));
  }
}

// Builds a row by hand for each of the ten steps, because the list would give rows only for the
// steps in view. The table then fixes which parts a step shows by its level and claim.
TEST_F(LadderScreens, StepsShowCloudsChestsAndCapsByTheirPlaceInTheTower) {
  // Step 8 counts as claimed, which gives a reward holder without a chest; the unclaimed steps 2
  // and 10 show both.
  Record().ladderClaimed = {8};
  LadderUI* w = OpenLadder(LadderUI::normal);
  ASSERT_NE(w, nullptr);
  // A row of each step, drawn from the window's own row template.
  LadderItem::Provider steps;
  // This table runs from the bottom up, unlike the window's own list, so a level is drawn at index
  // level - 1.
  steps.datas = RaceControl::I()->GetLadderDatas();
  struct Case {
    int32_t level;
    bool clouds, reward, chest, bottom, top;
  };
  for (const Case& c : {Case{1, false, false, false, true, false}, Case{2, false, true, true, false, false},
                        Case{3, false, false, false, false, false}, Case{4, false, false, false, false, false},
                        Case{5, true, false, false, false, false}, Case{6, false, false, false, false, false},
                        Case{7, true, false, false, false, false}, Case{8, false, true, false, false, false},
                        Case{9, true, false, false, false, false}, Case{10, false, true, true, false, true}}) {
    engine::GameObject* copy = engine::ObjectTemplate::Copy(*w->Get("LadderItem"), w->GetGameObject()->transform());
    copy->SetActive(true);
    LadderItem row;
    // The order matters: the row gets its provider, then the copied object, and then draws, which
    // needs the data from the one and the parts of the other.
    row.OnCreate(&steps);
    row.InstantiateNoNewItem(copy);
    row.OnRenderer(c.level - 1);
    EXPECT_EQ(Active(Part(row, "yun")), c.clouds) << c.level;
    EXPECT_EQ(Active(Part(row, "Reward")), c.reward) << c.level;
    EXPECT_EQ(Active(Part(row, "Img_chest")), c.chest) << c.level;
    EXPECT_EQ(Active(Part(row, "bottom")), c.bottom) << c.level;
    EXPECT_EQ(Active(Part(row, "img_top")), c.top) << c.level;
    // The plain level plate belongs to the steps between the two caps: step 1 has the bottom part
    // and step 10 the top part in its place.
    EXPECT_EQ(Active(Part(row, "img_level")), !c.bottom && !c.top) << c.level;
    EXPECT_EQ(Part(row, "txt_level")->GetComponent<engine::Text>()->GetText(), std::to_string(c.level));
    row.Dispose();
  }
  // A step the table does not know opens no bubble.
  w->OnShowLadderReward(99, {});
  EXPECT_FALSE(Active(w->Get("RewardShow")));
  EXPECT_TRUE(game->Log().Contains("阶梯配置不存在"));
  // A chest's tap opens its bubble.
  w->OnShowLadderReward(10, w->GetGameObject()->transform()->Position());
  game->Step(4);
  EXPECT_TRUE(Active(w->Get("RewardShow")));
  EXPECT_EQ(w->rewards.size(), 3u);
  EXPECT_TRUE(Shows("x300"));
  // The mask takes the tap and closes the bubble.
  ASSERT_TRUE(TapIn(*w, "ClickMask"));
  EXPECT_FALSE(Active(w->Get("RewardShow")));
}

}  // namespace
