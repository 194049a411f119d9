#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Time.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/Startup.h"
#include "game/online/GameStatisticsControl.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/support/EngineHarness.h"

namespace {

using namespace CommonGameModule::GameStatistics;

// The statistics store started over the simulated SDK with server time, on a manual clock.
class StatisticsWorld {
 public:
  StatisticsWorld() {
    ResetProgramState();
    RegisterProgramTypes();
    GameFrame::AppSetting::SetMineGameName("CarPark");
    GameFrame::AppSetting::IsVersionPackage = true;
    GameFrame::UserDataPrefs::OnInit();
    GameFrame::GlobalData::SetLoginUserID("bench");
    GameFrame::GamePath::Instance().FindMineGamePath();
    engine::JavaBridge::Reset();
    SimulatedSdk::Install();
    SimulatedSdk::LoadSettingsText(R"({"serverTime":{"skewMs":0,"availableAfterSeconds":0}})");
    SimulatedSdk::SetRecording(false);
    NUVSDKManager::InitSDK();
    harness_.Step();
    GameFrame::DataManagerPool::Instance().SetFullInitialization(false);
    GameFrame::DataManagerPool::Instance().OnInit();
    GameStatisticsControl::I()->OnInit();
    // Frames of one second from here on: every strategy step ticks the clock.
    engine::Time::SetMaximumDeltaTime(1.0f);
    harness_.Step(1, 1.0f);
  }
  ~StatisticsWorld() {
    GameStatisticsControl::I()->Dispose();
    NUVSDKManager::Shutdown();
    harness_.Step();
    SimulatedSdk::SetRecording(true);
    engine::JavaBridge::Reset();
    ResetProgramState();
  }
  GameFrame::ManualWallClock clock{GameFrame::DateTime::FromCivil(2026, 3, 4, 10)};

 private:
  GameFrame::ScopedWallClock useClock_{clock};
  testsupport::EngineHarness harness_;
};

// The store's frame step with a clock tick whose change message reaches 50
// listeners (the save timer apart, which is the next benchmark).
// Target: under 20 microseconds.
void BM_StatisticsClockTickReaching50Listeners(benchmark::State& state) {
  StatisticsWorld world;
  int64_t heard = 0;
  for (int i = 0; i < 50; ++i)
    GameFrame::CommonMsgDispatcher::AddEventListener("10000", [&heard](const GameFrame::MsgArgs*) { ++heard; });
  GameStatisticsStratrgyBase* strategy = GameStatisticsControl::I()->Manager()->Strategy();
  for (auto _ : state) strategy->Update();
  benchmark::DoNotOptimize(heard);
  state.counters["listeners reached"] = benchmark::Counter(static_cast<double>(heard), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StatisticsClockTickReaching50Listeners);

// One save of 200 counters of 10 sub-counters each: JSON, GZip, Base64 and the durable write.
// Target: under 5 ms.
void BM_StatisticsSave200CountersOf10(benchmark::State& state) {
  StatisticsWorld world;
  for (int32_t id = 0; id < 200; ++id)
    for (int32_t sub = 1; sub <= 10; ++sub) GameStatisticsExpansion::AddEventCount(30000 + id, sub, id * 100 + sub);
  GameStatisticsManager* manager = GameStatisticsControl::I()->Manager();
  for (auto _ : state) manager->OnSave();
}
BENCHMARK(BM_StatisticsSave200CountersOf10)->Unit(benchmark::kMillisecond);

}  // namespace
