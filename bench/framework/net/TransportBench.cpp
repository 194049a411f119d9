/*
 * Times a batch of game data uploads until all are answered. Each iteration builds its own server
 * and harness and logs in with the timer paused. Answers come back as a dispatcher message, which
 * a listener counts while the pump steps frames.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "framework/boot/CLog.h"
#include "framework/storage/CipherKeys.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/net/HttpManager.h"
#include "framework/net/LoginTransmitter.h"
#include "framework/net/WebRequestManager.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LocalGameServer.h"

using namespace GameFrame;
using Clock = std::chrono::steady_clock;

namespace {

// 1,000 encrypted uploads through the whole transport (transmitter, manager,
// agents, helpers, engine requests) to the local game server on loopback.
// Reports the longest frame, which shows whether the frame loop ever waits on the network.
void BM_EncryptedRequests(benchmark::State& state) {
  const int requests = static_cast<int>(state.range(0));
  CLog::IsShowLog = false;
  double longestFrameMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Outside the inner block, so the server outlives the harness and the requests made in it.
    testsupport::LocalGameServer server(CipherKeys::DefaultMessageKey());
    {
      testsupport::EngineHarness h;
      HttpManager::ResetForTests();
      HttpManager::xxxqqweew();
      HttpManager::Instance()->Init(server.BaseUrl());
      LoginTransmitter* t = HttpManager::Instance()->GetLoginTransmitter();
      int answered = 0;
      auto token = MsgDispatcher::AddEventListener("GF_HttpServerSuccess", [&](const MsgArgs*) { ++answered; });
      auto pump = [&](auto done) {
        auto last = Clock::now();
        const auto limit = last + std::chrono::seconds(60);
        // Also ends after a minute without saying so; callers look at `answered`.
        while (!done() && Clock::now() < limit) {
          auto now = Clock::now();
          float dt = std::chrono::duration<float>(now - last).count();
          last = now;
          auto begin = Clock::now();
          h.StepReal(dt, dt);
          longestFrameMs = std::max(longestFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
          std::this_thread::yield();
        }
      };
      t->RequestLogin(GameFrame::RequestLogin{});
      pump([&] { return answered == 1; });
      // The login's answer was counted too; left in, it would end the wait one upload early.
      // Clearing the maximum drops the login frames, and those of earlier iterations.
      answered = 0;
      longestFrameMs = 0;
      state.ResumeTiming();

      // Ten record names take turns: upload 123 sends Record3 with {"coins":123}.
      for (int i = 0; i < requests; ++i)
        t->SendGameData({{"Record" + std::to_string(i % 10), R"({"coins":)" + std::to_string(i) + "}"}});
      pump([&] { return answered >= requests; });

      state.PauseTiming();
      if (answered < requests) state.SkipWithError("not every request was answered in time");
      // The listener refers to `answered`, which ends with this block.
      MsgDispatcher::RemoveEventListener("GF_HttpServerSuccess", token);
      HttpManager::ResetForTests();
    }
    // The library stops the timer itself when the loop ends, so it must be running by then.
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longestFrameMs;
  state.SetItemsProcessed(state.iterations() * requests);
}

BENCHMARK(BM_EncryptedRequests)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
