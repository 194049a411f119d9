// The game's boot over the shipped, packed tables: from the start hooks'
// table read to the first procedure, and one home-ready pop-up check of the
// game's own 14 rules with none due.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/shell/popup/PopUIManger.h"
#include "tests/support/ContentPack.h"
#include "tests/support/GameHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

testsupport::GameHarnessOptions Shipped() {
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  return o;
}

// Times from the line written just before the tables are read to the entry
// of the first procedure, which the start hooks' last step makes.
void BM_BootInitConfigToStartGame(benchmark::State& state) {
  if (testsupport::ShippedStreamingAssets().empty()) {
    state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
    return;
  }
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  Clock::time_point begin{}, end{};
  const auto token = engine::Log::AddImmediateListener([&](const engine::LogEntry& e) {
    if (e.text.find("ConfigLoadOver") != std::string::npos) begin = Clock::now();
    if (e.text.find("Enter 'ProcedurePreLoad' procedure.") != std::string::npos) end = Clock::now();
  });
  for (auto _ : state) {
    begin = end = {};
    testsupport::GameHarness game(Shipped());
    if (!game.LoadScene(kStartSceneName) || !game.StepUntil([&] { return end != Clock::time_point{}; })) {
      state.SkipWithError("the boot did not reach its first procedure");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
  engine::Log::RemoveListener(token);
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_BootInitConfigToStartGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReadyCheckOfTheGameRulesNoneDue(benchmark::State& state) {
  if (testsupport::ShippedStreamingAssets().empty()) {
    state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
    return;
  }
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  testsupport::GameHarness game(Shipped());
  if (!game.LoadScene(kStartSceneName) ||
      !game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }) ||
      !game.StepUntil([&] { return game.Log().Contains("活动----CheckPopReadyUI"); })) {
    state.SkipWithError("the boot did not reach the login's end");
    engine::Log::SetStderrEcho(echo);
    return;
  }
  PopUIManger& pop = PopUIManger::Instance();
  // The login's own check may have shown a window; after it none is due.
  if (pop.CheckEvent(PopUIRegisterType::OnLevelReady, {})) {
    state.SkipWithError("a ready window is still due");
    engine::Log::SetStderrEcho(echo);
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(pop.CheckEvent(PopUIRegisterType::OnLevelReady, {}));
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_ReadyCheckOfTheGameRulesNoneDue)->Unit(benchmark::kMicrosecond);

}  // namespace
