/*
 * Checks how play time is cut into reported slices for the game, the mode and the level, and which
 * analytics events a change of state sends. One test feeds frames to the timer directly; the
 * others drive ReportManager and the message dispatcher, let simulated time pass through the
 * harness, and then read the calls SimulatedSdk recorded. SentEvents turns those calls into one
 * list for both event forms, and Named and EventNames select from it. Calls pile up from Init
 * onwards, so tests clear them just before the action they measure. Where a test compares whole
 * name lists, the order of events is part of the contract.
 */
#include <gtest/gtest.h>

#include "sdk/NewReportRecords.h"
#include "sdk/ReportTimer.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdktest;
using namespace NUVSDK::NewReport::JsonProperties;
using GameFrame::AppSetting;
using GameFrame::MsgDispatcher;
using LvState = ReportManager::GameLevelReport::LeveLReportState;

namespace {

// Indexing props by key works for the new form alone, because the old form stores a plain JSON
// string there; select by method or event first.
struct Sent {
  std::string method, event;
  nlohmann::json props;  // new form: the properties; old form: the label
};

// Every analytics call since the last clear, in order.
std::vector<Sent> SentEvents() {
  std::vector<Sent> out;
  // Calls to other bridge methods are skipped, so onNewEventToGravity, for example, does not show
  // up in these lists.
  for (const auto& c : SimulatedSdk::Calls()) {
    if (c.method == "onNewEvent" || c.method == "onNewEventOnlyOnce") {
      // A record with nothing set is sent as an empty text, which json::parse would reject with an
      // exception, so it is read as an empty object.
      const std::string json = c.args.size() > 1 ? c.args[1].get<std::string>() : "";
      out.push_back({c.method, c.args[0], json.empty() ? nlohmann::json::object() : nlohmann::json::parse(json)});
    } else if (c.method == "onEvent" || c.method == "onEventOnlyOnce") {
      // The optional count of the old form is not kept.
      out.push_back({c.method, c.args[0], c.args[1]});
    }
  }
  return out;
}
// Returns copies in call order, from both forms, and an empty vector when the event was not sent.
std::vector<Sent> Named(const std::string& event) {
  std::vector<Sent> out;
  for (auto& s : SentEvents())
    if (s.event == event) out.push_back(s);
  return out;
}
// Keeps duplicates and order, so one comparison checks which events went out, how often and in
// what sequence.
std::vector<std::string> EventNames() {
  std::vector<std::string> out;
  for (auto& s : SentEvents()) out.push_back(s.event);
  return out;
}

// The callback receives the whole seconds of the slice just ended and the running total. A slice
// ends at the 30 s step, at a pause or at a stop.
TEST(ReportTimerTest, StepsPausesAndStopReportWholeSecondsAndDropTheFraction) {
  std::vector<std::pair<int, int>> calls;
  NUVSDK::Timer t([&](int32_t s, int32_t total) { calls.emplace_back(s, total); });
  t.Update(0.5f);
  EXPECT_TRUE(calls.empty()) << "not started";

  t.Start();
  // 30 / 0.016 is 1875 frames; one more is added so that rounding in the float sum cannot leave
  // the clock just short of the step.
  for (int i = 0; i < 1876; ++i) t.Update(0.016f);  // 30.016 s
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(30, 30));
  EXPECT_EQ(t.StepTime(), 0) << "the fraction above the step is dropped";

  t.Update(1.5f);
  EXPECT_EQ(t.TotalTime(), 30) << "a frame over a second is not counted";

  // Frames of 0.9 s stay below the one-second limit and are therefore counted.
  for (int i = 0; i < 5; ++i) t.Update(0.9f);  // 4.5 s
  t.Pause();
  ASSERT_EQ(calls.size(), 2u);
  // The slice holds 4.5 s and reports 4; the total is 30 + 4.5 = 34.5 and reports 34.
  EXPECT_EQ(calls[1], std::make_pair(4, 34));
  t.Update(0.5f);
  EXPECT_EQ(t.TotalTime(), 34) << "paused";
  t.Pause();
  EXPECT_EQ(calls.size(), 2u) << "a second pause has no step to report";

  t.Continue();
  t.Update(0.9f);
  t.Update(0.9f);
  t.Stop();
  ASSERT_EQ(calls.size(), 3u);
  // The total keeps the fractions that the slices drop: 34.5 + 1.8 = 36.3 reads 36, although the
  // slices add up to 30 + 4 + 1 = 35.
  EXPECT_EQ(calls[2], std::make_pair(1, 36));
  EXPECT_FALSE(t.IsStarted());
  // Stop clears the total after reporting it, so the final value has to be taken from the
  // callback.
  EXPECT_EQ(t.TotalTime(), 0);
  t.Stop();
  EXPECT_EQ(calls.size(), 3u) << "stopping a stopped timer does nothing";
}

class ReportPlayTimeTest : public SdkFixture {
 protected:
  // Init also steps a frame and may record calls of its own, so call this once at the top of a
  // test and clear the calls afterwards.
  ReportManager& R() {
    Init();
    return *ReportManager::Instance();
  }
  // Takes the shared game_start record with its old values cleared and puts the level both in the
  // record and in the argument. The two can differ, as the form switch test shows.
  void StartLevel(ReportManager& r, int level) {
    auto s = r.GetNewReportJsonData<game_start>(true, false);
    s->mode_level = level;
    r.NewReportGameStart(s.get(), level);
  }
  void CompleteLevel(ReportManager& r, int level) {
    auto c = r.GetNewReportJsonData<game_complete>(true, false);
    c->mode_level = level;
    r.NewReportGameComplete(c.get(), level);
  }
  // Sends the same message the game receives on a focus change, so the dispatcher's route to
  // ReportManager is tested too.
  static void Focus(bool on) { MsgDispatcher::SendMessage("GF_GameFocus", on); }
  static void FrameworkPause(bool on) { MsgDispatcher::SendMessage("GF_NewGamePause", on); }
};

TEST_F(ReportPlayTimeTest, ALevelOfSeventyFiveSecondsReportsTwoSlicesThePartStepAndItsDuration) {
  ReportManager& r = R();
  r.StartGameModel("LevelModel");
  SimulatedSdk::ClearCalls();
  StartLevel(r, 3);
  // The half second keeps the reading away from a whole number, so small frame rounding cannot
  // turn the 37 expected below into 36 or 38.
  h.StepSeconds(37.5f);
  Focus(false);  // focus changes report but do not pause the clock
  Focus(true);
  h.StepSeconds(37.5f);
  CompleteLevel(r, 3);

  std::vector<std::string> levelEvents;
  std::vector<int> durations;
  // The mode's clock runs alongside the level's and sends its own mode_ events; rfind at position
  // 0 is a prefix test that leaves them out.
  for (auto& s : SentEvents())
    if (s.method == "onNewEvent" && s.event.rfind("mode_", 0) != 0) {
      levelEvents.push_back(s.event);
      // The -1 marks an event without a duration, so it cannot be mistaken for a reported zero.
      durations.push_back(s.props.value("_duration", -1));
    }
  // A mismatch ends the test here, which keeps the fixed indexes below within range.
  ASSERT_EQ(levelEvents, (std::vector<std::string>{"game_start", "level_gaming", "game_background", "game_foreground",
                                                   "level_gaming", "level_gaming", "game_complete"}));
  EXPECT_EQ(durations[1], 30);
  EXPECT_EQ(durations[2], 37);
  EXPECT_EQ(durations[4], 30);
  // Of 75 s, two full steps take 60. Both steps also drop the fraction of a frame by which they
  // overshoot, so the remaining 15 s may read as 14.
  EXPECT_TRUE(durations[5] == 14 || durations[5] == 15) << durations[5];
  EXPECT_NEAR(durations[6], 75, 1);
  // Has to be a copy: Named returns a temporary vector, and a reference into it would dangle after
  // this line.
  auto done = Named("game_complete")[0].props;
  EXPECT_EQ(done["mode_name"], "LevelModel");
  EXPECT_EQ(done["mode_level"], 3);
  EXPECT_EQ(r.LevelReport().State(), LvState::LvNoStart);
}

TEST_F(ReportPlayTimeTest, OperationsOutOfOrderSendTheErrorEventAndLeaveTheStateAlone) {
  ReportManager& r = R();
  r.StartGameModel("LevelModel");
  // setup brings the level into a state, op is the single operation under test, and after is the
  // state expected once op has run.
  struct Case {
    const char* name;
    std::function<void(ReportManager&)> setup, op;
    LvState after;
    const char* event;     // the one new-form event expected
    const char* errorUid;  // for login_nethttperror
  } cases[] = {
      {"revive without a fail", [](ReportManager&) {},
       [](ReportManager& m) { m.NewReportGameRevive(m.GetNewReportJsonData<game_revive>(true, false).get()); },
       LvState::LvNoStart, "login_nethttperror", "上报不合规：复活必须在失败上报后面"},
      {"continue while running", [this](ReportManager& m) { StartLevel(m, 1); },
       [](ReportManager& m) { m.NewReportGameContinue(m.GetNewReportJsonData<game_continue>(true, false).get()); },
       LvState::LvRunning, "login_nethttperror", "上报不合规：继续上报 状态不对[LvRunning]"},
      {"complete after a fail", [this](ReportManager& m) {
         StartLevel(m, 1);
         m.NewReportGameFail(m.GetNewReportJsonData<game_fail>(true, false).get(), 1);
       },
       [this](ReportManager& m) { CompleteLevel(m, 1); }, LvState::LvCanRevive, "login_nethttperror",
       "上报不合规：关卡未开始LvCanRevive"},
      {"quit outside a running level", [](ReportManager&) {}, [](ReportManager& m) { m.NewReportGameQuit(); },
       LvState::LvNoStart, nullptr, nullptr},
      {"quit while running", [this](ReportManager& m) { StartLevel(m, 1); },
       [](ReportManager& m) { m.NewReportGameQuit(); }, LvState::LvQuit, "game_pause", nullptr},
      {"skip with no level", [](ReportManager&) {},
       [](ReportManager& m) { m.NewReportGameSkip(m.GetNewReportJsonData<game_skip>(true, false).get()); },
       LvState::LvNoStart, "game_skip", nullptr},
      {"revive after a fail", [this](ReportManager& m) {
         StartLevel(m, 1);
         m.NewReportGameFail(m.GetNewReportJsonData<game_fail>(true, false).get(), 1);
       },
       [](ReportManager& m) { m.NewReportGameRevive(m.GetNewReportJsonData<game_revive>(true, false).get()); },
       LvState::LvRunning, "game_revive", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one manager, so the level left over from the previous case is stopped first.
    r.LevelReport().Stop();
    c.setup(r);
    // Lets time pass between setup and op, so that a wrongly counted interval would show up as a
    // duration of 2 in the revive case.
    h.StepSeconds(2.5f);
    SimulatedSdk::ClearCalls();
    c.op(r);
    std::vector<Sent> sent;
    // The part slice of a running level is expected here and not under test, so it is filtered
    // out, as are old-form events.
    for (auto& s : SentEvents())
      if (s.method == "onNewEvent" && s.event != "level_gaming") sent.push_back(s);
    EXPECT_EQ(r.LevelReport().State(), c.after);
    // A null event means the operation must be ignored silently, without even the error event.
    if (c.event == nullptr) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].event, c.event);
    if (c.errorUid) {
      EXPECT_EQ(sent[0].props["login_uid"], c.errorUid);
    }
    if (std::string(c.event) == "game_skip") {
      EXPECT_EQ(sent[0].props["_duration"], 0);
    }
    if (std::string(c.event) == "game_revive") {
      // Start and fail happen in the same frame, so the level has 0 s of play; the 2.5 s stepped
      // afterwards must not be added.
      EXPECT_EQ(sent[0].props["_duration"], 0) << "the time after the fail is left out";
    }
  }
}

TEST_F(ReportPlayTimeTest, ASecondStartReportsTheOldLevelsPartStepUnderItsNumber) {
  ReportManager& r = R();
  r.StartGameModel("LevelModel");
  StartLevel(r, 4);
  h.StepSeconds(10.5f);
  SimulatedSdk::ClearCalls();
  // Starting level 5 while level 4 still runs first closes the open slice, so its 10.5 s are sent
  // as 10 under level 4, not 5.
  StartLevel(r, 5);
  auto slices = Named("level_gaming");
  ASSERT_EQ(slices.size(), 1u);
  EXPECT_EQ(slices[0].props["mode_level"], 4);
  EXPECT_EQ(slices[0].props["_duration"], 10);
  EXPECT_EQ(r.LevelReport().LevelId(), 5);
  EXPECT_EQ(r.lvTimes(), 0);
}

TEST_F(ReportPlayTimeTest, FrameworkPauseAndFocusReachTheLevelOnlyWhenItIsInProgress) {
  ReportManager& r = R();
  r.StartMineGame();
  r.StartGameModel("LevelModel");
  StartLevel(r, 1);
  h.StepSeconds(5.5f);

  SimulatedSdk::ClearCalls();
  // The three clocks report their open slices first and the level's pause event follows. No time
  // passes before the resume, so that adds game_continue and no further slice.
  FrameworkPause(true);
  FrameworkPause(false);
  EXPECT_EQ(EventNames(),
            (std::vector<std::string>{"gaming", "mode_gaming", "level_gaming", "game_pause", "game_continue"}))
      << "with the game not pausing the level, the framework pause reaches it";

  r.NewReportGamePause(r.GetNewReportJsonData<game_pause>(true, false).get());
  // The flag records that the game itself paused the level, and it decides below whether a
  // framework pause may touch the level.
  EXPECT_TRUE(r.LevelReport().DrivingPauseLv);
  // The game and mode clocks need new whole seconds here; without them the next pause would have
  // no slice to report.
  h.StepSeconds(3.5f);
  SimulatedSdk::ClearCalls();
  FrameworkPause(true);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"gaming", "mode_gaming"})) << "the game's own pause holds";
  EXPECT_TRUE(r.GameTimer()->IsPaused());
  FrameworkPause(false);
  // The framework's resume restarts the game clock but must not undo a pause the game asked for.
  EXPECT_EQ(r.LevelReport().State(), LvState::LvPause);
  EXPECT_FALSE(r.GameTimer()->IsPaused());

  // Focus: above 100 it reports, below it does not.
  SimulatedSdk::ClearCalls();
  Focus(false);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"game_background"});
  r.NewReportGameContinue(r.GetNewReportJsonData<game_continue>(true, false).get());
  // Failing the level moves it out of progress, so the two focus messages below must send nothing.
  r.NewReportGameFail(r.GetNewReportJsonData<game_fail>(true, false).get(), 1);
  SimulatedSdk::ClearCalls();
  Focus(false);
  Focus(true);
  // Again gives the game and mode clocks something to report, while the level's absence from the
  // list proves it was left alone.
  h.StepSeconds(2.5f);
  FrameworkPause(true);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"gaming", "mode_gaming"})) << "a failed level is not in progress";
}

TEST_F(ReportPlayTimeTest, ModeNamesSetTheModelAndTheLevelEventsOfTheOldForm) {
  ReportManager& r = R();
  // ActChallengeModel has no enumerator of its own here: it maps to Customize, while its name is
  // kept and reported unchanged.
  struct Case {
    const char* name;
    GameFrame::MineGameModel model;
    bool levelEvents;
  } cases[] = {{"LevelModel", GameFrame::MineGameModel::LevelModel, true},
               {"ActChallengeModel", GameFrame::MineGameModel::Customize, false},
               {"PVPModel", GameFrame::MineGameModel::PVPModel, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedSdk::ClearCalls();
    r.StartGameModel(c.name);
    EXPECT_EQ(AppSetting::mineGameModel, c.model);
    EXPECT_EQ(AppSetting::mineGameModelName, c.name);
    auto modes = Named("mode_start");
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].props["mode_name"], c.name);
    StartLevel(r, 2);
    // The level-specific start event of the old form belongs to LevelModel alone; the general
    // start event goes out in the three modes.
    EXPECT_EQ(Named("levelstarttimes_CarPark").size(), c.levelEvents ? 1u : 0u);
    EXPECT_EQ(Named("starttimes_CarPark").size(), 1u);
  }

  SimulatedSdk::ClearCalls();
  r.StartGameModel("");
  EXPECT_TRUE(SentEvents().empty()) << "an empty name is refused";
  // PVPModel is the last row of the table above, so reordering the rows changes the value expected
  // here.
  EXPECT_EQ(AppSetting::mineGameModelName, "PVPModel");
}

TEST_F(ReportPlayTimeTest, LeavingAModeReportsItsLastPartStepButLeavingNoneDoesNot) {
  ReportManager& r = R();
  ASSERT_EQ(AppSetting::mineGameModelName, "None");
  SimulatedSdk::ClearCalls();
  r.StartGameModel("LevelModel");
  // The mode before this one was None, so there is no slice to close.
  EXPECT_TRUE(Named("mode_gaming").empty());
  h.StepSeconds(6.5f);
  // Uses the overload taking the enum, which must close the old mode just as the overload taking a
  // name does: 6.5 s are sent as 6 under LevelModel.
  r.StartGameModel(GameFrame::MineGameModel::InterminableModel);
  auto steps = Named("mode_gaming");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].props["mode_name"], "LevelModel");
  EXPECT_EQ(steps[0].props["_duration"], 6);
}

TEST_F(ReportPlayTimeTest, TheFormSwitchChoosesWhichEventsALevelSends) {
  ReportManager& r = R();
  r.StartGameModel("LevelModel");
  struct Case {
    UseReportType type;
    std::vector<std::string> events;
  } cases[] = {
      {UseReportType::OldReport,
       {"starttimes", "starttimes_CarPark", "levelstarttimes_CarPark", "levelFirststarttimes_CarPark", "overtimes",
        "overtimes_CarPark", "levelovertimes_CarPark", "levelFirstovertimes_CarPark"}},
      {UseReportType::NewReport, {"game_start", "level_gaming", "game_complete"}},
      {UseReportType::ALL,
       {"starttimes", "starttimes_CarPark", "levelstarttimes_CarPark", "levelFirststarttimes_CarPark", "game_start",
        "overtimes", "overtimes_CarPark", "levelovertimes_CarPark", "levelFirstovertimes_CarPark", "level_gaming",
        "game_complete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ReportManager::useReportType = c.type;
    SimulatedSdk::ClearCalls();
    auto s = r.GetNewReportJsonData<game_start>(true, false);
    // The record says 8 and the argument 9 on purpose, so the label checked below reveals which of
    // them the old form used.
    s->mode_level = 8;
    r.NewReportGameStart(s.get(), 9);
    // Gives the level one whole second, enough for a level_gaming slice at completion. The three
    // cases together take 4.5 s, so the mode's 30 s step is not reached and no mode_gaming
    // appears.
    h.StepSeconds(1.5f);
    CompleteLevel(r, 9);
    EXPECT_EQ(EventNames(), c.events);
    auto lv = Named("levelstarttimes_CarPark");
    if (!lv.empty()) {
      EXPECT_EQ(lv[0].props, c.type == UseReportType::ALL ? "8" : "9") << "both forms: the record's level";
    }
  }
}

TEST_F(ReportPlayTimeTest, GameStartsRememberTheGamesPlayedAndExitReportsEveryLastStep) {
  ReportManager& r = R();
  SimulatedSdk::ClearCalls();
  r.StartMineGame();
  auto start = Named("start");
  ASSERT_EQ(start.size(), 1u);
  // On the first start there is no earlier game, so the property is absent rather than empty.
  EXPECT_FALSE(start[0].props.contains("game_name_last"));
  auto first = Named("start_first");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].method, "onNewEventOnlyOnce");
  EXPECT_EQ(first[0].props["game_total"], 1);
  EXPECT_EQ(Named("playpeople").size(), 1u);

  r.StartGameModel("LevelModel");
  StartLevel(r, 1);
  h.StepSeconds(7.5f);
  SimulatedSdk::ClearCalls();
  // Leaving the game closes the three open slices, game first and level last, and resets the
  // level.
  MsgDispatcher::SendMessage("MineGameExitLogic");
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"gaming", "mode_gaming", "level_gaming"}));
  // The three clocks started in the same frame, so 7.5 s give 7 for each of them.
  for (auto& s : SentEvents()) EXPECT_EQ(s.props["_duration"], 7) << s.event;
  EXPECT_EQ(r.LevelReport().State(), LvState::LvNoStart);

  // The cache persists: a restart of the process under a second game.
  CacheDataUtility::Reset();
  // A different name makes this the second distinct game: the total rises from 1 to 2 and CarPark
  // becomes the last game.
  AppSetting::SetMineGameName("OtherGame");
  SimulatedSdk::ClearCalls();
  r.StartMineGame();
  start = Named("start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].props["game_name_last"], "CarPark");
  EXPECT_EQ(Named("start_first")[0].props["game_total"], 2);
}

}  // namespace
