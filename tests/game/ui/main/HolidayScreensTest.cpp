// The holiday activity as the player meets it: the warm-up before it
// starts, the gift track paid as levels are won, the two challenges that
// each win a car skin, their win and loss windows, and the holiday pack.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/activity/ActivityBase.h"
#include "game/activity/ActivityControl.h"
#include "game/events/EventConfigs.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/play/level/GameModeController.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/activity/ActivityDates.h"
#include "game/ui/activity/ActivityResultUI.h"
#include "game/ui/activity/CActivityUI.h"
#include "game/ui/activity/ValentineGiftUI.h"
#include "game/ui/main/shop/IapRewardItem.h"
#include "sdk/UIVideoBtn.h"
#include "sdk/sim/SimulatedAds.h"
#include "sdk/sim/SimulatedSdk.h"

using namespace screentest;
using GameFrame::DateTime;

namespace {

constexpr int32_t kXmas = ActControl::ChristmasActivityId;

// Fixture for the holiday tests. A test sets the wall clock first, then boots and reaches the
// windows through the home screen, through the pop-up queue, or by opening them directly. Expected
// texts come from the language module, and state is read back from the game's own controls.
class HolidayScreens : public CompetitionFixture {
 protected:
  // The simulated SDK's settings are static, so a test that loads changed ones would pass them on
  // to the next. The built-in settings are put back before the base fixture shuts down.
  void TearDown() override {
    SimulatedSdk::LoadBuiltinSettings();
    CompetitionFixture::TearDown();
  }
  // A player at level 5 comes home at that local time; the home pop-ups closed.
  bool HomeAt(DateTime local) {
    // The clock has to be set before the boot, because the game clock starts from it and the dates
    // are judged against that.
    clock.Set(local);
    if (!BootAtLevel(5) || !WaitOpen("HomeUI")) return false;
    CountCompletes();
    CloseThePopUps();
    ClearQueuedPopups();
    return true;
  }
  // A restart leaves the old bus behind: "Level_Complete" is counted again on the new one.
  void CountCompletes() {
    // The listener belongs to the bus of the current boot, so this must run after BootAtLevel. The
    // count restarts at 0, and tests that open a window directly reset it again just before the
    // tap they measure.
    completes = 0;
    completeToken = GameFrame::MsgDispatcher::AddEventListener("Level_Complete", [this](const GameFrame::MsgArgs*) { ++completes; });
  }
  // The queue shows its windows in order: the others are closed until `cls` is up.
  bool WaitForPopUp(const std::string& cls) {
    // The condition does work as well as test: on each check it closes the other pop-ups and tips,
    // which lets the queue move on to its next window. If `cls` does not come up within the limit
    // of 900, the result is false, which a caller may expect.
    return game->StepUntil([&] {
      if (IsOpen(cls)) return true;
      for (GameFrame::BaseUI* w : UI()->UIList())
        if ((w->UINode == GameFrame::EUINode::UIPopup || w->UINode == GameFrame::EUINode::UITip) && w->ClassName() != cls &&
            w->IsOpened())
          UI()->CloseForName(w->ClassName());
      return false;
    }, 900);
  }
  // Noon on 25 December lies well inside the run from 20 December 2026 to the start of 5 January
  // 2027, so the boot time does not matter here.
  bool InHoliday() { return HomeAt(DateTime::FromCivil(2026, 12, 25, 12)); }
  // A mutable reference into the live activity data. Tests that plant counts or claims through it
  // do so before the activity window opens, so that the window is built from them.
  ActData& Data() { return *ActControl::I()->Data(); }
  // Goes in by the home entry, so home must be open with nothing covering the button. Gives null
  // if the tap or the opening fails, which callers have to check.
  CActivityUI* OpenActivity() {
    if (!Tap("UIWindow/HomeUI/objTop/Btn_Christmas") || !WaitOpen("CActivityUI")) return nullptr;
    return dynamic_cast<CActivityUI*>(UI()->GetUI("CActivityUI"));
  }
  static engine::GameObject* In(GameFrame::UIObject& item, const char* name) { return ScreenParts::Find(item, name); }
  static std::string SpriteOf(engine::GameObject* go) {
    auto* img = go ? go->GetComponent<engine::Image>() : nullptr;
    return img && img->GetSprite() ? img->GetSprite()->Name() : std::string("<none>");
  }
  static std::string TextOf(GameFrame::UIObject& ui, const char* name) {
    engine::GameObject* g = ScreenParts::Find(ui, name);
    auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : std::string("<none>");
  }
  // Formats when arguments are given and otherwise does a plain lookup, so the tests hold in
  // whichever language is loaded.
  static std::string Lang(const std::string& key, std::initializer_list<GameFrame::FormatArg> args = {}) {
    auto* lang = GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>();
    return args.size() ? lang->GetFormat(key, args) : lang->Get(key);
  }
  // A missing object or animation also reads as not playing. A false result alone therefore does
  // not show that the loop object exists; the tests pair it with a box where the same loop must
  // play.
  static bool Playing(engine::GameObject* loop) {
    auto* a = loop ? loop->GetComponent<engine::Animation>() : nullptr;
    return a && a->IsPlaying();
  }
  LevelState Level() { return LevelControl::I()->GetCurLevelState(); }
  // Starts the challenge in `slot` of a freshly opened activity window with its free button.
  bool StartFree(int slot) {
    CActivityUI* w = OpenActivity();
    if (!w || static_cast<int>(w->challenges.size()) <= slot) return false;
    engine::GameObject* button = In(*w->challenges[static_cast<size_t>(slot)], "btnChallengeFree");
    std::string path;
    // Walks from the button up to the root, putting each parent's name in front:
    // "btnChallengeFree" becomes "Parent/btnChallengeFree", and so on, until it is the full path
    // that the tap needs.
    for (engine::Transform* t = button->transform(); t; t = t->Parent()) path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    EXPECT_TRUE(game->Tap(path)) << path;
    // The level state alone would not tell the challenge from an ordinary level, so the mode has
    // to match too.
    return game->StepUntil([&] { return Level() == LevelState::StartState && ScreenKit::Mode() == Wbj_MineGameModel::ActChallengeModel; }, 600);
  }
};

// From 18 December 11:30 to the start at midnight on the 20th is 1 day, 12 hours and 30 minutes,
// which reads as {1, 12}. The spare half hour absorbs the time that the boot and the pop-up queue
// take.
TEST_F(HolidayScreens, TheWarmUpPopsAtLevelReadyBeforeTheStartAndCountsDownToIt) {
  clock.Set(DateTime::FromCivil(2026, 12, 18, 11, 30));
  ASSERT_TRUE(BootAtLevel(5));
  ASSERT_TRUE(WaitForPopUp("CActivityWarmUpUI")) << "the pop-up rule shows it once it is due";
  game->Step(3);
  auto* w = dynamic_cast<CActivityWarmUpUI*>(UI()->GetUI("CActivityWarmUpUI"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TextOf(*w, "timeCountText"), Lang("Activity_TimeCountDay", {1, 12}));
  EXPECT_FALSE(game->SavePng("holiday_warm_up").empty());
  ASSERT_TRUE(TapIn(*w, "Panel/btnGood"));
  EXPECT_TRUE(game->StepUntil([&] { return IsGone("CActivityWarmUpUI"); }));
}

// A player coming back on an ordinary day sees no holiday; on the last day of the
// year, while the holiday runs, its window announces it once and home shows its entry.
TEST_F(HolidayScreens, ABootShowsTheHolidayOnlyWhileItsDatesRun) {
  struct Case {
    const char* name;
    DateTime now;
    bool shown;
  } cases[] = {
      {"an ordinary day", DateTime::FromCivil(2026, 3, 2, 10), false},
      {"the last day of the year", DateTime::FromCivil(2026, 12, 31, 9), true},
  };
  // Each case boots again, since both the pop-up and the home entry depend on the date the game
  // starts with.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock.Set(c.now);
    ASSERT_TRUE(BootAtLevel(5));
    // For the ordinary day the wait runs to its limit while closing everything else, so a false
    // result means the window did not come up behind another pop-up either.
    EXPECT_EQ(WaitForPopUp("CActivityWarmUpUI"), c.shown);
    if (c.shown) {
      auto* w = dynamic_cast<CActivityWarmUpUI*>(UI()->GetUI("CActivityWarmUpUI"));
      ASSERT_NE(w, nullptr);
      game->Step(3);
      EXPECT_EQ(TextOf(*w, "timeCountText"), Lang("Activity_TimeCountBegan"));
    }
    ClearQueuedPopups();
    ASSERT_TRUE(WaitOpen("HomeUI"));
    game->Step(5);
    EXPECT_EQ(Active(ScreenParts::Find(*UI()->GetUI("HomeUI"), "objTop/Btn_Christmas")), c.shown);
  }
}

// Checks the countdown text without opening a window. The end is midnight at the start of 5
// January 2027: from 2 January 9:30 that leaves 2 days, 14 hours and 30 minutes, and the text
// shows the two largest units, {2, 14}.
TEST_F(HolidayScreens, CountdownFormsAndTheirEnds) {
  struct Case {
    const char* name;
    DateTime now;
    int utcOffset;
    // Picks the date counted to: true for the activity's start, false for its end. It also picks
    // which text is expected once that date has passed.
    bool start;
    // "3m" is a marker, not a text: it sends the case to the branch that accepts a range of
    // seconds.
    std::string text;
  } cases[] = {
      // Half a unit of room in each: the boot takes a few seconds of game time.
      {"days and hours", DateTime::FromCivil(2027, 1, 2, 9, 30), 0, false, Lang("Activity_TimeCountDay", {2, 14})},
      {"hours and minutes", DateTime::FromCivil(2027, 1, 4, 20, 29, 30), 0, false, Lang("Activity_TimeCountHour", {3, 30})},
      {"minutes and seconds", DateTime::FromCivil(2027, 1, 4, 23, 57, 0), 0, false, "3m"},
      {"past the end", DateTime::FromCivil(2027, 1, 5, 0, 0, 2), 0, false, Lang("Activity_TimeCountEnd")},
      {"warm-up after the start", DateTime::FromCivil(2026, 12, 20, 0, 0, 2), 0, true, Lang("Activity_TimeCountBegan")},
      // The same local readings in another zone read the same: the dates are the activity's local dates.
      {"days and hours, UTC+8", DateTime::FromCivil(2027, 1, 2, 9, 30), 480, false, Lang("Activity_TimeCountDay", {2, 14})},
      {"warm-up, UTC+8", DateTime::FromCivil(2026, 12, 19, 22, 59, 30), 480, true, Lang("Activity_TimeCountHour", {1, 0})},
  };
  for (const Case& c : cases) {
    clock.SetUtcOffsetMinutes(c.utcOffset);
    clock.Set(c.now);
    ASSERT_TRUE(BootAtLevel(5)) << c.name;  // the game clock starts from the wall clock
    // Start and End give an optional that is empty when the configured date cannot be read, so it
    // is checked before use.
    const std::optional<int64_t> at = c.start ? ActivityDates::Start(kXmas) : ActivityDates::End(kXmas);
    ASSERT_TRUE(at) << c.name;
    const std::string text = ActivityDates::CountDown(*at, c.start ? "Activity_TimeCountBegan" : "Activity_TimeCountEnd");
    if (c.text == "3m") {
      // The minute form: 2 minutes and some seconds left of 3.
      bool minuteForm = false;
      // At 23:57:00 exactly 3 minutes are left, and the boot uses up an unknown few seconds. Every
      // text from {2, 0} to {2, 59} is therefore accepted.
      for (int s = 0; s < 60; ++s) minuteForm = minuteForm || text == Lang("Activity_TimeCountMin", {2, s});
      EXPECT_TRUE(minuteForm) << c.name << ": " << text;
    } else {
      EXPECT_EQ(text, c.text) << c.name;
    }
  }
  // The last cases leave the zone at UTC+8, so the offset goes back to 0 before the rest of the
  // test.
  clock.SetUtcOffsetMinutes(0);
  // A date that does not parse gives no countdown, and the window writes none.
  auto* act = ActivityControl::I()->GetActivity<ActivityBase>(kXmas);
  ASSERT_NE(act, nullptr);
  // This is the loaded configuration itself, not a copy, so the old dates are kept and put back.
  // The check in between is an EXPECT, which lets the test go on to the restore even when it
  // fails.
  auto& over = const_cast<std::vector<std::string>&>(act->Config()->overParams);
  const std::vector<std::string> kept = over;
  over = {"2027-01-05"};
  EXPECT_FALSE(ActivityDates::End(kXmas));
  over = kept;
}

// The cases sit on both ends of each band: 1 to 2 passed adds 0.08, 3 to 5 adds 0.15, 6 to 10 adds
// 0.1, and 0 or 11 adds nothing. With a base of 0.25, one pass gives 0.33 and three give 0.40.
TEST_F(HolidayScreens, TheTrackBonusFollowsThePassedCount) {
  struct Case {
    int32_t passed;
    float bonus;
  } cases[] = {{0, 0}, {1, 0.08f}, {2, 0.08f}, {3, 0.15f}, {5, 0.15f}, {6, 0.1f}, {10, 0.1f}, {11, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CActivityUI::Progress(0.25f, c.passed), 0.25f + c.bonus) << c.passed;
}

// The first win is played through a real level to prove that winning feeds the track. The other
// three are added directly, which gives the four that the first box asks for.
TEST_F(HolidayScreens, FourWinsReadyTheFirstBoxWhoseClaimShowsTheRewards) {
  ASSERT_TRUE(InHoliday());
  // A won level counts for the track while the holiday runs.
  ASSERT_TRUE(Tap("UIWindow/HomeUI/btn_Start"));
  ASSERT_TRUE(game->StepUntil([&] { return Level() == LevelState::StartState; }, 600));
  LevelServices::Owner()->GameEnd(true);
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("VictoryUI"); }, 600));
  EXPECT_EQ(ActControl::I()->GetCurrentPassLevelCount(kXmas), 1);
  UI()->CloseForName("VictoryUI");
  // The way home is set before "Level_Complete" goes out, so that it is already in place when the
  // message is handled.
  LevelControl::I()->SetBackToHomeMenu(true, false, false);
  GameFrame::MsgDispatcher::SendMessage("Level_Complete");
  // Pop-ups can queue up again on the way home, so they are cleared on each check and not just
  // once.
  ASSERT_TRUE(game->StepUntil([&] {
    ClearQueuedPopups();
    return IsOpen("HomeUI");
  }, 900));
  for (int i = 0; i < 3; ++i) ActControl::I()->AddPassLevelsCount();  // three more wins, as each adds
  EXPECT_EQ(ActControl::I()->GetCurrentPassLevelCount(kXmas), 4);
  ClearQueuedPopups();
  CActivityUI* w = OpenActivity();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->boxes.size(), 5u);
  // Four of 20 levels is 0.2, and four passed falls in the band that adds 0.15, so the slider
  // stands at 0.35.
  EXPECT_FLOAT_EQ(w->Get<engine::Slider>("PassLevelSlider")->Value(), 4.0f / 20 + 0.15f);
  ActPassLevelItem& first = *w->boxes[0];
  // A box's state is 0 while not earned, 1 when ready to claim and 2 once claimed.
  EXPECT_EQ(first.State(), 1);
  EXPECT_TRUE(Playing(In(first, "Zelk_effect_kelingqu")));
  EXPECT_EQ(TextOf(first, "txt_Num"), "4");
  EXPECT_FALSE(Playing(In(*w->boxes[1], "Zelk_effect_kelingqu")));
  EXPECT_EQ(w->challenges.size(), 2u);
  EXPECT_TRUE(Shows(Lang("Challenge.Title301")));
  EXPECT_FALSE(game->SavePng("holiday_activity").empty());

  // The object names count from 1 and the `boxes` list from 0, so Box1 is boxes[0].
  ASSERT_TRUE(TapIn(*w, "Gifts/RewardContent/Box1"));
  ASSERT_TRUE(WaitOpen("GiftRewardClaimUI")) << "a ready box is claimed at once";
  EXPECT_TRUE(first.bubble.empty()) << "without a bubble";
  EXPECT_EQ(first.State(), 2);
  EXPECT_TRUE(Active(In(first, "img_Gotten")));
  EXPECT_FALSE(Active(In(first, "txt_Num")));
  EXPECT_EQ(SpriteOf(In(first, "img_GiftIcon")), "lh-h02");
}

TEST_F(HolidayScreens, EachBoxShowsItsIconByIndexAndState) {
  ASSERT_TRUE(InHoliday());
  // 10 passed: boxes 1 and 2 earned; box 1 claimed, box 3 claimed out of turn (a state past 2 reads claimed too).
  Data().passLevelCounts[kXmas] = 10;
  // Claims are stored by row number, counted from 1: rows 1 and 3 are the boxes at index 0 and 2
  // in the table below.
  Data().claimedPassRows[kXmas] = {1, 3};
  CActivityUI* w = OpenActivity();
  ASSERT_NE(w, nullptr);
  struct Case {
    int index;
    int state;
    const char* icon;
  } cases[] = {{0, 2, "lh-h02"}, {1, 1, "lv-l01"}, {2, 2, "lh-l02"}, {3, 0, "lh-z01"}, {4, 0, nullptr}};
  for (const Case& c : cases) {
    ActPassLevelItem& box = *w->boxes[static_cast<size_t>(c.index)];
    EXPECT_EQ(box.State(), c.state) << c.index;
    if (c.icon) {
      EXPECT_EQ(SpriteOf(In(box, "img_GiftIcon")), c.icon) << c.index;
    }
    EXPECT_EQ(Active(In(box, "img_Gotten")), c.state == 2) << c.index;
    EXPECT_EQ(Playing(In(box, "Zelk_effect_kelingqu")), c.state == 1) << c.index;
  }
  // Asks the icon lookup directly for all ten pairs of index and claimed flag, including pairs
  // that the window above does not show.
  for (int claimed : {0, 1})
    for (int index = 0; index < 5; ++index) {
      const char* icon = ActPassLevelItem::Icon(index, claimed);
      EXPECT_EQ(icon == nullptr, index == 4) << "past the fourth box the template's icon stays";
    }
  EXPECT_STREQ(ActPassLevelItem::Icon(1, true), "lv-l02");
  EXPECT_STREQ(ActPassLevelItem::Icon(3, false), "lh-z01");

  // A box not yet earned shows its rewards in a bubble; the mask hides it again.
  ActPassLevelItem& later = *w->boxes[3];
  ASSERT_TRUE(TapIn(*w, "Gifts/RewardContent/Box4"));
  EXPECT_TRUE(Active(In(later, "RewardsObj")));
  EXPECT_EQ(later.bubble.size(), 3u);
  EXPECT_TRUE(Active(w->Get("Btn_mask")));
  EXPECT_FALSE(IsOpen("GiftRewardClaimUI"));
  EXPECT_FALSE(game->SavePng("holiday_activity_bubble").empty());
  ASSERT_TRUE(TapIn(*w, "Btn_mask"));
  EXPECT_FALSE(Active(In(later, "RewardsObj")));
  EXPECT_FALSE(Active(w->Get("Btn_mask")));
}

TEST_F(HolidayScreens, ChallengeRowsShowTheirStateSkinAndPlays) {
  ASSERT_TRUE(InHoliday());
  // One earlier play of 302 uses up its free start, so the second row must offer the video button
  // while 301 keeps the free one.
  Data().challengeCounts[kXmas][302] = 1;
  CActivityUI* w = OpenActivity();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->challenges.size(), 2u);
  struct Case {
    int slot;
    bool free;
    engine::Vector2 size;  // kind 1 square, kind 2 tall
  } cases[] = {{0, true, {233, 233}}, {1, false, {228.46f, 283.43f}}};
  for (const Case& c : cases) {
    ActChallengeItem& item = *w->challenges[static_cast<size_t>(c.slot)];
    EXPECT_EQ(Active(In(item, "btnChallengeFree")), c.free) << c.slot;
    EXPECT_EQ(Active(In(item, "btnChallengeAD")), !c.free) << c.slot;
    EXPECT_FALSE(Active(In(item, "hasFinish")));
    const engine::Vector2 size = dynamic_cast<engine::RectTransform*>(In(item, "skinImage")->transform())->SizeDelta();
    EXPECT_NEAR(size.x, c.size.x, 0.01) << c.slot;
    EXPECT_NEAR(size.y, c.size.y, 0.01) << c.slot;
  }
  // The rows are to be built anew from the changed data, so the first window must be gone before
  // the second is opened.
  UI()->CloseForName("CActivityUI");
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("CActivityUI"); }));

  // Finished, and a challenge id without its row: the row says so, the slot stays empty.
  Data().finishedChallenges[kXmas] = {301};
  auto& ids = const_cast<IntList&>(ActControl::I()->GetActConfig(kXmas)->challengeIDs);
  const IntList kept = ids;
  // 999 has no row in the challenge table. It sits at index 1, and the log message counts slots
  // from 1, hence the 2 it ends with.
  ids[1] = 999;
  // Cleared so that the message found below can only come from this second opening.
  game->Log().Clear();
  w = OpenActivity();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->challenges.size(), 1u);
  EXPECT_TRUE(Active(In(*w->challenges[0], "hasFinish")));
  EXPECT_FALSE(Active(In(*w->challenges[0], "hasNotFinish")));
  EXPECT_TRUE(game->Log().Contains("活动挑战配置不存在:2"));
  ids = kept;
}

// Follows slot 0 from the tap to home again. The play is counted when the level starts, while the
// skin and the finished mark come with the win.
TEST_F(HolidayScreens, AFreeChallengeLoadsItsLevelAndAWinGrantsTheSkinAndFinishesIt) {
  ASSERT_TRUE(InHoliday());
  ASSERT_TRUE(StartFree(0));
  EXPECT_FALSE(UI()->GetUI("CActivityUI")) << "the activity window goes before the level";
  EXPECT_EQ(LevelControl::I()->CurrentID, 6) << "the challenge's level";
  EXPECT_EQ(ActControl::I()->GetChallengeCount(kXmas, 301), 1);
  // The pair of activity and challenge is what tells the result window which challenge was played.
  EXPECT_EQ(ActControl::I()->CurrentActivityLevelID(), (std::pair<int32_t, int32_t>{kXmas, 301}));

  LevelServices::Owner()->GameEnd(true);
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("ActivityVictoryUI"); }, 600));
  game->Step(3);
  auto* win = dynamic_cast<ActivityVictoryUI*>(UI()->GetUI("ActivityVictoryUI"));
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(SkinControl::I()->IsSkinOwned(1006));
  EXPECT_EQ(SkinControl::I()->GetUsingCarSkinId(), 1006);
  EXPECT_TRUE(ActControl::I()->GetChallengeIsFinished(kXmas, 301));
  EXPECT_EQ(SpriteOf(win->Get("skinIcon")), "skin_1006");
  EXPECT_FALSE(game->SavePng("holiday_challenge_won").empty());

  ASSERT_TRUE(TapIn(*win, "btnNext"));
  EXPECT_EQ(completes, 1);
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("HomeUI"); }, 900)) << "home after the challenge";
  EXPECT_EQ(ScreenKit::Mode(), Wbj_MineGameModel::LevelModel);
  // The challenge ran on level 6. Afterwards the current level must be the player's own again, or
  // the next ordinary start would load the challenge's level.
  EXPECT_EQ(LevelControl::I()->CurrentID, LevelControl::I()->GetlevelID());
}

// Opens the win window directly, with the current challenge set by hand. Even an id without a row
// is marked finished and can be left by the button; it just grants no skin.
TEST_F(HolidayScreens, WinningAnOwnedSkinKeepsItOnceAndAMissingRowGrantsNothing) {
  ASSERT_TRUE(InHoliday());
  struct Case {
    const char* name;
    int32_t challenge;
    bool owned;
  } cases[] = {{"skin owned already", 301, true}, {"no challenge row", 999, false}};
  for (const Case& c : cases) {
    if (c.owned) static_cast<ISkinService*>(SkinControl::I())->UnlockSkin(1006);
    // Counted after the unlock, so whatever the unlock itself added is in the baseline and any
    // further change would come from the window.
    const int64_t items = ItemControl::I()->GetItemCount(31006);
    ActControl::I()->SetCurrentActivityLevelID(kXmas, c.challenge);
    auto* win = Open<ActivityVictoryUI>();
    ASSERT_NE(win, nullptr) << c.name;
    EXPECT_TRUE(ActControl::I()->GetChallengeIsFinished(kXmas, c.challenge)) << c.name;
    if (c.owned) {
      EXPECT_TRUE(SkinControl::I()->IsSkinOwned(1006));
      EXPECT_EQ(ItemControl::I()->GetItemCount(31006), items) << "owned once";
      EXPECT_EQ(SkinControl::I()->GetUsingCarSkinId(), 1006) << "and in use";
    } else {
      EXPECT_EQ(SpriteOf(win->Get("skinIcon")), "skin_1006") << "the template's picture stays";
      EXPECT_TRUE(game->Log().Contains("活动挑战奖励皮肤不存在"));
    }
    completes = 0;
    ASSERT_TRUE(TapIn(*win, "btnNext"));
    EXPECT_EQ(completes, 1) << c.name;
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("ActivityVictoryUI"); })) << c.name;
  }
}

// The loss passes through the relive window first; the fail window comes when that is closed
// without a revive. The free start counted one play of 302 and the restart adds another, which
// makes 2.
TEST_F(HolidayScreens, ALostChallengeOffersAVideoRestartThatCountsAPlayAndStartsOnce) {
  ASSERT_TRUE(InHoliday());
  ASSERT_TRUE(StartFree(1));
  GameFrame::MsgDispatcher::SendMessage("Level_LevelFail");
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("ReliveUI"); }, 300));
  game->Step(3);
  ASSERT_TRUE(Tap("UIWindow/ReliveUI/Panel/btnClose"));
  ASSERT_TRUE(WaitOpen("ActivityFailUI")) << "the relive window closed without a revive";
  auto* fail = dynamic_cast<ActivityFailUI*>(UI()->GetUI("ActivityFailUI"));
  ASSERT_NE(fail, nullptr);
  // The interstitial has to be over before the window's buttons are used.
  SimulatedAds::Finish();  // the loss's interstitial ends
  game->Step(3);
  for (const char* key : {"ActivityFailUI.Title", "ActivityFailUI.Restart", "ActivityFailUI.Home"}) EXPECT_TRUE(Shows(Lang(key))) << key;
  EXPECT_FALSE(game->SavePng("holiday_challenge_lost").empty());

  int starts = 0;
  auto token = GameFrame::MsgDispatcher::AddEventListener("Level_StartLevelInit", [&](const GameFrame::MsgArgs*) { ++starts; });
  ASSERT_TRUE(TapIn(*fail, "Panel/btnRestart"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ActivityFailUI"); }, 900)) << "the simulated video rewards";
  ASSERT_TRUE(game->StepUntil([&] { return Level() == LevelState::StartState; }, 600));
  // The extra steps give a second, late start the time to show up in the count.
  game->Step(30);
  // The listener holds a reference to the local `starts`, so it must be removed before the test
  // returns.
  GameFrame::MsgDispatcher::RemoveEventListener("Level_StartLevelInit", token);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ActControl::I()->GetChallengeCount(kXmas, 302), 2);
  EXPECT_EQ(ScreenKit::Mode(), Wbj_MineGameModel::ActChallengeModel);
}

TEST_F(HolidayScreens, AFailedVideoKeepsTheFailWindowAndHomeEndsTheChallenge) {
  ASSERT_TRUE(InHoliday());
  // Changes just the rewarded video's outcome in a copy of the settings and loads the result
  // before the tap that asks for the video. TearDown puts the built-in settings back.
  nlohmann::json settings = SimulatedSdk::Settings();
  settings["ads"]["rewarded"]["outcome"] = "fail";
  ASSERT_TRUE(SimulatedSdk::LoadSettingsText(settings.dump()));
  ActControl::I()->SetCurrentActivityLevelID(kXmas, 301);
  auto* fail = Open<ActivityFailUI>();
  ASSERT_NE(fail, nullptr);
  ASSERT_TRUE(TapIn(*fail, "Panel/btnRestart"));
  // The video needs time to fail; checked right after the tap, the window would still be open
  // whatever the outcome.
  game->StepSeconds(5);
  EXPECT_TRUE(IsOpen("ActivityFailUI"));
  // The window was opened without a play, so the count starts at 0 and a failed video must leave
  // it there.
  EXPECT_EQ(ActControl::I()->GetChallengeCount(kXmas, 301), 0);
  completes = 0;
  ASSERT_TRUE(TapIn(*fail, "Panel/btn_Home"));
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(game->StepUntil([&] { return IsGone("ActivityFailUI"); }));
}

// Reuses the holiday helpers for the gift pack, which belongs to another activity with dates in
// February.
class HolidayGift : public HolidayScreens {
 protected:
  // The pack pops at level ready while its activity runs.
  ValentineGiftUI* OpenGift() {
    // HomeAt is not used here because it closes the pop-ups, and the pack is one of them.
    clock.Set(DateTime::FromCivil(2027, 2, 12, 9, 30));
    if (!BootAtLevel(5) || !WaitForPopUp("ValentineGiftUI")) return nullptr;
    CountCompletes();
    // What the queue shows after it goes too.
    for (int i = 0; i < 30; ++i) {
      for (GameFrame::BaseUI* w : UI()->UIList())
        if ((w->UINode == GameFrame::EUINode::UIPopup || w->UINode == GameFrame::EUINode::UITip) && w->ClassName() != "ValentineGiftUI")
          UI()->CloseForName(w->ClassName());
      game->Step(1);
    }
    return dynamic_cast<ValentineGiftUI*>(UI()->GetUI("ValentineGiftUI"));
  }
};

// From 12 February 9:30 the pack has 7 days, 14 hours and 30 minutes left, up to midnight at the
// start of the 20th, which reads as {7, 14}.
TEST_F(HolidayGift, ThePackShowsItsRewardsPriceAndTimeAndClosesOnItsOwnDelivery) {
  ValentineGiftUI* w = OpenGift();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->slots.size(), 4u);
  for (const char* t : {"x2000", "x3", "Holiday Pack"}) EXPECT_TRUE(Shows(t)) << t;
  EXPECT_EQ(TextOf(*w, "timeCountText"), Lang("Activity_TimeCountDay", {7, 14}));
  EXPECT_EQ(TextOf(*w, "txt_price"), "¥6.00") << "the store's price";
  EXPECT_FALSE(game->SavePng("holiday_gift_pack").empty());

  // Other messages leave it open: no argument, two, another product.
  const int32_t uid = ItemManager::Instance()->GetProductUID(*w->product);
  const int32_t other = ItemManager::Instance()->GetProductUID(*ItemConfigMgr::Instance().GetGameProductConfig(900001));
  // The window closes on this message only when it carries exactly one argument and that is the
  // pack's own product id. Each of the three sends breaks one part of that rule.
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore");
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", uid, uid);
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", other);
  game->Step(2);
  EXPECT_TRUE(IsOpen("ValentineGiftUI"));

  // The buy goes to the store; its delivery closes the window.
  ASSERT_TRUE(TapIn(*w, "MainArea/btnBuy"));
  const bool gone = game->StepUntil([&] { return IsGone("ValentineGiftUI"); }, 900);
  EXPECT_TRUE(gone) << "the simulated store delivers 900030";
  // After the delivery no purchase of the pack may still count as in progress.
  EXPECT_EQ(GlobalItemManager::Instance().GetProductLastBuyCount(uid, ProductBuyType::Purchasing, 0), 0);
}

TEST_F(HolidayGift, MoreRewardsThanSlotsFillTheSlotsAndAMissingPriceShowsItsKeyText) {
  // HomeAt clears the pack that popped by itself, so the window opened later is built from the
  // edited rows.
  ASSERT_TRUE(HomeAt(DateTime::FromCivil(2027, 2, 12, 9, 30)));
  // A fifth reward row joins the pack's package for this test; its price entry has no store price.
  ItemConfigMgr& items = ItemConfigMgr::Instance();
  auto* product = const_cast<GameProductConfig*>(items.GetGameProductConfig(ValentineGiftUI::kProduct));
  ASSERT_NE(product, nullptr);
  const int32_t rewardId = items.GetPackageRewards(product->itemId).front()->rewardId;
  auto* extra = const_cast<GameRewardConfig*>(items.GetRewardItems(1).front());
  const int32_t extraOwn = extra->rewardId;
  // A reward row belongs to a package by its `rewardId`. Giving this borrowed row the pack's id
  // makes five rewards for four slots.
  extra->rewardId = rewardId;
  const std::string price = product->iapPrice;
  // A key with neither a store price nor a language entry comes back as the key itself, which is
  // the text expected below.
  product->iapPrice = "Price.Valentine.Missing";
  ValentineGiftUI* w = Open<ValentineGiftUI>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->slots.size(), 4u) << "the template's four slots are filled";
  EXPECT_TRUE(game->Log().Contains("节日礼包奖励格子不足"));
  EXPECT_EQ(TextOf(*w, "txt_price"), "Price.Valentine.Missing") << "no store price: the key's language text";
  UI()->CloseForName("ValentineGiftUI");
  // The window is gone before the shared rows get their old values back, so it does not see them
  // change while open.
  game->StepUntil([&] { return IsGone("ValentineGiftUI"); });
  extra->rewardId = extraOwn;
  product->iapPrice = price;
}

}  // namespace
