// Home's feature entries as a player sees them: normal, locked or hidden by
// their controllers' states, the windows their taps open, the locked twins'
// tips, the red dots on their messages and the countdowns on a scripted clock.
#include "tests/game/ui/main/CompetitionFixture.h"

#include <map>

#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "framework/runtime/TimeHelper.h"
#include "game/activity/ActivityConfigMgr.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/TaskActivity.h"
#include "game/events/ActControl.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "game/ui/activity/ActivityDates.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/main/home/HomeEntries.h"
#include "game/ui/main/home/HomeEntryStates.h"
#include "game/ui/widgets/MathDefine.h"

using namespace screentest;
using GameFrame::DateTime;

namespace {

// The controllers' answers as a test scripts them.
struct ScriptedStates : IHomeEntryStates {
  // Gate reads this with operator[], so a feature no test has set answers with a value-initialized
  // gate and gains an entry. Clearing the map puts every feature back to that answer.
  std::map<HomeFeature, FeatureGate> gates;
  bool carStarted = false;
  // The ladder level 4 and the rate 3 are read back as "4" and "3" when every entry is shown, and
  // afterX bounds the ranks the race entry prints.
  int32_t rank = 0, afterX = 20, spins = 0, ladderLevel = 4, rate = 3;
  bool passedToday = false, multiply = false;
  FeatureGate Gate(HomeFeature f) override { return gates[f]; }
  // The number of the feature is part of the text, so a label that asked for another feature's
  // countdown fails the comparison.
  std::string CountDown(HomeFeature f) override { return "cd" + std::to_string(static_cast<int>(f)); }
  bool CollectCarStarted() override { return carStarted; }
  int32_t RaceRank() override { return rank; }
  int32_t PlayerRaceAfterX() override { return afterX; }
  int32_t LuckySpins() override { return spins; }
  bool DailyChallengePassedToday() override { return passedToday; }
  int32_t LadderLevel() override { return ladderLevel; }
  bool ShowRaceMutiplyUp() override { return multiply; }
  int32_t RaceMutiplyRate() override { return rate; }
  // The badge test advances 4 past its opening checks, which is longer than these 3.
  float RaceMutiplyRateShowTime() override { return 3; }
};

// A key for the product config, not the UID a store message carries; the store test turns it into
// one with uidOf.
constexpr int32_t kValentine = 900030;

// Racing stays off here. A test that needs a running race sets that flag on the stored gate
// afterwards.
FeatureGate Unlocked(int32_t level = 7) { return {true, true, true, true, false, level}; }

// Runs the real home window over scripted controller answers. A test fills `states`, calls
// HomeAtLevel to boot and rebuild home, then changes `states` and sends a message or moves the
// clock to see the entries follow. Gates and other answers may be set before HomeAtLevel, since
// booting does not reset them.
class HomeEntriesTest : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    services.Use<IHomeEntryStates>(&states);
  }
  // A player at `level` is home, the pop-ups closed, home made again over the scripted states.
  bool HomeAtLevel(int32_t level) {
    if (!BootAtLevel(level)) return false;
    // Registered again after the boot and before Reopen, so the home that the tests look at is
    // built while the scripted answers are in place.
    services.Use<IHomeEntryStates>(&states);
    CloseThePopUps();
    ClearQueuedPopups();
    return Reopen();
  }
  // Waits until the old home is gone before showing a new one, otherwise WaitOpen could be
  // satisfied by the window that is closing. Use it whenever a test checks what home writes while
  // it is being made.
  bool Reopen() {
    UI()->CloseForName("HomeUI");
    game->StepUntil([&] { return IsGone("HomeUI"); });
    UI()->Show<HomeUI>();
    return WaitOpen("HomeUI");
  }
  // Part, TextAt and TapHome dereference this, so they need home to be open.
  HomeUI* Home() { return UI()->GetUI<HomeUI>(); }
  // Takes either a path such as "objLeft/Race" or a bare name such as "Btn_Race". It searches anew
  // on each call, so it stays usable across Reopen.
  engine::GameObject* Part(const std::string& path) { return ScreenParts::Find(*Home(), path); }
  bool Shown(const std::string& path) { return Active(Part(path)); }
  std::string TextAt(const std::string& path) {
    engine::Text* t = ScreenParts::TextOf(*Home(), path);
    // The marker keeps a missing text component apart from an empty text, which the rank test
    // expects for ranks that are not printed.
    return t ? t->GetText() : "<none>";
  }
  // Lets a test name just the button: Part finds it and PathIn rebuilds the path that TapIn needs.
  // False means the part was not found or the tap failed.
  bool TapHome(const std::string& name) {
    engine::GameObject* g = Part(name);
    return g && TapIn(*Home(), PathIn(g));
  }
  // Climbs the parents and puts each name in front, leaving out HomeUI itself. For C inside B
  // inside HomeUI the path grows from "C" to "B/C".
  static std::string PathIn(engine::GameObject* g) {
    std::string path;
    for (engine::Transform* t = g->transform(); t && t->gameObject()->Name() != "HomeUI"; t = t->Parent())
      path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    return path;
  }
  // The window of that class shows up within a few frames (it may close itself at once).
  GameFrame::BaseUI* SeenOpening(const std::string& cls) {
    // Looks before it steps, so a window that is already open is returned at once. Tests also use
    // the null result as proof that a tap opened nothing, which costs the full 30 frames.
    for (int i = 0; i < 30; ++i) {
      if (GameFrame::BaseUI* w = UI()->GetUI(cls)) return w;
      game->Step(1);
    }
    return nullptr;
  }
  // Makes home read the gates again without being rebuilt; edits to `states` are otherwise not
  // visible in the entries' looks until a tick or a reopening.
  void Refresh() {
    GameFrame::MsgDispatcher::SendMessage("CheckHasPeerActivityStart");
    game->Step(1);
  }
  void Tick() { Advance(1); }

  // Registered by address, so an edit in the middle of a test is what home gets at its next
  // question, with no new registration.
  ScriptedStates states;
};

// --- entries over their controllers' states ---

struct EntryCase {
  // Key into both the scripted gates and the table of expected looks, so each entry needs a row in
  // that table too.
  HomeFeature feature;
  const char* group;
  const char* button;
  const char* twin;
};
// The ladder and the collect-car slider are not rows here because they follow other rules; the
// same test checks them in loops of their own.
const EntryCase kEntries[] = {
    {HomeFeature::LuckyDraw, "objLeft/LuckyDraw", "Btn_LuckyDraw", "Btn_LuckyDrawGray"},
    {HomeFeature::Race, "objLeft/Race", "Btn_Race", "Btn_RaceGray"},
    {HomeFeature::HundredRace, "objLeft/HundredRace", "Btn_HundredRace", "Btn_HundredRaceGray"},
    {HomeFeature::LevelDuel, "objLeft/LevelDuel", "Btn_LevelDuel", "Btn_LevelDuelGray"},
    {HomeFeature::GreateValueGift, "objRight/GreateValueGift", "Btn_GreateValueGift", "Btn_GreateValueGiftGray"},
    {HomeFeature::DailyChallenge, "objRight/DailyChallenge", "Btn_DailyChallenge", "Btn_DailyChallengeGray"},
};

// Normal and Locked tell which of the button and its twin is shown; Hidden is about the group
// around both.
enum class Look { Normal, Locked, Hidden };

TEST_F(HomeEntriesTest, EachEntryIsNormalLockedOrHiddenByItsControllerState) {
  // The player is at 12 while the gates below say level 7, and the "level not reached" state must
  // still look locked. The look comes from the gate's flags, not from the player's real level.
  ASSERT_TRUE(HomeAtLevel(12));
  struct State {
    const char* name;
    FeatureGate gate;
  };
  // The flags read in order: unlocked, open, level reached, in the activity. The position of a
  // state here is also its column in `expected`, so a new state needs a new look in every row; the
  // lookup by index is not bounds-checked.
  const State kStates[] = {
      {"unlocked", {true, true, true, false, false, 7}},
      {"open, level not reached", {false, true, false, false, false, 7}},
      {"reached, in the activity", {false, true, true, true, false, 7}},
      {"reached, out of the activity", {false, true, true, false, false, 7}},
      {"closed", {false, false, true, false, false, 7}},
  };
  // Per entry, the look in each state above. The race pair locks only while the level is short or a
  // cycle runs unseen; the others lock whenever they are open.
  const std::map<HomeFeature, std::vector<Look>> expected = {
      {HomeFeature::LuckyDraw, {Look::Normal, Look::Locked, Look::Locked, Look::Locked, Look::Hidden}},
      {HomeFeature::Race, {Look::Normal, Look::Locked, Look::Locked, Look::Hidden, Look::Hidden}},
      {HomeFeature::HundredRace, {Look::Normal, Look::Locked, Look::Locked, Look::Hidden, Look::Hidden}},
      {HomeFeature::LevelDuel, {Look::Normal, Look::Locked, Look::Locked, Look::Locked, Look::Hidden}},
      {HomeFeature::GreateValueGift, {Look::Normal, Look::Locked, Look::Locked, Look::Locked, Look::Hidden}},
      {HomeFeature::DailyChallenge, {Look::Normal, Look::Locked, Look::Locked, Look::Locked, Look::Hidden}},
  };
  for (const EntryCase& e : kEntries) {
    for (size_t s = 0; s < std::size(kStates); ++s) {
      SCOPED_TRACE(std::string(e.button) + " " + kStates[s].name);
      // Cleared first so that only the entry under test has a scripted gate.
      states.gates.clear();
      states.gates[e.feature] = kStates[s].gate;
      // Daily challenge's group is left as it was when it is normal: start from shown.
      ScreenParts::Show(Part(e.group), true);
      Refresh();
      const Look look = expected.at(e.feature)[s];
      EXPECT_EQ(Shown(e.group), look != Look::Hidden);
      // With the group hidden, the looks of the button and twin inside it no longer matter.
      if (look == Look::Hidden) continue;
      EXPECT_EQ(Shown(e.button), look == Look::Normal);
      EXPECT_EQ(Shown(e.twin), look == Look::Locked);
    }
  }

  // The ladder shows its button exactly when unlocked; the collect-car slider like the race pair.
  for (bool unlocked : {true, false}) {
    states.gates.clear();
    // Only the first flag changes between the two rounds. Open, reached and in the activity stay
    // true, so the button can follow nothing but the unlock.
    states.gates[HomeFeature::Ladder] = {unlocked, true, true, true, false, 9};
    ScreenParts::Show(Part("objLeft/Ladder"), true);
    Refresh();
    EXPECT_EQ(Shown("Btn_Ladder"), unlocked);
  }
  // The fourth row is the one that sets the slider apart from entries that lock whenever open:
  // level reached, outside the activity and not unlocked means hidden.
  const std::pair<FeatureGate, Look> kCar[] = {
      {{true, true, true, false, false, 4}, Look::Normal},
      {{false, true, false, false, false, 4}, Look::Locked},
      {{false, true, true, true, false, 4}, Look::Locked},
      {{false, true, true, false, false, 4}, Look::Hidden},
      {{false, false, false, false, false, 4}, Look::Hidden},
  };
  for (const auto& [gate, look] : kCar) {
    states.gates.clear();
    states.gates[HomeFeature::CollectCar] = gate;
    Refresh();
    EXPECT_EQ(Shown("CollectCarSlider"), look != Look::Hidden);
    if (look == Look::Hidden) continue;
    EXPECT_EQ(Shown("CollectCarUnlocked"), look == Look::Normal);
    EXPECT_EQ(Shown("CollectCarLocked"), look == Look::Locked);
    // Checked in the normal look as well as the locked one, so the level text must be filled in
    // whichever half is shown.
    EXPECT_EQ(TextAt("txt_CollectCarUnlockedLevel"), "Unlocks at level 4");
  }
}

// No gate is scripted here: this entry depends on the player's real level, so the test boots
// twice, just below the threshold and exactly on it.
TEST_F(HomeEntriesTest, WeeklyTasksUnlockAtLevelThreeAndTheTwinSaysSo) {
  ASSERT_TRUE(HomeAtLevel(2));
  EXPECT_FALSE(Shown("Btn_WeeklyTask"));
  ASSERT_TRUE(Shown("Btn_WeeklyTaskGray"));
  EXPECT_EQ(TextAt("txt_weeklyTaskUnlock"), "Unlocks at level 3");
  ASSERT_TRUE(TapHome("Btn_WeeklyTaskGray"));
  // The tip needs a few frames after the tap before its text can be found on screen.
  game->Step(3);
  EXPECT_TRUE(Shows("Unlocks at level 3"));

  ASSERT_TRUE(HomeAtLevel(3));
  EXPECT_TRUE(Shown("Btn_WeeklyTask"));
  EXPECT_FALSE(Shown("Btn_WeeklyTaskGray"));
}

TEST_F(HomeEntriesTest, EveryLockedTwinTellsItsOwnUnlockLevel) {
  ASSERT_TRUE(HomeAtLevel(1));
  const std::pair<HomeFeature, std::pair<const char*, const char*>> kTwins[] = {
      {HomeFeature::LuckyDraw, {"Btn_LuckyDrawGray", "txt_luckyUnlock"}},
      {HomeFeature::Race, {"Btn_RaceGray", "txt_raceUnlock"}},
      {HomeFeature::HundredRace, {"Btn_HundredRaceGray", "txt_HundredRaceUnlock"}},
      {HomeFeature::LevelDuel, {"Btn_LevelDuelGray", "txt_LevelDuelUnlock"}},
      {HomeFeature::GreateValueGift, {"Btn_GreateValueGiftGray", "txt_GreateValueGiftUnlock"}},
      {HomeFeature::DailyChallenge, {"Btn_DailyChallengeGray", "txt_dailyChallengeUnlock"}},
      {HomeFeature::Ladder, {"Btn_LadderGray", "txt_LadderUnlock"}},
  };
  // Levels run from 20 for the lucky draw to 26 for the ladder, one each, so a twin that reads its
  // neighbour's gate shows a wrong number. They also lie far from the player's level 1.
  int32_t level = 20;
  for (const auto& [feature, names] : kTwins) states.gates[feature] = {false, true, false, false, false, level++};
  // The home made by HomeAtLevel was built before these gates existed, so it is made again to
  // write the new levels into the texts.
  ASSERT_TRUE(Reopen());
  // The second loop walks the same array in the same order, so counting from 20 again gives each
  // feature the level it was scripted with.
  level = 20;
  for (const auto& [feature, names] : kTwins) {
    SCOPED_TRACE(names.first);
    const std::string want = "Unlocks at level " + std::to_string(level++);
    EXPECT_EQ(TextAt(names.second), want);
    ScreenParts::Show(Part(names.first), true);
    // The twin and the object around it are both forced visible, because a tap needs the whole
    // branch active and this test is about the tip, not the look.
    if (engine::GameObject* g = Part(names.first); g) ScreenParts::Show(g->transform()->Parent()->gameObject(), true);
    ASSERT_TRUE(TapHome(names.first));
    game->Step(3);
    EXPECT_TRUE(Shows(want));
  }
  // The pass twin tells the pass controller's level.
  ASSERT_TRUE(Shown("Btn_PassGray") || !TimerControl::I()->CheckPassInActTime());
  // The expected level is asked from the timer controller, since the pass has no scripted gate.
  EXPECT_EQ(TextAt("txt_passUnlock"), "Unlocks at level " + std::to_string(TimerControl::I()->PassUnlockLevel()));
}

TEST_F(HomeEntriesTest, EachButtonOpensItsWindowWithItsArgument) {
  for (HomeFeature f : {HomeFeature::LuckyDraw, HomeFeature::Race, HomeFeature::HundredRace, HomeFeature::LevelDuel,
                        HomeFeature::GreateValueGift, HomeFeature::Ladder, HomeFeature::DailyChallenge})
    states.gates[f] = Unlocked();
  // With racing on, the race button is expected to open RaceActUI with true as its first argument.
  states.gates[HomeFeature::Race].racing = true;
  ASSERT_TRUE(HomeAtLevel(12));
  struct Case {
    const char* button;
    const char* window;
    int arg;  // -1: none; else the boolean argument 0
  };
  // An arg of 1 expects true and 0 expects false; at -1 the window's arguments are not looked at.
  const Case kCases[] = {
      {"Btn_Race", "RaceActUI", 1},          {"Btn_LevelDuel", "LevelDuelUI", 0},
      {"Btn_HundredRace", "HundredRaceStartUI", -1}, {"Btn_LuckyDraw", "LuckyDrawUI", -1},
      {"Btn_Ladder", "LadderUI", -1},        {"Btn_GreateValueGift", "GreateValueGiftUI", -1},
      {"Btn_DailyChallenge", "DailyChallengeUI", -1}, {"Btn_WeeklyTask", "WeeklyTaskUI", -1},
  };
  // Cleared so that the search after the loop sees only lines written by these taps.
  game->Log().Clear();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.button);
    ScreenParts::Show(Part(c.button), true);
    if (engine::GameObject* g = Part(c.button)) ScreenParts::Show(g->transform()->Parent()->gameObject(), true);
    ASSERT_TRUE(TapHome(c.button));
    GameFrame::BaseUI* w = SeenOpening(c.window);
    ASSERT_NE(w, nullptr);
    if (c.arg >= 0) {
      EXPECT_EQ(w->GetArg<bool>(0), c.arg == 1);
    }
    // Queued pop-ups are dropped before the window closes, so none of them takes its place over
    // the next button.
    ClearQueuedPopups();
    UI()->CloseForName(c.window);
    // A window still closing could get in the way of the next tap, so the loop waits until none is
    // left.
    game->StepUntil([&] { return UI()->ClosingCount() == 0; });
  }
  // The text searched for is the log line saying that a window is not implemented. A tap must
  // reach a real window, not just ask for one.
  for (const std::string& line : game->Log().Lines()) EXPECT_EQ(line.find("窗口未实现"), std::string::npos) << line;

  // Outside its activity the race button opens nothing; a hundred race being run opens its race window.
  states.gates[HomeFeature::Race].inActivity = false;
  // Tapped right after the change, with no refresh: the button has to read the gate at the tap. A
  // clock tick would hide the race group in this state, and then there would be nothing to tap.
  ASSERT_TRUE(TapHome("Btn_Race"));
  EXPECT_EQ(SeenOpening("RaceStartUI"), nullptr);
  EXPECT_EQ(SeenOpening("RaceActUI"), nullptr);
  states.gates[HomeFeature::HundredRace].racing = true;
  ASSERT_TRUE(TapHome("Btn_HundredRace"));
  // The same button opened HundredRaceStartUI in the loop above, when racing was false; that flag
  // alone picks the window.
  EXPECT_NE(SeenOpening("HundredRaceUI"), nullptr);
  ClearQueuedPopups();

  // The collect-car slider: the event window once it started, else the unlock tip.
  states.gates[HomeFeature::CollectCar] = {true, true, true, true, false, 6};
  // The gate is fully unlocked, yet the tap must give the tip: the start flag decides, not the
  // gate.
  states.carStarted = false;
  Refresh();
  ASSERT_TRUE(TapHome("CollectCarSlider"));
  game->Step(3);
  EXPECT_TRUE(Shows("Unlocks at level 6"));
  EXPECT_EQ(UI()->GetUI("ActiveRewardUI"), nullptr);
}

// --- ticks on a scripted clock ---

TEST_F(HomeEntriesTest, RaceGroupAndRankFollowTheClock) {
  states.gates[HomeFeature::Race] = Unlocked();
  states.gates[HomeFeature::Race].inActivity = false;
  ASSERT_TRUE(HomeAtLevel(12));
  // Unlocked but not running: shown by the refresh, hidden by the next tick.
  Tick();
  EXPECT_FALSE(Shown("objLeft/Race"));

  states.gates[HomeFeature::Race].inActivity = true;
  states.gates[HomeFeature::Race].racing = true;
  // With afterX at 20 a rank is printed from 1 to 20 inclusive. 0 and 21 are the first values
  // outside on either side and must leave the text empty, while the group stays shown.
  const std::pair<int32_t, std::string> kRanks[] = {{0, ""}, {1, "1"}, {20, "20"}, {21, ""}};
  for (const auto& [rank, text] : kRanks) {
    states.rank = rank;
    // No refresh is sent, so the tick alone has to bring back the group it hid above and rewrite
    // the rank.
    Tick();
    EXPECT_TRUE(Shown("objLeft/Race"));
    EXPECT_EQ(TextAt("txt_raceRank"), text) << rank;
    EXPECT_EQ(TextAt("txt_raceCountDown"), "cd" + std::to_string(static_cast<int>(HomeFeature::Race)));
  }
}

TEST_F(HomeEntriesTest, ValentineCountsDownToItsEndAndStopsAfter) {
  // Home half a minute before the holiday pack's end.
  clock.Set(DateTime::FromCivil(2027, 2, 19, 23, 59, 30));
  ASSERT_TRUE(HomeAtLevel(5));
  std::vector<std::string> seen;
  // Ends at the first "0m 0s". The limit of 60 ticks, twice the half minute left, keeps a
  // countdown that never gets there from looping forever.
  for (int i = 0; i < 60 && (seen.empty() || seen.back() != "0m 0s"); ++i) {
    Tick();
    seen.push_back(TextAt("ActTimeCountText"));
  }
  // Asserted before the next lines because they index the last two texts.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.back(), "0m 0s");
  EXPECT_EQ(seen[seen.size() - 2], "0m 1s");
  // A second past the end the text is left as it was.
  Tick();
  EXPECT_EQ(TextAt("ActTimeCountText"), "0m 0s");
}

TEST_F(HomeEntriesTest, AValentineDateThatDoesNotParseLeavesItsText) {
  auto* row = const_cast<ActivityConfig*>(ActivityConfigMgr::Instance().GetActivityConfig(ActControl::ValentineActivityId));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(HomeAtLevel(5));
  // Fetched again because the row is edited in place: the pointer must be the one the config
  // manager hands out after the boot.
  row = const_cast<ActivityConfig*>(ActivityConfigMgr::Instance().GetActivityConfig(ActControl::ValentineActivityId));
  // The config manager is shared by the whole process, so the original dates are put back at the
  // end for the tests that follow.
  const std::vector<std::string> kept = row->overParams;
  row->overParams = {"not a date"};
  ScreenParts::SetText(ScreenParts::TextOf(*Home(), "ActTimeCountText"), "as made");
  ASSERT_TRUE(Reopen());
  // Written again on the new home after it has opened, so from here only the tick could change the
  // text.
  ScreenParts::SetText(ScreenParts::TextOf(*Home(), "ActTimeCountText"), "as made");
  Tick();
  EXPECT_EQ(TextAt("ActTimeCountText"), "as made");
  row->overParams = kept;
}

TEST_F(HomeEntriesTest, PiggyBankShowsItsGoldThenItsCountdownWhenFull) {
  ASSERT_TRUE(HomeAtLevel(12));
  // The piggy bank is driven through the real timer data instead of a scripted gate, so each
  // change is followed by Reopen to have home read it.
  TimerDataManager& timer = *TimerControl::I()->timerDataManager;
  timer.PiggyBankHasUnlock(true);
  timer.CurSaveLevel(1);

  // Closed: no button.
  timer.CurSaveLevel(0);
  ASSERT_TRUE(Reopen());
  EXPECT_FALSE(Shown("Btn_PiggyBank"));

  timer.CurSaveLevel(1);
  timer.CurSaveGoldCount(350);
  ASSERT_TRUE(Reopen());
  // Whether the bank is open also depends on its cycle on the current clock. The closed case above
  // does not, so it is checked before the test may skip.
  if (!TimerControl::I()->CheckPiggyBankIsOpen()) GTEST_SKIP() << "the bank's cycle is not running on this clock";
  EXPECT_TRUE(Shown("Btn_PiggyBank"));
  EXPECT_EQ(TextAt("txt_piggyBankProgress"), "350/1000");
  EXPECT_FALSE(Shown("txt_piggyBankFull"));

  // Full: the countdown to the end of its buying time, the same text when made and at the first tick.
  TimerControl::I()->GM_SetPiggyBankSaveGoldCount(1000);
  ASSERT_TRUE(TimerControl::I()->CheckPiggyBankIsFull());
  // Reopened once the bank is full, to catch the text home writes while being made, before any
  // tick.
  ASSERT_TRUE(Reopen());
  const std::string made = TextAt("txt_piggyBankProgress");
  EXPECT_EQ(made, RemainingTimeTextTo(TimerControl::I()->PiggyBankRefreshTime()));
  EXPECT_TRUE(Shown("txt_piggyBankFull"));
  // The clock's message is sent by hand, so home's tick handler runs although no time has passed
  // and the text must come out identical.
  GameFrame::CommonMsgDispatcher::SendMessage(GameClockMessage());
  EXPECT_EQ(TextAt("txt_piggyBankProgress"), made);
}

// --- red dots ---

TEST_F(HomeEntriesTest, RedDotsFollowTheirMessages) {
  states.gates[HomeFeature::LuckyDraw] = Unlocked();
  states.gates[HomeFeature::DailyChallenge] = Unlocked();
  states.gates[HomeFeature::HundredRace] = Unlocked();
  ASSERT_TRUE(HomeAtLevel(12));
  struct Dot {
    const char* dot;
    const char* message;
    // Puts the scripted answer into the state that should turn the dot on or off; the dot itself
    // may change only when the message is sent.
    std::function<void(bool)> set;
  };
  // Two of the rows are inverted: the daily challenge dot is on while today's is not passed, and
  // the hundred race dot is on while no race is being run. The lucky draw dot needs spins left.
  const Dot kDots[] = {
      {"LuckyDraw_Rp", "UpdateRP_LuckyDraw", [&](bool on) { states.spins = on ? 2 : 0; }},
      {"rp_DailyChallenge", "DailyChallenge_Pass", [&](bool on) { states.passedToday = !on; }},
      {"HundredRace_Rp", "UpDateHundredRaceRp", [&](bool on) { states.gates[HomeFeature::HundredRace].racing = !on; }},
  };
  // On, off and on again, so the dot has to change in both directions whatever it showed at first.
  for (const Dot& d : kDots)
    for (bool on : {true, false, true}) {
      SCOPED_TRACE(std::string(d.dot) + (on ? " on" : " off"));
      d.set(on);
      // No frame is stepped before the check, so the listener has to update the dot during the
      // send.
      GameFrame::MsgDispatcher::SendMessage(d.message);
      EXPECT_EQ(Shown(d.dot), on);
    }
}

TEST_F(HomeEntriesTest, WeeklyDotShowsForACompletableTaskOrAReachedChest) {
  ASSERT_TRUE(HomeAtLevel(12));
  auto* tasks = ActivityControl::I()->GetActivity<TaskActivity>(1300001);
  ASSERT_NE(tasks, nullptr);
  ASSERT_TRUE(tasks->taskViewActivities.count(ChildTaskActivity::WeeklyId));
  // A reference into the live activity, so the edits below are what home sees at its next refresh;
  // the copy in `kept` is written back at the end.
  TaskModuleData& data = tasks->taskViewActivities[ChildTaskActivity::WeeklyId]->taskData();
  const TaskModuleData kept = data;
  // Asks home to recompute, then reads whether the image is enabled, not whether its object is
  // active, because that is how this dot is switched.
  auto dot = [&] {
    GameFrame::CommonMsgDispatcher::SendMessage("CommonModule_RefreshTaskList", 2001);
    auto* image = Part("weeklyTask_Rp")->GetComponent<engine::Image>();
    return image->Enabled();
  };
  // Every task reached and claimed: nothing left to take.
  for (TaskItemData& t : data.tasks) {
    t.state = 1;
    t.progress = t.Target();
  }
  for (LivenessItemData& c : data.ext.livenessItems) c.state = 1;
  EXPECT_FALSE(dot()) << "neither";
  ASSERT_FALSE(data.ext.livenessItems.empty());
  data.ext.livenessItems[0].state = 0;
  // The value is set exactly to the first chest's threshold, so reaching it must count without
  // going over.
  data.ext.livenessValue = data.ext.livenessItems[0].livenessValue;
  EXPECT_TRUE(dot()) << "a chest";
  // The chest is marked taken again, so only the task can light the dot in the last check.
  data.ext.livenessItems[0].state = 1;
  ASSERT_FALSE(data.tasks.empty());
  TaskItemData& task = data.tasks[0];
  task.state = 0;
  // The task must be received and unclaimed, with its progress exactly at the target, to count as
  // completable.
  task.receiveState = 1;
  task.progress = task.Target();
  EXPECT_TRUE(dot()) << "a task";
  data = kept;
}

TEST_F(HomeEntriesTest, StoreDeliveriesRefreshTheirEntries) {
  ASSERT_TRUE(HomeAtLevel(12));
  // The store message carries the UID of the player's record, not the product id. The config is
  // dereferenced, so the product must exist in the tables.
  auto uidOf = [](int32_t product) {
    return ItemManager::Instance()->GetProductUID(*ItemConfigMgr::Instance().GetGameProductConfig(product));
  };
  // Shown by force, so that still being visible after the three ignored messages means something.
  ScreenParts::Show(Part("Btn_Valentine"), true);
  // Not exactly one argument, or an unknown record: nothing.
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore");
  // The UID is the right one here; the extra argument alone must make home ignore the message.
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", uidOf(kValentine), 1);
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", 987654);
  EXPECT_TRUE(Shown("Btn_Valentine"));

  // The holiday pack: its entry goes and stays gone when its activity refreshes.
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", uidOf(kValentine));
  EXPECT_FALSE(Shown("Btn_Valentine"));
  Advance(2);
  EXPECT_FALSE(Shown("Btn_Valentine"));

  // The shop's free gold, and the newcomer pack.
  ScreenParts::Show(Part("shop2_Rp"), false);
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", uidOf(40001));
  int index = 0;
  // The expected state is taken from the product's current buy type, so the check holds whether or
  // not the free gold is available at this moment. The dot was hidden first, so showing it must be
  // the message's work.
  const bool free = ItemManager::Instance()->GetUserProductData(*ItemConfigMgr::Instance().GetGameProductConfig(40001))
                        ->CurrentBuyType(index) == ProductBuyType::Free;
  EXPECT_EQ(Shown("shop2_Rp"), free);
  ScreenParts::Show(Part("Btn_BuyNewComerPack"), false);
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", uidOf(900001));
  // Compared with the controller's own answer instead of a fixed value, after hiding the button so
  // that a stale look cannot pass.
  EXPECT_EQ(Shown("Btn_BuyNewComerPack"), TimerControl::I()->ShowNewComerPackBanner());
}

// --- the window ---

TEST_F(HomeEntriesTest, HomeWithEveryEntryShown) {
  for (HomeFeature f : {HomeFeature::LuckyDraw, HomeFeature::Race, HomeFeature::HundredRace, HomeFeature::LevelDuel,
                        HomeFeature::GreateValueGift, HomeFeature::Ladder, HomeFeature::DailyChallenge,
                        HomeFeature::CollectCar})
    states.gates[f] = Unlocked();
  states.gates[HomeFeature::Race].racing = true;
  states.rank = 3;
  states.spins = 1;
  states.multiply = true;
  ASSERT_TRUE(HomeAtLevel(12));
  // The rank is written by the tick, so one has to pass before it is read.
  Tick();
  for (const char* g : {"objLeft/Race", "objLeft/LevelDuel", "objLeft/Ladder", "objLeft/LuckyDraw", "objLeft/HundredRace",
                        "objRight/GreateValueGift", "objRight/DailyChallenge", "Btn_WeeklyTask", "CollectCarSlider"})
    EXPECT_TRUE(Shown(g)) << g;
  EXPECT_EQ(TextAt("txt_raceRank"), "3");
  // This and the rate below come from the defaults in ScriptedStates, which the test does not set.
  EXPECT_EQ(TextAt("LadderLevelText"), "4");
  EXPECT_EQ(TextAt("txt_raceMutiplyRate"), "3");
  EXPECT_TRUE(Shown("RaceMutiplyRate"));
  EXPECT_TRUE(Shown("LuckyDraw_Rp"));
  game->Draw();
  // Only checks that a picture was written; its pixels are not compared.
  EXPECT_FALSE(game->SavePng("home_feature_entries").empty());
  // The badge goes after its show time.
  Advance(4);
  EXPECT_FALSE(Shown("RaceMutiplyRate"));
}

}  // namespace
