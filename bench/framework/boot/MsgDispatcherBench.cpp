#include <benchmark/benchmark.h>

#include "framework/boot/MsgDispatcher.h"

using namespace GameFrame;

namespace {

// One send to 10 handlers, without arguments: no copy of the handler list.
void BM_SendTo10Handlers(benchmark::State& state) {
  MsgDispatcher::ClearEvent();
  int calls = 0;
  for (int i = 0; i < 10; ++i) MsgDispatcher::AddEventListener("bench", [&calls](const MsgArgs*) { ++calls; });
  for (auto _ : state) {
    MsgDispatcher::SendMessage("bench");
    benchmark::DoNotOptimize(calls);
  }
  MsgDispatcher::ClearEvent();
}
BENCHMARK(BM_SendTo10Handlers);

}  // namespace
