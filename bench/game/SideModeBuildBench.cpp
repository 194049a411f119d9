/*
 * Times one whole build of the side-mode board in processor time, with regeneration asked for and
 * without it. Both benchmarks share one SideGame, which Game() boots on first use: it loads the
 * shipped game, waits for a side-mode scene with cars, disposes of that scene and makes a first
 * build with a builder of its own. MeasureBuilds then calls Build in a loop, and Build steps the
 * game frame by frame until the builder's callback reports. A failed boot leaves ok false, and
 * both benchmarks then skip with an error.
 */
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Startup.h"
#include "game/events/DailyChallengeControl.h"
#include "game/online/LoginControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/WbjGameSceneBuilder.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/play/sidemode/WbjSceneGenerate.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/support/GameHarness.h"

namespace {

double ProcessSeconds() {
  // This clock adds up the processor time of the process's threads, so worker threads count and
  // time spent asleep does not.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

WbjLevelGenerateRuleConfig Row(int id, int model, int x, int y) {
  WbjLevelGenerateRuleConfig r;
  r.id = id;
  r.level_id = 900;
  r.model_id = model;
  r.pos = {x, y};
  r.scene_excel_width = 17;
  r.scene_excel_height = 23;
  return r;
}

// Thirty cars in three bands, twenty obstacles, two wall runs and six pedestrians.
std::vector<WbjLevelGenerateRuleConfig> BigLayout() {
  std::vector<WbjLevelGenerateRuleConfig> rows;
  int id = 0;
  // For i = 13 this gives model 1001 + 6 = 1007 at x = 1 + 3 * 2 = 7, y = 2 + 1 * 4 = 6. The ids
  // start at 1 because id is raised before use.
  for (int i = 0; i < 30; ++i) rows.push_back(Row(++id, 1001 + i % 7, 1 + (i % 10) * 2, 2 + (i / 10) * 4));
  // The last of each ten moves one cell left: i = 9 gives x = 1 + 18 - 1 = 18.
  for (int i = 0; i < 20; ++i) rows.push_back(Row(++id, 2001 + i % 2, 1 + (i % 10) * 2 - (i % 10 == 9), 15 + i / 10));
  rows.push_back(Row(++id, 3001, 2, 18));
  rows.back().wall_length = 4;
  rows.push_back(Row(++id, 3002, 16, 18));
  rows.back().wall_length = 3;
  for (int i = 0; i < 6; ++i) {
    rows.push_back(Row(++id, 4001, 0, 0));
    rows.back().npc_pos_list = std::to_string(2 + i * 2) + ";20|" + std::to_string(2 + i * 2) + ";23";
  }
  return rows;
}

struct SideGame {
  // Declared first and so destroyed last: the builder and the routine host go before the game they
  // work in.
  testsupport::GameHarness game{[] {
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Shipped;
    return o;
  }()};
  std::unique_ptr<WbjGameSceneBuilder> builder;
  engine::RoutineHost host;
  bool ok = false;

  SideGame() {
    if (!game.LoadScene(kStartSceneName)) return;
    if (!game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); })) return;
    if (!game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 900)) return;
    DailyChallengeControl::I()->StartDailyChallenge(1);
    if (!game.StepUntil([] { return WbjSceneControl::Instance() && WbjSceneControl::Instance()->TotalCars() > 0; }, 900))
      return;
    WbjSceneControl::Instance()->PauseGame();
    WbjSceneControl::Instance()->Dispose();
    builder = std::make_unique<WbjGameSceneBuilder>();
    WbjSceneControl::Instance()->roadMeshGenerate.Get()->SetGameObjects(*builder);
    const ConfigMgr& t = ConfigMgr::Instance();
    ok = builder->InitGameSceneBuilder(FindRow(t.dicLevelCamera, 1), BigLayout(), t.dicWbjSceneModel,
                                       t.dicSceneModelRandom)
             .empty();
    // A first build here means the reusing benchmark never starts from nothing; it is skipped when
    // the set-up above returned a non-empty result.
    ok = ok && Build(true, nullptr);
  }
  // One build, stepped frame by frame until it reports; false when it failed.
  bool Build(bool regenerate, int* frames) {
    bool done = false;
    std::string error;
    host.StartRoutine(builder->GenerateScene(regenerate, [&](WbjGameSceneBuilder::Cars, const std::string& e) {
      error = e;
      done = true;
    }));
    int n = 0;
    // The limit of 600 frames ends the wait for a build that never reports; done is then still
    // false and so is the result.
    while (!done && n < 600) {
      game.Step(1);
      ++n;
    }
    // Added, not assigned, so MeasureBuilds gets a total over its iterations.
    if (frames) *frames += n;
    return done && error.empty();
  }
};

SideGame& Game() {
  static std::unique_ptr<SideGame> g;
  if (!g) g = std::make_unique<SideGame>();
  return *g;
}

// Processor time over the frames of one build, frames included.
void MeasureBuilds(benchmark::State& state, bool regenerate) {
  SideGame& g = Game();
  if (!g.ok) {
    state.SkipWithError("no side-mode board");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    const double start = ProcessSeconds();
    if (!g.Build(regenerate, &frames)) {
      state.SkipWithError("the build failed");
      return;
    }
    state.SetIterationTime(ProcessSeconds() - start);
  }
  // The total is divided by the iterations: 60 frames over 20 builds show as 3.
  state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}

// Target: under 15 ms on this machine.
void BM_SideModeBuildRegenerating(benchmark::State& state) { MeasureBuilds(state, true); }
// Target: under 2 ms on this machine.
void BM_SideModeBuildReused(benchmark::State& state) { MeasureBuilds(state, false); }

BENCHMARK(BM_SideModeBuildRegenerating)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SideModeBuildReused)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
