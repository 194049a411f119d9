// Drawing cost of the front end: the sample scene offscreen at the phone's
// size (target: under 4 ms a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/BesideFloor.h"
#include "engine/core/GameObject.h"
#include "engine/front/SampleScene.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/front/replay/SdlReplay.h"
#include "tests/support/EngineHarness.h"

namespace {

// The sample scene loaded beside an offscreen front end; none (and the
// benchmark skipped) where the front end does not start.
std::unique_ptr<engine::SdlFrontEnd> StartSampleScene(benchmark::State& state, testsupport::EngineHarness& h,
                                                      const engine::FrontConfig& fc = {}) {
  auto front = engine::SdlFrontEnd::Create(fc);
  if (!front) {
    state.SkipWithError("the offscreen front end did not start");
    return nullptr;
  }
  engine::RegisterSampleScene(h.Engine());
  h.LoadScene(std::string(engine::kSampleSceneName));
  return front;
}

void BM_DrawSampleScene720x1280(benchmark::State& state) {
  testsupport::EngineHarness h;
  engine::FrontConfig fc;
  fc.width = 720;
  fc.height = 1280;
  auto front = StartSampleScene(state, h, fc);
  if (!front) return;
  h.Step(2);
  front->Draw(h.Engine());  // glyphs and textures uploaded once, as on a game's first frame
  for (auto _ : state) front->Draw(h.Engine());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawSampleScene720x1280)->Unit(benchmark::kMillisecond);

// A whole frame: the engine's step (layout, vertex streams) and the drawing.
void BM_StepAndDrawSampleScene(benchmark::State& state) {
  testsupport::EngineHarness h;
  auto front = StartSampleScene(state, h);
  if (!front) return;
  h.Step(2);
  front->Draw(h.Engine());
  for (auto _ : state) {
    h.Step();
    front->Present(h.Engine());
  }
}
BENCHMARK(BM_StepAndDrawSampleScene)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// Parts of the picture: 0 the world alone, 1 the canvas alone.
void BM_DrawPart(benchmark::State& state) {
  testsupport::EngineHarness h;
  auto front = StartSampleScene(state, h);
  if (!front) return;
  if (state.range(0) == 0) engine::GameObject::Find("Canvas")->SetActive(false);
  else engine::GameObject::Find("Main Camera")->SetActive(false);
  h.Step(2);
  front->Draw(h.Engine());
  for (auto _ : state) front->Draw(h.Engine());
}
BENCHMARK(BM_DrawPart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {

// The sample scene's drawing beside SDL making the same calls (the
// recorded calls of one frame replayed). Target: within 1.25x.
void BM_DrawSampleSceneBesideSdl(benchmark::State& state) {
  testsupport::EngineHarness h;
  auto front = StartSampleScene(state, h);
  if (!front) return;
  h.Step(2);
  front->Draw(h.Engine());
  engine::SdlReplay::Start();
  front->Draw(h.Engine());
  engine::SdlReplay::Stop();
  benchsupport::RunBesideFloor(
      state, [&] { front->Draw(h.Engine()); }, [] { engine::SdlReplay::Replay(); }, 1.25);
  state.counters["sdl_calls"] = double(engine::SdlReplay::Calls());
}
BENCHMARK(BM_DrawSampleSceneBesideSdl)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
