/*
 * Drives TimeModule through its three kinds of timer: countdowns, which follow the wall clock, and
 * loop and engine timers, which add up the frame times passed to Update. A Rig owns the module, a
 * hand-moved clock and a trace; handlers write to the trace, and each scenario compares it with
 * the expected order of calls. Pause and focus reach the module as MsgDispatcher messages. That
 * dispatcher and the focus flag are static, so the Rig resets them around every scenario.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/TimeModule.h"
#include "framework/runtime/WallClock.h"
#include "tests/support/LogCapture.h"

using namespace GameFrame;

namespace {

// A timer module on a hand-moved wall clock, with a trace of what fired.
struct Rig {
  // The order of these members matters: scoped installs clock as the current wall clock, so clock
  // must be built before it and destroyed after it. tm comes later and therefore goes before the
  // clock it reads.
  ManualWallClock clock;
  ScopedWallClock scoped{clock};
  testsupport::LogCapture log;
  TimeModule tm;
  std::vector<std::string> trace;

  // The dispatcher is cleared before Init and Start so that no handler left from an earlier
  // scenario hears this one's messages.
  Rig() {
    MsgDispatcher::ClearEvent();
    tm.Init({});
    tm.Start();
  }
  // Focus is handed back first, while the message can still reach the module; after ClearEvent
  // nobody would hear it, and the static flag would stay off for the next Rig.
  ~Rig() {
    MsgDispatcher::SendMessage("GF_GameFocus", true);
    tm.Shutdown();
    MsgDispatcher::ClearEvent();
  }
  // One frame: the wall clock moves by `wallSeconds` (the unscaled time unless given).
  void Frame(float elapsed, float realElapsed, double wallSeconds = -1) {
    // Any negative value means "same as realElapsed", so 0 is a real request to hold the clock
    // still. The clock moves before Update so that the pass sees the new time.
    clock.AdvanceSeconds(wallSeconds < 0 ? realElapsed : wallSeconds);
    tm.Update(elapsed, realElapsed);
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) Frame(dt, dt);
  }
  void Note(std::string s) { trace.push_back(std::move(s)); }
  // The label is captured by value because the handler outlives this call; the Rig is captured by
  // pointer and must outlive the handler.
  std::function<void(int)> Noter(const std::string& what) {
    return [this, what](int v) { Note(what + ":" + std::to_string(v)); };
  }
};

using Strings = std::vector<std::string>;

// One row of the table. Each row runs on its own Rig, so the ids written in the expected traces
// count from 1.
struct Scenario {
  const char* name;
  std::function<void(Rig&)> run;
};

}  // namespace

TEST(TimeModule, Scenarios) {
  const Scenario scenarios[] = {
      {"countdown of 0 s completes in the next pass with its id",
       [](Rig& r) {
         // Even a zero countdown does not call its handler from inside SetCountDown, so the caller
         // has the id before the handler can run.
         const int id = r.tm.SetCountDown(0, r.Noter("done"));
         EXPECT_EQ(id, 1);
         EXPECT_TRUE(r.trace.empty());
         r.Frame(0.016f, 0.016f);
         EXPECT_EQ(r.trace, Strings{"done:1"});
         EXPECT_EQ(r.tm.CountdownCount(), 0u);
         r.Frames(3, 0.016f);
         EXPECT_EQ(r.trace.size(), 1u);
       }},
      {"countdown without a completion handler is refused and takes no id",
       [](Rig& r) {
         // A refusal returns -1 and leaves the counter alone, which is why the valid call below
         // still gets id 1.
         EXPECT_EQ(r.tm.SetCountDown(5, nullptr), -1);
         EXPECT_EQ(r.tm.SetCountDownByMillisecond(5, nullptr), -1);
         EXPECT_EQ(r.tm.SetCountDown(5, r.Noter("x")), 1);
       }},
      {"a countdown removed by an earlier handler in the same pass does not fire",
       [](Rig& r) {
         // Captured by reference because the id is known only after the first handler exists. Both
         // countdowns expire in the same one-second frame, so the pass must notice a removal made
         // while it is running.
         int second = 0;
         r.tm.SetCountDown(1, [&](int id) {
           r.Note("first");
           r.tm.RemoveTime(second);
           r.tm.RemoveTime(id);  // its own record, while its handler runs
         });
         second = r.tm.SetCountDown(1, r.Noter("second"));
         r.Frame(1.0f, 1.0f);
         EXPECT_EQ(r.trace, Strings{"first"});
         EXPECT_EQ(r.tm.CountdownCount(), 0u);
       }},
      {"a countdown added by a handler is first examined in the next pass",
       [](Rig& r) {
         // The added countdown is already due, so it would fire in this same pass if the pass also
         // walked new entries. It carries id 2 because the outer one took 1.
         r.tm.SetCountDown(0, [&](int) { r.tm.SetCountDown(0, r.Noter("added")); });
         r.Frame(0.016f, 0.016f);
         EXPECT_TRUE(r.trace.empty());
         r.Frame(0.016f, 0.016f);
         EXPECT_EQ(r.trace, Strings{"added:2"});
       }},
      {"second ticks beat module-wide and never fire in the completing frame",
       [](Rig& r) {
         r.Frame(0, 0, 0.5);  // the beat starts at 0, so this first pass beats at once
         // Set at 0.5 s and due at 3.5 s. The frames below bring the clock to 1.1, 1.6, 2.6, 3.6
         // and 4.6 s. The 1.9 s and 0.9 s left at the beats are cut to 1 and 0, and at 3.6 s only
         // the completion runs.
         r.tm.SetCountDown(3, r.Noter("done"), [&](int, int left) { r.Note("tick:" + std::to_string(left)); });
         r.Frame(0.6f, 0.6f);  // 0.6 s since the beat: nothing
         r.Frame(0.5f, 0.5f);  // 1.1 s: beat, 1.9 s left -> 1
         r.Frame(1.0f, 1.0f);  // beat, 0.9 s left -> 0
         r.Frame(1.0f, 1.0f);  // completes: no tick in this frame
         r.Frame(1.0f, 1.0f);
         EXPECT_EQ(r.trace, (Strings{"tick:1", "tick:0", "done:1"}));
       }},
      {"millisecond ticks fire on every frame in which time moved",
       [](Rig& r) {
         r.Frame(0, 0, 1.0);
         // Three moving frames of 20 ms leave 30, 10 and then less than nothing, so the third
         // completes instead of ticking.
         r.tm.SetCountDownByMillisecond(50, r.Noter("done"), [&](int, int left) { r.Note("ms:" + std::to_string(left)); });
         r.Frame(0.02f, 0.02f);
         r.Frame(0, 0, 0);  // the clock did not move
         r.Frame(0.02f, 0.02f);
         r.Frame(0.02f, 0.02f);
         EXPECT_EQ(r.trace, (Strings{"ms:30", "ms:10", "done:1"}));
       }},
      {"a countdown of a season does not overflow",
       [](Rig& r) {
         // Forty days are 3456000 s, or 3456000000 ms, which is more than a 32-bit int can hold.
         const int days40 = 40 * 86400;
         int lastLeft = -1;
         r.tm.SetCountDown(days40, r.Noter("done"), [&](int, int left) { lastLeft = left; });
         r.Frame(0, 0, 2.0);
         EXPECT_EQ(lastLeft, days40 - 2);
         // With the first 2 s this stops one second short of the end; the next 1.5 s pass it by
         // half a second.
         r.Frame(0, 0, double(days40) - 3.0);
         EXPECT_TRUE(r.trace.empty());
         r.Frame(0, 0, 1.5);
         EXPECT_EQ(r.trace, Strings{"done:1"});
       }},
      {"loop timer: the game pause hands over the partial step",
       [](Rig& r) {
         const int id = r.tm.AddLoopTimer(30, true, r.Noter("loop"), true, false);
         // These frames add up to about 12.7 s, and the handler receives the whole seconds, 12.
         for (int i = 0; i < 127; ++i) r.Frame(0.1f, 0.1f);
         MsgDispatcher::SendMessage("GF_NewGamePause", true, 1);
         EXPECT_EQ(r.trace, Strings{"loop:12"});
         EXPECT_EQ(r.tm.GetLoopTimerValue(id), 12);
         MsgDispatcher::SendMessage("GF_NewGamePause", false, 1);  // a resume hands over nothing
         EXPECT_EQ(r.trace.size(), 1u);
         // 300 additions of 0.1f may land just below 30, so one more frame makes sure the step is
         // complete.
         for (int i = 0; i < 301; ++i) r.Frame(0.1f, 0.1f);  // a full step from 0 again
         EXPECT_EQ(r.trace, (Strings{"loop:12", "loop:30"}));
       }},
      {"loop timer: full steps fire once per frame and drop the surplus",
       [](Rig& r) {
         const int id = r.tm.AddLoopTimer(1, false, r.Noter("loop"), true, true);
         r.Frame(0, 0);  // becomes active
         r.Frame(0.9f, 0.9f);
         r.Frame(0.9f, 0.9f);  // 1.8 -> fires, surplus dropped
         r.Frame(0.9f, 0.9f);  // 0.9: nothing
         EXPECT_EQ(r.trace, Strings{"loop:1"});
         MsgDispatcher::SendMessage("GF_NewGamePause", true, 0);  // no game-pause hand-over
         EXPECT_EQ(r.trace.size(), 1u);
         // The value counts whole seconds over the timer's running time, not the current step:
         // three frames of 0.9 s make 2.7, read as 2, although the step fired and started over in
         // between.
         EXPECT_EQ(r.tm.GetLoopTimerValue(id), 2);
       }},
      {"loop timer: pause reports the partial step, which still counts after play",
       [](Rig& r) {
         const int id = r.tm.AddLoopTimer(10, false, r.Noter("loop"));
         r.Frame(0, 0);
         for (int i = 0; i < 6; ++i) r.Frame(1.0f, 1.0f);
         r.tm.PauseLoopTimer(id, r.Noter("paused"));
         // These 20 s fall into the pause and do not count; the 6 s before it and the 4 s after it
         // make up the step of 10.
         for (int i = 0; i < 20; ++i) r.Frame(1.0f, 1.0f);
         r.tm.PlayLoopTimer(id);
         for (int i = 0; i < 4; ++i) r.Frame(1.0f, 1.0f);
         EXPECT_EQ(r.trace, (Strings{"paused:6", "loop:10"}));
         r.tm.ResetLoopTimer(id, true);
         EXPECT_EQ(r.tm.GetLoopTimerValue(id), 0);
       }},
      {"loop timer added and removed in the same frame never fires",
       [](Rig& r) {
         const int id = r.tm.AddLoopTimer(1, false, r.Noter("loop"));
         // A timer still waiting to become active is dropped quietly: its removal handler is not
         // called and no warning is logged.
         r.tm.RemoveLoopTimer(id, r.Noter("removed"));
         for (int i = 0; i < 5; ++i) r.Frame(1.0f, 1.0f);
         EXPECT_TRUE(r.trace.empty());
         EXPECT_EQ(r.tm.LoopTimerCount(), 0u);
         EXPECT_FALSE(r.log.Contains("RemoveLoopTimer，未找到对应ID[1]的数据类"));
       }},
      {"loop timer removal hands over at once and drops it at the next pass",
       [](Rig& r) {
         const int id = r.tm.AddLoopTimer(5, false, r.Noter("loop"));
         r.Frame(0, 0);
         // The two arguments differ to show which one counts. The timer is unscaled by default, so
         // it adds 0.9 twice and hands over 1; the scaled times would have given 3.
         r.Frame(3.5f, 0.9f);
         r.Frame(0.1f, 0.9f);
         r.tm.RemoveLoopTimer(id, r.Noter("removed"));
         EXPECT_EQ(r.trace, Strings{"removed:1"});
         r.Frame(1.0f, 1.0f);
         EXPECT_EQ(r.tm.LoopTimerCount(), 0u);
         // The record was dropped by the pass above, so this second removal finds nothing and
         // warns.
         r.tm.RemoveLoopTimer(id);
         r.Frame(1.0f, 1.0f);
         EXPECT_TRUE(r.log.Contains("RemoveLoopTimer，未找到对应ID[1]的数据类"));
       }},
      {"loop timer operations on ids that are not active warn",
       [](Rig& r) {
         const int id = r.tm.AddLoopTimer(5, false, r.Noter("loop"));
         // A waiting timer can be removed but not played, so a handler or caller that wants to
         // play a new timer has to wait for a pass.
         r.tm.PlayLoopTimer(id);  // not active before the next pass
         r.tm.PauseLoopTimer(99);
         r.tm.ResetLoopTimer(99, false);
         EXPECT_EQ(r.tm.GetLoopTimerValue(99), 0);
         EXPECT_TRUE(r.log.Contains("PlayLoopTimer错误，未找到对应ID[1]的数据类"));
         EXPECT_TRUE(r.log.Contains("PauseLoopTimer，未找到对应ID[99]的数据类"));
         EXPECT_TRUE(r.log.Contains("ResetLoopTimer，未找到对应ID[99]的数据类"));
         EXPECT_TRUE(r.log.Contains("GetLoopTimerValue，未找到对应ID[99]的数据类"));
         EXPECT_TRUE(r.log.Contains("当前循环计时器个数：0"));
       }},
      {"a long unscaled frame counts only for scaled timers",
       [](Rig& r) {
         const int unscaledLoop = r.tm.AddLoopTimer(100, false, nullptr, true, false);
         const int scaledLoop = r.tm.AddLoopTimer(100, false, nullptr, true, true);
         float unscaledEngine = 0, scaledEngine = 0;
         r.tm.AddEngineTimer(100, false, nullptr, [&](float e) { unscaledEngine = e; });
         r.tm.AddEngineTimer(100, true, nullptr, [&](float e) { scaledEngine = e; });
         r.Frame(0.5f, 0.5f);
         // A 1.5 s frame is left out of unscaled timers altogether, not shortened to some limit,
         // so they stay at 0.5. Frames of 1.0 s do count, as other scenarios rely on.
         r.Frame(1.5f, 1.5f);
         EXPECT_EQ(r.tm.GetLoopTimerValue(unscaledLoop), 0);  // 0.5
         EXPECT_EQ(r.tm.GetLoopTimerValue(scaledLoop), 2);    // 0.5 + 1.5
         EXPECT_FLOAT_EQ(unscaledEngine, 0.5f);
         EXPECT_FLOAT_EQ(scaledEngine, 2.0f);
       }},
      {"without focus no loop or engine timer moves, countdowns complete on time",
       [](Rig& r) {
         const int loop = r.tm.AddLoopTimer(1, false, r.Noter("loop"));
         r.tm.AddEngineTimer(1, false, [&] { r.Note("engine"); });
         r.tm.SetCountDown(2, r.Noter("countdown"));
         MsgDispatcher::SendMessage("GF_GameFocus", false);
         EXPECT_FALSE(TimeModule::HasFocus());
         // The wall clock still moves, so the 2 s countdown ends within these frames. It reports 3
         // because the loop and engine timers took ids 1 and 2.
         for (int i = 0; i < 3; ++i) r.Frame(1.0f, 1.0f);
         EXPECT_EQ(r.trace, Strings{"countdown:3"});
         EXPECT_EQ(r.tm.GetLoopTimerValue(loop), 0);
         MsgDispatcher::SendMessage("GF_GameFocus", true);
         // One second after focus returns, both one-second timers are due for the first time, the
         // loop timer firing before the engine timer.
         r.Frame(1.0f, 1.0f);
         EXPECT_EQ(r.trace, (Strings{"countdown:3", "loop:1", "engine"}));
       }},
      {"engine timer at time scale 0 waits until the scale rises",
       [](Rig& r) {
         r.tm.AddEngineTimer(1, true, [&] { r.Note("done"); });
         // Ten real seconds pass with no scaled time, and a scaled engine timer adds up only the
         // latter.
         for (int i = 0; i < 100; ++i) r.Frame(0.0f, 0.1f);
         EXPECT_TRUE(r.trace.empty());
         r.Frame(1.0f, 0.1f);
         EXPECT_EQ(r.trace, Strings{"done"});
       }},
      {"engine timer: once a second before completion, both gone afterwards",
       [](Rig& r) {
         r.tm.AddEngineTimer(3, false, [&] { r.Note("done"); }, nullptr, [&] { r.Note("second"); });
         EXPECT_EQ(r.tm.EngineTimerCount(), 0u);  // waiting until the pass
         // Six frames make exactly 3 s. The last of them brings both the third second and the
         // completion, and the second is reported first.
         for (int i = 0; i < 6; ++i) r.Frame(0.5f, 0.5f);
         EXPECT_EQ(r.trace, (Strings{"second", "second", "second", "done"}));
         r.Frame(0.5f, 0.5f);
         EXPECT_EQ(r.tm.EngineTimerCount(), 0u);
         for (int i = 0; i < 4; ++i) r.Frame(0.5f, 0.5f);
         EXPECT_EQ(r.trace.size(), 4u);
       }},
      {"engine timer added and removed before the pass never runs",
       [](Rig& r) {
         const int id = r.tm.AddEngineTimer(0.1f, false, [&] { r.Note("done"); }, nullptr, [&] { r.Note("second"); });
         r.tm.RemoveEngineTimer(id);
         // At 0.1 s the timer would be due in the first of these frames, and 3 s leave room for
         // its once-a-second handler as well.
         for (int i = 0; i < 30; ++i) r.Frame(0.1f, 0.1f);
         EXPECT_TRUE(r.trace.empty());
         EXPECT_EQ(r.tm.EngineTimerCount(), 0u);
       }},
      {"engine timer removed while running stops from the next pass",
       [](Rig& r) {
         int updates = 0;
         const int id = r.tm.AddEngineTimer(10, false, [&] { r.Note("done"); }, [&](float) { ++updates; });
         r.Frame(0.1f, 0.1f);
         r.Frame(0.1f, 0.1f);
         r.tm.RemoveEngineTimer(id);
         r.tm.RemoveEngineTimer(12345);  // unknown: silent
         r.Frame(0.1f, 0.1f);
         // The two frames before the removal gave one update each, and the frame after it gave
         // none.
         EXPECT_EQ(updates, 2);
         EXPECT_EQ(r.tm.EngineTimerCount(), 0u);
       }},
      {"ids come from one counter across kinds and restart after shutdown",
       [](Rig& r) {
         EXPECT_EQ(r.tm.SetCountDown(1, r.Noter("c")), 1);
         EXPECT_EQ(r.tm.AddLoopTimer(1, false, nullptr), 2);
         EXPECT_EQ(r.tm.AddEngineTimer(1, false, nullptr, nullptr, [] {}), 3);
         EXPECT_EQ(r.tm.SetCountDownByMillisecond(1, r.Noter("m")), 4);
         // Shutdown drops the timers and restarts the counter. An id kept from before it is
         // dangerous, since id 1 will soon name a different timer.
         r.tm.Shutdown();
         EXPECT_FALSE(r.tm.IsInitialized);
         EXPECT_EQ(r.tm.CountdownCount(), 0u);
         r.tm.Init({});
         EXPECT_EQ(r.tm.SetCountDown(1, r.Noter("c")), 1);
       }},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    Rig rig;
    s.run(rig);
  }
}

TEST(TimeModule, ClockCountsFromEightOClockLocalInUtcPlusEight) {
  // At UTC+8 the Unix epoch reads 08:00, so this reading is 1.25 s after it: 1250 ms, or 1 in
  // whole seconds.
  ManualWallClock clock(DateTime::FromCivil(1970, 1, 1, 8, 0, 1, 250), 8 * 60);
  ScopedWallClock scoped(clock);
  EXPECT_DOUBLE_EQ(TimeModule::GetNowTime(), 1250.0);
  EXPECT_EQ(TimeModule::GetNowTimeInt(), 1);
  clock.Set(DateTime::FromCivil(2040, 1, 1, 8));
  EXPECT_GT(TimeModule::GetNowTime(), double(INT32_MAX) * 1000.0);
  EXPECT_GT(TimeModule::GetNowTimeInt(), int64_t(INT32_MAX));
}
