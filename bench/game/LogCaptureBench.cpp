// The console's log capture: a line captured from one thread, from eight at
// once, and a waiting line stored (redaction, shared texts, collapse key,
// filters). Targets on this machine: under 0.5 us, 2 us and 2 us a line.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/debugger/log/ConsoleLogHandler.h"

namespace {

using T = ConsoleLogRecords::_LogType;

// Lines as the framework writes them: a time stamp, a tag, a message.
std::vector<std::string> Lines(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i)
    out.push_back("[12:00:" + std::to_string(i % 60) + ":" + std::to_string(i % 1000) +
                  "-42]<color=#F1EB0C>[UI:] </color>opened window " + std::to_string(i % 97));
  return out;
}

ConsoleLogHandler& Handler() {
  static ConsoleLogHandler* h = new ConsoleLogHandler();
  return *h;
}

void BM_CaptureLine(benchmark::State& state) {
  static const std::vector<std::string> lines = Lines(4096);
  ConsoleLogHandler& h = Handler();
  size_t i = 0;
  for (auto _ : state) {
    h.CaptureLogThread(lines[i++ & 4095], "", T::Log);
    // Drained now and then outside the timing, as the window would.
    if ((i & 0xFFFF) == 0 && state.thread_index() == 0) {
      state.PauseTiming();
      h.OnUpdate();
      h.clear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CaptureLine)->Threads(1)->UseRealTime();
BENCHMARK(BM_CaptureLine)->Threads(8)->UseRealTime();

void BM_StoreLine(benchmark::State& state) {
  static const std::vector<std::string> lines = Lines(4096);
  // A store of its own: nothing left waiting by the capture runs.
  ConsoleLogHandler h;
  size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int k = 0; k < 256; ++k) h.CaptureLogThread(lines[i++ & 4095], "", T::Log);
    state.ResumeTiming();
    h.OnUpdate();
    if (h.logs.size() > 200000) {
      state.PauseTiming();
      h.clear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_StoreLine);

}  // namespace
