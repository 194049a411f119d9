#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

class Idle : public Behaviour {
 public:
  void Update() override {}
};

void BM_FrameWith10kIdleBehaviours(benchmark::State& state) {
  testsupport::EngineHarness h;
  for (int i = 0; i < 10000; ++i) GameObject::Create("b")->AddComponent<Idle>();
  h.Step();
  for (auto _ : state) h.Step();
}
BENCHMARK(BM_FrameWith10kIdleBehaviours)->Unit(benchmark::kMicrosecond);

void BM_Create10kAndDestroy(benchmark::State& state) {
  testsupport::EngineHarness h;
  std::vector<GameObject*> objs(10000);
  for (auto _ : state) {
    for (auto& g : objs) g = GameObject::Create("o");
    for (auto* g : objs) Object::Destroy(g);
    h.Step();
  }
}
BENCHMARK(BM_Create10kAndDestroy)->Unit(benchmark::kMicrosecond);

Routine Waiting() {
  for (;;) co_await NextFrame{};
}

void BM_Resume10kRoutines(benchmark::State& state) {
  testsupport::EngineHarness h;
  RoutineHost host;
  for (int i = 0; i < 10000; ++i) host.StartRoutine(Waiting());
  h.Step();
  for (auto _ : state) h.Step();
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
