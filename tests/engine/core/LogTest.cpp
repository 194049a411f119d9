/*
 * Checks that a listener added with AddListener hears a worker thread's line on the main thread at
 * the next step, while the harness's own log has the line as soon as the worker is done.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

TEST(EngineLog, QueuedListenersGetWorkerLinesOnTheMainThread) {
  testsupport::EngineHarness h;
  std::vector<std::pair<std::string, bool>> got;
  auto token = Log::AddListener([&](const LogEntry& e) { got.emplace_back(e.text, Log::IsMainThread()); });
  std::thread worker([] { Log::Warning("from worker"); });
  worker.join();
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(h.Log().Contains("from worker"));  // immediate listeners see it at once
  h.Step();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, "from worker");
  EXPECT_TRUE(got[0].second);
  Log::RemoveListener(token);
}
