#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/support/BesideFloor.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

class Idle : public Behaviour {
 public:
  void Update() override {}
};

// The engine's frame over 10,000 behaviours that do nothing but Update,
// beside a plain loop calling Update on the same behaviours. Target: within 2x.
void BM_FrameWith10kIdleBehaviours(benchmark::State& state) {
  testsupport::EngineHarness h;
  std::vector<Behaviour*> all;
  for (int i = 0; i < 10000; ++i) all.push_back(GameObject::Create("b")->AddComponent<Idle>());
  h.Step();
  auto frame = [&] { h.Step(); };
  auto floor = [&] {
    for (Behaviour* b : all) b->Update();
    benchmark::ClobberMemory();
  };
  benchsupport::RunBesideFloor(state, frame, floor, 2.0);
}
BENCHMARK(BM_FrameWith10kIdleBehaviours)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Creating and destroying 10,000 objects (a frame ends the destroys) beside
// the same number of raw allocations: a game object's and a transform's size
// each, allocated then freed. Target: within 1.2x.
void BM_Create10kAndDestroy(benchmark::State& state) {
  // Freed memory stays with the allocator, so that neither side pays for
  // the heap shrinking and growing again between rounds.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  testsupport::EngineHarness h;
  std::vector<GameObject*> objs(10000);
  auto subject = [&] {
    for (auto& g : objs) g = GameObject::Create("o");
    for (auto* g : objs) Object::Destroy(g);
    h.Step();
  };
  std::vector<void*> a(objs.size()), b(objs.size());
  auto floor = [&] {
    for (size_t i = 0; i < a.size(); ++i) {
      a[i] = ::operator new(sizeof(GameObject));
      b[i] = ::operator new(sizeof(Transform));
      benchmark::DoNotOptimize(a[i]);
      benchmark::DoNotOptimize(b[i]);
    }
    for (size_t i = 0; i < a.size(); ++i) {
      ::operator delete(a[i]);
      ::operator delete(b[i]);
    }
    benchmark::ClobberMemory();
  };
  benchsupport::RunBesideFloor(state, subject, floor, 1.2);
}
BENCHMARK(BM_Create10kAndDestroy)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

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
