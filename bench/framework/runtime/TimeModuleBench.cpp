#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Log.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/TimeModule.h"
#include "framework/runtime/WallClock.h"

// The replaced operators below pair malloc with free; GCC cannot see that
// they are the replacements and warns about the pairing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of this executable is counted, so a benchmark can report
// how many happen per frame.
namespace {
std::atomic<uint64_t> g_allocations{0};
}
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace GameFrame;

namespace {

// 1,000 live timers of every kind, none completing during the run:
// 400 countdowns (a quarter with second ticks, a quarter with millisecond
// ticks), 300 loop timers, 300 engine-time timers (a third with a
// once-a-second companion).
void Populate(TimeModule& tm, int& sink) {
  for (int i = 0; i < 400; ++i) {
    auto done = [&sink](int id) { sink += id; };
    if (i % 4 == 0)
      tm.SetCountDown(1'000'000, done, [&sink](int, int left) { sink += left; });
    else if (i % 4 == 1)
      tm.SetCountDownByMillisecond(1'000'000'000, done, [&sink](int, int left) { sink += left & 1; });
    else
      tm.SetCountDown(1'000'000, done);
  }
  for (int i = 0; i < 300; ++i) tm.AddLoopTimer(1 + i % 5, i % 2 == 0, [&sink](int s) { sink += s; }, true, i % 3 == 0);
  for (int i = 0; i < 300; ++i) {
    if (i % 3 == 0)
      tm.AddEngineTimer(1e9f, i % 2 == 0, [&sink] { ++sink; }, [&sink](float) { ++sink; }, [&sink] { ++sink; });
    else
      tm.AddEngineTimer(1e9f, i % 2 == 0, [&sink] { ++sink; });
  }
}

void RunFrames(benchmark::State& state, bool manualClock) {
  engine::Log::SetStderrEcho(false);
  ManualWallClock manual;
  const WallClock* previous = manualClock ? WallClock::Install(&manual) : nullptr;
  TimeModule tm;
  tm.Init({});
  tm.Start();
  int sink = 0;
  Populate(tm, sink);
  // Warm up: pending timers become active, snapshot buffers reach their size.
  for (int i = 0; i < 120; ++i) {
    manual.AdvanceMilliseconds(16.0);
    tm.Update(0.016f, 0.016f);
  }
  const uint64_t before = g_allocations.load();
  for (auto _ : state) {
    manual.AdvanceMilliseconds(16.0);
    tm.Update(0.016f, 0.016f);
  }
  const uint64_t allocations = g_allocations.load() - before;
  state.counters["timers"] = double(tm.CountdownCount() + tm.LoopTimerCount() + tm.EngineTimerCount());
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
  benchmark::DoNotOptimize(sink);
  tm.Shutdown();
  MsgDispatcher::ClearEvent();
  if (manualClock) WallClock::Install(previous);
}

void BM_TimeModuleUpdate1000Timers(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_TimeModuleUpdate1000Timers)->Unit(benchmark::kMicrosecond);

// The same on the device clock: adds the one local-time read per frame.
void BM_TimeModuleUpdate1000TimersSystemClock(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_TimeModuleUpdate1000TimersSystemClock)->Unit(benchmark::kMicrosecond);

}  // namespace
