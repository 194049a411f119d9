// The rating prompt's first build (target under 2 ms), a later Show (under
// 100 us) and a frame of an open consent panel whose check is due (under 10 us).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/SaveQueue.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "framework/boot/CLog.h"
#include "sdk/EvaluateUI.h"
#include "sdk/IDFAHelper.h"
#include "sdk/sim/SimulatedSdk.h"
#include "bench/game/ScreenBench.h"

namespace {

// Gives a booted game, or null when the scene does not load or the awaited log line never comes.
// CLog is switched off only on success, so callers may return at once on null but must set
// IsShowLog back to true after their loop.
std::unique_ptr<testsupport::GameHarness> Booted() {
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  auto game = std::make_unique<testsupport::GameHarness>(o);
  // The wait reads the game's log, so it has to finish before logging is switched off below.
  if (!game->LoadScene(kStartSceneName) || !game->StepUntil([&] { return game->Log().Contains("活动----CheckPopReadyUI"); }))
    return nullptr;
  SimulatedSdk::SetRecording(false);
  GameFrame::CLog::IsShowLog = false;
  return game;
}

void BM_EvaluatePromptFirstBuild(benchmark::State& state) {
  if (!screenbench::HavePackedContent(state)) return;
  // Declared before the game and therefore destroyed after it, so it still holds while the harness
  // is torn down.
  screenbench::QuietLog quiet;
  auto game = Booted();
  if (!game) return state.SkipWithError("no boot");
  for (auto _ : state) {
    // Dropping the previous prompt makes each Show build from nothing; the cost of the Reset is
    // part of the measured time.
    EvaluateUI::Reset();
    EvaluateUI::Show("2.5", nullptr, nullptr);
    benchmark::DoNotOptimize(EvaluateUI::Instance()->root.Get());
    state.PauseTiming();
    // The frame and the writing of queued saves run untimed, so work left by one build does not
    // spill into the next measurement.
    game->Step();
    engine::SaveQueue::Flush();
    state.ResumeTiming();
  }
  GameFrame::CLog::IsShowLog = true;
}
// The count is fixed at 100 here, while the other two benchmarks leave it to the library.
BENCHMARK(BM_EvaluatePromptFirstBuild)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_EvaluatePromptLaterShow(benchmark::State& state) {
  if (!screenbench::HavePackedContent(state)) return;
  screenbench::QuietLog quiet;
  auto game = Booted();
  if (!game) return state.SkipWithError("no boot");
  EvaluateUI::Reset();
  // This showing pays for the first build outside the loop, so the passes below time only a Close
  // and a Show of a prompt that has been built before.
  EvaluateUI::Show("2.5", nullptr, nullptr);
  for (auto _ : state) {
    EvaluateUI::Instance()->Close();
    EvaluateUI::Show("2.5", nullptr, nullptr);
    // One showing a day: its saved options land before the next.
    state.PauseTiming();
    engine::SaveQueue::Flush();
    state.ResumeTiming();
  }
  GameFrame::CLog::IsShowLog = true;
}
BENCHMARK(BM_EvaluatePromptLaterShow)->Unit(benchmark::kMicrosecond);

void BM_ConsentPanelFrameWithACheck(benchmark::State& state) {
  if (!screenbench::HavePackedContent(state)) return;
  screenbench::QuietLog quiet;
  auto game = Booted();
  if (!game) return state.SkipWithError("no boot");
  auto* panel = engine::GameObject::Create("ConsentPanel");
  auto* open = engine::GameObject::Create("btnOpenIDFA");
  open->transform()->SetParent(panel->transform(), false);
  auto* mono = panel->AddComponent<IDFAMono>();
  // The field is filled by hand before the Step below, so the component's first frame already
  // finds its button.
  mono->btnOpenIDFA = open->AddComponent<engine::Button>();
  game->Step();
  for (auto _ : state) {
    // Set again on each pass, so a check time moved on by Update cannot leave later passes with
    // nothing due. At a scaled time of 3.0 it becomes 2.0.
    mono->nextCheckTime = static_cast<float>(engine::Time::ScaledTime()) - 1;  // due now
    // Called directly and not through game->Step, which keeps the rest of the frame out of the
    // figure.
    mono->Update();
  }
  GameFrame::CLog::IsShowLog = true;
}
BENCHMARK(BM_ConsentPanelFrameWithACheck)->Unit(benchmark::kMicrosecond);

}  // namespace
