#include <benchmark/benchmark.h>

#include "engine/core/LayerMask.h"
#include "framework/runtime/RandomHelper.h"
#include "game/Startup.h"
#include "tests/game/play/LevelOwnerScene.h"
#include "tests/support/EngineHarness.h"

namespace {

// A two-car level played to its end by taps at 1/60 s frames: parking,
// boarding from the queue, leaving. The counter is simulated seconds per
// wall-clock second.
void BM_SmallLevelWonByTaps(benchmark::State& state) {
  double simulated = 0;
  for (auto _ : state) {
    ResetProgramState();
    RegisterProgramTypes();
    testsupport::EngineHarness h;
    LayConst::SetProjectLayerNames();
    GameFrame::RandomHelper::Seed(7);
    leveltest::LevelOwnerScene s;
    s.BuildScene();
    s.Car(11, {0, 0, 0}, 1);
    s.Car(12, {-4, 0, 0}, 2);
    s.queue->GenerateWaitPerson(s.cars);
    s.gm->OnLevelLoadFinish(s.cars);
    s.gm->ContinueGame(false);
    int frames = 0;
    for (PlayerControl* car : std::vector<PlayerControl*>(s.cars)) {
      while (!s.gm->PassTapGate()) {
        leveltest::LevelOwnerScene::Frame(h);
        ++frames;
      }
      s.gm->TapCar(car);
      for (int i = 0; i < 180; ++i, ++frames) leveltest::LevelOwnerScene::Frame(h);  // the car reaches its spot first
    }
    while (s.gm->TotalCars() > 0 && frames < 60 * 60) {
      leveltest::LevelOwnerScene::Frame(h);
      ++frames;
    }
    if (s.gm->TotalCars() > 0) state.SkipWithError("the level was not won");
    simulated += frames / 60.0;
    engine::LayerMask::ResetLayerNames();
    LayConst::Reset();
  }
  ResetProgramState();
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.SetLabel("target sim_s_per_s >= 100");
}
BENCHMARK(BM_SmallLevelWonByTaps)->Unit(benchmark::kMillisecond);

}  // namespace
