// The level road through the mode and level machines, with doubles for the
// loader, the level owner, the windows and the pop-up queue.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/play/level/LevelStates.h"
#include "tests/game/play/LevelFixture.h"

namespace leveltest {
namespace {

class LevelFlowTest : public LevelFixture {
 protected:
  // A logged-in player in the start state of a loaded level.
  void PlayToStart() {
    // A new record begins at level 1, which login starts directly. The 0.3 s then cover the 0.2 s
    // wait before the start pop-ups. ASSERT_EQ returns from this helper alone, so the calling test
    // still runs on after a failure.
    Boot();
    Lc().SetupAfterLogin();
    StepReal(0.3f);
    ASSERT_EQ(State(), LevelState::StartState);
  }
};

TEST_F(LevelFlowTest, NewPlayerPlaysLevelOneWinsAndGoesOnToLevelTwo) {
  Boot();
  EXPECT_EQ(State(), LevelState::WaitState);
  Lc().SetupAfterLogin();
  // Ready started the level and left itself before its entry returned.
  EXPECT_EQ(State(), LevelState::InitState);
  // The level is loaded during the login call itself, with no frame in between, because the loader
  // double answers at once.
  EXPECT_EQ(loader.loaded, std::vector<int32_t>{1});
  EXPECT_TRUE(Has(calls, "owner:ShowFirstGuide"));
  EXPECT_TRUE(windows.IsOpen("GameUI"));
  EXPECT_EQ(Lc().CurLevelPlayCount(), 1);

  // The 0.2 s before the start pop-ups is real time: it passes at time scale 0.
  engine::Time::SetTimeScale(0);
  // Runs 7 frames, about 0.12 s, which is short of the 0.2 s. The next step adds 10 more and
  // reaches about 0.28 s.
  StepReal(0.1f);
  EXPECT_EQ(State(), LevelState::InitState);
  StepReal(0.15f);
  EXPECT_EQ(State(), LevelState::StartState);
  // The pop-up queue was asked and had nothing to show, so the start went on without a Done().
  EXPECT_TRUE(Has(calls, "pop:2"));

  // Leaves the calls of login and start out of the list compared below.
  const size_t mark = calls.size();
  Send("Level_LevelSuccess");
  EXPECT_EQ(State(), LevelState::SuccessState);
  EXPECT_TRUE(windows.IsOpen("GameCompleteBeforeUI"));
  // The settlement waits about a second: after 0.9 s nothing has been settled, and the 0.2 s that
  // follow carry it over.
  StepReal(0.9f);
  EXPECT_FALSE(Has(calls, "n:TimerSettlePassExp"));
  StepReal(0.2f);
  // The whole list and its order are compared, so a new call to a neighbour on a win has to be
  // added here. The level number changes on the way: the completion is reported for level 1, while
  // the later AF report already carries 2.
  EXPECT_EQ(Since(mark, "n:"), (std::vector<std::string>{
                                   "n:ReportGameComplete 1", "n:TimerSettlePassExp", "n:LevelDuelSettleEuelExp",
                                   "n:SkinFinishNormalLevelUnlockSkins", "n:RankRefreshPlayerRankData",
                                   "n:ActAddPassLevelsCount", "n:RaceResetChallengeCount",
                                   "n:LevelDuelResetChallengeCount", "n:TimerCheckUnlockGVGift",
                                   "n:AFReportGameComplete 2", "n:ActiveRewardSettleActiveReward", "n:RaceSettleRace",
                                   "n:LuckyDrawAddPassLevelCount", "n:SceneConstructionAddToken", "n:ShowEvalita"}));
  // After the win the record and the controller both stand at level 2 with fresh play and fail
  // counts, while the last played level stays 1. Counter 10015 follows the new level.
  EXPECT_EQ(Record().levelData.currentid, 2);
  EXPECT_EQ(Lc().CurrentID, 2);
  EXPECT_EQ(Record().CurLevelPlayCount(), 0);
  EXPECT_EQ(Record().CurLevelFailCount(), 0);
  EXPECT_EQ(Record().levelData.lastPlayLevelID, 1);
  EXPECT_EQ(neighbours.statistics[10015], 2);
  EXPECT_TRUE(Has(calls, "ui:show VictoryUI"));
  EXPECT_TRUE(Has(calls, "user:UpadateParkingState 2"));
  EXPECT_FALSE(windows.IsOpen("GameCompleteBeforeUI"));

  // The victory screen's "next level".
  Lc().SetBackToHomeMenu(false, false, false);
  // One message leads through completion and ready into the next level's init, since nothing on
  // this way has to wait: no interstitial is asked for and home is not shown.
  Send("Level_Complete");
  EXPECT_EQ(State(), LevelState::InitState);
  EXPECT_EQ(loader.loaded, (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(Has(calls, "ad:ShowInsert Victory"));
  EXPECT_FALSE(Has(calls, "ui:show HomeUI"));
  StepReal(0.3f);
  EXPECT_EQ(State(), LevelState::StartState);
}

TEST_F(LevelFlowTest, WinAndGoHomeShowsTheInterstitialThenHome) {
  PlayToStart();
  Send("Level_LevelSuccess");
  // Past the settle delay, so the win is already in the record when the player leaves.
  StepReal(1.1f);
  Lc().SetBackToHomeMenu(true, false, true);
  ads.show = true;
  Send("Level_Complete");
  EXPECT_EQ(State(), LevelState::Complete);
  EXPECT_TRUE(Has(calls, "pop:5"));
  EXPECT_TRUE(Has(calls, "ad:ShowInsert Victory"));
  // An interstitial that was shown keeps the state waiting until it is closed. The play handler
  // has done its work and is taken off at once; the close handler stays until Close().
  ads.Play(true);
  EXPECT_EQ(State(), LevelState::Complete);
  EXPECT_TRUE(ads.play.empty());
  ads.Close();
  EXPECT_EQ(State(), LevelState::ReadyState);
  EXPECT_TRUE(Has(calls, "ui:show HomeUI"));
  EXPECT_TRUE(Has(calls, "owner:BackHome"));
  EXPECT_TRUE(ads.close.empty());
  // Still just the first load: going home does not load the level that was won.
  EXPECT_EQ(loader.loaded, std::vector<int32_t>{1});
}

TEST_F(LevelFlowTest, PlayerBeyondLevelOneLogsInToHome) {
  Boot();
  // Has to come before the login, which looks at the level to choose between starting it and
  // showing home.
  Record().Jump(5);
  Lc().SetupAfterLogin();
  EXPECT_EQ(State(), LevelState::ReadyState);
  EXPECT_TRUE(Lc().BackToHomeMenu);
  EXPECT_FALSE(Lc().LoginGame);
  EXPECT_TRUE(Has(calls, "ui:show HomeUI"));
  EXPECT_TRUE(Has(calls, "ui:show SceneConstructionUI(true)"));
  // Login by itself loads nothing for this player; the load comes with StartLevel(), which also
  // clears the way-home flag.
  EXPECT_TRUE(loader.loaded.empty());
  // The home screen's play button.
  Lc().StartLevel();
  EXPECT_EQ(loader.loaded, std::vector<int32_t>{5});
  EXPECT_FALSE(Lc().BackToHomeMenu);
}

// (state, message, own or other mode) -> next state.
TEST_F(LevelFlowTest, TransitionTable) {
  struct Case {
    LevelState from;
    std::string message;
    // Matters for "Level_StartLevelInit" alone, the one message here that carries a mode. True
    // sends the normal level mode, false the activity challenge's.
    bool ownMode;
    // The state once the message has been handled, with any states passed through on the way left
    // out. A row where it equals from says that the message is ignored there.
    LevelState to;
  };
  const Case cases[] = {
      {LevelState::StartState, "Level_LevelSuccess", true, LevelState::SuccessState},
      {LevelState::StartState, "Level_LevelFail", true, LevelState::FailuerState},
      {LevelState::StartState, "Level_Replay", true, LevelState::InitState},  // ready restarts at once
      {LevelState::StartState, "Level_Complete", true, LevelState::InitState},
      {LevelState::StartState, "Level_LevelContinue", true, LevelState::StartState},
      {LevelState::StartState, "Level_StartLevelInit", true, LevelState::StartState},
      {LevelState::StartState, "ResetLevelState", true, LevelState::InitState},
      {LevelState::SuccessState, "Level_LevelSuccess", true, LevelState::SuccessState},
      {LevelState::SuccessState, "Level_LevelFail", true, LevelState::SuccessState},
      {LevelState::SuccessState, "Level_Replay", true, LevelState::SuccessState},
      {LevelState::SuccessState, "Level_Complete", true, LevelState::InitState},
      {LevelState::FailuerState, "Level_LevelContinue", true, LevelState::StartState},
      {LevelState::FailuerState, "Level_Replay", true, LevelState::InitState},
      {LevelState::FailuerState, "Level_Complete", true, LevelState::InitState},
      {LevelState::FailuerState, "Level_LevelSuccess", true, LevelState::FailuerState},
      {LevelState::InitState, "Level_LevelSuccess", true, LevelState::InitState},
      {LevelState::InitState, "Level_StartLevelInit", false, LevelState::InitState},
      {LevelState::ReadyState, "Level_StartLevelInit", false, LevelState::ReadyState},
      {LevelState::ReadyState, "Level_StartLevelInit", true, LevelState::InitState},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + " from " + std::to_string(static_cast<int>(c.from)));
    NextCase();
    Boot();
    // Ready can be rested in at home. At level 1 it would start the level at once, so the record
    // jumps to 3 before the login.
    if (c.from == LevelState::ReadyState) {
      Record().Jump(3);
      Lc().SetupAfterLogin();  // home: ready waits for a start
    } else {
      Lc().SetupAfterLogin();
      // The other states are reached through the start state. Without this step the login leaves
      // the flow in init, waiting for its pop-up delay.
      if (c.from != LevelState::InitState) StepReal(0.3f);
      if (c.from == LevelState::SuccessState) Send("Level_LevelSuccess");
      if (c.from == LevelState::FailuerState) Send("Level_LevelFail");
    }
    // Makes sure that the case really begins in its from state; otherwise a row that expects no
    // change could pass for the wrong reason.
    ASSERT_EQ(State(), c.from);
    if (c.message == "Level_StartLevelInit")
      GameFrame::MsgDispatcher::SendMessage(c.message, c.ownMode ? Wbj_MineGameModel::LevelModel
                                                                 : Wbj_MineGameModel::ActChallengeModel);
    else
      Send(c.message);
    EXPECT_EQ(State(), c.to);
  }
}

TEST_F(LevelFlowTest, ChangeGameModeWithTheCurrentModeOrAnUnknownOne) {
  PlayToStart();
  int resets = 0;
  // Added after the level has started, so resets during login are not counted.
  GameFrame::MsgDispatcher::AddEventListener("ResetLevelState", [&](const GameFrame::MsgArgs*) { ++resets; });
  GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::LevelModel);
  // Choosing the mode that is already current sends no reset, and the level in play goes on
  // undisturbed.
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(State(), LevelState::StartState);
  // 7 changes no mode but still returns the current machine to ready, which restarts the level.
  GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", int32_t{7});
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(Lc().GetCurrentGameMode(), Wbj_MineGameModel::LevelModel);
  EXPECT_EQ(State(), LevelState::InitState);
}

TEST_F(LevelFlowTest, ActivityAndSideModeLevelsCompleteBackIntoTheNormalModeAtHome) {
  for (Wbj_MineGameModel mode : {Wbj_MineGameModel::ActChallengeModel, Wbj_MineGameModel::WbjChallengeModel}) {
    SCOPED_TRACE(ModeName(mode));
    PlayToStart();
    // No side scene is loaded in this test, so the flag is set by hand before the mode changes.
    Lc().PreloadWbjGameSceneFinished = true;
    Lc().CurrentID = 3;  // the challenge's level
    GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", mode);
    EXPECT_EQ(Lc().GetCurrentGameMode(), mode);
    // The two modes start differently. The activity challenge rests in ready until StartLevel()
    // and is in play without a frame passing; the side mode loads level 7 by itself and still has
    // its delay to wait out.
    if (mode == Wbj_MineGameModel::ActChallengeModel) {
      EXPECT_EQ(State(), LevelState::ReadyState);  // waits for its start
      Lc().StartLevel();
      EXPECT_EQ(State(), LevelState::StartState);  // an activity level starts once loaded
    } else {
      EXPECT_EQ(loader.loaded.back(), 7);  // the daily challenge's level
      StepReal(0.3f);
    }
    ASSERT_EQ(State(), LevelState::StartState);
    Send("Level_LevelSuccess");
    StepReal(1.1f);
    // The activity challenge shows its victory window and needs "Level_Complete" to return. The
    // side mode goes back by itself once the win is settled.
    if (mode == Wbj_MineGameModel::ActChallengeModel) {
      EXPECT_TRUE(Has(calls, "ui:show ActivityVictoryUI"));
      Send("Level_Complete");
    } else {
      EXPECT_TRUE(Has(calls, "n:DailyChallengePass"));
      EXPECT_TRUE(Has(calls, "ui:show DailyChallengeUI"));
    }
    EXPECT_EQ(Lc().GetCurrentGameMode(), Wbj_MineGameModel::LevelModel);
    EXPECT_TRUE(Lc().BackToHomeMenu);
    // The challenge's id has been replaced by the level of the normal record, which is still 1.
    EXPECT_EQ(Lc().CurrentID, 1);
    EXPECT_EQ(State(), LevelState::ReadyState);
    EXPECT_TRUE(Has(calls, "ui:show HomeUI"));
    // The challenge's win does not advance the normal level.
    EXPECT_EQ(Record().GetLevelId(), 1);
    NextCase();
  }
}

TEST_F(LevelFlowTest, ReliveReturnsToPlayWithoutReloadAndFailCountsOnce) {
  PlayToStart();
  Send("Level_LevelFail");
  // The relive window comes after a delay of about a second, and by then the fail is in the
  // record.
  StepReal(1.1f);
  EXPECT_TRUE(Has(calls, "ui:show ReliveUI"));
  EXPECT_EQ(Record().CurLevelFailCount(), 1);
  Send("Level_LevelContinue");
  EXPECT_EQ(State(), LevelState::StartState);
  // One load for the whole test: going on uses the level that is already there.
  EXPECT_EQ(loader.loaded.size(), 1u);
}

// Waits and answers that come after their state was left do nothing.
TEST_F(LevelFlowTest, StaleWaitsEndWithTheirState) {
  // A replay inside the relive delay.
  PlayToStart();
  Send("Level_LevelFail");
  // Half way through the delay, so the replay arrives while the wait is still running.
  StepReal(0.5f);
  Send("Level_Replay");
  // Carries the time to 1.5 s after the fail, where the old wait would have ended, and long enough
  // for the replayed level to start.
  StepReal(1.0f);
  EXPECT_FALSE(Has(calls, "ui:show ReliveUI"));
  // Leaving during the delay means that this fail is not counted.
  EXPECT_EQ(Record().CurLevelFailCount(), 0);
  EXPECT_EQ(State(), LevelState::StartState);

  // "ResetLevelState" inside the settle delay.
  Send("Level_LevelSuccess");
  StepReal(0.5f);
  Send("ResetLevelState");
  StepReal(1.0f);
  EXPECT_FALSE(Has(calls, "n:TimerSettlePassExp"));
  // The win is lost with its wait: nothing was settled and the player is still on level 1.
  EXPECT_EQ(Record().GetLevelId(), 1);
  EXPECT_FALSE(Has(calls, "ui:show VictoryUI"));

  // A load that answers after its init state was left.
  loader.hold = true;
  Send("ResetLevelState");
  ASSERT_EQ(State(), LevelState::InitState);
  // A copy of the held answer, so the test has it in hand whatever the loader does next.
  auto lateFinish = loader.pendingFinish;
  loader.hold = false;
  // Enters init a second time with a load that answers at once. The held answer now belongs to an
  // init state that has been left.
  Send("ResetLevelState");
  StepReal(0.3f);
  ASSERT_EQ(State(), LevelState::StartState);
  // Counted just before the late answer, since the earlier starts may have reshown the window
  // already. An answer that took effect would raise this number.
  const size_t hud = CountOf(calls, "ui:reshow GameUI");
  lateFinish();
  StepReal(0.3f);
  EXPECT_EQ(CountOf(calls, "ui:reshow GameUI"), hud);
  EXPECT_EQ(State(), LevelState::StartState);
}

TEST_F(LevelFlowTest, StartPopUpsHoldTheStartUntilDone) {
  // Set before the login, because the queue is asked during the start that login sets off.
  pops.pops = {IPopUIQueue::OnLevelStart};
  Boot();
  Lc().SetupAfterLogin();
  StepReal(0.3f);
  // The 0.2 s have passed, so it is the open pop-up that holds the level in init now.
  EXPECT_EQ(State(), LevelState::InitState);
  pops.Done();
  EXPECT_EQ(State(), LevelState::StartState);
}

TEST_F(LevelFlowTest, VictoryInterstitialCases) {
  struct Case {
    const char* name;
    // What the request returns. answerInside raises the play event during the request, answerLater
    // after it, and an empty value raises none; close then tells whether the shown interstitial is
    // closed.
    bool shows;
    std::optional<bool> answerInside;
    std::optional<bool> answerLater;
    bool close;
    float wait;
    LevelState after;
  };
  // Every way home is covered: not shown, answered with false early or late, shown and closed, and
  // no answer until the timeout. The second row is the one that must not go home: an interstitial
  // that was shown and not closed still holds the state after 10 s.
  const Case cases[] = {
      {"shown and closed", true, std::nullopt, true, true, 0, LevelState::ReadyState},
      {"shown, not yet closed", true, std::nullopt, true, false, 10, LevelState::Complete},
      {"not shown", false, std::nullopt, std::nullopt, false, 0, LevelState::ReadyState},
      {"answered not shown", true, std::nullopt, false, false, 0, LevelState::ReadyState},
      {"answered inside the request, not shown", true, false, std::nullopt, false, 0, LevelState::ReadyState},
      {"answered inside the request, shown", true, true, std::nullopt, true, 0, LevelState::ReadyState},
      {"never answered", true, std::nullopt, std::nullopt, false, LevelCompleteState::kInterstitialAnswerTimeout + 0.5f,
       LevelState::ReadyState},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayToStart();
    Send("Level_LevelSuccess");
    StepReal(1.1f);
    ads.show = c.shows;
    ads.answerInside = c.answerInside;
    Lc().SetBackToHomeMenu(true, false, true);
    Send("Level_Complete");
    if (c.answerLater) ads.Play(*c.answerLater);
    if (c.close) ads.Close();
    // A wait of 0 still runs one frame.
    StepReal(c.wait);
    EXPECT_EQ(State(), c.after);
    if (c.after == LevelState::ReadyState) {
      // Whichever way led home, no handler may stay behind, or the next interstitial would call
      // into a state that has been left.
      EXPECT_TRUE(ads.play.empty());
      EXPECT_TRUE(ads.close.empty());
      EXPECT_TRUE(Has(calls, "ui:show HomeUI"));
    }
    NextCase();
  }
}

TEST_F(LevelFlowTest, FailedLoadOrMissingRowGoesHome) {
  // Set before the login, whose attempt to load level 1 then fails and leads home.
  loader.fail = true;
  Boot();
  Lc().SetupAfterLogin();
  EXPECT_EQ(State(), LevelState::ReadyState);
  EXPECT_TRUE(Has(calls, "ui:show HomeUI"));

  // A level past the table with no loop row.
  loader.fail = false;
  ConfigMgr::Instance().dicLevel = {};
  // The table is empty now, so neither the level nor a row to loop to can be found, and the flow
  // returns to ready.
  Lc().StartLevel();
  EXPECT_EQ(State(), LevelState::ReadyState);
  // The one entry is the failed load from the login; a missing row is noticed before the loader is
  // asked.
  EXPECT_EQ(loader.loaded.size(), 1u);
}

TEST_F(LevelFlowTest, SelectlevelJumpsAndIgnoresIdsBelowOne) {
  PlayToStart();
  GameFrame::MsgDispatcher::SendMessage("Selectlevel", int32_t{0});
  GameFrame::MsgDispatcher::SendMessage("Selectlevel", int32_t{-3});
  // Neither 0 nor -3 changed the level or disturbed the one in play.
  EXPECT_EQ(Record().GetLevelId(), 1);
  EXPECT_EQ(State(), LevelState::StartState);
  // Level 9 lies within the fixture's 20 base levels, so it is loaded under its own id. The jump
  // reaches the record, the controller and the loader, and leaves the flow in init.
  GameFrame::MsgDispatcher::SendMessage("Selectlevel", int32_t{9});
  EXPECT_EQ(Record().GetLevelId(), 9);
  EXPECT_EQ(Lc().CurrentID, 9);
  EXPECT_EQ(loader.loaded.back(), 9);
  EXPECT_EQ(State(), LevelState::InitState);
}

TEST_F(LevelFlowTest, ReplayInAChallengeKeepsTheLastPlayedLevel) {
  PlayToStart();
  Lc().CurrentID = 4;
  // In the normal mode a replay notes the current level, 4, as the last one played.
  Lc().ReplayLevel(0);
  EXPECT_EQ(Record().levelData.lastPlayLevelID, 4);
  Lc().PreloadWbjGameSceneFinished = true;
  GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::ActChallengeModel);
  Lc().CurrentID = 6;
  Lc().ReplayLevel(0);
  // The challenge's level 6 is not noted: the value is still the 4 from the normal mode.
  EXPECT_EQ(Record().levelData.lastPlayLevelID, 4);
}


TEST_F(LevelFlowTest, RunningModeLoadsAndStaysInItsInitState) {
  PlayToStart();
  owner.mode = 1;  // the level owner was left in another running mode
  GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::RunningLevelModel);
  EXPECT_EQ(State(), LevelState::ReadyState);
  Lc().StartLevel();
  // Starting the level puts the owner back into mode 0 before play.
  EXPECT_EQ(owner.mode, 0);
  EXPECT_EQ(loader.loaded.back(), 1);
  StepReal(1.0f);
  // A normal level has left init after 0.3 s; this mode is still there after a full second, with
  // the game window open.
  EXPECT_EQ(State(), LevelState::InitState);
  EXPECT_TRUE(windows.IsOpen("GameUI"));
}

TEST_F(LevelFlowTest, IdleEmojiTimerRunsOnlyInTheStartState) {
  PlayToStart();
  // No waiting passengers: nothing is drawn, and the timer still resets after 8 s.
  for (int i = 0; i < 7; ++i) Lc().Updata(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(Lc().emojiTimer, 7.0f);
  // 7 + 1.5 = 8.5 s passes the limit of 8 s. The timer goes back to 0 and does not keep the 0.5 s
  // left over.
  Lc().Updata(1.5f, 1.5f);
  EXPECT_FLOAT_EQ(Lc().emojiTimer, 0.0f);
  Send("Level_LevelFail");
  // After the fail the 3 s are not added, so the timer stands still outside the start state.
  Lc().Updata(3.0f, 3.0f);
  EXPECT_FLOAT_EQ(Lc().emojiTimer, 0.0f);
}

TEST_F(LevelFlowTest, GmOnlineParameterCommands) {
  Boot();
  // Parameter 1 gives level type 2 while design mode is closed, and opening design mode brings the
  // type to 1.
  Lc().GM_SetOnLineParms(1);
  EXPECT_EQ(Lc().levelType, 2);
  Lc().GM_SetDesignModeIsOpen(true);
  EXPECT_EQ(Lc().levelType, 1);
  Lc().GM_SetOnLineParms(1);
  Lc().GM_SetDesignModeIsOpen(false);
  // Sending the parameter during design mode and then closing it leaves type 1, not the 2 that the
  // same parameter gave before.
  EXPECT_EQ(Lc().levelType, 1);
  EXPECT_FALSE(Lc().GetDesignModeIsOpen());
}


// Gives the owner double a camera that the test can set; CameraSide does the same for the side
// scene. The two make it visible which camera the controller asked.
struct CameraOwner : FakeOwner {
  engine::Camera* camera = nullptr;
  engine::Camera* mainCamera() override { return camera; }
};
struct CameraSide : ISideModeScene {
  engine::Camera* camera = nullptr;
  engine::Camera* mainCamera() override { return camera; }
};

// size is half the height of the view in world units. On a screen of 800 by 600, size 3 shows 3
// units up and 4 to the side, or 100 pixels to the unit.
engine::Camera* OrthoCamera(const char* name, float size) {
  auto* cam = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(size);
  return cam;
}

TEST_F(LevelFlowTest, WorldToLocalPosUsesTheCurrentModesCamera) {
  engine::Screen::SetSize(800, 600);
  CameraOwner puzzle;
  // This owner is local to the test, so SetUp() has not given it the call list.
  puzzle.calls = &calls;
  puzzle.camera = OrthoCamera("PuzzleCam", 3);
  CameraSide side;
  side.camera = OrthoCamera("SideCam", 6);
  services.Use<ILevelOwner>(&puzzle);
  services.Use<ISideModeScene>(&side);
  auto* rect = engine::GameObject::Create("Hud")->AddComponent<engine::RectTransform>();
  // The centre of the 800 by 600 screen, so local positions are measured from the middle of the
  // view.
  rect->SetPosition({400, 300, 0});
  Boot();
  // The puzzle's camera puts (4, 3) at the top-right corner: 400, 300 from the rectangle's centre.
  engine::Vector2 local = Lc().WorldToLocalPos(rect, {4, 3, 5});
  EXPECT_NEAR(local.x, 400, 0.5f);
  EXPECT_NEAR(local.y, 300, 0.5f);
  Lc().PreloadWbjGameSceneFinished = true;
  GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::WbjChallengeModel);
  // The same point through the side camera. Its size is 6, twice the puzzle's 3, so a unit covers
  // 50 pixels and (4, 3) lands at 200, 150.
  local = Lc().WorldToLocalPos(rect, {4, 3, 5});
  EXPECT_NEAR(local.x, 200, 0.5f);
  EXPECT_NEAR(local.y, 150, 0.5f);
}

}  // namespace
}  // namespace leveltest
