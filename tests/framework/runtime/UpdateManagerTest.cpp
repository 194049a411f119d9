/*
 * Tests UpdateManager, which calls registered handles once a frame, or at fixed steps, and hosts
 * routines. Adding and removing go through static functions, while the counts and records are read
 * from the instance, which is created on demand. Most tests register recorders, step the harness
 * and compare the names that were called. Additions and removals made during a pass must leave
 * that pass as it is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "framework/runtime/UpdateManager.h"
#include "tests/support/EngineHarness.h"

using GameFrame::UpdateHandle;
using GameFrame::UpdateManager;

namespace {

class UpdateManagerTest : public ::testing::Test {
 protected:
  // A handle that records its name on every call.
  UpdateHandle Recorder(const std::string& name) {
    return UpdateHandle([this, name] { calls.push_back(name); });
  }
  // The old names are cleared first, so the result covers exactly one frame.
  std::vector<std::string> Frame() {
    calls.clear();
    harness.Step();
    return calls;
  }

  // The fixture is built anew for each test, so ids count from 1 and no handle carries over.
  testsupport::EngineHarness harness;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(UpdateManagerTest, IdsStartAtOneAcrossAllLists) {
  EXPECT_EQ(UpdateManager::AddHandle(Recorder("a")), 1);
  EXPECT_EQ(UpdateManager::AddForceHandle(Recorder("b")), 2);
  EXPECT_EQ(UpdateManager::AddFixedHandle(Recorder("c")), 3);
  EXPECT_EQ(UpdateManager::Instance()->gameObject()->Name(), "UpdateManager");
  EXPECT_EQ(UpdateManager::Instance(), UpdateManager::Instance());
}

TEST_F(UpdateManagerTest, ForcedHandlersRunBeforeNormalOnesInRegistrationOrder) {
  UpdateManager::AddHandle(Recorder("n1"));
  UpdateManager::AddForceHandle(Recorder("f1"));
  UpdateManager::AddHandle(Recorder("n2"));
  UpdateManager::AddForceHandle(Recorder("f2"));
  EXPECT_EQ(Frame(), (Calls{"f1", "f2", "n1", "n2"}));
}

TEST_F(UpdateManagerTest, RemovalTakesEffectFromTheNextFrame) {
  // The handler needs its own id, which exists only once AddHandle has returned. It therefore
  // captures the variable by reference and reads it when the frame runs.
  int self = 0;
  self = UpdateManager::AddHandle(UpdateHandle([&] {
    calls.push_back("self");
    UpdateManager::RemoveHandleById(self);
  }));
  UpdateManager::AddHandle(Recorder("other"));
  EXPECT_EQ(Frame(), (Calls{"self", "other"}));
  EXPECT_EQ(Frame(), (Calls{"other"}));
  EXPECT_EQ(UpdateManager::Instance()->RegisteredCount(), 1u);
}

TEST_F(UpdateManagerTest, HandlersAddedDuringAPassWaitForTheNextFrame) {
  bool added = false;
  // Growing the list moves its entries in memory, so the pass must not hold on to a reference into
  // it while a handler runs.
  UpdateManager::AddHandle(UpdateHandle([&] {
    calls.push_back("adder");
    if (!added) {
      added = true;
      // Many additions force the list to grow while it is being run.
      for (int i = 0; i < 64; ++i) UpdateManager::AddHandle(UpdateHandle([] {}));
      UpdateManager::AddHandle(Recorder("late"));
    }
  }));
  EXPECT_EQ(Frame(), (Calls{"adder"}));
  EXPECT_EQ(Frame(), (Calls{"adder", "late"}));
}

TEST_F(UpdateManagerTest, RemovingByHandleQueuesOnceAndReachesEveryList) {
  struct Case {
    const char* name;
    // All three ways of adding share one signature, so the same steps can check each list.
    int (*add)(UpdateHandle);
  } cases[] = {{"normal", &UpdateManager::AddHandle},
               {"forced", &UpdateManager::AddForceHandle},
               {"fixed", &UpdateManager::AddFixedHandle}};
  for (const auto& c : cases) {
    UpdateHandle h = Recorder(c.name);  // at index 0 of its list
    int id = c.add(h);
    UpdateManager::AddHandle(Recorder("keep"));
    // The handle was copied into the manager, so the match depends on copies comparing equal. The
    // repeated request must not cost the "keep" entry, which is why the counts below are 1.
    UpdateManager::RemoveHandle(h);
    UpdateManager::RemoveHandle(h);
    harness.Step();
    auto* m = UpdateManager::Instance();
    EXPECT_EQ(m->HandleCount() + m->ForceHandleCount() + m->FixedHandleCount(), 1u) << c.name;
    EXPECT_EQ(m->RegisteredCount(), 1u) << c.name;
    calls.clear();
    // Long enough for several fixed steps, so a fixed handler left behind would show up in calls.
    harness.StepSeconds(0.1f);
    for (const auto& call : calls) EXPECT_EQ(call, "keep") << c.name;
    (void)id;
    harness.Restart();  // a fresh manager for the next row
  }
}

TEST_F(UpdateManagerTest, MemberHandlesCompareByReceiverAndOperation) {
  struct Counter {
    int n = 0;
    void Tick() { ++n; }
    void Other() {}
  } counter;
  UpdateManager::AddHandle(UpdateHandle::Of(&counter, &Counter::Tick));
  // Of builds an equal handle from the same receiver and method, so the caller need not keep the
  // registered one. Here the receiver matches but the method does not.
  UpdateManager::RemoveHandle(UpdateHandle::Of(&counter, &Counter::Other));  // not registered: nothing
  harness.Step();
  EXPECT_EQ(counter.n, 1);
  UpdateManager::RemoveHandle(UpdateHandle::Of(&counter, &Counter::Tick));
  harness.Step(3);
  EXPECT_EQ(counter.n, 1);
}

TEST_F(UpdateManagerTest, RemovingOneOfTwoRegistrationsById) {
  int n = 0;
  UpdateHandle h([&] { ++n; });
  EXPECT_EQ(UpdateManager::AddHandle(h), 1);
  EXPECT_EQ(UpdateManager::AddHandle(h), 2);
  // Registering one handle twice gives two entries with their own ids. The removal is applied
  // before the handlers of the next frame, so n rises by 1 and not by 2.
  UpdateManager::RemoveHandleById(2);
  harness.Step();
  EXPECT_EQ(n, 1);  // one list entry went, the other still runs
  harness.Step();
  EXPECT_EQ(n, 2);
  // Id 1 still names its own registration and removes it.
  UpdateManager::RemoveHandleById(1);
  harness.Step(2);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(UpdateManager::Instance()->RegisteredCount(), 0u);
  UpdateManager::RemoveHandleById(7);  // unknown ids do nothing
  harness.Step();
}

TEST_F(UpdateManagerTest, PauseStopsHandlersAndRemovals) {
  int n = 0, fixed = 0;
  int id = UpdateManager::AddHandle(UpdateHandle([&] { ++n; }));
  UpdateManager::AddFixedHandle(UpdateHandle([&] { ++fixed; }));
  UpdateManager::SetPause(true);
  // The request is kept during the pause and not lost: both registrations remain until the pause
  // ends. It is then applied before the handler could run, so n stays 0.
  UpdateManager::RemoveHandleById(id);
  harness.StepSeconds(0.5f);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(fixed, 0);
  EXPECT_EQ(UpdateManager::Instance()->RegisteredCount(), 2u);
  UpdateManager::SetPause(false);
  harness.StepSeconds(0.5f);
  EXPECT_EQ(n, 0);
  EXPECT_GT(fixed, 0);
  EXPECT_EQ(UpdateManager::Instance()->RegisteredCount(), 1u);
}

TEST_F(UpdateManagerTest, FixedHandlersRunAtFixedSteps) {
  int fixed = 0;
  UpdateManager::AddFixedHandle(UpdateHandle([&] { ++fixed; }));
  UpdateManager::AddFixedHandle(UpdateHandle());  // an empty entry is skipped
  // Fifty frames of 0.02 s are about fifty fixed steps; rounding at a step's edge may shift the
  // count by one.
  harness.Step(50, 0.02f);
  EXPECT_NEAR(fixed, 50, 1);
}

TEST_F(UpdateManagerTest, UpdateRecordsRefuseDuplicates) {
  UpdateManager::AddUpdateData(4, "Tick", "h");
  testsupport::LogCapture log;
  // The second record under id 4 is logged and refused, and the first one stays.
  UpdateManager::AddUpdateData(4, "Other", "h2");
  EXPECT_TRUE(log.Contains("重复添加：4"));
  EXPECT_EQ(UpdateManager::Instance()->FindUpdateData(4)->actionName, "Tick");
  EXPECT_EQ(UpdateManager::TimePreFrame(), 16);
}

// The routine runs up to its first co_await as soon as it is started. It keeps a reference to
// stage, so the caller's variable must live as long as the routine may run.
engine::Routine Waiter(int& stage) {
  stage = 1;
  co_await engine::NextFrame{};
  stage = 2;
  co_await engine::WaitSeconds{1.0f};
  stage = 3;
}

TEST_F(UpdateManagerTest, HostsRoutinesAcrossSceneLoadsUntilDestroyed) {
  harness.RegisterScene("A", [](engine::Scene&) {});
  int stage = 0;
  UpdateManager::Instance()->StartRoutine(Waiter(stage));
  EXPECT_EQ(stage, 1);
  harness.Step();
  EXPECT_EQ(stage, 2);
  harness.LoadScene("A");  // the manager survives scene loads
  // The one-second wait began in the step before the load, so 1.1 s takes the routine past it.
  harness.StepSeconds(1.1f);
  EXPECT_EQ(stage, 3);

  int later = 0;
  UpdateManager::Instance()->StartRoutine(Waiter(later));
  engine::Object::Destroy(UpdateManager::Instance()->gameObject());
  // This is more than the one-second wait, so a routine that outlived its host would have reached
  // stage 3.
  harness.StepSeconds(1.5f);
  EXPECT_EQ(later, 2);  // ran in the frame of the destroy, then ended with its host
  EXPECT_NE(UpdateManager::Instance(), nullptr);  // a new one on demand
}

}  // namespace
