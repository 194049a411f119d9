/*
 * Checks the logic module by having small controllers and one data model append words to a single
 * shared list, so a test can compare the exact order of calls across both. The fixture registers
 * the model, names the game and initialises the module. A test then registers controllers, calls
 * InitCtrl and Update, and compares the list. The list, the controller singletons and the data
 * pool live as long as the process, so SetUp clears the list and the pool is reset before and
 * after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/storage/AppSetting.h"
#include "framework/data/ControlBase.h"
#include "framework/data/DataManagerPool.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/MineGameLogicModule.h"
#include "tests/support/EngineHarness.h"
#include "framework/boot/CoreRegistration.h"

namespace logictest {

// Returns a reference, so tests clear and compare the same list that the model and the controllers
// write to.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Records when the pool created it, so the order against OnInit shows.
class OrderData : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { Calls().push_back("data"); }
  void OnSave() override {}
  void OnRelease() override { Calls().push_back("data-release"); }
};
// SetUp sets this same game name as the current one before the module is initialised.
MODEL_REGISTER(OrderData, "LogicTestGame", true)

template <char Name>
class Ctrl : public GameFrame::ControlBase<Ctrl<Name>>, public GameFrame::IControl {
 public:
  void OnInit() override { Calls().push_back(std::string("init ") + Name); }
  void Updata(float elapsed, float realElapsed) override {
    Calls().push_back(std::string("update ") + Name);
    // Both times are kept so that a test can tell them apart and notice if they arrive swapped.
    lastElapsed = elapsed;
    lastReal = realElapsed;
  }
  void OnDispose() override { Calls().push_back(std::string("dispose ") + Name); }
  float lastElapsed = 0;
  float lastReal = 0;
};

// Records nothing, so its calls leave no trace in the list. It gives the duplicate test a plain
// class name to look for in the log.
class LevelControl : public GameFrame::ControlBase<LevelControl>, public GameFrame::IControl {
 public:
  void OnInit() override {}
  void Updata(float, float) override {}
  void OnDispose() override {}
};

}  // namespace logictest

using namespace GameFrame;
using logictest::Calls;
using A = logictest::Ctrl<'A'>;
using B = logictest::Ctrl<'B'>;
using C = logictest::Ctrl<'C'>;

namespace {

class LogicModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameFrame::RegisterCoreTypes();
    Calls().clear();
    GameFrame::RegisterModel<logictest::OrderData>();
    DataManagerPool::Instance().ResetForTests();
    AppSetting::SetMineGameName("LogicTestGame");
    module.Init({});
  }
  void TearDown() override { DataManagerPool::Instance().ResetForTests(); }
  testsupport::EngineHarness harness;
  MineGameLogicModule module;
};

TEST_F(LogicModuleTest, InitCtrlLoadsDataFirstThenControllersInOrder) {
  module.RegisterLogicCtr(A::I(), false);
  module.RegisterLogicCtr(B::I(), false);
  module.RegisterLogicCtr(C::I(), false);
  EXPECT_TRUE(Calls().empty());
  module.InitCtrl(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"data", "init A", "init B", "init C"}));

  Calls().clear();
  module.Update(0.5f, 0.25f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"update A", "update B", "update C"}));
  // The two values differ on purpose: equal ones would hide a swap of scaled and real time.
  EXPECT_FLOAT_EQ(B::I()->lastElapsed, 0.5f);
  EXPECT_FLOAT_EQ(B::I()->lastReal, 0.25f);

  Calls().clear();
  A* before = A::I();
  module.Shutdown();
  // Data is released before any controller is disposed, and the controllers go in the order they
  // were registered, not in reverse.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"data-release", "dispose A", "dispose B", "dispose C"}));
  EXPECT_TRUE(module.Controllers().empty());
  EXPECT_EQ(A::I(), before);  // the singleton outlives the module
}

TEST_F(LogicModuleTest, FastModeSkipsDataAndControllersButStillUpdates) {
  module.RegisterLogicCtr(A::I(), false);
  module.InitCtrl(false);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(DataManagerPool::Instance().Managers().empty());
  EXPECT_TRUE(harness.Log().Contains("框架急速模式启动"));
  module.Update(0.1f, 0.1f);
  // A was not initialised in this mode, yet it receives updates.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"update A"}));
}

TEST_F(LogicModuleTest, DuplicateRegistrationIsRefusedAndInitNowRunsAtOnce) {
  module.RegisterLogicCtr(logictest::LevelControl::I(), true);
  module.RegisterLogicCtr(A::I(), true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"init A"}));
  // Neither repeat may add an entry. The one for A asks for immediate initialisation, so accepting
  // it would show as a second "init A".
  module.RegisterLogicCtr(logictest::LevelControl::I(), false);
  module.RegisterLogicCtr(A::I(), true);
  EXPECT_EQ(module.Controllers().size(), 2u);
  EXPECT_EQ(harness.Log().Count("逻辑控制类[LevelControl]已经被注册"), 1u);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"init A"}));
  Calls().clear();
  module.Update(0, 0);
  // LevelControl stays silent, so one entry is the full expected list.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"update A"}));
}

TEST_F(LogicModuleTest, RegisteredModuleHasPriorityTwelve) {
  GameFrameEntry::ResetForTests();
  auto* m = GameFrameEntry::GetModule<MineGameLogicModule>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Priority(), 12);
  // Drops the module created through the entry, so that later tests do not find it there.
  GameFrameEntry::ResetForTests();
}

}  // namespace
