#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "game/shell/config/ConfigMgr.h"
#include "tests/game/play/level/BuilderGame.h"

namespace {

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Sixty plain cars in rows, two car ports of five cars each, and (from the
// level row) two conveyors of six cars each.
std::string SixtyCarLayout() {
  std::string s = R"({"Datas":[)";
  int id = 0;
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 6; ++col) {
      ++id;
      s += R"({"id":)" + std::to_string(id) + R"(,"level_id":12,"model_id":101,"pos":")" +
           std::to_string(-12.5 + 5 * col) + ";" + std::to_string(-38 + 3.4 * row) +
           R"(","dir":"up","colorID":)" + std::to_string(1 + id % 5) +
           R"(,"isShowColor":1,"inverse":0,"rot":"0;0;0","layer":)" + std::to_string(row) + "},";
    }
  s += R"({"id":100,"level_id":12,"model_id":201,"pos":"-14.5;-20","dir":"right","rot":"0;90;0","layer":2},)";
  s += R"({"id":101,"level_id":12,"model_id":201,"pos":"14.5;-24","dir":"right","inverse":1,"rot":"0;-90;0","layer":3}]})";
  return s;
}

// A booted game with the first board built; booting is not what is
// measured. Each case boots its own and ends it before the next benchmark
// boots another: a game kept past its benchmark would be torn down at exit,
// after the engines of later benchmarks.
std::unique_ptr<leveltest::BuilderGame> BootedGame() {
  auto game = std::make_unique<leveltest::BuilderGame>();
  if (!game->Boot()) return game;
  auto row = std::const_pointer_cast<LevelConfig>(FindRow(ConfigMgr::Instance().dicLevel, 12));
  row->carCount = {5, 5};
  row->carColors = {{{1, 2, 3, 4, 5}}, {{5, 4, 3, 2, 1}}};
  row->carSizes = {{{1, 1, 2, 1, 1}}, {{1, 2, 1, 1, 1}}};
  row->ConveyorBeltCarCount = {6, 6};
  row->ConveyorBelt_carColors = {{{1, 2, 3, 4, 5, 1}}, {{2, 3, 4, 5, 1, 2}}};
  row->ConveyorBelt_carSizes = {{{1, 1, 1, 1, 1, 1}}, {{1, 1, 1, 1, 1, 1}}};
  game->layoutText = SixtyCarLayout();
  game->levelMode = false;
  if (!game->Load(12)) game->failure = "the first load did not finish: " + game->failure;
  return game;
}

// Processor time over the frames of one load, from its start to its finish.
void MeasureLoads(benchmark::State& state, bool regenerate) {
  const std::unique_ptr<leveltest::BuilderGame> game = BootedGame();
  leveltest::BuilderGame& g = *game;
  if (!g.failure.empty() || !g.builder) {
    state.SkipWithError(("no board: " + g.failure).c_str());
    return;
  }
  g.levelMode = !regenerate;
  int frames = 0;
  for (auto _ : state) {
    int n = 0;
    const double start = ProcessSeconds();
    if (!g.Load(12, [&] { ++n; })) {
      state.SkipWithError(("the load failed: " + g.failure).c_str());
      return;
    }
    state.SetIterationTime(ProcessSeconds() - start);
    frames += n;
  }
  state.counters["cars"] = double(g.handed.size());
  state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}

void BM_BoardLoadRegenerating(benchmark::State& state) {
  MeasureLoads(state, true);
  state.SetLabel("target < 20 ms");
}
BENCHMARK(BM_BoardLoadRegenerating)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BoardLoadReusing(benchmark::State& state) {
  MeasureLoads(state, false);
  state.SetLabel("target < 3 ms");
}
BENCHMARK(BM_BoardLoadReusing)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
