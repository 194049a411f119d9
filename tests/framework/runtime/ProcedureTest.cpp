/*
 * Checks the procedure manager together with the state machine module that runs its procedures.
 * Register builds one machine from the given procedures, StartProcedure enters the first, and
 * later changes come from updating the machine module, not the manager. Misuse is checked by exact
 * message text, so rewording an exception or renaming a type in proctest breaks these tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/ProcedureManager.h"
#include "tests/support/LogCapture.h"
#include "framework/boot/CoreRegistration.h"

using namespace GameFrame;

namespace proctest {
struct Playing : ProcedureBase {};
struct Preload : ProcedureBase {
  void OnUpdate(ProcedureOwner& fsm, float e, float r) override {
    ProcedureBase::OnUpdate(fsm, e, r);
    // Requests the change in its first update, so a single update of the machine module is enough
    // to reach Playing.
    ChangeState<Playing>(&fsm);
  }
};
struct NotRegistered : ProcedureBase {};

// Turns a thrown GameFrameException into its text. When nothing is thrown it returns a marker, so
// the comparison fails readably; other exception types pass through to the test framework.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const GameFrameException& e) {
    return e.what();
  }
  return "(no exception)";
}

class ProcedureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameFrame::RegisterCoreTypes();
    GameFrameEntry::ResetForTests();
  }
  void TearDown() override { GameFrameEntry::ResetForTests(); }
};
}  // namespace proctest

using namespace proctest;

TEST_F(ProcedureTest, MisuseMessages) {
  auto* pm = GameFrameEntry::GetModule<ProcedureManager>();
  EXPECT_EQ(Message([&] { pm->StartProcedure<Preload>(); }), "You must initialize procedure first.");
  // Two procedures of the same type clash, because a machine identifies its states by type.
  EXPECT_EQ(Message([&] { pm->Register(std::make_unique<Preload>(), std::make_unique<Preload>()); }),
            "FSM 'GameFrame.IProcedureManager' state 'proctest.Preload' is already exist.");

  GameFrameEntry::ResetForTests();
  // The reset discards the old modules, so the manager must be fetched again before it is used.
  pm = GameFrameEntry::GetModule<ProcedureManager>();
  pm->Register(std::make_unique<Preload>(), std::make_unique<Playing>());
  // A different set of procedures does not help: the manager's machine has one fixed name, and
  // that name is taken.
  EXPECT_EQ(Message([&] { pm->Register(std::make_unique<Playing>()); }),
            "Already exist FSM 'GameFrame.IProcedureManager'.");
  EXPECT_EQ(Message([&] { pm->StartProcedure<NotRegistered>(); }),
            "FSM 'GameFrame.IProcedureManager' can not start state 'proctest.NotRegistered' which is not exist.");
}

TEST_F(ProcedureTest, EnterAndLeaveAreLoggedAndDrivenByTheMachineModule) {
  testsupport::LogCapture log;
  auto* pm = GameFrameEntry::GetModule<ProcedureManager>();
  auto* fm = GameFrameEntry::GetModule<FsmManager>();
  GameFrameEntry::Initialize(pm, nullptr);
  GameFrameEntry::Initialize(fm, nullptr);
  pm->Register(std::make_unique<Preload>(), std::make_unique<Playing>());
  pm->StartProcedure<Preload>();
  EXPECT_TRUE(log.Contains("Enter 'proctest.Preload' procedure."));
  EXPECT_NE(dynamic_cast<Preload*>(pm->CurrentProcedure()), nullptr);

  fm->Update(0.1f, 0.1f);  // the preload moves on by itself
  EXPECT_TRUE(log.Contains("Leave 'proctest.Preload' procedure."));
  EXPECT_TRUE(log.Contains("Enter 'proctest.Playing' procedure."));
  EXPECT_NE(dynamic_cast<Playing*>(pm->CurrentProcedure()), nullptr);

  // Shut down as the registry does: the machine module (lower priority) first.
  fm->Shutdown();
  EXPECT_TRUE(log.Contains("Leave 'proctest.Playing' procedure."));
  // The machine has already ended, and leaving Playing was logged then. What remains for the
  // manager is to drop its pointer to the machine and its initialized flag.
  pm->Shutdown();
  EXPECT_EQ(pm->ProcedureFsm(), nullptr);
  EXPECT_FALSE(pm->IsInitialized);
}
