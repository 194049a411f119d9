// The tester's console commands on the booted game, by label.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/boot/CoreRegistration.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/boot/ConsoleCommands.h"
#include "game/online/LoginControl.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/events/RaceControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "tests/support/GameHarness.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

namespace {

// Runs the tester's commands by label through DebuggerSystemUI and checks their effect on the real
// controls. Most tests use a game booted with the shipped content up to a handled login; one uses
// a bare harness and registers the commands itself. Owner and Side are registered as services to
// see which one GameEnd reaches. Owner adds 1 for a win and 100 for a loss, so a total of 1 proves
// a single win.
struct Owner : ILevelOwner {
  int ends = 0;
  void GameEnd(bool win) override { ends += win ? 1 : 100; }
};
struct Side : ISideModeScene {
  int ends = 0;
  void GameEnd() override { ++ends; }
};

// Labels are matched as whole texts, with the Chinese part included, so a changed label breaks
// these tests.
bool RunCommand(const std::string& label, const std::string& text) { return DebuggerSystemUI::Run(label, text); }

class BootedConsole : public ::testing::Test {
 protected:
  static GameHarnessOptions Shipped() {
    GameHarnessOptions o;
    o.content = GameHarnessOptions::Content::Shipped;
    return o;
  }
  void SetUp() override {
    ASSERT_TRUE(game.LoadScene(kStartSceneName));
    // Waits for login to be fully handled, not just for the scene, so that commands and controls
    // are ready for the test body.
    ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
  }
  GameHarness game{Shipped()};
};

}  // namespace

TEST(ConsoleInt, ParsesThirtyTwoBitIntegersOnly) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // The pair 2147483647 and 2147483648 marks the upper edge: one more is refused, not wrapped.
  // Outer spaces and one sign are accepted; a second sign, an inner space or trailing letters are
  // not.
  for (Case c : {Case{"12", 12}, Case{" -7 ", -7}, Case{"+3", 3}, Case{"2147483647", 2147483647},
                 Case{"2147483648", std::nullopt}, Case{"12x", std::nullopt}, Case{"abc", std::nullopt},
                 Case{"", std::nullopt}, Case{"+-1", std::nullopt}, Case{"1 2", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseConsoleInt(c.text), c.value);
  }
}

TEST_F(BootedConsole, TheGameStartRegistersTheCommandsInOrder) {
  std::vector<std::string> labels = DebuggerSystemUI::Labels();
  // The console's own two commands come first when its GM window has started (a tester's build).
  std::erase_if(labels, [](const std::string& l) { return l == "debug remove AD" || l == "SetAppDebugStatic"; });
  ASSERT_EQ(labels.size(), 21u);
  EXPECT_EQ(labels.front(), "GameEnd-快速通关");
  EXPECT_EQ(labels[12], "SetHundredRacePlatform-设置百人竞速当前活动平台");
  EXPECT_EQ(labels.back(), "AddSceneConstructionToken-解锁所有建筑场景");
}

TEST_F(BootedConsole, NumbersAreClampedCheckedOrIgnored) {
  const std::string platform = "SetHundredRacePlatform-设置百人竞速当前活动平台";
  // The platform is clamped to 1 to 9: 0 becomes 1 and 12 becomes 9.
  for (auto [text, expected] : {std::pair{"0", 1}, std::pair{"5", 5}, std::pair{"12", 9}}) {
    ASSERT_TRUE(RunCommand(platform, text));
    EXPECT_EQ(RaceControl::I()->CurArrivePlatformID(), expected) << text;
  }

  const std::string queue = "SetOnLineParm_DoubleQueue-切换双队列在线参数(关闭:0,打开:1),下一关生效";
  LevelControl::I()->openDoubleQueue = false;
  // Order matters: "2" is tried once while the flag is false and once while it is true, which
  // shows that it is ignored and not read as either value.
  for (auto [text, expected] : {std::pair{"2", false}, std::pair{"1", true}, std::pair{"2", true}, std::pair{"0", false}}) {
    RunCommand(queue, text);
    EXPECT_EQ(LevelControl::I()->openDoubleQueue, expected) << text;
  }

  int selected = 0;
  GameFrame::MsgDispatcher::AddEventListener("Selectlevel", [&](const GameFrame::MsgArgs*) { ++selected; });
  RunCommand("SetLevel-设置关卡ID", "abc");
  // Text that is no number must stop before the message goes out, or listeners would be sent to
  // some level.
  EXPECT_EQ(selected, 0);

  const int32_t tokens = SceneConstructionControl::I()->GetUserCurrentToken();
  // Cleared so that the single error line counted below belongs to this command.
  game.Log().Clear();
  RunCommand("AddSceneConstructionToken-增加场景建造货币", "12x");
  EXPECT_EQ(SceneConstructionControl::I()->GetUserCurrentToken(), tokens);
  EXPECT_EQ(game.Log().Lines(engine::LogType::Error).size(), 1u);
}

TEST_F(BootedConsole, GameEndFollowsTheGameMode) {
  Owner owner;
  Side side;
  auto o = GameFrame::ServiceSlotOf<ILevelOwner>().Register(owner);
  auto s = GameFrame::ServiceSlotOf<ISideModeScene>().Register(side);
  const std::string end = "GameEnd-快速通关";

  ASSERT_EQ(LevelControl::I()->GetCurrentGameMode(), Wbj_MineGameModel::LevelModel);
  RunCommand(end, "ignored");
  EXPECT_EQ(owner.ends, 1);
  EXPECT_EQ(side.ends, 0);

  // The mode is changed by message, as LevelControl listens for it. The owner's count then stays
  // at 1 while the side scene gets its first end.
  GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::WbjChallengeModel);
  ASSERT_EQ(LevelControl::I()->GetCurrentGameMode(), Wbj_MineGameModel::WbjChallengeModel);
  RunCommand(end, "");
  EXPECT_EQ(owner.ends, 1);
  EXPECT_EQ(side.ends, 1);
}

// Before level control has a mode (mode 0) the command ends nothing.
TEST(Console, GameEndInNoModeDoesNothing) {
  GameHarness game;
  Owner owner;
  Side side;
  auto o = GameFrame::ServiceSlotOf<ILevelOwner>().Register(owner);
  auto s = GameFrame::ServiceSlotOf<ISideModeScene>().Register(side);
  // Nothing has been booted here, so the commands must be registered by hand before one can run.
  RegisterConsoleCommands();
  ASSERT_EQ(LevelControl::I()->GetCurrentGameMode(), Wbj_MineGameModel::None);
  // The command is found and run, hence true, although no game ends.
  EXPECT_TRUE(RunCommand("GameEnd-快速通关", ""));
  EXPECT_EQ(owner.ends + side.ends, 0);
}

TEST_F(BootedConsole, ThePiggyBankCommandsReachTheTimerControl) {
  TimerDataManager* timer = TimerControl::I()->DataManager();
  ASSERT_NE(timer, nullptr);
  auto row = TimerControl::I()->CurPiggyBankRow();
  ASSERT_NE(row, nullptr) << "the shipped piggy-bank table has the bank's level";
  // Setting replaces the amount and saving adds to it: 7, then 7 + 5 = 12. Text that is no number
  // leaves 12 untouched.
  ASSERT_TRUE(RunCommand("SetPiggyBankSaveGoldCount-设置存钱罐存储金币", "7"));
  EXPECT_EQ(timer->CurSaveGoldCount(), 7);
  ASSERT_TRUE(RunCommand("SaveMoneyInPiggyBank-增加存钱罐金币", "5"));
  EXPECT_EQ(timer->CurSaveGoldCount(), 12);
  ASSERT_TRUE(RunCommand("SaveMoneyInPiggyBank-增加存钱罐金币", "lots"));
  EXPECT_EQ(timer->CurSaveGoldCount(), 12);
}
