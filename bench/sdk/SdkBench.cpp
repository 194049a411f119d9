#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Engine.h"
#include "framework/boot/CLog.h"
#include "framework/storage/AppSetting.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKToolManager.h"
#include "sdk/sim/SimulatedSdk.h"

namespace {

// A headless engine with the SDK object and the simulated SDK; logging off
// and the sim's call record off, so the bridge and the facade are measured.
struct SdkWorld {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "carpark-bench-sdk";
  std::unique_ptr<engine::Engine> engine;
  SdkWorld() {
    engine::EngineConfig c;
    c.persistentDataPath = (dir / "persistent").string();
    c.dataPath = (dir / "data").string();
    engine = std::make_unique<engine::Engine>(c);
    GameFrame::AppSetting::SetMineGameName("CarPark");
    engine::JavaBridge::Reset();
    SimulatedSdk::Install();
    SimulatedSdk::SetRecording(false);
    SimulatedSdk::SetAnswer("isShowPolicy", true);
    RegisterSdkTypes();
    NUVSDKManager::InitSDK();
    engine->Step(1.0f / 60);
    GameFrame::CLog::IsShowLog = false;
  }
  ~SdkWorld() {
    GameFrame::CLog::IsShowLog = true;
    NUVSDKManager::Shutdown();
    engine->Step(1.0f / 60);
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Target: under 1 microsecond.
void BM_BoolFacadeCallThroughJava(benchmark::State& state) {
  SdkWorld world;
  SDKToolManager* tool = SDKToolManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(tool->IsShowPolicy());
}
BENCHMARK(BM_BoolFacadeCallThroughJava);

// Target: under 5 microseconds. The analytics file is the sim's, not the
// facade's: the routed call is answered by a method without file output.
void BM_OnNewEventGameComplete(benchmark::State& state) {
  SdkWorld world;
  // Answer onNewEvent without the sim's analytics file, which is the tester's and not the game's cost.
  engine::JavaBridge::RegisterStatic("com.common.game.GameActHelper", "onNewEvent",
                                     {engine::JavaType::String, engine::JavaType::String}, engine::JavaType::Void,
                                     [](std::span<const engine::JavaValue>) { return engine::JavaValue(); });
  ReportManager* r = ReportManager::Instance();
  using namespace NUVSDK::NewReport::JsonProperties;
  for (auto _ : state) {
    auto rec = r->GetNewReportJsonData<game_complete>(true, false);
    rec->mode_level = 12;
    rec->mode_name = "LevelModel";
    rec->mode_level_progress = 100;
    rec->_duration = 93;
    rec->model_level_param1 = 1;
    rec->model_level_param2 = 2;
    rec->model_level_param3 = 3;
    rec->steps_num = "41";
    r->NewReportCustomize(*rec);
  }
}
BENCHMARK(BM_OnNewEventGameComplete);

}  // namespace
