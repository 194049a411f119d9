// The race as a player sees it: the invitation starts it, the standings
// follow it with the player's own row fixed below, and the settlement pays
// the place's chest once and shows it through the claim window.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/assets/Asset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManagerPool.h"
#include "framework/ui/widgets/DynamicList.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/events/ActControl.h"
#include "game/events/RaceControl.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "engine/render/Sprite.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "game/ui/main/race/RaceActUI.h"
#include "game/ui/main/race/RaceStartUI.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"

using namespace screentest;

namespace {

// Fixture for the race screens. It boots to level 10 and starts the race activity; the tests then
// write the racers' points directly and open a window, or end the race with a debug command.
class RaceScreens : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    ASSERT_TRUE(BootAtLevel(10));
    // The activity is checked first and the clock moved on afterwards; only then is the race
    // expected to be running.
    ActControl::I()->CheckPopActivityUI(RaceControl::RaceActivityId);
    Advance(1);
    ASSERT_TRUE(RaceControl::I()->CheckBeInActivity());
    // The home screen's pop-ups (the race invitation among them) are closed.
    for (int i = 0; i < 6 && PopUIManger::Instance().Running(); ++i) {
      // Closing one pop-up can bring up the next in the queue, hence several rounds, six at most.
      // Only windows on the pop-up node are closed, so home stays open.
      for (GameFrame::BaseUI* w : UI()->UIList())
        if (w->UINode == GameFrame::EUINode::UIPopup) UI()->CloseForName(w->ClassName());
      game->Step(4);
    }
  }
  // A reference to the live race data. Writing to it sends no update, so a window shows the change
  // when it next opens or refreshes.
  static RaceData& Record() { return GameFrame::DataManagerPool::Instance().GetModel<RaceDataManager>()->data; }
  // Racer i of 50 has 1000 - 10 i points; the player gets the points that put it at `rank`.
  static void PlaceThePlayerAt(int rank, int streak = 0) {
    RaceData& r = Record();
    int ai = 0;
    for (RaceProgressData& p : r.racers) {
      if (p.player == 1) {
        // The extra 5 puts the player between two others and rules out a tie. For rank 2 that is
        // 1000 - 10 + 5 = 995, below the first racer's 1000 and above the second's 990.
        p.raceExp = 1000 - 10 * (rank - 1) + 5;
        p.continuesWinningCount = streak;
        continue;
      }
      // The counter moves only for the other racers, so their points fall in even steps wherever
      // the player stands in the list.
      p.raceExp = 1000 - 10 * ai++;
    }
  }
  static bool RunCommand(const std::string& label, const std::string& text = "") {
    return DebuggerSystemUI::Run(label, text);
  }
  static int64_t Count(int32_t item) { return GlobalItemManager::Instance().GetItemCount(item); }
  // A row built from the window's template beside the list, showing `data`.
  RaceItem* Row(RaceActUI& w, const RaceItem::RaceItemData& data, bool fixed) {
    // A copy of the template can be given any rank and data without arranging the standings for
    // it. The object stays in `rows`, so the returned pointer holds until that vector is cleared,
    // even as more rows are added.
    engine::GameObject* copy = engine::ObjectTemplate::Copy(*w.Get("RaceItem"), w.GetGameObject()->transform());
    copy->SetActive(true);
    rows.push_back(std::make_unique<RaceItem>());
    rows.back()->InstantiateNoNewItem(copy);
    rows.back()->Show(data, fixed);
    game->Step(4);
    return rows.back().get();
  }
  static std::string SpriteOf(RaceItem& row, const char* part) {
    // The part must exist and carry an image. An image without a sprite gives an empty name.
    auto* image = ScreenParts::Find(row, part)->GetComponent<engine::Image>();
    return image->GetSprite() ? image->GetSprite()->name : "";
  }
  static std::string TextOf(GameFrame::UIObject& ui, const char* part) {
    return ScreenParts::Find(ui, part)->GetComponent<engine::Text>()->GetText();
  }
  std::shared_ptr<engine::Material> RankMaterial(int32_t index) {
    std::shared_ptr<engine::Material> got;
    // The material arrives through a callback, perhaps some frames later, so the game is stepped
    // until it has come. If it does not come within the limit, the result is null.
    SkinLoadHelper::I()->GetRankUITxtMaterial(index, [&](std::shared_ptr<engine::Material> m) { got = m; });
    game->StepUntil([&] { return got != nullptr; }, 60);
    return got;
  }
  // Turns what a screenshot leaves open into lines for the golden comparison: the view, the number
  // of rows, the player's rank, the lit steps and the fixed row. For the player in 25th place this
  // includes "rows 30" and "fixed rank — Phb_Panel_05".
  std::vector<std::string> States(RaceActUI& w) {
    std::vector<std::string> out{std::string("view ") + (w.racing ? "racing" : "settlement"),
                                 "rows " + std::to_string(w.provider.datas.size()),
                                 "player " + std::to_string(w.playerRow.rank)};
    for (int i = 0; i < RaceActUI::kStrip; ++i)
      if (Active(w.Get("pupleGo")->transform()->GetChild(i)->gameObject())) out.push_back("highlight " + std::to_string(i));
    if (w.fixedRow) out.push_back("fixed rank " + TextOf(*w.fixedRow, "Txt_Rank") + " " + SpriteOf(*w.fixedRow, "bg"));
    return out;
  }
  // Rows built by Row(). They are not part of the window's list, so the test that makes them
  // disposes of them itself.
  std::vector<std::unique_ptr<RaceItem>> rows;
};

TEST_F(RaceScreens, FromTheStartButtonToTheSettlementPaidOnceWithThePlacesChest) {
  ASSERT_TRUE(UIModuleHelp::OpenByName("RaceStartUI"));
  ASSERT_TRUE(WaitOpen("RaceStartUI"));
  auto* start = UI()->GetUI<RaceStartUI>();
  EXPECT_TRUE(Golden(*start, "race_start", {}));
  EXPECT_FALSE(game->SavePng("race_start").empty());
  // The rules: the time left arrives with the next clock tick.
  ASSERT_TRUE(TapIn(*start, "Panel/btn_openRaceDesUI"));
  ASSERT_TRUE(WaitOpen("RaceDesUI"));
  auto* rules = UI()->GetUI<RaceDesUI>();
  // The countdown is filled in by a tick, so the clock has to move once before the text is
  // compared.
  Advance(1);
  EXPECT_TRUE(Shows(RaceControl::I()->GetRaceCountDown()));
  EXPECT_TRUE(Golden(*rules, "race_rules", {}));
  EXPECT_FALSE(game->SavePng("race_rules").empty());
  ASSERT_TRUE(TapIn(*rules, "Panel/btn_close"));
  ASSERT_TRUE(game->StepUntil([&] { return !UI()->GetUI("RaceDesUI"); }));
  ASSERT_TRUE(TapIn(*start, "Panel/btn_Start"));
  EXPECT_TRUE(RaceControl::I()->IsRacing());
  ASSERT_TRUE(game->StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 600))
      << "from home the start button plays the next level";
  ASSERT_TRUE(RunCommand("GameEnd-快速通关"));
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("VictoryUI"); }, 600));
  const RaceProgressData* me = nullptr;
  // The racers are not looked up by position: the player's entry is the one whose player field is
  // 1.
  for (const auto& r : Record().racers)
    if (r.player == 1) me = &r;
  ASSERT_NE(me, nullptr);
  EXPECT_GT(me->raceExp, 0) << "the won level counted for the race";

  // The race ends while the player races: its settlement opens.
  PlaceThePlayerAt(2);
  const int64_t gold = Count(1000), props = Count(1004);
  ASSERT_TRUE(RunCommand("EndRace-结束竞速"));
  ASSERT_TRUE(WaitOpen("RaceActUI"));
  auto* act = UI()->GetUI<RaceActUI>();
  EXPECT_FALSE(act->racing);
  EXPECT_EQ(RaceControl::I()->Rank(), 2);
  EXPECT_EQ(Count(1000), gold + 300);
  EXPECT_EQ(Count(1004), props + 1);
  EXPECT_TRUE(Shows("Race over!"));
  EXPECT_TRUE(Golden(*act, "race_settlement_second", States(*act)));
  EXPECT_FALSE(game->SavePng("race_settlement_second").empty());

  // Later updates rebuild the view but pay nothing more.
  for (int i = 0; i < 3; ++i) {
    // If each update paid again, three rounds would bring the gain from 300 to 1200.
    GameFrame::MsgDispatcher::SendMessage("UpdateRaceDatas");
    Advance(1);
  }
  EXPECT_EQ(Count(1000), gold + 300);
  ASSERT_TRUE(TapIn(*act, "RaceSettle/btn_GetReward"));
  ASSERT_TRUE(WaitOpen("GiftRewardClaimUI"));
  auto* claim = UI()->GetUI<GiftRewardClaimUI>();
  EXPECT_EQ(claim->giftShowType, static_cast<int32_t>(GiftShowType::yin));
  // The claim window receives the same rewards that the settlement has already paid. The gold
  // count below proves that showing them adds nothing.
  EXPECT_EQ(claim->rewardList, (std::vector<RewardData>{{1000, 300}, {1004, 1}}));
  EXPECT_EQ(Count(1000), gold + 300) << "the claim window only shows";
  EXPECT_TRUE(IsGone("RaceActUI") || !UI()->GetUI("RaceActUI"));
}

TEST_F(RaceScreens, EachPlaceHasItsMedalChestPanelTextMaterialAndSize) {
  PlaceThePlayerAt(5);
  ASSERT_TRUE(UIModuleHelp::OpenByName("RaceActUI", {true}));
  ASSERT_TRUE(WaitOpen("RaceActUI"));
  auto* w = UI()->GetUI<RaceActUI>();
  struct Case {
    int rank;
    const char* medal;  // empty: hidden
    const char* chest;  // empty: hidden
    const char* panel;
    int material;
  };
  // The ranks sit on the edges of each chest band: 4 and 8 share one chest, 9 and 15 the next, and
  // 16 is the first place without any. From rank 4 on there is no medal, and the text material is
  // the one of second place.
  for (const Case& r : {Case{1, "Phb_Jp_01", "Phb_Bx01", "Phb_Panel_01", 1}, Case{2, "Phb_Jp_02", "Phb_Bx02", "Phb_Panel_02", 2},
                        Case{3, "Phb_Jp_03", "Phb_Bx03", "Phb_Panel_03", 3}, Case{4, "", "Phb_Bx04", "Phb_Panel_04", 2},
                        Case{8, "", "Phb_Bx04", "Phb_Panel_04", 2}, Case{9, "", "Phb_Bx05", "Phb_Panel_04", 2},
                        Case{15, "", "Phb_Bx05", "Phb_Panel_04", 2}, Case{16, "", "", "Phb_Panel_04", 2}}) {
    RaceProgressData racer;
    // The name is a language key; the row has to show its translation, not the key.
    racer.aiName = "Race.AIName3";
    racer.raceExp = 40;
    RaceItem* row = Row(*w, {racer, r.rank}, false);
    EXPECT_EQ(TextOf(*row, "Txt_Rank"), std::to_string(r.rank)) << r.rank;
    EXPECT_EQ(TextOf(*row, "Txt_Name"), "Sofia") << r.rank;
    EXPECT_EQ(Active(ScreenParts::Find(*row, "Icon")), *r.medal != 0) << r.rank;
    if (*r.medal) {
      EXPECT_EQ(SpriteOf(*row, "Icon"), r.medal) << r.rank;
    }
    EXPECT_EQ(Active(ScreenParts::Find(*row, "Img_rewardIcon")), *r.chest != 0) << r.rank;
    if (*r.chest) {
      EXPECT_EQ(SpriteOf(*row, "Img_rewardIcon"), r.chest) << r.rank;
    }
    EXPECT_EQ(SpriteOf(*row, "bg"), r.panel) << r.rank;
    auto* bg = ScreenParts::Find(*row, "bg")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(bg->SizeDelta(), (engine::Vector2{752.97f, 137})) << r.rank;
    // The materials are compared as pointers, so the row has to use the very object that the
    // loader hands out for that index.
    EXPECT_EQ(ScreenParts::Find(*row, "Txt_Name")->GetComponent<engine::Text>()->GetMaterial(), RankMaterial(r.material))
        << r.rank;
    EXPECT_EQ(ScreenParts::Find(*row, "Txt_ExpCount")->GetComponent<engine::Text>()->GetMaterial(), RankMaterial(r.material))
        << r.rank;
  }
  // Each row is disposed of before the vector destroys it.
  for (auto& row : rows) row->Dispose();
  rows.clear();
}

TEST_F(RaceScreens, ThePlayersFixedRowShowsItsTruePlaceOrADashBeyondTheShownPlaces) {
  struct Case {
    int rank;
    const char* shown;
    bool listed;
  };
  // Rank 25 is in the list, yet its fixed row shows a dash: being listed and having a numbered
  // place have different limits. Rank 40 lies beyond the 30 listed rows as well.
  for (const Case& r : {Case{5, "5", true}, Case{25, "—", true}, Case{40, "—", false}}) {
    PlaceThePlayerAt(r.rank);
    ASSERT_TRUE(UIModuleHelp::OpenByName("RaceActUI", {true}));
    ASSERT_TRUE(WaitOpen("RaceActUI"));
    auto* w = UI()->GetUI<RaceActUI>();
    ASSERT_TRUE(w->fixedRow) << r.rank;
    EXPECT_EQ(w->provider.datas.size(), 30u) << "the list stops at showRankNum of the 50 racers";
    bool listed = false;
    for (const auto& d : w->provider.datas) listed = listed || d.data.player == 1;
    EXPECT_EQ(listed, r.listed) << r.rank;
    EXPECT_EQ(TextOf(*w->fixedRow, "Txt_Rank"), r.shown) << r.rank;
    // Panel, size and text material of the fixed row are the same for all three ranks. It is
    // larger than a list row, at 831 by 151 against 752.97 by 137.
    EXPECT_EQ(SpriteOf(*w->fixedRow, "bg"), "Phb_Panel_05") << r.rank;
    EXPECT_EQ(ScreenParts::Find(*w->fixedRow, "bg")->GetComponent<engine::RectTransform>()->SizeDelta(),
              (engine::Vector2{831, 151}));
    EXPECT_EQ(ScreenParts::Find(*w->fixedRow, "Txt_Name")->GetComponent<engine::Text>()->GetMaterial(), RankMaterial(4));
    if (r.rank == 25) {
      EXPECT_TRUE(Golden(*w, "race_racing_player_25th", States(*w)));
      EXPECT_FALSE(game->SavePng("race_racing_player_25th").empty());
    }
    UI()->CloseForName("RaceActUI");
    // Waits for the old window to go, so that the next rank is drawn by one opened afresh.
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("RaceActUI"); }));
  }
}

TEST_F(RaceScreens, TheMultiplierStripLightsExactlyOneStep) {
  // The streak is the index of the lit step, held within 0 to 4: a streak of 9 lights the last
  // step and -3 the first.
  for (auto [streak, lit] : {std::pair{0, 0}, {4, 4}, {9, 4}, {-3, 0}}) {
    PlaceThePlayerAt(3, streak);
    ASSERT_TRUE(UIModuleHelp::OpenByName("RaceActUI", {true}));
    ASSERT_TRUE(WaitOpen("RaceActUI"));
    auto* w = UI()->GetUI<RaceActUI>();
    engine::Transform* high = w->Get("pupleGo")->transform();
    engine::Transform* labels = w->Get("blueGo")->transform();
    ASSERT_EQ(high->ChildCount(), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(high->GetChild(i)->gameObject()->ActiveSelf(), i == lit) << streak << " step " << i;
      // Labels count from one while steps count from zero, so step 4 reads X5. Both the plain and
      // the lit copy of a step carry the label.
      EXPECT_EQ(labels->GetChild(i)->GetChild(0)->GetComponent<engine::Text>()->GetText(), "X" + std::to_string(i + 1));
    }
    EXPECT_EQ(high->GetChild(lit)->GetChild(0)->GetComponent<engine::Text>()->GetText(), "X" + std::to_string(lit + 1));
    UI()->CloseForName("RaceActUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("RaceActUI"); }));
  }
}

TEST_F(RaceScreens, AnOpenStandingsWindowTurnsIntoTheSettlementWhenTheRaceEnds) {
  PlaceThePlayerAt(9);
  ASSERT_TRUE(UIModuleHelp::OpenByName("RaceActUI", {true}));
  ASSERT_TRUE(WaitOpen("RaceActUI"));
  auto* w = UI()->GetUI<RaceActUI>();
  const int64_t gold = Count(1000);
  ASSERT_TRUE(RunCommand("EndRace-结束竞速"));
  game->Step(4);
  // The same window object has to switch views; a second window on top would leave the running
  // standings beneath it.
  EXPECT_EQ(UI()->GetUI<RaceActUI>(), w);
  EXPECT_FALSE(w->racing);
  EXPECT_FALSE(Active(w->Get("Racing")));
  EXPECT_TRUE(Active(w->Get("RaceSettle")));
  EXPECT_EQ(Count(1000), gold + 50);
  EXPECT_EQ(RaceActUI::ChestKind(9), static_cast<int32_t>(GiftShowType::bx_huang));
  // Checks both ends of each band: 4 to 8 give 14 and 9 to 15 give 15. Ranks outside 1 to 15, here
  // 16 and 0, fall back to 1.
  for (auto [rank, kind] : {std::pair{1, 11}, {2, 12}, {3, 13}, {4, 14}, {8, 14}, {9, 15}, {15, 15}, {16, 1}, {0, 1}})
    EXPECT_EQ(RaceActUI::ChestKind(rank), kind) << rank;
}

TEST_F(RaceScreens, APlaceWithoutARewardRowPaysNothingAndItsClaimOnlyCloses) {
  // 16 is the first place after the last chest band, which ends at 15.
  PlaceThePlayerAt(16);
  const int64_t gold = Count(1000);
  ASSERT_TRUE(RunCommand("EndRace-结束竞速"));
  ASSERT_TRUE(WaitOpen("RaceActUI"));
  auto* w = UI()->GetUI<RaceActUI>();
  EXPECT_TRUE(Shows("Race over"));
  EXPECT_TRUE(Shows("No prize place this time. Try again next race!"));
  EXPECT_EQ(Count(1000), gold);
  EXPECT_TRUE(w->rewardList.empty());
  EXPECT_TRUE(Golden(*w, "race_settlement_no_prize", States(*w)));
  EXPECT_FALSE(game->SavePng("race_settlement_no_prize").empty());
  ASSERT_TRUE(TapIn(*w, "RaceSettle/btn_GetReward"));
  game->Step(6);
  // With an empty reward list the button has nothing to hand over, so it closes the settlement
  // without opening the claim window.
  EXPECT_FALSE(UI()->GetUI("GiftRewardClaimUI"));
  EXPECT_FALSE(UI()->GetUI("RaceActUI"));
}

TEST_F(RaceScreens, ARewardBubbleOpensOnTheChestAndAnyTapClosesIt) {
  PlaceThePlayerAt(6);
  ASSERT_TRUE(UIModuleHelp::OpenByName("RaceActUI", {true}));
  ASSERT_TRUE(WaitOpen("RaceActUI"));
  auto* w = UI()->GetUI<RaceActUI>();
  // Item 0 is the row of first place, whose chest holds two rewards, one of them 500 pieces.
  RaceItem* first = dynamic_cast<RaceItem*>(w->Get<GameFrame::DynamicList>("dynamicList")->GetItem(0)->baseItem());
  ASSERT_NE(first, nullptr);
  first->OnRewardIconClick();
  game->Step(4);
  EXPECT_EQ(first->RewardCount(), 2u);
  EXPECT_TRUE(Active(ScreenParts::Find(*first, "RewardShow")));
  EXPECT_TRUE(Active(w->Get("Btn_mask")));
  EXPECT_TRUE(Shows("x500"));  // reward rows write "x" + count
  EXPECT_FALSE(game->SavePng("race_racing_reward_bubble").empty());
  // The mask belongs to the window and the bubble to the row, so the tap has to reach across and
  // close both.
  ASSERT_TRUE(TapIn(*w, "Btn_mask"));
  EXPECT_FALSE(Active(ScreenParts::Find(*first, "RewardShow")));
  EXPECT_FALSE(Active(w->Get("Btn_mask")));
}

TEST_F(RaceScreens, StartingAwayFromHomeJoinsWithoutStartingALevel) {
  ASSERT_TRUE(game->StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::ReadyState; }, 60));
  LevelControl::I()->StartLevel();
  ASSERT_TRUE(game->StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 600));
  const int32_t level = LevelControl::I()->GetlevelID();
  // The flag is cleared first, so that finding it set afterwards can only be the work of the start
  // button.
  RaceControl::I()->SetIsRacing(false);
  ASSERT_TRUE(UIModuleHelp::OpenByName("RaceStartUI"));
  ASSERT_TRUE(WaitOpen("RaceStartUI"));
  ASSERT_TRUE(TapIn(*UI()->GetUI<RaceStartUI>(), "Panel/btn_Start"));
  game->Step(6);
  EXPECT_TRUE(RaceControl::I()->IsRacing());
  // State and level id are both compared: a restart of the level would show in the state, a jump
  // to the next one in the id.
  EXPECT_EQ(LevelControl::I()->GetCurLevelState(), LevelState::StartState);
  EXPECT_EQ(LevelControl::I()->GetlevelID(), level);
  EXPECT_FALSE(UI()->GetUI("RaceStartUI"));
}

}  // namespace
