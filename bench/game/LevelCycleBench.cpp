// One level cycle through the level machine (start, win, settle, complete,
// ready, next level loaded and started) with a loader that builds nothing,
// absent windows and quiet neighbours, over the real level and user records.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/Startup.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/InstantLevelLoader.h"

namespace {

// Holds the level machine's surroundings for a whole run, so successive cycles carry on from one
// level to the next and setup stays untimed.
class LevelWorld {
 public:
  explicit LevelWorld(bool fileSaves) {
    ResetProgramState();
    RegisterProgramTypes();
    GameFrame::AppSetting::SetMineGameName("CarPark");
    GameFrame::UserDataPrefs::OnInit();
    GameFrame::GlobalData::SetLoginUserID("bench");
    GameFrame::GamePath::Instance().FindMineGamePath();
    auto& pool = GameFrame::DataManagerPool::Instance();
    pool.SetFullInitialization(true);
    pool.OnInit();
    // Done after the pool's OnInit, on the managers it holds by then. This switch is the only
    // difference between the two benchmarks, so the gap between their times is the cost of saving
    // to files.
    if (!fileSaves)
      for (auto& [type, manager] : pool.Managers()) manager->localSave = false;
    ConfigMgr& c = ConfigMgr::Instance();
    for (int32_t id = 1; id <= 200; ++id) {
      auto row = std::make_shared<LevelConfig>();
      row->id = id;
      c.dicLevel.emplace(GameFrame::ConfigKey{int64_t{id}}, row);
    }
    auto s = std::make_shared<SettingConfig>();
    s->Looplevel = 50;
    // Above the highest row id, 200, so no level in the table reaches it.
    s->CollectionUnlocklevel = 1000;
    c.settingConfig = s;
    // The interface is used as it is, so its own default methods answer. It is registered before
    // LevelControl starts.
    neighbours_ = LevelServices::Register<ILevelNeighbours>(quiet_);
    testsupport::InstantLevelLoader::Use();
    LevelControl::I()->OnInit();
    LevelControl::I()->SetupAfterLogin();
    // Lets the start delay run out, so the first Cycle finds a level already started.
    harness_.Step(1, 0.25f);
  }
  ~LevelWorld() {
    // LevelControl is disposed of first, while the neighbours are still registered.
    LevelControl::I()->OnDispose();
    neighbours_.Reset();
    ResetProgramState();
  }
  // Win the level, go on to the next one and start it.
  void Cycle() {
    GameFrame::MsgDispatcher::SendMessage("Level_LevelSuccess");
    harness_.Step(1, 1.05f);  // the settle delay, in real time
    // Set before Level_Complete is sent, so that completion leads to the next level and not to the
    // home menu.
    LevelControl::I()->SetBackToHomeMenu(false, false, false);
    GameFrame::MsgDispatcher::SendMessage("Level_Complete");
    harness_.Step(1, 0.25f);  // the start delay
  }
  bool Started() const { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }

 private:
  testsupport::EngineHarness harness_;
  ILevelNeighbours quiet_;
  GameFrame::ServiceRegistration neighbours_;
};

void RunCycles(benchmark::State& state, bool fileSaves) {
  LevelWorld world(fileSaves);
  for (auto _ : state) world.Cycle();
  // Checked after the loop to stay out of the timing; a cycle that stalls before the start state
  // shows up here.
  if (!world.Started()) state.SkipWithError("the level cycle did not return to the start state");
  state.counters["level"] = LevelControl::I()->GetlevelID();
}

void BM_LevelCycle_NoFileSaves(benchmark::State& state) { RunCycles(state, false); }
void BM_LevelCycle_FileSaves(benchmark::State& state) { RunCycles(state, true); }

BENCHMARK(BM_LevelCycle_NoFileSaves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelCycle_FileSaves)->Unit(benchmark::kMicrosecond);

}  // namespace
