/*
 * Times one frame's step of the tween system over a load that is set up once, before the timed
 * loop. Each iteration advances the system by a sixtieth of a second, scaled and unscaled alike.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// One frame's pass over 1,000 live tweens (moves, scales and fades on 500
// transforms, endless yoyo so none ends). Target: under 0.2 ms.
void BM_ThousandLiveTweensOneFrame(benchmark::State& state) {
  testsupport::EngineHarness h;
  std::vector<GameObject*> objects;
  float value = 0;
  for (int i = 0; i < 500; ++i) {
    GameObject* g = GameObject::Create("T");
    objects.push_back(g);
    // Durations run from 1.0 to 1.499 seconds, so the moves don't all turn round in the same
    // frame.
    Tweens::LocalMove(g->transform(), {1, 2, 3}, 1.0f + i * 0.001f)->SetLoops(-1, LoopType::Yoyo);
    if (i % 2 == 0)
      Tweens::Scale(g->transform(), 2.0f, 0.5f)->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutElastic);
    else
      Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.7f)
          ->SetLoops(-1, LoopType::Restart)
          .SetEase(Ease::InOutBack);
  }
  TweenSystem* sys = Tweens::System();
  // 500 moves, 250 scales and 250 value tweens; with another count the benchmark reports an error.
  if (sys->ActiveCount() != 1000) state.SkipWithError("expected 1000 tweens");
  for (auto _ : state) {
    sys->Run(UpdateType::Normal, 1.0f / 60, 1.0f / 60);
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = sys->ActiveCount();
}
BENCHMARK(BM_ThousandLiveTweensOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
