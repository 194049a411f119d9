#include <benchmark/benchmark.h>

#include "engine/core/Event.h"

using namespace engine;

namespace {

// One call to 10 listeners: no allocation, no copy of the list.
void BM_EventCallTo10Listeners(benchmark::State& state) {
  Event<int> e;
  int sum = 0;
  for (int i = 0; i < 10; ++i) e.Add([&sum](int v) { sum += v; });
  for (auto _ : state) {
    e.Invoke(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EventCallTo10Listeners);

}  // namespace
