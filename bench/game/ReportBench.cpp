#include <benchmark/benchmark.h>

#include <filesystem>
#include <span>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Engine.h"
#include "framework/boot/CLog.h"
#include "framework/storage/AppSetting.h"
#include "game/online/ReportMediator.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/ReportManager.h"
#include "sdk/sim/SimulatedSdk.h"

namespace {

struct LevelState final : IReportLevelState {
  int32_t CurrentGameMode() override { return LevelModel; }
  int32_t CurLevelPlayCount() override { return 1; }
  int32_t WatchADCount() override { return 1; }
  int32_t LevelId() override { return 12; }
  bool InPlayOrResult() override { return true; }
};

// A headless engine with the SDK object and the simulated SDK (its analytics
// file included); logging off.
struct ReportWorld {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "carpark-bench-report";
  std::unique_ptr<engine::Engine> engine;
  LevelState level;
  GameFrame::ServiceRegistration levelReg = ReportMediatorServices::Register<IReportLevelState>(level);
  ReportWorld() {
    engine::EngineConfig c;
    c.persistentDataPath = (dir / "persistent").string();
    c.dataPath = (dir / "data").string();
    engine = std::make_unique<engine::Engine>(c);
    GameFrame::AppSetting::SetMineGameName("CarPark");
    engine::JavaBridge::Reset();
    SimulatedSdk::Install();
    SimulatedSdk::SetRecording(false);
    RegisterSdkTypes();
    NUVSDKManager::InitSDK();
    engine->Step(1.0f / 60);
    GameFrame::CLog::IsShowLog = false;
    ReportManager::Instance()->StartGameModel("LevelModel");
  }
  ~ReportWorld() {
    GameFrame::CLog::IsShowLog = true;
    NUVSDKManager::Shutdown();
    engine->Step(1.0f / 60);
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The analytics methods answered without the sim's file, which is the
// tester's record and not the game's cost.
void AnswerAnalyticsQuietly() {
  using engine::JavaType;
  const auto quiet = [](std::span<const engine::JavaValue>) { return engine::JavaValue(); };
  const char* cls = "com.common.game.GameActHelper";
  engine::JavaBridge::RegisterStatic(cls, "onEvent", {JavaType::String, JavaType::String}, JavaType::Void, quiet);
  engine::JavaBridge::RegisterStatic(cls, "onEvent", {JavaType::String, JavaType::String, JavaType::Int},
                                     JavaType::Void, quiet);
  engine::JavaBridge::RegisterStatic(cls, "onEventOnlyOnce", {JavaType::String, JavaType::String, JavaType::Int},
                                     JavaType::Void, quiet);
  engine::JavaBridge::RegisterStatic(cls, "onNewEvent", {JavaType::String, JavaType::String}, JavaType::Void, quiet);
}

// Target: under 100 microseconds for the pair (both forms on: eight old-form
// events and three records). Arg 1: with the sim's analytics file.
void BM_LevelStartAndCompleteThroughTheMediator(benchmark::State& state) {
  ReportWorld world;
  if (state.range(0) == 0) AnswerAnalyticsQuietly();
  ReportMediator& m = ReportMediator::Instance();
  for (auto _ : state) {
    m.ReportGameStart(12);
    m.ReportGameComplete(12);
  }
}
BENCHMARK(BM_LevelStartAndCompleteThroughTheMediator)->Arg(0)->Arg(1);

// Target: under 100 nanoseconds for one frame of the game, mode and level timers.
void BM_OneFrameOfTheThreeTimers(benchmark::State& state) {
  ReportWorld world;
  ReportManager* r = ReportManager::Instance();
  r->StartMineGame();
  ReportMediator::Instance().ReportGameStart(12);
  for (auto _ : state) r->UpdateTimers();
}
BENCHMARK(BM_OneFrameOfTheThreeTimers);

}  // namespace
