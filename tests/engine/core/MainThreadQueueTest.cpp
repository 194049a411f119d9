/*
 * Tests the queue that carries functions from any thread to the main thread and runs them in a
 * later frame. The first test lets four threads post while frames are running and checks count,
 * thread, earliest frame and order of the runs; the second goes through frame delays, real-time
 * delays, a throwing function and an engine restart, one frame at a time.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

TEST(MainThreadQueue, FromFourThreadsEachFunctionRunsOnceOnTheMainThreadInOrderAtOrAfterItsFrame) {
  testsupport::EngineHarness h;
  constexpr int kThreads = 4, kPerThread = 250;
  struct Post {
    int64_t wanted = 0;  // the frame asked for
    int64_t ranAt = -1;
    int runs = 0;
    size_t order = 0;  // place among every run
    bool onMain = false;
  };
  // Sized up front, so the references held by the posted functions stay valid while other threads
  // fill their own rows.
  std::vector<std::vector<Post>> posts(kThreads, std::vector<Post>(kPerThread));
  // Needs no atomic: only the posted functions change it, and they run on the main thread.
  size_t ran = 0;
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      uint32_t lcg = 12345u + static_cast<uint32_t>(t);
      for (int i = 0; i < kPerThread; ++i) {
        lcg = lcg * 1664525u + 1013904223u;
        Post& p = posts[t][i];
        // One to three frames ahead of the frame just read. Frames go on meanwhile, so that frame
        // may be past by the time of the post; hence the check for "at or after".
        p.wanted = MainThreadQueue::Frame() + 1 + (lcg >> 16) % 3;
        MainThreadQueue::PostAtFrame(p.wanted, [&p, &ran] {
          p.ranAt = Time::FrameCount();
          p.onMain = Log::IsMainThread();
          p.order = ran++;
          ++p.runs;
        });
      }
      // Counted after the thread's last post, so once all four are in, an empty queue means that
      // nothing more will come.
      ++finished;
    });
  // Frames run while the threads post.
  for (int frame = 0; frame < 1'000'000 && (finished < kThreads || MainThreadQueue::Pending() > 0); ++frame) h.Step();
  for (auto& th : threads) th.join();
  h.Step(4);
  ASSERT_EQ(ran, size_t(kThreads * kPerThread));
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kPerThread; ++i) {
      const Post& p = posts[t][i];
      SCOPED_TRACE("thread " + std::to_string(t) + ", post " + std::to_string(i));
      EXPECT_EQ(p.runs, 1);
      EXPECT_TRUE(p.onMain);
      EXPECT_GE(p.ranAt, p.wanted);
      // Posted later for the same or a later frame: runs later.
      for (int j = i + 1; j < kPerThread; ++j)
        if (posts[t][j].wanted >= p.wanted) {
          EXPECT_LT(p.order, posts[t][j].order) << "post " << j;
        }
    }
}

TEST(MainThreadQueue, WaitsForALaterFrameOrRealTimeAndSurvivesAThrowingFunction) {
  testsupport::EngineHarness h;
  h.Engine().clock.timeScale = 0.0f;  // real time runs on regardless
  std::vector<std::string> got;
  h.StepReal(0.0f, 0.0f);  // frame 1, real time 0
  MainThreadQueue::PostAfterRealSeconds(0.5, [&] { got.push_back("real"); });
  MainThreadQueue::Post([&] {
    got.push_back("next");
    // Posted while the queue is running in frame 2, so it waits for frame 3 and does not join the
    // same round.
    MainThreadQueue::Post([&] { got.push_back("posted from a posted function"); });
    throw std::runtime_error("boom");
  });
  MainThreadQueue::Post([&] { got.push_back("after the throw"); });
  MainThreadQueue::PostAtFrame(1, [&] { got.push_back("frame 1 is past: frame 2"); });
  MainThreadQueue::PostAfterFrames(3, [&] { got.push_back("frame 4"); });
  EXPECT_TRUE(got.empty());  // never inside the frame that posts
  h.StepReal(0.1f, 0.1f);    // frame 2
  EXPECT_EQ(got, (std::vector<std::string>{"next", "after the throw", "frame 1 is past: frame 2"}));
  EXPECT_EQ(h.Log().Count("Exception in a posted function: boom"), 1u);
  h.StepReal(0.1f, 0.1f);  // frame 3
  EXPECT_EQ(got.back(), "posted from a posted function");
  h.StepReal(0.1f, 0.1f);  // frame 4, real time 0.3
  EXPECT_EQ(got.back(), "frame 4");
  // Real time is 0.4 here, still short of the 0.5 asked for.
  h.StepReal(0.1f, 0.1f);
  EXPECT_EQ(got.back(), "frame 4");
  h.StepReal(0.1f, 0.1f);  // real time 0.5
  EXPECT_EQ(got.back(), "real");

  MainThreadQueue::Post([&] { got.push_back("for an engine that ends"); });
  // Functions still waiting are dropped with the old engine and do not carry over to the new one.
  h.Restart();
  h.Step(2);
  EXPECT_EQ(got.back(), "real");
}

}  // namespace
