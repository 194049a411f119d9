/*
 * Drives the popup manager through fake windows, reports and level services, so every effect can
 * be read from plain lists and counters. A test registers rules for a moment, starts a check with
 * CheckEvent, then stands in for the player by calling CloseRegisteredUI once per open window.
 * Each close either opens the next due window or ends the check, which runs the callback and
 * reports the continue. The manager is a process-wide singleton, so the fixture disposes of it
 * after each test.
 */
#include "game/shell/popup/PopUIManger.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/boot/CoreRegistration.h"
#include "game/shell/ShellServices.h"

namespace {

// Opens a window by recording its name; a refused name cannot open.
struct Windows : IPopUIWindows {
  std::vector<std::string> opened;
  std::set<std::string> refused;
  int tips = 0;
  bool Open(const std::string&, const std::string& name, const std::vector<std::any>&) override {
    // A refusal returns before the name is recorded, so `opened` lists only windows that really
    // opened.
    if (refused.count(name)) return false;
    opened.push_back(name);
    return true;
  }
  void SetCheckShowRewardTip() override { ++tips; }
};

struct Reports : IShellReportService {
  std::vector<std::string> seen;
  void ReportItemCost(int32_t, int64_t, int64_t) override {}
  void ReportItemGet(int32_t, int64_t, int64_t) override {}
  // Pause and continue go into one list with the level number, so a single comparison checks their
  // order, their count and the level passed on.
  void ReportGamePuase(int32_t level) override { seen.push_back("pause " + std::to_string(level)); }
  void ReportGameContinue(int32_t level) override { seen.push_back("continue " + std::to_string(level)); }
};

struct Level : IShellLevelService {
  int32_t GetlevelID() override { return 7; }
};

// A rule that is due when `due` holds, and counts how often it was asked.
struct Rule : RegisterEventBase {
  Rule(PopUIRegisterType type, int32_t order, std::string name, bool due = true)
      : RegisterEventBase(type, order, PopUIRegisterDefine::NameSpace_MainMenu, std::move(name)), due(due) {}
  bool NeedToPop() override {
    // Counted before the answer, so a rule that is not due still shows that it was asked.
    ++asked;
    return due;
  }
  bool due;
  int asked = 0;
};

class PopUIMangerTest : public ::testing::Test {
 protected:
  // The registrations below are made while the fixture is constructed, before this reset runs, and
  // the tests rely on them still being in force afterwards.
  void SetUp() override { GameFrame::ResetCoreState(); }
  void TearDown() override { PopUIManger::OnDispose(); }

  std::shared_ptr<Rule> Add(PopUIRegisterType type, int32_t order, const std::string& name, bool due = true) {
    auto rule = std::make_shared<Rule>(type, order, name, due);
    PopUIManger::Instance().RegisterEvent(rule);
    return rule;
  }

  Windows windows;
  Reports reports;
  Level level;
  // Declared after the fakes, so these handles are destroyed before the objects they were made
  // with.
  GameFrame::ServiceRegistration w = PopUIManger::RegisterWindows(windows);
  GameFrame::ServiceRegistration r = ShellServices::Register<IShellReportService>(reports);
  GameFrame::ServiceRegistration l = ShellServices::Register<IShellLevelService>(level);
};

constexpr auto kReady = PopUIRegisterType::OnLevelReady;

TEST_F(PopUIMangerTest, DueWindowsOpenInOrderOneAfterAnother) {
  Add(kReady, 2, "A");
  Add(kReady, 1, "B");
  Add(kReady, 2, "C");
  Add(kReady, 0, "NotDue", false);
  int done = 0;
  PopUIManger& pop = PopUIManger::Instance();
  ASSERT_TRUE(pop.CheckEvent(kReady, [&] { ++done; }));
  EXPECT_EQ(windows.opened, (std::vector<std::string>{"B"}));
  EXPECT_EQ(reports.seen, (std::vector<std::string>{"pause 7"}));
  // B is closed and A opens, then A is closed and C opens. C is still on screen, so the callback
  // must not have run yet.
  pop.CloseRegisteredUI();
  pop.CloseRegisteredUI();
  EXPECT_EQ(windows.opened, (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(done, 0);
  pop.CloseRegisteredUI();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(reports.seen, (std::vector<std::string>{"pause 7", "continue 7"}));
  // The list stays sorted, equal orders in registration order.
  std::vector<std::string> sorted;
  for (const auto& rule : *pop.Rules(kReady)) sorted.push_back(rule->RegisterUIName());
  EXPECT_EQ(sorted, (std::vector<std::string>{"NotDue", "B", "A", "C"}));
}

TEST_F(PopUIMangerTest, NothingDueOpensNothing) {
  struct Case {
    PopUIRegisterType type;
    int tips;
  };
  for (Case c : {Case{PopUIRegisterType::OnLevelComplete, 0}, Case{PopUIRegisterType::OnBackHomeBefore, 1},
                 Case{kReady, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    windows.tips = 0;
    Add(c.type, 1, "Later", false);
    bool called = false;
    EXPECT_FALSE(PopUIManger::Instance().CheckEvent(c.type, [&] { called = true; }));
    // With nothing due the result is false and the callback stays unused, so the caller has to
    // carry on by itself.
    EXPECT_FALSE(called);
    // Only the back-home moment asks for the reward tip when no window is due.
    EXPECT_EQ(windows.tips, c.tips);
    EXPECT_TRUE(reports.seen.empty());
  }
}

TEST_F(PopUIMangerTest, TheLevelCompleteMomentReportsNoPause) {
  Add(PopUIRegisterType::OnLevelComplete, 1, "A");
  // An empty callback is accepted; the check still opens its window and ends normally.
  ASSERT_TRUE(PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnLevelComplete, {}));
  EXPECT_TRUE(reports.seen.empty());
  PopUIManger::Instance().CloseRegisteredUI();
  EXPECT_EQ(reports.seen, (std::vector<std::string>{"continue 7"}));
}

TEST_F(PopUIMangerTest, OneRuleObjectIsKeptOnceTwoObjectsTwice) {
  auto rule = Add(kReady, 1, "A");
  // Identity is the object, not its type, order and name: this second registration adds nothing,
  // while the equal but separate rule below does.
  PopUIManger::Instance().RegisterEvent(rule);
  Add(kReady, 1, "A");
  EXPECT_EQ(PopUIManger::Instance().Rules(kReady)->size(), 2u);
}

TEST_F(PopUIMangerTest, EveryDueRuleIsAskedBeforeTheFirstWindowOpens) {
  auto a = Add(kReady, 1, "A");
  auto b = Add(kReady, 2, "B");
  ASSERT_TRUE(PopUIManger::Instance().CheckEvent(kReady, {}));
  // Both answers are gathered up front, so a rule cannot take into account what happens in a
  // window opened earlier in the same check.
  EXPECT_EQ(a->asked, 1);
  EXPECT_EQ(b->asked, 1);
  EXPECT_EQ(windows.opened.size(), 1u);
}

TEST_F(PopUIMangerTest, AWindowThatCannotOpenCountsAsClosed) {
  Add(kReady, 1, "Missing");
  Add(kReady, 2, "B");
  windows.refused = {"Missing"};
  int done = 0;
  ASSERT_TRUE(PopUIManger::Instance().CheckEvent(kReady, [&] { ++done; }));
  EXPECT_EQ(windows.opened, (std::vector<std::string>{"B"}));
  PopUIManger::Instance().CloseRegisteredUI();
  EXPECT_EQ(done, 1);

  // None can open: the check still ends, with its callback, at once.
  windows.refused = {"Missing", "B"};
  done = 0;
  // The rules stay registered after a check, so both are due again. The result is true because
  // something was due, although the callback has already run inside the call.
  EXPECT_TRUE(PopUIManger::Instance().CheckEvent(kReady, [&] { ++done; }));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(PopUIManger::Instance().Running());
}

// A new check while one runs finishes the running one first: its callback
// runs and the game's continue is reported, then the new check starts.
TEST_F(PopUIMangerTest, ACheckStartedWhileOneRunsFinishesTheRunningOne) {
  Add(kReady, 1, "A");
  Add(kReady, 2, "B");
  Add(PopUIRegisterType::OnLevelStart, 1, "S");
  std::vector<std::string> done;
  ASSERT_TRUE(PopUIManger::Instance().CheckEvent(kReady, [&] { done.push_back("ready"); }));
  ASSERT_TRUE(PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnLevelStart, [&] { done.push_back("start"); }));
  EXPECT_EQ(done, (std::vector<std::string>{"ready"}));
  // B was still waiting in the first check and is dropped with it, never opened later.
  EXPECT_EQ(windows.opened, (std::vector<std::string>{"A", "S"}));
  EXPECT_EQ(reports.seen, (std::vector<std::string>{"pause 7", "continue 7", "pause 7"}));
  PopUIManger::Instance().CloseRegisteredUI();
  EXPECT_EQ(done, (std::vector<std::string>{"ready", "start"}));
}

TEST_F(PopUIMangerTest, AWindowClosingWithNoCheckReportsTheContinue) {
  // No check is running, so there is no callback to run, yet the game still gets its continue.
  PopUIManger::Instance().CloseRegisteredUI();
  EXPECT_EQ(reports.seen, (std::vector<std::string>{"continue 7"}));
}

TEST_F(PopUIMangerTest, DisposeLeavesAFreshManager) {
  Add(kReady, 1, "A");
  PopUIManger::OnDispose();
  // A moment without any registered rule gives a null list, not an empty one, so callers must test
  // the pointer before reading it.
  EXPECT_EQ(PopUIManger::Instance().Rules(kReady), nullptr);
}

}  // namespace
