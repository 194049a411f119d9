#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"

using namespace GameFrame;

// Target: under 1 microsecond for one send reaching ten handlers.
static void BM_SendMessageTenHandlers(benchmark::State& state) {
  MsgDispatcher::ClearEvent();
  int calls = 0;
  for (int i = 0; i < 10; ++i) MsgDispatcher::AddEventListener("GF_Bench", [&calls](const MsgArgs*) { ++calls; });
  for (auto _ : state) {
    MsgDispatcher::SendMessage("GF_Bench");
    benchmark::DoNotOptimize(calls);
  }
  MsgDispatcher::ClearEvent();
}
BENCHMARK(BM_SendMessageTenHandlers);

// The same with one boxed argument, as "GamePause" is sent.
static void BM_SendMessageTenHandlersOneArgument(benchmark::State& state) {
  MsgDispatcher::ClearEvent();
  int calls = 0;
  for (int i = 0; i < 10; ++i) MsgDispatcher::AddEventListener("GF_Bench", [&calls](const MsgArgs*) { ++calls; });
  for (auto _ : state) {
    MsgDispatcher::SendMessage("GF_Bench", true);
    benchmark::DoNotOptimize(calls);
  }
  MsgDispatcher::ClearEvent();
}
BENCHMARK(BM_SendMessageTenHandlersOneArgument);

// Target: under 20 nanoseconds for a tagged line whose tag lies outside the mask.
static void BM_CLogMaskedOut(benchmark::State& state) {
  engine::Log::SetStderrEcho(false);
  CLog::LogTagMask = 0xFFFFFF;
  int value = 42;
  for (auto _ : state) {
    CLog::Log(LogTAG::AssetBundlesDetailed, "bundle ", value, " loaded");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CLogMaskedOut);
