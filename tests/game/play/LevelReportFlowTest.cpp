/*
 * Runs the level flow with its report hooks wired to the real mediator and report manager, then
 * reads back what the simulated SDK recorded. The fixture swaps in the forwarding neighbours and
 * starts the SDK before a test boots the level. Each test reaches the start state, clears the
 * recorded calls, sends level messages while stepping real time, and checks event names, counts
 * and durations. Clearing late matters, because the start of the level is reported too and would
 * upset the counts.
 */
#include "engine/core/GameObject.h"
#include "game/online/ReportMediator.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/ReportManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/game/play/LevelFixture.h"

namespace leveltest {
namespace {

// The level flow's report moments reach the mediator and the level report,
// and the simulated SDK records what goes out.
struct ReportingNeighbours : FakeNeighbours {
  // This hook and the quit hook go to the report manager through a pointer, so the SDK must be up
  // before the level flow runs.
  void StartGameModel(const std::string& m) override { ReportManager::Instance()->StartGameModel(m); }
  void ResetExitCarList() override { ReportMediator::Instance().ResetExitCarList(); }
  void ReportGameStart(int32_t id) override { ReportMediator::Instance().ReportGameStart(id); }
  void ReportGameComplete(int32_t id) override { ReportMediator::Instance().ReportGameComplete(id); }
  void ReportGameFail(int32_t id, const std::string& a, const std::string& b) override {
    ReportMediator::Instance().ReportGameFail(id, a, b);
  }
  void ReportGameRelive(int32_t id) override { ReportMediator::Instance().ReportGameRelive(id); }
  void NewReportGameQuit() override { ReportManager::Instance()->NewReportGameQuit(); }
};

class LevelReportFlowTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // Must follow the base set-up and come before Boot, so that the level flow finds the
    // forwarding neighbours.
    services.Use<ILevelNeighbours>(&reporting);
    reporting.calls = &calls;
    SimulatedSdk::LoadSettingsText("{}");
    SimulatedSdk::Install();
    NUVSDKManager::InitSDK();
    harness.Step();
    ASSERT_NE(ReportManager::Instance(), nullptr);
  }
  void TearDown() override {
    NUVSDKManager::Shutdown();
    harness.Step();
    LevelFixture::TearDown();
  }
  void PlayToStart() {
    Boot();
    Lc().SetupAfterLogin();
    StepReal(0.3f);
    ASSERT_EQ(State(), LevelState::StartState);
  }
  // The second argument is itself JSON text in a string, so it is parsed again here. The result is
  // a snapshot in sending order; later calls need a new one.
  static std::vector<std::pair<std::string, nlohmann::json>> Sent() {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (const auto& c : SimulatedSdk::Calls())
      if (c.method == "onNewEvent" && c.args.size() > 1) out.emplace_back(c.args[0], nlohmann::json::parse(c.args[1].get<std::string>()));
    return out;
  }
  static size_t Count(const std::string& event) {
    size_t n = 0;
    for (auto& [e, p] : Sent()) n += e == event;
    return n;
  }
  ReportingNeighbours reporting;
};

TEST_F(LevelReportFlowTest, GoingHomeMidLevelEndsTheLevelReportAndHomeTimeIsNotLevelTime) {
  PlayToStart();
  StepReal(10.0f);
  SimulatedSdk::ClearCalls();
  // The pause screen pauses the game, then its home button leaves the level.
  GameFrame::MsgDispatcher::SendMessage("GF_NewGamePause", true);
  // The first flag decides where Level_Complete leads: true goes home here, false starts the next
  // level in the test below.
  Lc().SetBackToHomeMenu(true, false, false);
  Send("Level_Complete");
  GameFrame::MsgDispatcher::SendMessage("GF_NewGamePause", false);
  EXPECT_EQ(Count("game_pause"), 1u);
  EXPECT_EQ(ReportManager::Instance()->LevelReport().State(),
            ReportManager::GameLevelReport::LeveLReportState::LvQuit);

  SimulatedSdk::ClearCalls();
  // After the quit, neither a minute passing nor losing and regaining focus may produce a level
  // event.
  StepReal(60.0f);
  GameFrame::MsgDispatcher::SendMessage("GF_GameFocus", false);
  GameFrame::MsgDispatcher::SendMessage("GF_GameFocus", true);
  EXPECT_EQ(Count("level_gaming"), 0u) << "no level time at home";
  EXPECT_EQ(Count("game_background"), 0u);
  EXPECT_EQ(Count("game_foreground"), 0u);

  // The next level's time starts at its own start.
  Lc().StartLevel();
  StepReal(0.3f);
  ASSERT_EQ(State(), LevelState::StartState);
  StepReal(5.0f);
  Send("Level_LevelSuccess");
  auto sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().first, "game_complete");
  EXPECT_EQ(sent.back().second["_duration"], 5);
}

TEST_F(LevelReportFlowTest, AWonLevelsCompleteStateSendsNothingMore) {
  PlayToStart();
  StepReal(3.0f);
  SimulatedSdk::ClearCalls();
  Send("Level_LevelSuccess");
  StepReal(1.2f);
  ASSERT_EQ(Count("game_complete"), 1u);
  // Marks where the win's own events end, so the loop below looks only at what the complete state
  // adds.
  const size_t before = Sent().size();
  Lc().SetBackToHomeMenu(false, false, false);
  Send("Level_Complete");
  auto sent = Sent();
  for (size_t i = before; i < sent.size(); ++i) {
    EXPECT_NE(sent[i].first, "game_pause");
    EXPECT_NE(sent[i].first, "login_nethttperror");
  }
  EXPECT_EQ(Count("game_start"), 1u) << "the next level started: " << sent.size();
}

TEST_F(LevelReportFlowTest, ALossReadsTheQueueAndAReliveGoesOnWithTheLevelTime) {
  // The passenger queue answers the loss reason and the progress.
  engine::GameObject::Create("Queue")->AddComponent<WaitCarPensonGenerate>();
  // The queue has to exist before the loss, because the reason and the progress come from it;
  // without passengers the progress is 0.
  PlayToStart();
  StepReal(10.0f);
  SimulatedSdk::ClearCalls();
  Send("Level_LevelFail");
  StepReal(6.0f);  // the revive window is open; the level time stands
  Send("Level_LevelContinue");
  EXPECT_EQ(State(), LevelState::StartState);
  StepReal(5.0f);
  Send("Level_LevelSuccess");
  auto sent = Sent();
  std::vector<std::string> names;
  for (auto& [e, p] : sent)
    if (e != "level_gaming") names.push_back(e);
  // Guards the fixed indexes below; level_gaming was dropped since it would shift them.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "game_fail");
  EXPECT_EQ(names[1], "game_revive");
  EXPECT_EQ(names.back(), "game_complete");
  for (auto& [e, p] : sent) {
    if (e == "game_fail") {
      EXPECT_EQ(p["fail_type"], "车位不足");
      EXPECT_EQ(p["mode_level_progress"], 0);
    }
    if (e == "game_complete") {
      // 10 seconds before the loss plus 5 after the revive; the 6 between are not counted.
      EXPECT_EQ(p["_duration"], 15) << "the time in the revive window is left out";
    }
  }
}

}  // namespace
}  // namespace leveltest
