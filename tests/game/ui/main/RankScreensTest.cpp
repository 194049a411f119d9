// The rank list as a player sees it from home's rank tab: the podium with
// the weekly chests, the list below, the player's own row and the weekly reset.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/ui/Text.h"
#include "framework/data/DataManagerPool.h"
#include "framework/ui/widgets/DynamicList.h"
#include "framework/ui/widgets/StateComponent.h"
#include "game/events/RankControl.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/main/rank/RankUI.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/ScreenHelpers.h"

using namespace screentest;

namespace {

// Checks the rank window against boards written straight into the live rank record. A test fills
// the record first, then opens the window by tapping home's rank button, and reads the result from
// the window's own fields and from its text parts. Sorting, ties and the shown range are thus
// worked out by the window and not by the fixture. The goldens compare a short list of state lines
// built from the open window, so tests that take one also pin the weekly reset time.
class RankScreens : public CompetitionFixture {
 protected:
  // The base fixture is set up first, then the game is brought to home as a level 6 player.
  // Pop-ups that the queue shows are closed in up to six rounds of four frames, because closing
  // one can let the queue show another, and an open pop-up could take the tap meant for the rank
  // button.
  void SetUp() override {
    CompetitionFixture::SetUp();
    ASSERT_TRUE(BootAtLevel(6));
    for (int i = 0; i < 6 && PopUIManger::Instance().Running(); ++i) {
      for (GameFrame::BaseUI* w : UI()->UIList())
        if (w->UINode == GameFrame::EUINode::UIPopup) UI()->CloseForName(w->ClassName());
      game->Step(4);
    }
    ASSERT_TRUE(game->StepUntil([&] { return IsOpen("HomeUI"); }, 600));
  }
  // Returns a reference to the model's own data and not a copy, so what a test writes here is what
  // the running game holds.
  static RankData& Record() { return GameFrame::DataManagerPool::Instance().GetModel<RankDataManager>()->data; }
  // 50 entries: entry i has 100 - 2 i weekly and 300 - i total passes, reached at stamp i; the player
  // takes the weekly count `weekly` (reached last) and `total`.
  static void Board(int32_t weekly, int32_t total) {
    // The old entries are dropped first, so calling this again replaces the board. Weekly counts
    // run from 100 down to 4 and totals from 300 down to 252; a test picks the player's place by
    // choosing a number against these.
    RankData& r = Record();
    r.entries.clear();
    for (int32_t i = 0; i < 49; ++i) {
      AIRankData e;
      e.name = "Rank.AIName" + std::to_string(i + 1);
      e.weeklyPassNum = 100 - 2 * i;
      e.totalPassNum = 300 - i;
      // Cycles through 1 to 8: i = 7 gives 8 and i = 8 gives 1 again.
      e.headID = 1 + i % 8;
      e.reachCurRankTimeStamp = i;
      r.entries.push_back(e);
    }
    AIRankData me;
    me.name = "Rank.Player";
    me.isPlayer = true;
    me.weeklyPassNum = weekly;
    me.totalPassNum = total;
    // Later than the stamps 0 to 48 of the others, so the player comes last in any tie.
    me.reachCurRankTimeStamp = 1000;
    r.entries.push_back(me);
  }
  // The weekly reset 3d16h away, so that a golden reads one countdown whatever the hour it runs at.
  static void PinWeeklyReset() {
    // The stamp is in milliseconds. The 30 spare seconds keep the text at the same hour while the
    // window opens; without them it would soon drop to 3d15h.
    Record().NextRefreshWeeklyTimeStamp = GameClockNow() + (3 * 86400 + 16 * 3600 + 30) * 1000LL;
  }
  // Null when home is missing, the tap fails or the window doesn't open in time, so callers assert
  // on the result before using it.
  RankUI* OpenFromTheTab() {
    auto* home = UI()->GetUI<HomeUI>();
    if (!home || !TapIn(*home, "Menu/Btn_Rank")) return nullptr;
    if (!WaitOpen("RankUI")) return nullptr;
    return UI()->GetUI<RankUI>();
  }
  static std::string Text(GameFrame::UIObject& ui, const char* part) {
    return ScreenParts::Find(ui, part)->GetComponent<engine::Text>()->GetText();
  }
  std::vector<std::string> States(RankUI& w) {
    // The tab field and the page state are written as separate lines, so a golden shows it when
    // the two disagree.
    std::vector<std::string> out{std::string("tab ") + (w.rankTp == RankUI::RankTP::weekly ? "weekly" : "total"),
                                 "page " + w.Get<GameFrame::StateComponent>("StatePage")->GetState(),
                                 "rows " + std::to_string(w.dataList.datas.size()),
                                 "player " + std::to_string(w.playerRankData.rank),
                                 std::string("close ") + (Active(w.Get("CloseBtn")) ? "shown" : "hidden")};
    // One line for each podium place; an empty board adds none.
    for (auto& place : w.top)
      out.push_back("podium chest " + std::string(Active(ScreenParts::Find(*place, "Img_TopChestBg")) ? "shown" : "hidden"));
    return out;
  }
};

TEST_F(RankScreens, HomesRankTabOpensTheListWithoutACloseButtonAndEqualCountsKeepTheEarlierAbove) {
  Board(90, 50);  // weekly: tied with entry 5 (90), reached later; all-time: last
  PinWeeklyReset();
  Record().entries[0].weeklyPassNum = 98;  // entry 1 ties entry 2 (98) and reached first
  RankUI* w = OpenFromTheTab();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Active(w->Get("CloseBtn")));
  ASSERT_EQ(w->top.size(), 3u);
  EXPECT_EQ(w->aiRankData[0].name, "Rank.AIName1") << "equal counts: the one that reached it first is above";
  EXPECT_EQ(w->aiRankData[1].name, "Rank.AIName2");
  // Index 5 is sixth place: the entry with i = 5 has 100 - 10 = 90, the same as the player, but
  // stamp 5 against 1000.
  EXPECT_EQ(w->aiRankData[5].name, "Rank.AIName6");
  EXPECT_EQ(w->playerRankData.rank, 7) << "tied with the sixth entry, reached later";
  EXPECT_EQ(Text(*w, "Txt_PlayerRank"), "7");
  EXPECT_EQ(Text(*w, "Txt_PlayerPassNum"), "90");
  EXPECT_EQ(w->dataList.datas.size(), 27u) << "places 4 to 30 in the list";
  EXPECT_TRUE(Shows("Levels:98"));
  EXPECT_TRUE(Golden(*w, "rank_weekly", States(*w)));
  EXPECT_FALSE(game->SavePng("rank_weekly").empty());

  ASSERT_TRUE(TapIn(*w, "btn_TotalPage"));
  EXPECT_EQ(w->rankTp, RankUI::RankTP::Total);
  EXPECT_EQ(w->Get<GameFrame::StateComponent>("StatePage")->GetState(), "TotalSel");
  // A total of 50 lies below the lowest other total, 252, so the player is last of the 50.
  EXPECT_EQ(w->playerRankData.rank, 50);
  EXPECT_EQ(Text(*w, "Txt_PlayerRank"), "—");
  EXPECT_EQ(Text(*w, "Txt_PlayerPassNum"), "50");
  EXPECT_TRUE(Shows("Levels:300"));
  game->Step(3);
  EXPECT_TRUE(Golden(*w, "rank_total", States(*w)));
  EXPECT_FALSE(game->SavePng("rank_total").empty());
  // The shown tab's button does nothing.
  ASSERT_TRUE(TapIn(*w, "btn_TotalPage"));
  EXPECT_EQ(w->rankTp, RankUI::RankTP::Total);
  ASSERT_TRUE(TapIn(*w, "btn_WeeklyPage"));
  EXPECT_EQ(w->rankTp, RankUI::RankTP::weekly);
}

// With 10 weekly passes the player stands far below the podium, so the three places belong to
// other entries. The place holders are the chests' opposite: hidden on the weekly tab, shown on
// the total tab.
TEST_F(RankScreens, ThePodiumsChestsShowOnlyOnTheWeeklyTabAndOpenTheirRewards) {
  Board(10, 10);
  RankUI* w = OpenFromTheTab();
  ASSERT_NE(w, nullptr);
  for (auto& place : w->top) {
    EXPECT_TRUE(Active(ScreenParts::Find(*place, "Img_TopChestBg")));
    for (const char* h : {"placeHolderGo1", "placeHolderGo2", "placeHolderGo3"}) EXPECT_FALSE(Active(ScreenParts::Find(*place, h)));
  }
  ASSERT_TRUE(TapIn(*w, "TopThree/Top1/Img_TopChestBg/img_TopChest"));
  EXPECT_TRUE(Active(w->Get("RewardShow")));
  EXPECT_TRUE(Active(w->Get("ClickMask")));
  ASSERT_EQ(w->rewards.size(), 3u) << "the first place's reward row";
  game->Step(4);
  EXPECT_TRUE(Shows("x500"));
  EXPECT_FALSE(game->SavePng("rank_weekly_chest_bubble").empty());
  // The mask is shown together with the bubble and takes the tap that closes both.
  ASSERT_TRUE(TapIn(*w, "ClickMask"));
  EXPECT_FALSE(Active(w->Get("RewardShow")));
  EXPECT_FALSE(Active(w->Get("ClickMask")));

  ASSERT_TRUE(TapIn(*w, "btn_TotalPage"));
  for (auto& place : w->top) {
    EXPECT_FALSE(Active(ScreenParts::Find(*place, "Img_TopChestBg")));
    for (const char* h : {"placeHolderGo1", "placeHolderGo2", "placeHolderGo3"}) EXPECT_TRUE(Active(ScreenParts::Find(*place, h)));
  }
}

TEST_F(RankScreens, APlayerBeyondTheShownRankReadsADashButIsStillListed) {
  Board(47, 0);  // weekly 28th: after the 27 entries at 100 down to 48
  RankUI* w = OpenFromTheTab();
  ASSERT_NE(w, nullptr);
  // Rank 28 is too low for the number to be shown, yet it is inside places 4 to 30, so the row
  // must still be in the list.
  EXPECT_EQ(w->playerRankData.rank, 28);
  EXPECT_EQ(Text(*w, "Txt_PlayerRank"), "—");
  bool listed = false;
  for (const auto& d : w->dataList.datas) listed = listed || d.rankData.isPlayer;
  EXPECT_TRUE(listed);
}

TEST_F(RankScreens, TheWeeklyResetCountsDownAndShowsNothingLeftOnceItHasPassed) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // Only the two largest units are written and the rest is cut off: 2h7m3s reads 2h7m. Under an
  // hour it is minutes and seconds, and a negative time reads as zero.
  for (const Case& c : {Case{3 * 86400 + 5 * 3600 + 59, "3d5h"}, Case{2 * 3600 + 7 * 60 + 3, "2h7m"}, Case{59, "0m59s"},
                        Case{0, "0m0s"}, Case{-300, "0m0s"}})
    EXPECT_EQ(RankUI::CountDownText(c.seconds), c.text) << c.seconds;
  Board(10, 10);
  RankUI* w = OpenFromTheTab();
  ASSERT_NE(w, nullptr);
  for (const Case& c : {Case{3 * 86400 + 5 * 3600 + 30, "3d5h"}, Case{-300, "0m0s"}}) {
    // Written while the window is open, so the text has to follow the record and not a value kept
    // from opening. The added second makes up for the time that Advance lets pass.
    Record().NextRefreshWeeklyTimeStamp = GameClockNow() + 1000 + c.seconds * 1000;
    Advance(1);
    EXPECT_EQ(Text(*w, "txt_CountDown"), c.text) << c.seconds;
  }
}

TEST_F(RankScreens, NoEntriesLeavesTheListEmpty) {
  Record().entries.clear();
  PinWeeklyReset();
  // Cleared before opening, so the message found below can only come from this opening.
  game->Log().Clear();
  RankUI* w = OpenFromTheTab();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(game->Log().Contains("AIRankData未初始化！"));
  EXPECT_TRUE(w->dataList.datas.empty());
  EXPECT_TRUE(w->top.empty());
  EXPECT_FALSE(w->hasPlayer);
  EXPECT_TRUE(Golden(*w, "rank_no_entries", States(*w)));
}

TEST_F(RankScreens, OpenedWithoutArgumentsItShowsItsCloseButton) {
  Board(10, 10);
  ASSERT_TRUE(UIModuleHelp::OpenByName("RankUI"));
  ASSERT_TRUE(WaitOpen("RankUI"));
  auto* w = UI()->GetUI<RankUI>();
  EXPECT_TRUE(Active(w->Get("CloseBtn")));
  ASSERT_TRUE(TapIn(*w, "CloseBtn"));
  // Waits for the closing to finish too, as IsGone also needs the count of closing windows to be
  // zero.
  EXPECT_TRUE(game->StepUntil([&] { return IsGone("RankUI"); }));
}

}  // namespace
