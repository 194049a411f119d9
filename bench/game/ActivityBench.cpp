/*
 * Times two hot paths of the activity framework: one statistics message reaching 200 tasks, and
 * one frame over 20 activities and 10 refresh groups. Both benchmarks build an ActivityWorld,
 * which resets the program's global state, puts a manual clock in place and opens the data pool.
 * They then add rows to the config tables and only after that call ActivityControl's Init, since
 * the activities are built from those rows. Set-up is checked before the loop, so a wrong world is
 * reported as an error instead of a time.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/Startup.h"
#include "game/activity/ActivityConfigMgr.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/TaskActivity.h"
#include "game/activity/TimeToRefreshControl.h"
#include "tests/support/EngineHarness.h"

namespace {

// The records in the pool, activity tables made by the caller, a manual clock.
class ActivityWorld {
 public:
  // The members are built before this body runs, so the harness and the manual clock are already
  // in place during the set-up. State left by an earlier benchmark is dropped first; the game name
  // and the user ID are set before the data pool is initialised.
  ActivityWorld() {
    ResetProgramState();
    RegisterProgramTypes();
    GameFrame::AppSetting::SetMineGameName("CarPark");
    GameFrame::UserDataPrefs::OnInit();
    GameFrame::GlobalData::SetLoginUserID("bench");
    GameFrame::GamePath::Instance().FindMineGamePath();
    GameFrame::DataManagerPool::Instance().SetFullInitialization(true);
    GameFrame::DataManagerPool::Instance().OnInit();
  }
  // Runs before the members are destroyed, so the reset still has the harness and the manual
  // clock.
  ~ActivityWorld() { ResetProgramState(); }
  // Only adds a config row and starts nothing, so call it before ActivityControl's Init.
  static void Activity(int32_t id, int32_t parent, const char* className) {
    ActivityConfig row;
    row.id = id;
    row.parentId = parent;
    row.className = className;
    row.launchParams = {"20250101000000"};
    AddRow(ActivityConfigMgr::Instance().dicActivity, row);
  }
  // Declared before useClock_, which is built from it, so it also outlives it.
  GameFrame::ManualWallClock clock{GameFrame::DateTime::FromCivil(2026, 3, 4, 10)};

 private:
  testsupport::EngineHarness harness_;
  GameFrame::ScopedWallClock useClock_{clock};
};

// One change message of a statistics id that 200 weekly tasks count.
// Target: under 50 microseconds.
void BM_StatisticsChangeReaching200Tasks(benchmark::State& state) {
  ActivityWorld world;
  ActivityWorld::Activity(1300001, 0, "TaskActivity");
  ActivityWorld::Activity(2001, 1300001, "ChildTaskActivity");
  for (int32_t i = 0; i < 200; ++i) {
    TaskConfig task;
    task.id = 500000 + i;
    task.activityID = 2001;
    // The first number, 10002, matches the key of the message sent in the loop; with another
    // number the tasks would not count it.
    task.conditionParams = {{{10002, 1'000'000'000, 0}}};
    AddRow(ActivityConfigMgr::Instance().dicTask, task);
  }
  ActivityControl::I()->Init();
  auto* weekly = ActivityControl::I()->GetActivity<ChildTaskActivity>(2001);
  if (!weekly || weekly->Tasks().size() != 200) state.SkipWithError("no 200 tasks");
  for (auto _ : state) GameFrame::CommonMsgDispatcher::SendMessageGetKey("10002", int64_t{1});
  // Every message carries 1, so after 5,000 passes the progress must be 5,000. Checking the last
  // task shows that the message got to the end of the list.
  if (weekly && weekly->Tasks().back().progress != int64_t(state.iterations())) state.SkipWithError("not counted");
}
BENCHMARK(BM_StatisticsChangeReaching200Tasks)->Unit(benchmark::kMicrosecond);

// One frame of the activity framework with 20 running activities and 10
// refresh groups. Target: under 20 microseconds.
void BM_ActivityFrame(benchmark::State& state) {
  ActivityWorld world;
  for (int32_t i = 0; i < 20; ++i) ActivityWorld::Activity(700000 + i, 0, "");
  ActivityControl::I()->Init();
  TimeToRefreshControl& refresh = *TimeToRefreshControl::I();
  int64_t calls = 0;
  // The daily refresh of the framework is one; nine more.
  for (int32_t h = 1; h < 10; ++h)
    refresh.AddRefreshHandle(h, 0, [&calls](int64_t) { ++calls; }, [&calls](int64_t) { ++calls; }, 86400);
  if (refresh.GroupCount() != 10) state.SkipWithError("not 10 groups");
  for (auto _ : state) {
    // Moves the wall clock by the same sixtieth of a second that both updates receive, so 3,600
    // passes make one simulated minute.
    world.clock.AdvanceMilliseconds(1000.0 / 60.0);
    refresh.Update(1.0f / 60);
    ActivityControl::I()->Updata(1.0f / 60, 1.0f / 60);
  }
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_ActivityFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
