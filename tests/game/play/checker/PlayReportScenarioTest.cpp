// Shipped levels played headless through the real game, its level flow,
// board, queue and reports, and the simulated SDK: what the analytics file
// holds afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/items/ItemConst.h"
#include "game/play/level/LevelControl.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "game/shell/ItemControl.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/main/result/ConfirmUI.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelChecker.h"

using namespace testsupport;

namespace {

struct Event {
  std::string method;  // "onEvent" (old form) or "onNewEvent"
  std::string name;
  nlohmann::json params;  // a new-form event's properties; an old one's label
  double at = 0;          // unscaled game time it was read
};

// The analytics file from its line `from` on.
std::vector<Event> Analytics(size_t from = 0) {
  std::vector<Event> out;
  std::ifstream in(SimulatedSdk::SimAnalyticsFile());
  std::string line;
  for (size_t n = 0; std::getline(in, line); ++n) {
    if (n < from) continue;
    const nlohmann::json j = nlohmann::json::parse(line);
    Event e;
    e.method = j.value("method", "");
    const auto& args = j["args"];
    if (args.size() > 0 && args[0].is_string()) e.name = args[0].get<std::string>();
    if (e.method == "onNewEvent" && args.size() > 1 && args[1].is_string())
      e.params = nlohmann::json::parse(args[1].get<std::string>());
    else if (args.size() > 1)
      e.params = args[1];
    out.push_back(std::move(e));
  }
  return out;
}

size_t Lines() { return Analytics().size(); }

std::vector<const Event*> Named(const std::vector<Event>& events, const std::string& name) {
  std::vector<const Event*> out;
  for (const Event& e : events)
    if (e.name == name) out.push_back(&e);
  return out;
}

size_t IndexOf(const std::vector<Event>& events, const std::string& name, size_t from = 0) {
  for (size_t i = from; i < events.size(); ++i)
    if (events[i].name == name) return i;
  return events.size();
}

TEST(PlayReports, ANormalLevelWonAfterAboutSeventyFiveSecondsWithAFocusLossInTheMiddle) {
  size_t from = 0;
  double startedAt = 0, focusLostAt = 0, focusBackAt = 0;
  std::vector<Event> events, session;
  std::string gameName;
  CheckCase c;
  c.levelRow = 3;
  c.beforeLevel = [&](GameHarness&) {
    from = Lines();
    startedAt = engine::Time::UnscaledTime();
  };
  c.beforeTap = [&](GameHarness& game, size_t taps) {
    // Past the first slice the game loses focus for 20 s, once.
    if (focusLostAt == 0 && engine::Time::UnscaledTime() - startedAt > 35) {
      focusLostAt = engine::Time::UnscaledTime();
      game.Focus(false);
      game.StepSeconds(20);
      game.Focus(true);
      focusBackAt = engine::Time::UnscaledTime();
    }
    return true;
  };
  double wonAt = 0;
  c.atEnd = [&](GameHarness& game, const CheckOutcome&) {
    wonAt = engine::Time::UnscaledTime();
    game.StepSeconds(1);
    events = Analytics(from);
    session = Analytics();
  };
  const CheckOutcome outcome = CheckLevelInGame(c);
  ASSERT_TRUE(outcome.won) << outcome.failure;
  ASSERT_NE(focusLostAt, 0) << "the level was won before the focus loss";
  // "starttimes" carries the game name.
  const size_t startTimes = IndexOf(session, "starttimes");
  ASSERT_LT(startTimes, session.size());
  gameName = session[startTimes].params.is_string() ? session[startTimes].params.get<std::string>() : "";
  ASSERT_FALSE(gameName.empty()) << session[startTimes].params.dump();

  // The session's first level began the level mode.
  const size_t modeStart = IndexOf(session, "mode_start");
  ASSERT_LT(modeStart, session.size());
  EXPECT_EQ(session[modeStart].params.value("mode_name", ""), "LevelModel");
  std::string all;
  for (const Event& e : events) all += e.name + " " + e.params.dump() + "\n";
  SCOPED_TRACE(all);
  EXPECT_LT(IndexOf(events, "levelstarttimes_" + gameName), events.size());
  const size_t start = IndexOf(events, "game_start");
  ASSERT_LT(start, events.size());
  EXPECT_EQ(events[start].params["mode_level"], 3);
  EXPECT_EQ(events[start].params["model_level_param1"], 1);

  // The focus loss: background, the part-step and the pause; then foreground and continue.
  const size_t background = IndexOf(events, "game_background", start);
  ASSERT_LT(background, events.size());
  const size_t pause = IndexOf(events, "game_pause", background);
  ASSERT_LT(pause, events.size());
  EXPECT_LT(IndexOf(events, "level_gaming", background), pause) << "the part-step at the focus loss";
  const size_t foreground = IndexOf(events, "game_foreground", background);
  ASSERT_LT(foreground, events.size());
  EXPECT_EQ(IndexOf(events, "game_continue", foreground), foreground + 1);

  // Slices of 30 s of play, the part-step at the focus loss and the rest at the end: the pause left out of
  // the level's and the game's slices alike (each slice drops its fraction of a second).
  const double played = (wonAt - startedAt) - (focusBackAt - focusLostAt);
  for (const char* timer : {"level_gaming", "gaming"}) {
    SCOPED_TRACE(timer);
    std::vector<int> slices;
    int sum = 0;
    for (const Event* e : Named(events, timer)) {
      slices.push_back(e->params.value("_duration", -1));
      sum += slices.back();
    }
    ASSERT_GE(slices.size(), 2u);
    EXPECT_EQ(slices[0], 30);
    EXPECT_NEAR(slices[1], focusLostAt - startedAt - 30, 1.0);
    EXPECT_LE(sum, played + 1.5);
    // The game's timer runs on past the level; the level's ends with it.
    if (std::string(timer) == "level_gaming") {
      EXPECT_GE(sum, played - double(slices.size()) - 1);
    }
  }
  const auto completes = Named(events, "game_complete");
  ASSERT_EQ(completes.size(), 1u);
  EXPECT_GT(IndexOf(events, "game_complete"), foreground);
  EXPECT_GT(played, 60) << "about 75 s of play";
  EXPECT_LT(played, 90) << "about 75 s of play";
  EXPECT_EQ(completes[0]->params["mode_level_progress"], 100);
  EXPECT_NEAR(completes[0]->params.value("_duration", -1), played, 1.0)
      << "played " << played << " from " << startedAt << " to " << wonAt << ", out of focus " << focusLostAt << " to "
      << focusBackAt << ", checker's game time " << outcome.gameSeconds;
}

TEST(PlayReports, ALevelPlayedPastThirtySecondsSendsLevelAndModeSlices) {
  size_t from = 0;
  double startedAt = 0, endedAt = 0;
  bool held = false;
  std::vector<Event> events;
  CheckCase c;
  c.levelRow = 3;
  c.beforeLevel = [&](GameHarness&) {
    from = Lines();
    startedAt = engine::Time::UnscaledTime();
  };
  c.beforeTap = [&](GameHarness& game, size_t taps) {
    // The player stops to think for 40 s after the first car.
    if (taps == 1 && !held) {
      held = true;
      game.StepSeconds(40);
    }
    return true;
  };
  c.atEnd = [&](GameHarness& game, const CheckOutcome&) {
    endedAt = engine::Time::UnscaledTime();
    game.StepSeconds(1);
    events = Analytics(from);
  };
  const CheckOutcome outcome = CheckLevelInGame(c);
  ASSERT_TRUE(outcome.won) << outcome.failure;
  ASSERT_TRUE(held);
  std::string all;
  for (const Event& e : events) all += e.name + " " + e.params.dump() + "\n";
  SCOPED_TRACE(all);
  const double played = endedAt - startedAt;
  ASSERT_GT(played, 40);

  const auto levelSlices = Named(events, "level_gaming");
  ASSERT_GE(levelSlices.size(), 2u) << "a whole slice and the part-step at the end";
  EXPECT_EQ(levelSlices[0]->params.value("_duration", -1), 30);
  for (const Event* e : levelSlices) {
    EXPECT_EQ(e->params.value("mode_level", -1), 3);
    EXPECT_EQ(e->params.value("mode_name", ""), "LevelModel");
  }

  // The mode's timer began before the level, so its first slice here may hold time from before it.
  const auto modeSlices = Named(events, "mode_gaming");
  ASSERT_GE(modeSlices.size(), 1u);
  int modeSum = 0;
  for (const Event* e : modeSlices) {
    EXPECT_EQ(e->params.value("mode_name", ""), "LevelModel");
    EXPECT_EQ(e->params.value("_duration", -1), 30) << "the mode goes on past the level: whole slices only";
    modeSum += e->params.value("_duration", 0);
  }
  EXPECT_GE(modeSum, played - 31);
  EXPECT_LE(modeSum, played + 31);
}

TEST(PlayReports, OnLevelTwoTheCarsThatLeftAreListedInOrder) {
  size_t from = 0;
  std::vector<Event> events;
  CheckCase c;
  c.levelRow = 2;
  c.beforeLevel = [&](GameHarness&) { from = Lines(); };
  c.atEnd = [&](GameHarness& game, const CheckOutcome&) {
    game.StepSeconds(1);
    events = Analytics(from);
  };
  const CheckOutcome outcome = CheckLevelInGame(c);
  ASSERT_TRUE(outcome.won) << outcome.failure;
  std::string expected;
  for (int32_t id : outcome.taps) expected += std::to_string(id) + "_";
  const auto completes = Named(events, "game_complete");
  ASSERT_EQ(completes.size(), 1u);
  EXPECT_EQ(completes[0]->params.value("steps_num", ""), expected);
  EXPECT_EQ(completes[0]->params.value("model_level_param2", -1), 0) << "no ads watched";
}

TEST(PlayReports, ALossReadsTheQueueAndAReliveGoesOnWithTheLevelTime) {
  size_t from = 0;
  std::vector<Event> events;
  double startedAt = 0, lostAt = 0, reliveAt = 0, endAt = 0;
  CheckCase c;
  c.levelRow = 12;
  c.toLose = true;
  c.beforeLevel = [&](GameHarness&) {
    from = Lines();
    startedAt = engine::Time::UnscaledTime();
  };
  c.atEnd = [&](GameHarness& game, const CheckOutcome& outcome) {
    if (!outcome.lost) return;
    lostAt = engine::Time::UnscaledTime();
    // The revive window waits 1 s; the player takes 5 s, then revives with the item.
    game.StepSeconds(6);
    reliveAt = engine::Time::UnscaledTime();
    ItemControl::I()->AddItem(ItemConst::ItemId_Relive, 1);
    game.StepSeconds(10);
    endAt = engine::Time::UnscaledTime();
    DebuggerSystemUI::Run("GameEnd-快速通关", "");
    game.StepSeconds(1);
    events = Analytics(from);
  };
  const CheckOutcome outcome = CheckLevelInGame(c);
  ASSERT_TRUE(outcome.lost) << outcome.failure;
  std::string all;
  for (const Event& e : events) all += e.name + " " + e.params.dump() + "\n";
  SCOPED_TRACE(all);

  const size_t fail = IndexOf(events, "game_fail");
  ASSERT_LT(fail, events.size());
  const nlohmann::json& f = events[fail].params;
  EXPECT_TRUE(f.value("fail_type", "") == "车位不足" || f.value("fail_type", "") == "点击错误") << f.dump();
  EXPECT_GT(f.value("mode_level_progress", 0), 0) << "passengers were carried before the loss";
  EXPECT_LT(f.value("mode_level_progress", 100), 100);
  const size_t revive = IndexOf(events, "game_revive", fail);
  ASSERT_LT(revive, events.size());
  const size_t complete = IndexOf(events, "game_complete", revive);
  ASSERT_LT(complete, events.size());
  // The level time stood while the revive window was open.
  const double played = (lostAt - startedAt) + (endAt - reliveAt);
  EXPECT_NEAR(events[complete].params.value("_duration", -1), played, 1.5);
}

bool TapEither(GameHarness& game, const std::string& window, const std::string& button) {
  return game.Tap("UICanvas/UIRoot/UIWindow/" + window + "/" + button) ||
         game.Tap("UICanvas/UIRoot/UIPopup/" + window + "/" + button);
}

// The two ways home from a level: the pause screen's home button, and the
// confirm window's quit, which the pause screen opens instead when leaving
// would lose a competition (no shipped competition is at stake, so the test
// opens it as the pause screen would).
TEST(PlayReports, GoingHomeMidLevelEndsTheLevelsReport) {
  const struct Route {
    const char* name;
    bool viaConfirm;
  } routes[] = {{"pause screen", false}, {"confirm window", true}};
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    size_t from = 0, atHome = 0;
    std::vector<Event> beforeHome, home, next;
    bool wentHome = false;
    CheckCase c;
    c.levelRow = 3;
    c.beforeLevel = [&](GameHarness&) { from = Lines(); };
    c.beforeTap = [&](GameHarness& game, size_t taps) {
      if (taps < 2 || wentHome) return true;
      if (!TapEither(game, "GameUI", "objTop/btnPause")) return false;
      game.Step(30);
      if (route.viaConfirm) {
        if (auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>()) ui->CloseForName("GamePauseUI");
        if (!UIModuleHelp::OpenByName("ConfirmUI", {ConfirmPopUIType::Quit})) return false;
        game.Step(30);
        if (!TapEither(game, "ConfirmUI", "Panel/Btn_Quit")) return false;
      } else if (!TapEither(game, "GamePauseUI", "Panel/btn_Home")) {
        return false;
      }
      game.StepSeconds(2);
      wentHome = LevelControl::I()->GetCurLevelState() != LevelState::StartState;
      beforeHome = Analytics(from);
      atHome = Lines();
      // A minute at home, with a focus loss.
      game.StepSeconds(60);
      game.Focus(false);
      game.StepSeconds(5);
      game.Focus(true);
      game.StepSeconds(1);
      home = Analytics(atHome);
      // The next level: 5 s of play, then won.
      const size_t nextFrom = Lines();
      LevelControl::I()->StartLevel();
      if (!game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 1800))
        return false;
      game.StepSeconds(5);
      DebuggerSystemUI::Run("GameEnd-快速通关", "");
      game.StepSeconds(1);
      next = Analytics(nextFrom);
      return false;
    };
    CheckLevelInGame(c);
    ASSERT_TRUE(wentHome) << "the home button did not leave the level";
    EXPECT_EQ(Named(beforeHome, "game_pause").size(), 1u);
    EXPECT_TRUE(Named(home, "level_gaming").empty()) << "no level time at home";
    EXPECT_TRUE(Named(home, "game_background").empty());
    EXPECT_TRUE(Named(home, "game_foreground").empty());
    const auto completes = Named(next, "game_complete");
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_NEAR(completes[0]->params.value("_duration", -1), 5, 1) << "the home time is not the next level's";
  }
}

}  // namespace
