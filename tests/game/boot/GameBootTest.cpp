// The real game booted headless over the shipped content, through its own
// start hooks, as `carpark` starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "framework/boot/GameFrameEntry.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/GameStartEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/MineGameLogicModule.h"
#include "framework/resources/NormalPool.h"
#include "framework/runtime/ObjectPoolManager.h"
#include "framework/runtime/ProcedureManager.h"
#include "framework/runtime/TimeModule.h"
#include "framework/ui/windows/UIModule.h"
#include "game/boot/GameStart.h"
#include "game/online/LoginControl.h"
#include "game/boot/ShellWindows.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/boot/StartProcedures.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "game/ui/main/LoadingScreen.h"
#include "game/ui/widgets/LangFont.h"
#include "tests/support/GameHarness.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

namespace {

bool BootToLogin(GameHarness& game) {
  if (!game.LoadScene(kStartSceneName)) return false;
  return game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }) &&
         game.StepUntil([&] { return game.Log().Contains("活动----CheckPopReadyUI"); });
}

// Index of the first line holding `text` at or after `from`; npos when none.
size_t LineOf(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return std::string::npos;
}

GameFrame::ProcedureManager* Procedures() {
  return GameFrame::GameFrameEntry::GetModule<GameFrame::ProcedureManager>();
}

}  // namespace

TEST(GameBoot, ANewPlayerBootsThroughTheHooksIntoTheGameProcedure) {
  // The language's font is set by the boot, from nothing.
  engine::Font::Get(LangFont::kDefaultFontName)->SetFontNames({});
  GameHarness game(GameHarnessOptions::Shipped());
  // The pop-up rules as the login controller starts.
  size_t rulesAtLoginInit = 0;
  const auto token = engine::Log::AddImmediateListener([&](const engine::LogEntry& e) {
    if (e.text.find("初始化用户网络模块") == std::string::npos) return;
    for (PopUIRegisterType m : {PopUIRegisterType::OnLevelReady, PopUIRegisterType::OnLevelStart,
                                PopUIRegisterType::OnBackHomeBefore, PopUIRegisterType::OnBackHomeAfter,
                                PopUIRegisterType::OnLevelFail})
      if (const auto* rules = PopUIManger::Instance().Rules(m)) rulesAtLoginInit += rules->size();
  });
  const bool booted = BootToLogin(game);
  engine::Log::RemoveListener(token);
  ASSERT_TRUE(booted) << "the boot did not reach the login's end";
  EXPECT_EQ(rulesAtLoginInit, 37u);

  // The start-up's milestones, in their order.
  const std::vector<std::string> lines = game.Log().Lines();
  size_t at = 0;
  for (const char* step : {"OpenLoadingUI", "Enter 'ProcedurePreLoad' procedure.", "预加载完成",
                           "Enter 'ProcedureStarGame' procedure.", "当前语言:", "LoginComplete:False",
                           "活动----CheckPopReadyUI"}) {
    at = LineOf(lines, step, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << step;
  }

  EXPECT_EQ(engine::Font::Get(LangFont::kDefaultFontName)->FontNames(), std::vector<std::string>{"Arial"});

  // The built controllers, in the fixed order; process control chose first.
  auto* logic = GameFrame::GameFrameEntry::GetModule<GameFrame::MineGameLogicModule>();
  ASSERT_NE(logic, nullptr);
  std::vector<std::string> registered, expected;
  for (GameFrame::IControl* c : logic->Controllers()) registered.push_back(GameFrame::MineGameLogicModule::ControllerName(*c));
  for (const GameStart::Controller& c : GameStart::LogicControllers())
    if (c.control) expected.push_back(c.name);
  EXPECT_EQ(registered, expected);
  EXPECT_EQ(expected.front(), "CameraControl");
  EXPECT_EQ(expected.back(), "SceneConstructionControl");
  EXPECT_EQ(GameStart::LogicControllers().size(), 17u);
  EXPECT_NE(ProcessControl::I().curProcrssConfig, nullptr);
  // The skins keep the pool of the skin mall's list items.
  auto* pools = GameFrame::GameFrameEntry::GetModule<GameFrame::ObjectPoolManager>();
  ASSERT_NE(pools, nullptr);
  EXPECT_TRUE(pools->HasObjectPool<GameFrame::NormalPoolObject>("SkinMallItemPool"));

  // The three procedures, the game's current.
  GameFrame::ProcedureManager* procedures = Procedures();
  ASSERT_NE(procedures, nullptr);
  ASSERT_NE(procedures->ProcedureFsm(), nullptr);
  EXPECT_NE(dynamic_cast<ProcedureStarGame*>(procedures->CurrentProcedure()), nullptr);
  auto* fsm = dynamic_cast<GameFrame::Fsm<GameFrame::IProcedureManager>*>(procedures->ProcedureFsm());
  ASSERT_NE(fsm, nullptr);
  EXPECT_NE(fsm->GetState<ProcedurePreLoad>(), nullptr);
  EXPECT_NE(fsm->GetState<ProcedureExitGame>(), nullptr);
  EXPECT_TRUE(GameFrame::GameStartEntry::EnterGame);

  // The home start opens its three overlays, which stay open.
  auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
  ASSERT_NE(ui, nullptr);
  for (const char* window : {"GuideUI", "SceneSwitchUI", "EffectUI"}) EXPECT_NE(ui->GetUI(window), nullptr) << window;

  // A new player goes straight into level 1.
  EXPECT_EQ(LevelControl::I()->GetlevelID(), 1);
  EXPECT_FALSE(LevelControl::I()->BackToHomeMenu);
  EXPECT_TRUE(game.Log().Contains("GetlevelID, 1"));
  // Level 1 under its HUD, not the home screen.
  game.StepSeconds(2);
  EXPECT_FALSE(ShellWindows().IsOpen("HomeUI"));
  EXPECT_TRUE(ShellWindows().IsOpen("GameUI"));
  EXPECT_TRUE(game.ShowsText("Level 1"));
  EXPECT_FALSE(game.SavePng("boot_new_player").empty());
}

TEST(GameBoot, APlayerAtLevelFiveIsShownHome) {
  GameHarness game(GameHarnessOptions::Shipped());
  ASSERT_TRUE(BootToLogin(game));
  ASSERT_TRUE(game.RestartAtLevel(5));
  game.Log().Clear();
  ASSERT_TRUE(BootToLogin(game));
  EXPECT_EQ(LevelControl::I()->GetlevelID(), 5);
  EXPECT_TRUE(LevelControl::I()->BackToHomeMenu);
  // The ready state asks for the home window (logged while it is not built).
  EXPECT_TRUE(game.Log().Contains("HomeUI"));
  // The home screen as the player sees it: the level on the start button, the tab bar.
  EXPECT_TRUE(ShellWindows().IsOpen("HomeUI"));
  EXPECT_TRUE(game.ShowsText("Level 5"));
  EXPECT_TRUE(game.ShowsText("Home"));
  EXPECT_FALSE(game.SavePng("boot_level5_home").empty());
}

TEST(GameBoot, ReadyExitGameLeavesThroughTheExitProcedureOnce) {
  GameHarness game(GameHarnessOptions::Shipped());
  ASSERT_TRUE(BootToLogin(game));
  auto* star = dynamic_cast<ProcedureStarGame*>(Procedures()->CurrentProcedure());
  ASSERT_NE(star, nullptr);
  ASSERT_GT(star->PlayTimeTimerId(), 0);
  auto* time = GameFrame::GameFrameEntry::GetModule<GameFrame::TimeModule>();
  ASSERT_NE(time, nullptr);
  const size_t timers = time->LoopTimerCount();

  int exitLogic = 0;
  GameFrame::MsgDispatcher::AddEventListener("MineGameExitLogic", [&](const GameFrame::MsgArgs*) { ++exitLogic; });
  GameFrame::MsgDispatcher::SendMessage("ReadyExitGame");
  EXPECT_EQ(exitLogic, 1);
  EXPECT_NE(dynamic_cast<ProcedureExitGame*>(Procedures()->CurrentProcedure()), nullptr);
  // "ExitGame" reached the start-up entry, which completed the exit.
  EXPECT_EQ(game.Log().Count("客户端逻辑退出完成"), 1u);
  // The framework stops driving its modules after the exit: one pass by hand.
  time->Update(0.02f, 0.02f);
  EXPECT_EQ(time->LoopTimerCount(), timers - 1) << "the play-time timer stays";

  // Nothing handles a second one.
  GameFrame::MsgDispatcher::AddEventListener("MineGameExitLogic", [&](const GameFrame::MsgArgs*) { ++exitLogic; });
  GameFrame::MsgDispatcher::SendMessage("ReadyExitGame");
  EXPECT_EQ(exitLogic, 1);
  EXPECT_EQ(game.Log().Count("客户端逻辑退出完成"), 1u);
}

TEST(GameBoot, AFirstLaunchWritesEachSavedFileInOneFrameAtMostUpToItsFirstLevel) {
  // Frames, not the writer's timing: the harness lets every frame's saves land before the next.
  GameHarness game(GameHarnessOptions::Shipped());
  const std::filesystem::path root = game.Persistent();
  std::map<std::string, std::string> held;
  std::map<std::string, int> framesWritten;
  auto look = [&] {
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
      // The analytics log is appended to, not saved.
      if (!e.is_regular_file() || e.path().extension() == ".jsonl") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::string bytes(std::istreambuf_iterator<char>(in), {});
      const std::string name = std::filesystem::relative(e.path(), root).string();
      auto [it, added] = held.try_emplace(name, bytes);
      if (added || it->second != bytes) ++framesWritten[name];
      it->second = std::move(bytes);
    }
  };
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  look();
  ASSERT_TRUE(game.StepUntil([&] { look(); return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }, 1800));
  ASSERT_TRUE(game.StepUntil([&] { look(); return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 1800));
  for (int i = 0; i < 60; ++i) {
    game.Step();
    look();
  }
  EXPECT_GE(framesWritten.size(), 14u);
  for (const auto& [file, frames] : framesWritten) EXPECT_EQ(frames, 1) << file;
}

TEST(GameBoot, TheWeeklyTaskResetIsReportedUnderTheTasksChineseName) {
  GameHarness game(GameHarnessOptions::Shipped());
  ASSERT_TRUE(BootToLogin(game));
  TimerDataManager* timer = TimerControl::I()->DataManager();
  ASSERT_NE(timer, nullptr);
  const int32_t before = timer->WeeklyTaskResetCount();
  game.Log().Clear();
  GameFrame::CommonMsgDispatcher::SendMessage("CommonModule_TaskSingle_WeeklyRest", 2001);
  EXPECT_EQ(timer->WeeklyTaskResetCount(), before + 1);
  bool reported = false;
  for (const std::string& line : game.Log().Lines())
    reported |= line.find("activity_reset") != std::string::npos && line.find("每周任务") != std::string::npos;
  EXPECT_TRUE(reported);
}

namespace {

TEST(GameBoot, TheLoadingScreenShowsFromTheFirstFrameUntilTheFirstScreenIsUp) {
  GameHarness game(GameHarnessOptions::Shipped());
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  // The first frame: not black, the loading screen's sky and its bar.
  game.Step(1);
  ASSERT_NE(LoadingScreen::Instance(), nullptr);
  game.Draw();
  const engine::Color32 sky = game.PixelAt(20, 1260), ground = game.PixelAt(20, 20);
  EXPECT_GT(int(sky.b), 200) << "the first frame is drawn";
  EXPECT_GT(int(ground.g), 120);
  EXPECT_FALSE(game.SavePng("loading_screen").empty());
  // Still up while the modules, the tables, the login and the first board load; gone once the level shows.
  bool gone = false;
  int framesUp = 0;
  ASSERT_TRUE(game.StepUntil(
      [&] {
        if (LoadingScreen::Instance()) ++framesUp;
        gone = LoadingScreen::Instance() == nullptr;
        return LevelControl::I()->GetCurLevelState() == LevelState::StartState;
      },
      1800));
  EXPECT_TRUE(gone) << "the loading screen outlived the first level's start";
  EXPECT_GT(framesUp, 10);
}

}  // namespace
