// The hundred-player race as a player sees it: the invitation joins it, the
// guide shows the platforms, a won level makes the survivors jump up and the
// rest fall, a lost level leaves the player behind, and the top pays the
// pot's share once.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/ui/Text.h"
#include "framework/data/DataManagerPool.h"
#include "framework/runtime/RandomHelper.h"
#include "game/events/ActControl.h"
#include "game/events/RaceControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/hundredrace/HundredRaceHeadItem.h"
#include "game/ui/main/hundredrace/HundredRaceStartUI.h"
#include "game/ui/main/hundredrace/HundredRaceUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

using namespace screentest;

namespace {

// Every draw at one end of its range: the lowest picks the first heads of the
// list (never the player, who is last), the highest picks the player first.
class EdgeRandom final : public GameFrame::RandomSource {
 public:
  explicit EdgeRandom(bool high) : high_(high) {}
  // The caller's max is returned as it is, so a draw through Next can land on max itself, while
  // Below stops one short of its bound.
  int Next(int min, int max) override { return high_ ? max : min; }
  // The bound is outside the range: Below(10) gives 0 at the low end and 9 at the high end.
  int64_t Below(int64_t bound) override { return high_ ? bound - 1 : 0; }

 private:
  bool high_;
};

// Drives the real race window with the event already running. The tests put the race into shape
// through RaceControl, open the window in a chosen state, then read node texts, parents and head
// positions as the routine runs.
class HundredRaceScreens : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    // A fatal failure here ends SetUp, and googletest then skips the test body, so no test runs
    // without the event.
    ASSERT_TRUE(BootIntoEvent(25, RaceControl::HundredRaceActivityId, [] { return RaceControl::I()->CheckBeInHundredRaceActivity(); }));
  }
  // A reference into the live model, not a copy. A write through it changes the saved race at once
  // and skips whatever RaceControl would do around such a change.
  static RaceData& Record() { return GameFrame::DataManagerPool::Instance().GetModel<RaceDataManager>()->data; }
  // Joins the race and then settles it once per win. The player starts on platform 1, so Join(2)
  // leaves them on platform 3, and Join(9) completes the race and sets HundredRaceIsSuccess.
  static void Join(int wins) {
    RaceControl::I()->SetToHunderedRace();
    for (int i = 0; i < wins; ++i) RaceControl::I()->SettleRace();
  }
  // Passes the state as the window's one argument and waits until it is open. Null means the
  // opening was refused or did not finish, so callers assert on the result before using it.
  HundredRaceUI* OpenRace(int32_t state) {
    if (!UIModuleHelp::OpenByName("HundredRaceUI", {state}) || !WaitOpen("HundredRaceUI")) return nullptr;
    return UI()->GetUI<HundredRaceUI>();
  }
  static std::string TextOf(GameFrame::BaseUI& w, const char* name) {
    return w.Get(name)->GetComponent<engine::Text>()->GetText();
  }
  // Looks through w.heads, which after a jump holds the heads left to fall. Null is therefore an
  // expected answer after a won level, where the player has jumped on.
  static HundredRaceHeadItem* PlayersHead(HundredRaceUI& w) {
    HundredRaceHeadItem* found = nullptr;
    for (HundredRaceHeadItem* h : w.heads)
      if (h->IsPlayer()) found = h;
    return found;
  }
  // The heads shown under the holder and where they stand.
  static std::vector<engine::Transform*> ShownHeads(HundredRaceUI& w) {
    std::vector<engine::Transform*> out;
    // Walks the holder's children rather than w.heads, because the two part ways after a jump:
    // heads that landed leave w.heads but stay under the holder. Fallen heads are switched off, so
    // the active check drops them.
    engine::Transform* holder = w.Get("PlayerHeads")->transform();
    for (int i = 0; i < holder->ChildCount(); ++i)
      if (holder->GetChild(i)->gameObject()->ActiveSelf()) out.push_back(holder->GetChild(i));
    return out;
  }
  // Compares axis by axis with a strict limit of half a unit, which takes up float rounding in
  // values such as 127.2.
  static bool Near(engine::Vector3 a, engine::Vector3 b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.z - b.z) < 0.5f;
  }
  // Counts heads at a slot instead of asking whether one is there, so an expected 1 fails both for
  // an empty slot and for two heads stacked on the same spot.
  static int StandingAt(HundredRaceUI& w, int platform, int slot) {
    int n = 0;
    for (engine::Transform* t : ShownHeads(w))
      if (Near(t->LocalPosition(), w.SlotPosition(platform, slot))) ++n;
    return n;
  }
  static int64_t Gold() { return GlobalItemManager::Instance().GetItemCount(1000); }
};

// Follows a first-time player from the invitation through the guide's steps. Step 1 ends by a tap,
// step 2 by its timer and step 3 by a tap, so both ways of moving on are covered in one run.
TEST_F(HundredRaceScreens, TheInvitationJoinsAndTheGuideRunsByTapAndByTimer) {
  ASSERT_TRUE(UIModuleHelp::OpenByName("HundredRaceStartUI"));
  ASSERT_TRUE(WaitOpen("HundredRaceStartUI"));
  auto* start = UI()->GetUI<HundredRaceStartUI>();
  EXPECT_EQ(TextOf(*start, "txt_rewards"), "1000");
  EXPECT_FALSE(TextOf(*start, "txt_countDown").empty());
  EXPECT_TRUE(Golden(*start, "hundredrace_start", {}));
  EXPECT_FALSE(game->SavePng("hundredrace_start").empty());
  // One tap has to do three things: open the race window, close the invitation and join the race
  // in the record.
  ASSERT_TRUE(TapIn(*start, "Panel/btn_Start"));
  ASSERT_TRUE(WaitOpen("HundredRaceUI"));
  EXPECT_TRUE(IsGone("HundredRaceStartUI"));
  EXPECT_TRUE(RaceControl::I()->HundredRaceIsRacing());
  // The record counts the opponents without the player; the window adds one, which is why 99 here
  // reads as 100/100 below.
  EXPECT_EQ(Record().HundredRaceRemainAICount, 99);

  HundredRaceUI* w = UI()->GetUI<HundredRaceUI>();
  ASSERT_EQ(w->state, HundredRaceUI::guide);
  EXPECT_EQ(TextOf(*w, "txt_levelProgress"), "0/9");
  EXPECT_EQ(TextOf(*w, "txt_remainAI"), "100/100");
  EXPECT_EQ(TextOf(*w, "txt_rewards"), "x1000");
  // The first platform's ten heads, the player's in front at slot 9.
  ASSERT_EQ(w->heads.size(), 10u);
  EXPECT_EQ(StandingAt(*w, 1, HundredRaceUI::kPlayerSlot), 1);
  EXPECT_TRUE(PlayersHead(*w));
  // The guide lifts the nodes it is explaining into GuideShow and puts them back afterwards, so a
  // node's parent tells which step is showing.
  EXPECT_EQ(w->Get("PlayerHeads")->transform()->Parent(), w->Get("GuideShow")->transform());
  EXPECT_TRUE(Golden(*w, "hundredrace_guide1", {}));
  EXPECT_FALSE(game->SavePng("hundredrace_guide1").empty());

  ASSERT_TRUE(TapIn(*w, "GuideShow"));
  EXPECT_EQ(w->guideStep, 2);
  EXPECT_EQ(w->Get("PlayerHeads")->transform()->Parent(), w->Get("Mid")->transform());
  // The holder must return to its old place among Mid's children as well as to the right parent;
  // appended at the end it would have a different index.
  EXPECT_EQ(w->Get("PlayerHeads")->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(w->Get("GuideShow")->transform()->ChildCount(), 2) << "the bubble and the sixth platform";
  EXPECT_FALSE(game->SavePng("hundredrace_guide2").empty());
  // The timer takes the guide on after 3 s without a tap.
  Wait(3.1f);
  EXPECT_EQ(w->guideStep, 3);
  EXPECT_TRUE(Shows("Players who reach the top share 1000 gold!"));
  // The sixth platform was lent to the guide in step 2 and is back now. The children run from the
  // top platform down, so platform 6 of nine belongs at index 9 - 6 = 3.
  EXPECT_EQ(w->Get("PlatformGos")->transform()->ChildCount(), 9);
  EXPECT_EQ(w->Get("PlatformGos")->transform()->GetChild(3)->gameObject()->Name(), "Platform6");
  EXPECT_EQ(w->Get("img_chest")->transform()->Parent(), w->Get("GuideShow")->transform());
  EXPECT_FALSE(game->SavePng("hundredrace_guide3").empty());
  // The last tap hides the guide, returns the chest to ChestGo and records the guide as seen.
  ASSERT_TRUE(TapIn(*w, "GuideShow"));
  EXPECT_FALSE(Active(w->Get("GuideShow")));
  EXPECT_EQ(w->Get("img_chest")->transform()->Parent(), w->Get("ChestGo")->transform());
  EXPECT_TRUE(RaceControl::I()->HasGuide());
  // Longer than the 3 s a step lasts, so a timer still running would have pushed guideStep past 4.
  Wait(3.5f);
  EXPECT_EQ(w->guideStep, 4) << "no timer is left after the last step";

  ASSERT_TRUE(TapIn(*w, "btn_openRaceDesUI"));
  ASSERT_TRUE(WaitOpen("HundredRaceDesUI"));
  auto* des = UI()->GetUI("HundredRaceDesUI");
  EXPECT_EQ(TextOf(*des, "txt_rewards"), "x1000");
  EXPECT_TRUE(Golden(*des, "hundredrace_rules", {}));
  EXPECT_FALSE(game->SavePng("hundredrace_rules").empty());
}

TEST_F(HundredRaceScreens, SlotsStandCloserAndSmallerFromTheSecondPlatform) {
  // Joining without a win leaves the player on platform 1, where the slots have their full size
  // and spacing.
  Join(0);
  RaceControl::I()->GuideFinished();
  HundredRaceUI* w = OpenRace(HundredRaceUI::racing);
  ASSERT_NE(w, nullptr);
  // Platforms are stored from the top down, so platform 1 is the last of nine children at index 8
  // and platform 2 is at index 7.
  const engine::Vector3 p1 = w->Get("PlatformGos")->transform()->GetChild(8)->LocalPosition();
  const engine::Vector3 p2 = w->Get("PlatformGos")->transform()->GetChild(7)->LocalPosition();
  struct Case {
    int platform, slot;
    engine::Vector3 offset, scale;
  };
  // From platform 2 the offsets shrink to 0.8 of platform 1's and the scale drops by 0.2. Slot 0
  // goes from 28, 159 to 22.4, 127.2 and from scale 0.5 to 0.3; slot 9 goes from 95 to 76 and from
  // 1 to 0.8.
  for (const Case& c : {Case{1, 0, {28, 159, 0}, {0.5f, 0.5f, 0}}, Case{1, 9, {0, 95, 0}, {1, 1, 1}},
                        Case{2, 0, {22.4f, 127.2f, 0}, {0.3f, 0.3f, 0}}, Case{2, 9, {0, 76, 0}, {0.8f, 0.8f, 1}},
                        Case{2, 5, {-64.8f, 92, 0}, {0.6f, 0.6f, 0}}}) {
    // Slot offsets are measured from the platform's own position, so the expected point is built
    // on the base the window really uses.
    const engine::Vector3 base = c.platform == 1 ? p1 : p2;
    EXPECT_TRUE(Near(w->SlotPosition(c.platform, c.slot), base + c.offset)) << c.platform << "/" << c.slot;
    EXPECT_TRUE(Near(w->SlotScale(c.platform, c.slot), c.scale)) << c.platform << "/" << c.slot;
  }
  // Out of the table: the nearest slot, logged.
  EXPECT_TRUE(Near(w->SlotPosition(1, 12), w->SlotPosition(1, 9)));
  // The logged text says that the race's index is out of range. The slot asked for is 12 and the
  // last one is 9.
  EXPECT_TRUE(game->Log().Contains("百人竞速下标越界"));
}

// Runs the same won level with the draws at both ends. Whether or not the draw picks the player,
// the player's head has to end up in front on the new platform and must not be among those that
// fall.
TEST_F(HundredRaceScreens, AWonLevelTakesThePlayersHeadToSlotNinePickedOrNot) {
  for (bool high : {false, true}) {
    SCOPED_TRACE(high ? "the player picked" : "the player not picked");
    Join(2);  // on platform 3, from platform 2
    RaceControl::I()->GuideFinished();
    EdgeRandom edge(high);
    // Installed after Join, so the edge draws affect the window and not the opponents lost on the
    // way up. The scope ends with the iteration, and edge is declared first so that it outlives
    // it.
    GameFrame::ScopedRandomSource scope(edge);
    HundredRaceUI* w = OpenRace(HundredRaceUI::Win);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->curPlatform, 3);
    EXPECT_EQ(w->lastPlatform, 2);
    // The window opens on the count from before this win, 1/9, and moves to 2/9 once the jump is
    // over; the later check reads it again.
    EXPECT_EQ(TextOf(*w, "txt_levelProgress"), "1/9");
    Wait(0.6f);
    // Nine of the ten jumped; the player's head is in front on the new platform.
    EXPECT_EQ(StandingAt(*w, 3, HundredRaceUI::kPlayerSlot), 1);
    int onThree = 0;
    for (int slot = 0; slot < HundredRaceUI::kSlots; ++slot) onThree += StandingAt(*w, 3, slot);
    // Summing over the slots of platform 3 shows that exactly nine stand there. Together with the
    // check on slot 9 this means that the player takes one of the nine places and is not a tenth.
    EXPECT_EQ(onThree, 9);
    EXPECT_EQ(w->heads.size(), 4u) << "the one left and three more fall";
    for (HundredRaceHeadItem* h : w->heads) EXPECT_FALSE(h->IsPlayer());
    // The pictures and the golden are taken in the low run alone, since both runs would use the
    // same names.
    if (!high) {
      EXPECT_FALSE(game->SavePng("hundredrace_win_jump").empty());
    }
    Wait(1.0f);
    EXPECT_EQ(TextOf(*w, "txt_levelProgress"), "2/9");
    // The number of opponents left comes from random draws made in Join, so the expected text is
    // built from the record, plus one for the player.
    EXPECT_EQ(TextOf(*w, "txt_remainAI"), std::to_string(Record().HundredRaceRemainAICount + 1) + "/100");
    Wait(2.5f);
    // About 4.1 s after opening, the four fallers are switched off and the nine that landed
    // remain.
    EXPECT_EQ(ShownHeads(*w).size(), 9u) << "the fallen heads are gone";
    if (!high) {
      EXPECT_TRUE(Golden(*w, "hundredrace_win_landed", {"platform " + std::to_string(w->curPlatform)}));
      EXPECT_FALSE(game->SavePng("hundredrace_win_landed").empty());
    }
    // Two wins do not reach the top, so the routine must end without the window that pays the
    // share.
    EXPECT_TRUE(IsGone("HundredRaceWinUI"));
    UI()->CloseForName("HundredRaceUI");
    // Closing takes frames. Waiting for it lets the next run open a new window instead of meeting
    // the old one.
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("HundredRaceUI"); }));
  }
}

TEST_F(HundredRaceScreens, ALostLevelLeavesThePlayerBehindToFall) {
  struct Case {
    int wins;
    int current, previous;
  };
  // From the eighth platform the one above the next is past the top: the top.
  for (const Case& c : {Case{2, 4, 3}, Case{8, 9, 9}}) {
    SCOPED_TRACE(c.wins);
    Join(c.wins);
    RaceControl::I()->GuideFinished();
    // Called after the wins, since it turns the climbed race into a lost one; the check below
    // confirms that the loss is waiting to be shown.
    RaceControl::I()->ResetPassLevel();
    ASSERT_TRUE(RaceControl::I()->CheckPopHundredRaceFailUI());
    HundredRaceUI* w = OpenRace(HundredRaceUI::Fail);
    ASSERT_NE(w, nullptr);
    // After 2 wins the player stands on platform 3 while the others go on to 4. After 8 wins the
    // player stands on 9, and the current platform is held at 9 because there is no 10.
    EXPECT_EQ(w->curPlatform, c.current);
    EXPECT_EQ(w->lastPlatform, c.previous);
    EXPECT_TRUE(Active(w->Get("Fail")));
    EXPECT_FALSE(Active(w->Get("Racing")));
    Wait(0.6f);
    // The reverse of a won level: the player's head must still be in w.heads, which holds those
    // about to fall.
    ASSERT_NE(PlayersHead(*w), nullptr) << "the player stays behind";
    // Kept from before the fall, so that the very same object can be checked afterwards without
    // searching w->heads again.
    engine::GameObject* player = PlayersHead(*w)->GetGameObject();
    EXPECT_TRUE(Near(player->transform()->LocalPosition(), w->SlotPosition(c.previous, HundredRaceUI::kPlayerSlot)));
    if (c.wins == 2) {
      EXPECT_FALSE(game->SavePng("hundredrace_fail_falling").empty());
    }
    Wait(3.5f);
    EXPECT_FALSE(player->ActiveSelf()) << "and falls with the others";
    EXPECT_TRUE(game->Log().Contains("百人竞速下标越界")) << "more jumpers than heads";
    if (c.wins == 2) {
      EXPECT_TRUE(Golden(*w, "hundredrace_fail", {}));
      EXPECT_FALSE(game->SavePng("hundredrace_fail").empty());
    }
    EXPECT_TRUE(IsGone("HundredRaceWinUI"));
    UI()->CloseForName("HundredRaceUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("HundredRaceUI"); }));
  }
}

// Checks the share, its display and the single payment. The pot of 1000 is split between the
// player and the opponents left: 1000 / (3 + 1) = 250, and 1000 / (0 + 1) = 1000 when the player
// arrives alone.
TEST_F(HundredRaceScreens, TheTopPaysThePotsShareOnce) {
  struct Case {
    int32_t left;
    int64_t share;
  };
  for (const Case& c : {Case{3, 250}, Case{0, 1000}}) {
    SCOPED_TRACE(c.left);
    Join(9);
    ASSERT_TRUE(Record().HundredRaceIsSuccess);
    RaceControl::I()->GuideFinished();
    // The last platform's draw leaves 0 to 2; three survivors only by hand.
    Record().HundredRaceRemainAICount = c.left;
    // Gold carries over from one case to the next, so payments are checked as a difference from
    // here.
    const int64_t gold = Gold();
    HundredRaceUI* w = OpenRace(HundredRaceUI::Win);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shows("You reached the top! Claim your gold"));
    Wait(1.5f);
    EXPECT_TRUE(IsGone("HundredRaceWinUI")) << "not before the fall";
    ASSERT_TRUE(game->StepUntil([&] { return IsOpen("HundredRaceWinUI"); }, 240));
    game->Step(3);
    auto* win = UI()->GetUI<HundredRaceWinUI>();
    EXPECT_EQ(win->Share(), c.share);
    EXPECT_EQ(TextOf(*win, "txt_rewardCount"), std::to_string(c.share));
    EXPECT_EQ(TextOf(*win, "txt_rewards"), "x1000");
    // One head is shown per surviving opponent. The player is not among them, so the lone winner's
    // row is empty.
    EXPECT_EQ(win->Get("AIHeadsRect")->transform()->ChildCount(), c.left);
    // The gold is already in the account while the window is still open; closing it is not what
    // pays.
    EXPECT_EQ(Gold(), gold + c.share);
    EXPECT_TRUE(RaceControl::I()->HasGetHundredRaceReward());
    if (c.left == 3) {
      EXPECT_TRUE(Golden(*win, "hundredrace_win_share", {}));
      EXPECT_FALSE(game->SavePng("hundredrace_win_share").empty());
    }
    ASSERT_TRUE(TapIn(*win, "Panel/btn_close"));
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("HundredRaceWinUI"); }));
    // Opened again, it shows the share but pays nothing more.
    ASSERT_TRUE(UIModuleHelp::OpenByName("HundredRaceWinUI"));
    ASSERT_TRUE(WaitOpen("HundredRaceWinUI"));
    EXPECT_EQ(Gold(), gold + c.share);
    UI()->CloseForName("HundredRaceWinUI");
    UI()->CloseForName("HundredRaceUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("HundredRaceUI") && IsGone("HundredRaceWinUI"); }));
    // The next race starts from a new cycle's join.
    Record().HundredRaceIsSuccess = false;
    Record().hundredRewardTaken = false;
  }
}

// The winning routine has two waits of one second each before the pay window. Closing at 0.5 s
// falls into the first and at 1.5 s into the second.
TEST_F(HundredRaceScreens, ClosingInEitherOneSecondWaitStopsTheRoutine) {
  for (float closeAt : {0.5f, 1.5f}) {
    SCOPED_TRACE(closeAt);
    Join(9);
    RaceControl::I()->GuideFinished();
    HundredRaceUI* w = OpenRace(HundredRaceUI::Win);
    ASSERT_NE(w, nullptr);
    Wait(closeAt);
    UI()->CloseForName("HundredRaceUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("HundredRaceUI"); }));
    // Long enough for the rest of the routine to have played out if closing had not stopped it.
    Wait(3.0f);
    EXPECT_TRUE(IsGone("HundredRaceWinUI"));
    EXPECT_FALSE(RaceControl::I()->HasGetHundredRaceReward());
    // The reward was not taken here, so the success flag is the one that needs putting back.
    Record().HundredRaceIsSuccess = false;
  }
}

TEST_F(HundredRaceScreens, AConfiguredCrowdBeyondTheSlotsShowsTenHeads) {
  Join(0);
  RaceControl::I()->GuideFinished();
  // The control hands the row out as const, so the cast is what lets the test edit the loaded
  // table in place.
  auto& row = const_cast<HundredRaceConfig&>(*RaceControl::I()->GetHundredRaceConfig(1));
  const HundredRaceConfig saved = row;
  row.remainHeadCount = 14;
  HundredRaceUI* w = OpenRace(HundredRaceUI::racing);
  // Restored before the assertion, because a failed opening would leave the test at once and the
  // crowd of 14 would stay in the table for later tests. It also means the count must be read
  // while the window opens.
  row = saved;
  ASSERT_NE(w, nullptr);
  // The row asks for 14 heads but a platform has ten slots, so the four beyond them are logged and
  // not shown, and the front slot still holds a single head.
  EXPECT_EQ(w->heads.size(), 10u);
  EXPECT_EQ(StandingAt(*w, 1, HundredRaceUI::kPlayerSlot), 1);
  EXPECT_TRUE(game->Log().Contains("百人竞速下标越界"));
}

}  // namespace
