/*
 * Measures the download manager's throughput against plain engine requests for the same files from
 * a local server. Each round queues all files in the manager and steps frames until every one has
 * ended, then fetches them again with bare requests. Only the manager's span becomes the iteration
 * time; the other goes into the counters. Each round writes to its own directory.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/net/WebRequest.h"
#include "framework/boot/CLog.h"
#include "framework/net/DownloadManager.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LocalContentServer.h"
#include "tests/support/TempDir.h"

using namespace GameFrame;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFiles = 50;
constexpr size_t kFileBytes = 2 * 1024 * 1024;
constexpr double kTargetMBps = 100.0;
constexpr int kAgents = 21;  // the most downloads the manager runs at once

std::string FileName(int i) { return "pack/1.0.0/f" + std::to_string(i) + ".bundle"; }

// Steps frames carrying the wall time that passed, until `done` or a minute.
template <class Done>
bool Pump(testsupport::EngineHarness& h, Done done) {
  // Frames run back to back without sleeping. `done` is asked before the time limit, and false
  // means the minute ran out.
  auto last = Clock::now();
  const auto limit = last + std::chrono::seconds(60);
  while (!done()) {
    auto now = Clock::now();
    if (now > limit) return false;
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    h.StepReal(dt, dt);
  }
  return true;
}

// 50 files of 2 MB from the loopback content server through DownloadManager
// (agents, helpers, temporary files, flushes, the move into place), beside a
// floor: the same files fetched by bare engine requests into files, as many at once.
void BM_DownloadManager50x2MB(benchmark::State& state) {
  CLog::IsShowLog = false;
  testsupport::TempDir dir("carpark-bench");
  testsupport::LocalContentServer server(dir.Path() / "cdn");
  std::string body(kFileBytes, '\0');
  // Gives a varied body instead of one repeated byte: index 100 gives 13100 >> 3 = 1637, cut to
  // the byte 101.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 131) >> 3);
  for (int i = 0; i < kFiles; ++i) server.PutFile(FileName(i), body);

  double subjectSeconds = 0, floorSeconds = 0;
  int round = 0;
  for (auto _ : state) {
    testsupport::EngineHarness h;
    const auto out = dir.Path() / ("out" + std::to_string(round++));
    DownloadManager* m = DownloadManager::Instance();
    int ended = 0, failed = 0;
    m->AddDownloadSuccess([&](DownloadManager&, DownloadSuccessEventArgs&) { ++ended; });
    // A failure counts as ended too, so the wait doesn't hang on a lost file; `failed` then
    // rejects the round.
    m->AddDownloadFailure([&](DownloadManager&, DownloadFailureEventArgs&) {
      ++ended;
      ++failed;
    });
    const auto t0 = Clock::now();
    for (int i = 0; i < kFiles; ++i) m->AddDownload((out / "dm" / FileName(i)).string(), server.Url(FileName(i)));
    const bool finished = Pump(h, [&] { return ended == kFiles; });
    const auto t1 = Clock::now();

    // The floor runs as many at once as the manager has agents, over the same kept-alive connections.
    std::vector<engine::WebRequestPtr> bare;
    auto running = [&] {
      return std::count_if(bare.begin(), bare.end(), [](const engine::WebRequestPtr& r) { return !r->IsDone(); });
    };
    Pump(h, [&] {
      // Tops the requests up before each frame: f0 to f20 go out first, and when two finish, two
      // more follow.
      while (bare.size() < static_cast<size_t>(kFiles) && running() < kAgents) {
        const int i = static_cast<int>(bare.size());
        bare.push_back(engine::WebRequest::Get(server.Url(FileName(i))));
        bare.back()->SetDownloadFile((out / "bare" / FileName(i)).string());
        bare.back()->Send();
      }
      return bare.size() == static_cast<size_t>(kFiles) && running() == 0;
    });
    const auto t2 = Clock::now();
    // Tested before any time is recorded, so a failed round adds nothing to the sums.
    if (!finished || failed > 0) {
      state.SkipWithError("not every download succeeded");
      break;
    }
    const double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    subjectSeconds += s;
    floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    m->Shutdown();
    // A round leaves up to two copies of about 105 MB, which would otherwise pile up.
    std::filesystem::remove_all(out);
  }
  // One round is 50 x 2,097,152 = 104,857,600 bytes; with the division by 1e6 below, a round of
  // one second gives 104.9 MB/s.
  const double bytes = static_cast<double>(kFiles) * kFileBytes * static_cast<double>(state.iterations());
  // No round was timed, so there is nothing to divide by.
  if (subjectSeconds <= 0) return;
  const double mbps = bytes / subjectSeconds / 1e6;
  state.counters["MB_per_s"] = mbps;
  if (floorSeconds > 0) {
    state.counters["floor_MB_per_s"] = bytes / floorSeconds / 1e6;
    // Above 1 the manager is slower: 1.2 means it took a fifth longer than the bare requests.
    state.counters["ratio"] = subjectSeconds / floorSeconds;
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.SetLabel(std::string("target >= 100 MB/s: ") + (mbps >= kTargetMBps ? "met" : "MISSED"));
}

BENCHMARK(BM_DownloadManager50x2MB)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
