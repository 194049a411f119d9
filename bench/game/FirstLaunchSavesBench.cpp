// The durable saves of a first launch, up to the first level's start and a
// second after it: how many, of which records, and how many syncs the main
// thread made itself. Target: one save at most per record, no sync on the
// main thread.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/FileSyncCount.h"
#include "engine/core/SaveQueue.h"
#include "game/online/LoginControl.h"
#include "game/play/level/LevelControl.h"
#include "tests/support/ContentPack.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SavesWaited.h"

namespace {

void BM_FirstLaunchSaves(benchmark::State& state) {
  if (testsupport::ShippedStreamingAssets().empty()) {
    state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
    return;
  }
  for (auto _ : state) {
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Shipped;
    testsupport::GameHarness game(o);
    testsupport::SetSavesWaited(false);
    benchsupport::FileSyncCount::Reset();
    game.LoadScene(kStartSceneName);
    bool started =
        game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }, 1800) &&
        game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 1800);
    game.Step(60);
    engine::SaveQueue::Flush();
    if (!started) state.SkipWithError("the first level did not start");
    benchsupport::FileSyncCounts n = benchsupport::FileSyncCount::Read();
    size_t most = 0;
    std::string mostFile;
    for (auto& [file, count] : n.renamesByFile)
      if (count > most) {
        most = count;
        mostFile = file;
      }
    state.counters["saves"] = double(n.renames);
    state.counters["records"] = double(n.renamesByFile.size());
    state.counters["most_saves_of_a_record"] = double(most);
    state.counters["fsyncs_on_main"] = double(n.syncsOnMain);
    state.counters["fsyncs_elsewhere"] = double(n.syncsElsewhere);
    state.SetLabel("most saved: " + mostFile);
  }
}
BENCHMARK(BM_FirstLaunchSaves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
