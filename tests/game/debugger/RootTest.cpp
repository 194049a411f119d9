// The console's root: when it is there at all, test mode in a release build,
// a second root, and the game's exit.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/debugger/ToggleBtn.h"
#include "game/debugger/gm/GMWindowUI.h"
#include "tests/game/debugger/ConsoleFixture.h"

namespace console {
namespace {

using Names = std::vector<std::string>;

// Follows the console's root from its creation through test mode to the game's exit, mostly by
// sending the messages the game itself would send. A listener counts "GF_GMWindowShow" in `shows`,
// so a test can tell an opening from a message that changed nothing. Exit ends the current root
// and steps until it is gone, after which MakeRoot may be called again within the same test.
class RootTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    token = GameFrame::MsgDispatcher::AddEventListener("GF_GMWindowShow", [this](const GameFrame::MsgArgs*) { ++shows; });
  }
  void TearDown() override {
    // The listener captures `this`, so it has to go before the fixture does; otherwise a later
    // message would call into a destroyed object.
    GameFrame::MsgDispatcher::RemoveEventListener("GF_GMWindowShow", token);
    ConsoleTest::TearDown();
  }
  void Exit() {
    GameFrame::MsgDispatcher::SendMessage("ExitGame");
    // The shutdown needs frames to finish, and a new root made too early would meet the old one
    // and count as a second.
    game->Step(2);
  }
  GameFrame::MsgDispatcher::Token token = 0;
  int shows = 0;
};

TEST_F(RootTest, TestModeOpensAReleaseConsoleOnlyWhenThePlatformAllows) {
  // The platform's answer to whether a release build may open the console: yes, no, or nobody
  // there to ask.
  enum class Gate { Yes, No, Failed };
  enum Arg { None, Zero, One };
  struct Case {
    const char* name;
    bool testBuild;
    Gate gate;
    Arg arg;
    bool activeAfter;
  };
  // The failed gate goes last: it takes the platform's tools away.
  const Case cases[] = {
      {"test build, no argument", true, Gate::Yes, None, true},
      {"test build, 0", true, Gate::Yes, Zero, true},
      {"test build, 1 while active", true, Gate::Yes, One, true},
      {"release, no argument", false, Gate::Yes, None, false},
      {"release, 0", false, Gate::Yes, Zero, false},
      {"release, 1, gate says no", false, Gate::No, One, false},
      {"release, 1, gate says yes", false, Gate::Yes, One, true},
      {"release, 1, gate fails", false, Gate::Failed, One, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer is in place before the message is sent, since the console asks while it handles
    // the gesture.
    SimulatedSdk::SetAnswer("isSupportLogStatic", c.gate == Gate::Yes);
    ASSERT_NE(MakeRoot(c.testBuild), nullptr);
    EXPECT_EQ(Root()->ActiveWindow(), c.testBuild);
    if (c.gate == Gate::Failed) engine::Object::DestroyImmediate(SDKToolManager::Instance());
    // Log and calls are cleared after the root is made, so the checks below see only what the
    // message caused.
    game->Log().Clear();
    SimulatedSdk::ClearCalls();
    shows = 0;
    if (c.arg == None) GameFrame::MsgDispatcher::SendMessage("AppChangeTestMode");
    else GameFrame::MsgDispatcher::SendMessage("AppChangeTestMode", int32_t{c.arg == One ? 1 : 0});
    game->Step(2);
    // The line is written whenever the message carries a number, for 0 as well as 1 and also when
    // the console is already active.
    EXPECT_EQ(game->Log().Contains("收到消息改变APP测试模式:"), c.arg != None);
    EXPECT_EQ(Root()->ActiveWindow(), c.activeAfter);
    // True for one case only, a release build with 1 and a platform that agrees. Only there may
    // the toast, the event and the analytics entry appear.
    const bool opened = !c.testBuild && c.activeAfter;
    const Names toasts = Toasts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "警告！，正式包开了非正式模式"), opened ? 1 : 0);
    EXPECT_EQ(shows, opened ? 1 : 0);
    if (opened) {
      EXPECT_NE(Analytics().find("gmtool_open"), std::string::npos);
      EXPECT_FALSE(Root()->ShowFullWindow()) << "the icon shows";
      EXPECT_NE(Root()->GMWindow(), nullptr) << "the windows are made at the first activation";
      // A second gesture while open only writes the line.
      SimulatedSdk::ClearCalls();
      GameFrame::MsgDispatcher::SendMessage("AppChangeTestMode", int32_t{1});
      game->Step();
      EXPECT_TRUE(Toasts().empty());
    }
    // Each turn ends its own root, so the next MakeRoot starts from nothing.
    Exit();
  }
}

TEST_F(RootTest, AReleaseConsoleAsksAgainAtTheNextGestureAndThenListsTheWaitingCommands) {
  // Registered before there is a root, so the command has to be kept somewhere that does not
  // depend on the window.
  DebuggerSystemUI::AddFunction("waiting", [](const std::string&) {});
  SimulatedSdk::SetAnswer("isSupportLogStatic", false);
  ASSERT_NE(MakeRoot(false), nullptr);
  GameFrame::MsgDispatcher::SendMessage("AppChangeTestMode", int32_t{1});
  game->Step();
  ASSERT_FALSE(Root()->ActiveWindow());
  EXPECT_EQ(DebuggerSystemUI::Labels(), Names{"waiting"}) << "commands wait while the console is off";
  // The same root is asked twice with different answers, which shows that the earlier refusal is
  // not remembered.
  SimulatedSdk::SetAnswer("isSupportLogStatic", true);
  GameFrame::MsgDispatcher::SendMessage("AppChangeTestMode", int32_t{1});
  game->Step(2);
  ASSERT_TRUE(Root()->ActiveWindow());
  Open();
  // The waiting command keeps its place ahead of the two that the console adds when it is
  // activated.
  EXPECT_EQ(DebuggerSystemUI::Labels(), (Names{"waiting", "debug remove AD", "SetAppDebugStatic"}));
  EXPECT_TRUE(game->ShowsText("waiting"));
}

TEST_F(RootTest, ASecondRootIsRefusedAndTheFirstStays) {
  DebuggerSystemUI* first = MakeRoot();
  ASSERT_NE(first, nullptr);
  engine::GameObject* second = DebuggerSystemUI::CreateRoot();
  ASSERT_NE(second, nullptr);
  game->Step(2);
  EXPECT_TRUE(game->Log().Contains("场景里面有多个日志系统，删除后创建的一个"));
  EXPECT_EQ(DebuggerSystemUI::I(), first);
  size_t roots = 0;
  // The search includes inactive objects and may still find the refused root while it is being
  // destroyed, so that one is not counted.
  for (auto* r : engine::GameObject::FindObjectsOfType<DebuggerSystemUI>(true)) roots += r->IsDestroying() ? 0 : 1;
  EXPECT_EQ(roots, 1u);
}

TEST_F(RootTest, ExitingTheGameShutsTheConsoleDownAndANewOneStartsClean) {
  ASSERT_NE(MakeRoot(), nullptr);
  TestWindow* w = AddWindow("Test/Exit");
  Open();
  // Makes sure there is something to empty; otherwise the check after the exit would pass without
  // proving anything.
  ASSERT_FALSE(GMWindowUI::ItemList().empty());
  Exit();
  EXPECT_EQ(w->calls.back(), "Shutdown");
  EXPECT_EQ(DebuggerSystemUI::I(), nullptr);
  EXPECT_FALSE(DebuggerSystemUI::HasRoot());
  EXPECT_TRUE(GMWindowUI::ItemList().empty());
  EXPECT_EQ(ToggleBtn::Count(), 0u);
  EXPECT_EQ(DebuggerWindowFull::I(), nullptr);
  // The game that starts next gets a console of its own.
  ASSERT_NE(MakeRoot(), nullptr);
  Open();
  EXPECT_EQ(DebuggerSystemUI::Labels(), (Names{"debug remove AD", "SetAppDebugStatic"}));
  EXPECT_EQ(Full()->SelectedPath(), Names{"GM"});
  // Pinching after the exit reaches only the new frame.
  engine::Input::InjectScroll({0, 1});
  game->Step();
  EXPECT_NEAR(Root()->UIScale(), 0.6f, 1e-5f);
}

TEST_F(RootTest, WindowsAreMadeOnceHoweverOftenTheConsoleComesBack) {
  ASSERT_NE(MakeRoot(), nullptr);
  GMWindowUI* gm = Root()->GMWindow();
  Root()->SetActiveWindow(false);
  game->Step();
  GameFrame::MsgDispatcher::SendMessage("AppChangeTestMode", int32_t{1});
  game->Step(2);
  ASSERT_TRUE(Root()->ActiveWindow());
  // The same pointer as before the pause shows that the window was kept and not made again.
  EXPECT_EQ(Root()->GMWindow(), gm);
  // A repeated registration would raise this total, and so does a newly added window, which then
  // needs a new number here.
  EXPECT_EQ(Full()->Windows().size(), 32u) << "every row once";
}

}  // namespace
}  // namespace console
