// The island-building record: its load from the saved file, and one build step
// (a token spent, a progress point, the record saved to its file).
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/Startup.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneConstructionData.h"
#include "tests/support/EngineHarness.h"

namespace {

// Sets up a player's building record with three scenes, saves it once and hands out the record and
// its control to both benchmarks. The pool must be initialized before the record is fetched, and
// the config rows are in place before the control's OnInit.
class ConstructionWorld {
 public:
  ConstructionWorld() {
    ResetProgramState();
    RegisterProgramTypes();
    GameFrame::AppSetting::SetMineGameName("CarPark");
    GameFrame::UserDataPrefs::OnInit();
    GameFrame::GlobalData::SetLoginUserID("bench");
    GameFrame::GamePath::Instance().FindMineGamePath();
    auto& pool = GameFrame::DataManagerPool::Instance();
    pool.SetFullInitialization(true);
    pool.OnInit();
    SceneConstructionArgsConfig a;
    a.ComponentRoot = "Root";
    a.UnlockLevel = 1;
    a.BuildCurrency = 10;
    ConfigMgr::Instance().sceneConstructionArgsConfig = std::make_shared<const SceneConstructionArgsConfig>(a);
    for (int32_t id = 0; id < 3; ++id) {
      SceneConstructionConfig row;
      row.ID = id;
      // Costs run to millions while a build step adds a single progress point.
      row.Cost = {1000000, 2000000, 3000000};
      ConfigMgr::Instance().dicSceneConstruction.try_emplace(int64_t{id},
                                                             std::make_shared<const SceneConstructionConfig>(row));
    }
    record = pool.GetModel<SceneConstructionDataManager>();
    // One token goes per build step, so this stock lasts for a billion passes before the count
    // would fall below zero.
    record->TokenCount(1000000000);
    record->CurrentSceneIndex(1);
    record->CurrentComponentStage(1);
    // Puts these values in the file, so that the load benchmark has a saved record to read.
    record->OnSave();
    control = SceneConstructionControl::I();
    control->OnInit();
  }
  ~ConstructionWorld() { ResetProgramState(); }

  // As a member it is built before the constructor's body and destroyed after the destructor's, so
  // both resets run while the harness is alive. The two pointers below are borrowed from the pool
  // and the control's singleton and are not deleted here.
  testsupport::EngineHarness harness;
  SceneConstructionDataManager* record = nullptr;
  SceneConstructionControl* control = nullptr;
};

void BM_SceneConstructionRecordLoad(benchmark::State& state) {
  ConstructionWorld world;
  for (auto _ : state) {
    // Every pass loads again into the same record object; reading the token count afterwards keeps
    // the result in use.
    world.record->UpdataData(false);
    benchmark::DoNotOptimize(world.record->TokenCount());
  }
}
BENCHMARK(BM_SceneConstructionRecordLoad)->Unit(benchmark::kMicrosecond);

void BM_SceneConstructionBuildStep(benchmark::State& state) {
  ConstructionWorld world;
  for (auto _ : state) {
    SceneConstructionDataManager& r = *world.record;
    // The first pass takes the tokens from 1000000000 to 999999999. Spending and progress both
    // come before the one save, so the file gets them together, and the cost of that save is part
    // of the measured time.
    r.TokenCount(r.TokenCount() - 1);
    r.CurrentComponentProgress(r.CurrentComponentProgress() + 1);
    r.OnSave();
    // Checked after the save, so the finished component's last point is already written when the
    // control moves on to the next one.
    if (world.control->IsComponentConstructionComplete()) world.control->StartNextComponent();
    benchmark::DoNotOptimize(world.control->GetUserCurrentSubScenePercentage());
  }
}
BENCHMARK(BM_SceneConstructionBuildStep)->Unit(benchmark::kMicrosecond);

}  // namespace
