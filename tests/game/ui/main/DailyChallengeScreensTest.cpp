// The daily challenge calendar on the 15th of a 30-day month as a player
// sees it: the cells by day state, today's free play that loads the
// challenge level and, once won, the passed day and the box it reached;
// retries and missed days by video, the progress boxes and their bubble,
// and the month's turn.
#include "tests/game/ui/main/CompetitionFixture.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManagerPool.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/EventConfigs.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/ui/main/challenge/DailyChallengeUI.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"

using namespace screentest;

namespace {

// Drives the real calendar window against a clock and a saved record that each test writes itself.
// A test first calls ComeBackOn, which boots the game on a date and overwrites the record, then
// may edit the reward table, and only then opens the calendar, because boxes already reached are
// paid as the window is created. The reward table belongs to a singleton that outlives a test, so
// the fixture copies its rows before a test runs and puts them back afterwards. The helpers turn
// cells, buttons and claim windows into plain strings and lists, so that one comparison also
// catches anything extra on screen.
class ChallengeScreens : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    saved = EventConfigs::Instance().dicDailyChallengeReward.Rows();
  }
  void TearDown() override {
    // The rows go back before the base fixture tears down, so a test that stops at a failed
    // assertion still leaves the table as it found it.
    SetRows(saved);
    CompetitionFixture::TearDown();
  }
  // The player comes back on `date` with these days of its month passed.
  bool ComeBackOn(GameFrame::DateTime date, std::set<int32_t> passed) {
    // The clock is set before the boot, so whatever the boot works out from the date already sees
    // the test's day.
    clock.Set(date);
    if (!BootAtLevel(20)) return false;
    // Coming home queues many pop-ups (the week's rank reward among them).
    for (int i = 0; i < 20; ++i) {
      // Closing one pop-up can let the next queued one open, so the sweep runs all twenty rounds
      // of four steps without stopping early. TipUI is left alone.
      for (GameFrame::BaseUI* w : UI()->UIList())
        if (w->UINode == GameFrame::EUINode::UIPopup || w->UINode == GameFrame::EUINode::UITip)
          if (w->ClassName() != "TipUI") UI()->CloseForName(w->ClassName());
      game->Step(4);
    }
    // The record is written after the boot and the sweep, so anything they changed in these fields
    // is overwritten.
    DailyChallengeData& d = Record();
    // The month is kept as year * 100 + month: April 2026 gives 202604. It has to match the
    // clock's month, since the passed days are counted for that month.
    d.month = date.Year() * 100 + date.Month();
    d.passedDays = std::move(passed);
    d.claimedLevels.clear();
    d.tries.clear();
    // Zero means that no day has been played yet, which leaves today's first try free.
    d.lastPlayDay = 0;
    d.unlocked = true;
    return true;
  }
  // Returns the live record, not a copy. A write here sends no message, so tests reopen the
  // calendar after changing it.
  static DailyChallengeData& Record() {
    return GameFrame::DataManagerPool::Instance().GetModel<DailyChallengeDataManager>()->data;
  }
  static void SetRows(const std::vector<DailyChallengeRewardConfig>& rows) {
    auto& table = EventConfigs::Instance().dicDailyChallengeReward;
    // The table is emptied before `rows` is read, so the argument must not refer to the table's
    // own storage; SetProgress passes a local copy for this reason.
    table.Clear();
    for (const auto& r : rows) table.Add(r, r.level);
  }
  static void SetProgress(std::vector<int32_t> progress) {
    std::vector<DailyChallengeRewardConfig> rows = EventConfigs::Instance().dicDailyChallengeReward.Rows();
    // Numbers go to rows by position, and the shorter of the two lists ends the loop. Only the
    // threshold changes; each row keeps its level and rewards.
    for (size_t i = 0; i < rows.size() && i < progress.size(); ++i) rows[i].progress = progress[i];
    SetRows(rows);
  }
  DailyChallengeUI* OpenCalendar() {
    // An open calendar is closed and waited out first, so that the caller gets a newly created
    // window that reads the present record and table.
    UI()->CloseForName("DailyChallengeUI");
    game->StepUntil([&] { return IsGone("DailyChallengeUI"); });
    return Open<DailyChallengeUI>();
  }
  // Days count from 1 and cells from 0, so day 15 is cells[14]. There is no range check: day 0
  // would wrap to a huge index.
  static DailyChallengeItem& Cell(DailyChallengeUI& w, int day) { return *w.cells[static_cast<size_t>(day - 1)]; }
  // Which background the cell shows, and its marks.
  static std::string Look(DailyChallengeUI& w, int day) {
    DailyChallengeItem& c = Cell(w, day);
    std::string out;
    // Names are joined without a separator, so a cell showing two backgrounds at once yields a
    // string that matches no expected look. Comparing with one name thus also proves the others
    // are hidden.
    for (const char* bg : {"Img_PassedBg", "Btn_MissedBg", "Btn_ToadyBg", "Img_LockedBg"})
      if (Active(c.Get(bg))) out += bg;
    if (Active(c.Get("img_TodayTag"))) out += " today";
    if (Active(c.Get("img_Select"))) out += " selected";
    return out;
  }
  static std::string Buttons(DailyChallengeUI& w) {
    std::string out;
    // Visible buttons are listed in this fixed order with a space between them, so an expected
    // "Btn_Play" fails if a second button shows too.
    for (const char* b : {"Btn_Play", "Btn_PlayAD", "Btn_CantPlay"})
      if (Active(w.Get(b))) out += std::string(out.empty() ? "" : " ") + b;
    return out;
  }
  static std::string Text(DailyChallengeUI& w, const char* name) { return w.Get<engine::Text>(name)->GetText(); }
  static std::string BoxSprite(DailyChallengeRewardItem& r) {
    auto* img = ScreenParts::ImageOf(r, "Img_RewardIcon");
    // A missing image and an image without a sprite both read as an empty string, which fails the
    // name comparison instead of crashing.
    return img && img->GetSprite() ? img->GetSprite()->Name() : "";
  }
  bool TapCell(DailyChallengeUI& w, int day, const char* bg) {
    return TapIn(w, "Panel/ChallengeContent/Day" + std::to_string(day) + "/" + bg);
  }
  // The claim window's openings in turn, each closed by the player.
  std::vector<std::vector<RewardData>> TakeClaims() {
    std::vector<std::vector<RewardData>> shown;
    // Up to six openings are collected. The result is empty if the window never opens, which is
    // how a test checks that nothing is left to show.
    for (int i = 0; i < 6 && WaitOpen("GiftRewardClaimUI"); ++i) {
      auto* claim = UI()->GetUI<GiftRewardClaimUI>();
      // The rewards are copied before the tap, because closing may destroy the window or fill it
      // with the next box's rewards.
      shown.push_back(claim->rewardList);
      TapIn(*claim, "Mask");
      game->Step(4);
      // If the window is gone four steps after the tap, that was the last box. If it is open, the
      // loop reads the next box from it.
      if (IsGone("GiftRewardClaimUI")) break;
    }
    return shown;
  }

  std::vector<DailyChallengeRewardConfig> saved;
  // Eight in the morning is sixteen hours before midnight, so the day does not turn while a test
  // runs.
  const GameFrame::DateTime april15 = GameFrame::DateTime::FromCivil(2026, 4, 15, 8);
};

TEST_F(ChallengeScreens, TodayPlaysFreeLoadsTheLevelAndAWinPassesItAndPaysTheBox) {
  // Has to be set before ComeBackOn boots the game; the test later waits for the cars of a loaded
  // level.
  realLevels = true;
  ASSERT_TRUE(ComeBackOn(april15, {3, 9}));
  SetProgress({3, 10, 20, 28});  // the first box at the third day won
  DailyChallengeUI* w = OpenCalendar();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->curDay, 15);
  EXPECT_EQ(w->curMonthDays, 30);
  EXPECT_EQ(Text(*w, "txt_Month"), "April");
  EXPECT_EQ(Text(*w, "txt_ProNum"), "2");
  // The bar fills by the days of the month, not by the last box's threshold: 2 passed days of 30
  // give about 0.067.
  EXPECT_NEAR(w->Get<engine::Image>("img_Pro")->FillAmount(), 2.0f / 30.0f, 1e-4);
  EXPECT_EQ(Look(*w, 15), "Btn_ToadyBg today selected") << "the calendar opens on today";
  EXPECT_EQ(Look(*w, 3), "Img_PassedBg");
  EXPECT_EQ(Look(*w, 1), "Btn_MissedBg");
  EXPECT_EQ(Look(*w, 16), "Img_LockedBg");
  // Index 30 is day 31. The window keeps that cell in shorter months and hides it.
  EXPECT_FALSE(Active(w->cells[30]->GetGameObject())) << "April has no 31st";
  EXPECT_EQ(Buttons(*w), "Btn_Play");
  EXPECT_TRUE(Golden(*w, "daily_challenge", {}));
  EXPECT_FALSE(game->SavePng("daily_challenge").empty());

  ASSERT_TRUE(TapIn(*w, "Panel/Buttons/Btn_Play"));
  // The mode alone is not enough: the level must be in its start state and the scene must hold
  // cars. The scene's instance is tested first because it may still be null while loading.
  ASSERT_TRUE(game->StepUntil(
      [] {
        return LevelControl::I()->GetCurrentGameMode() == Wbj_MineGameModel::WbjChallengeModel &&
               LevelControl::I()->GetCurLevelState() == LevelState::StartState && WbjSceneControl::Instance() &&
               WbjSceneControl::Instance()->TotalCars() > 0;
      },
      900))
      << "today's challenge level loads";
  EXPECT_TRUE(IsGone("DailyChallengeUI"));
  EXPECT_EQ(DailyChallengeControl::I()->GetCurDailyChallengeID(), 15);

  // The level is won: the calendar opens again at the side mode's end.
  const int64_t gold = Gold();
  // The win is announced by its message instead of by playing the level through.
  GameFrame::MsgDispatcher::SendMessage("Level_LevelSuccess");
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("DailyChallengeUI"); }, 900));
  game->Step(3);
  // The window opened earlier was closed when the level loaded, so the old pointer is stale and
  // must be fetched again.
  w = UI()->GetUI<DailyChallengeUI>();
  EXPECT_TRUE(DailyChallengeControl::I()->CheckPassDailyChallenge(15));
  EXPECT_EQ(Look(*w, 15), "Img_PassedBg");
  EXPECT_EQ(Look(*w, 14), "Btn_MissedBg selected") << "the latest day not passed";
  EXPECT_EQ(Buttons(*w), "Btn_PlayAD");
  EXPECT_EQ(Text(*w, "txt_ProNum"), "3");
  // The gold is compared before any claim window is dismissed: the box pays when it is reached,
  // and the window only displays what was paid.
  EXPECT_EQ(Gold(), gold + 100) << "the reached box is paid";
  EXPECT_TRUE(DailyChallengeControl::I()->CheckHasClaimedReward(1));
  EXPECT_FALSE(game->SavePng("daily_challenge_won").empty());
  EXPECT_EQ(TakeClaims(), (std::vector<std::vector<RewardData>>{{{1000, 100}}})) << "and shown once";
}

TEST_F(ChallengeScreens, SelectionButtonsAndTapsFollowTheDays) {
  ASSERT_TRUE(ComeBackOn(april15, {3, 9}));
  struct Case {
    const char* name;
    std::set<int32_t> passed;
    bool playedToday;
    int selected;
    std::string buttons;
  };
  // Every day up to today, so that no playable day is left for the calendar to select.
  std::set<int32_t> all;
  for (int d = 1; d <= 15; ++d) all.insert(d);
  // Today comes first while it is not passed, even after a try, which only swaps the free button
  // for the video. With 3, 9 and 15 passed the choice falls back to 14. With days 1 to 15 passed
  // nothing is selected, written here as 0.
  for (const Case& c : {Case{"today open", {3, 9}, false, 15, "Btn_Play"},
                        Case{"a retry of today", {3, 9}, true, 15, "Btn_PlayAD"},
                        Case{"today passed", {3, 9, 15}, false, 14, "Btn_PlayAD"},
                        Case{"all passed", all, false, 0, "Btn_CantPlay"}}) {
    SCOPED_TRACE(c.name);
    Record().passedDays = c.passed;
    // The last played day is a full date, year * 10000 + month * 100 + day, so 15 April 2026 is
    // 20260415.
    Record().lastPlayDay = c.playedToday ? 20260415 : 0;
    DailyChallengeUI* w = OpenCalendar();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->selected ? w->selected->day : 0, c.selected);
    EXPECT_EQ(Buttons(*w), c.buttons);
  }
  Record().passedDays = {3, 9};
  Record().lastPlayDay = 0;
  DailyChallengeUI* w = OpenCalendar();
  ASSERT_NE(w, nullptr);
  int selects = 0;
  // The handler captures a local by reference, so it has to be removed before the test returns.
  // The count tells a tap that did nothing from one that selected the same day again.
  auto token = GameFrame::MsgDispatcher::AddEventListener("DailyChallenge_Select", [&](const GameFrame::MsgArgs*) { ++selects; });
  // A passed cell and a future one have no tap.
  TapCell(*w, 3, "Img_PassedBg");
  TapCell(*w, 20, "Img_LockedBg");
  EXPECT_EQ(selects, 0);
  EXPECT_EQ(w->selected->day, 15);
  ASSERT_TRUE(TapCell(*w, 1, "Btn_MissedBg"));
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(w->selected->day, 1);
  EXPECT_EQ(Look(*w, 1), "Btn_MissedBg selected");
  // Losing the selection does not take away today's tag or its background.
  EXPECT_EQ(Look(*w, 15), "Btn_ToadyBg today");
  EXPECT_EQ(Buttons(*w), "Btn_PlayAD") << "a missed day needs the video";
  GameFrame::MsgDispatcher::RemoveEventListener("DailyChallenge_Select", token);
  EXPECT_FALSE(game->SavePng("daily_challenge_missed_day").empty());

  // A failed video plays nothing; the simulated ad's reward plays the missed day.
  w->OnVideoResult(false);
  EXPECT_FALSE(IsGone("DailyChallengeUI"));
  // The failed video must not use up a try either, so the count for day 1 is still 0 here and
  // becomes 1 only after the rewarded video below.
  EXPECT_EQ(DailyChallengeControl::I()->GetChallengeCount(1), 0);
  ASSERT_TRUE(TapIn(*w, "Panel/Buttons/Btn_PlayAD"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("DailyChallengeUI"); }, 600));
  // The level that starts belongs to the selected day 1, not to today.
  EXPECT_EQ(DailyChallengeControl::I()->GetCurDailyChallengeID(), 1);
  EXPECT_EQ(DailyChallengeControl::I()->GetChallengeCount(1), 1);
  EXPECT_FALSE(DailyChallengeControl::I()->CheckTodayHasChallenged()) << "a missed day leaves today's first try free";
}

TEST_F(ChallengeScreens, BoxesSitByTheirDaysAndTheirBubbleStaysOnScreen) {
  ASSERT_TRUE(ComeBackOn(april15, {}));
  // A box at day 1 and one past the month, each of two rewards; one at mid-month; one due at once.
  std::vector<DailyChallengeRewardConfig> rows = EventConfigs::Instance().dicDailyChallengeReward.Rows();
  rows[0].progress = 1;
  // The first box borrows the second one's rewards, so that its bubble has two slots to show as
  // well.
  rows[0].rewardParams = rows[1].rewardParams;
  rows[1].progress = 15;
  // A threshold of 0 is reached with no day passed, so this box is claimed as soon as the calendar
  // is created.
  rows[2].progress = 0;
  rows[3].progress = 40;
  SetRows(rows);
  DailyChallengeUI* w = OpenCalendar();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TakeClaims(), (std::vector<std::vector<RewardData>>{{{1000, 300}, {1006, 2}}})) << "the box due at once";
  struct Case {
    int level;
    float x;
    std::string need, count, sprite;
  };
  // The bar is 696 wide and centred on 0, so a box sits at (day / days in month - 0.5) * 696. Day
  // 1 of 30 gives -324.8, day 15 gives 0 and day 0 gives -348. Day 40 is cut to 30, both in the
  // place, 348, and in the number shown.
  for (const Case& c : {Case{1, (1.0f / 30 - 0.5f) * 696, "1", "", "lh-lv01"}, Case{2, 0, "15", "", "lh-h01"},
                        Case{3, -348, "0", "", "lh-l02"}, Case{4, 348, "30", "", "lh-z01"}}) {
    SCOPED_TRACE(c.level);
    DailyChallengeRewardItem& r = *w->rewards[static_cast<size_t>(c.level - 1)];
    EXPECT_NEAR(r.transform->LocalPosition().x, c.x, 0.01f);
    EXPECT_NEAR(r.transform->LocalPosition().y, 12.4f, 0.01f);
    EXPECT_EQ(ScreenParts::TextOf(r, "txt_NeedPro")->GetText(), c.need);
    EXPECT_EQ(ScreenParts::TextOf(r, "txt_RewardNum")->GetText(), c.count);
    EXPECT_EQ(BoxSprite(r), c.sprite);
  }
  auto* bubble = dynamic_cast<engine::RectTransform*>(w->Get("ProRewardShow")->transform());
  // The farthest the bubble's centre may go before its edge leaves the screen. A screen 1000 wide
  // and a bubble 300 wide would give 500 - 150 = 350.
  const float inside = static_cast<float>(engine::Screen::Width() / 2) - bubble->GetRect().width / 2;
  // Box 4 at the right end and box 1 at the left end are held at the limit; box 2 in the middle
  // needs no correction.
  for (const auto& [level, x] : {std::pair{4, inside}, std::pair{1, -inside}, std::pair{2, 0.0f}}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(TapIn(*w, "Panel/RewardContent/Reward" + std::to_string(level) + "/Btn_ClickItem"));
    EXPECT_TRUE(Active(w->Get("ProRewardShow")));
    EXPECT_NEAR(bubble->AnchoredPosition().x, x, 1.0f) << "pushed back inside the screen";
    engine::Transform* slots = w->Get("ProRewardShowContent")->transform();
    // The second slot is shown and the third hidden, which means exactly two rewards are laid out.
    EXPECT_TRUE(Active(slots->GetChild(1)->gameObject()));
    EXPECT_FALSE(Active(slots->GetChild(2)->gameObject()));
    if (level == 4) {
      EXPECT_FALSE(game->SavePng("daily_challenge_bubble").empty());
    }
    // Tapping the mask hides the bubble again, so the next case starts without one.
    ASSERT_TRUE(TapIn(*w, "ClickMask"));
    EXPECT_FALSE(Active(w->Get("ProRewardShow")));
  }
}

TEST_F(ChallengeScreens, TwoBoxesClaimedAtCreationShowOneAfterTheOther) {
  ASSERT_TRUE(ComeBackOn(april15, {}));
  SetProgress({0, 0, 20, 28});
  const int64_t gold = Gold();
  ASSERT_NE(OpenCalendar(), nullptr);
  // Both boxes, 100 and 200, are paid while the calendar is created, before the player has closed
  // the first claim window.
  EXPECT_EQ(Gold(), gold + 300);
  EXPECT_EQ(TakeClaims(), (std::vector<std::vector<RewardData>>{{{1000, 100}}, {{1000, 200}, {1004, 1}}}));
  // Back at 0, no box is waiting to be shown. The claims themselves stay recorded, so the second
  // opening below pays and shows nothing.
  EXPECT_EQ(DailyChallengeControl::I()->ShowReawrdLevel, 0);
  ASSERT_NE(OpenCalendar(), nullptr);
  EXPECT_TRUE(TakeClaims().empty()) << "nothing more to show";
}

TEST_F(ChallengeScreens, AResetClosesTheCalendar) {
  ASSERT_TRUE(ComeBackOn(april15, {3, 9}));
  ASSERT_NE(OpenCalendar(), nullptr);
  GameFrame::MsgDispatcher::SendMessage("DailyChallenge_ResetData");
  EXPECT_TRUE(game->StepUntil([&] { return IsGone("DailyChallengeUI"); }));
  EXPECT_TRUE(game->StepUntil([&] { return Shows("Activity Reset"); }));
}

TEST_F(ChallengeScreens, ADayChangeReRendersTheMonthItTurnsInto) {
  struct Case {
    const char* name;
    GameFrame::DateTime lastEvening;
    int days, month, today;
    std::string monthName;
  };
  // Each case starts one minute before midnight, so moving on by 120 seconds lands at 00:01 of the
  // next day, which is also the next month in the last two.
  for (const Case& c : {Case{"in the month", GameFrame::DateTime::FromCivil(2026, 4, 15, 23, 59), 30, 4, 16, "April"},
                        Case{"into a shorter one", GameFrame::DateTime::FromCivil(2026, 3, 31, 23, 59), 30, 4, 1, "April"},
                        Case{"into a longer one", GameFrame::DateTime::FromCivil(2026, 4, 30, 23, 59), 31, 5, 1, "May"}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ComeBackOn(c.lastEvening, {3}));
    DailyChallengeUI* w = OpenCalendar();
    ASSERT_NE(w, nullptr);
    clock.AdvanceSeconds(120);
    // The same window stays open across midnight and has to notice the new day by itself. These
    // seconds and the wait below give it time to do so.
    game->StepSeconds(32);
    ASSERT_TRUE(game->StepUntil([&] { return w->curDay == c.today; }, 120));
    EXPECT_EQ(w->curMonthDays, c.days);
    EXPECT_EQ(w->curMonth, c.month);
    EXPECT_EQ(Text(*w, "txt_Month"), c.monthName);
    // The cell for day 31 must be able to go both ways: hidden when March turns into April, shown
    // when April turns into May.
    EXPECT_EQ(Active(w->cells[30]->GetGameObject()), c.days == 31);
    EXPECT_EQ(Look(*w, c.today), "Btn_ToadyBg today selected");
    // On the first of a month there is no cell before today, and asking for day 0 would read
    // outside the list. There the count is checked instead: day 3, passed in the old month, must
    // no longer count.
    if (c.today > 1) {
      EXPECT_EQ(Look(*w, c.today - 1), "Btn_MissedBg");
    } else {
      EXPECT_EQ(Text(*w, "txt_ProNum"), "0") << "a new month starts with no day passed";
    }
    // The next case boots on another date, so this calendar must be gone first.
    UI()->CloseForName("DailyChallengeUI");
    game->StepUntil([&] { return IsGone("DailyChallengeUI"); });
  }
}

}  // namespace
