/*
 * Tests coroutines that are started on a host and resumed by the engine's frames: what they can
 * wait for, when they resume, and what ends them. A routine runs at once up to its first wait,
 * inside StartRoutine, and then moves on as the harness steps, which is why frame counters here
 * read one more than the number of steps. The routines report through raw pointers to locals of
 * the test, so those must outlive the routine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// Never ends by itself, so the count stops only when something stops the routine: 1 at the start,
// plus 1 for each frame it is resumed in.
Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame{};
  }
}

Routine AfterScaled(float s, bool* done) {
  co_await WaitSeconds{s};
  *done = true;
}

Routine AfterReal(float s, bool* done) {
  co_await WaitRealSeconds{s};
  *done = true;
}

// Each wait is for 1 s. Scaled time gained is frames x frameTime x timeScale: 9 x 0.1 = 0.9 is too
// early, 11 x 0.1 = 1.1 is enough, and 15 x 0.1 x 0.5 = 0.75 is too early again. No case sits at
// exactly 1 s, where float rounding could decide.
struct RoutineCase {
  const char* name;
  bool real;       // wait real seconds instead of scaled
  float timeScale;
  float frameTime;
  int frames;
  bool expectDone;
};

class RoutineWaits : public ::testing::TestWithParam<RoutineCase> {};

TEST_P(RoutineWaits, Table) {
  const auto& c = GetParam();
  testsupport::EngineHarness h;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  Time::SetTimeScale(c.timeScale);
  bool done = false;
  // Only the chosen branch is evaluated, so just one routine is created.
  host->StartRoutine(c.real ? AfterReal(1.0f, &done) : AfterScaled(1.0f, &done));
  h.Step(c.frames, c.frameTime);
  EXPECT_EQ(done, c.expectDone) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWaits,
    ::testing::Values(RoutineCase{"scaled_before", false, 1, 0.1f, 9, false},
                      RoutineCase{"scaled_after", false, 1, 0.1f, 11, true},
                      RoutineCase{"scaled_half_speed", false, 0.5f, 0.1f, 15, false},
                      RoutineCase{"scaled_stopped_clock", false, 0, 0.1f, 100, false},
                      RoutineCase{"real_stopped_clock", true, 0, 0.1f, 11, true},
                      RoutineCase{"real_before", true, 0, 0.1f, 9, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, RunsAtOnceThenOncePerFrame) {
  testsupport::EngineHarness h;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  int n = 0;
  host->StartRoutine(CountFrames(&n));
  EXPECT_EQ(n, 1);
  h.Step(3);
  EXPECT_EQ(n, 4);
}

TEST(Routine, StoppedWithHostNeverRunsAgain) {
  testsupport::EngineHarness h;
  GameObject* g = GameObject::Create("host");
  auto* host = g->AddComponent<Host>();
  int byHandle = 0, byDestroy = 0, byDeactivate = 0;
  RoutineHandle handle = host->StartRoutine(CountFrames(&byHandle));
  host->StartRoutine(CountFrames(&byDestroy));
  h.Step();
  host->StopRoutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  Object::Destroy(g);
  h.Step();  // still runs this frame: the destroy ends the frame
  h.Step(5);
  // 1 at the start and 1 in the first step, then stopped through its handle.
  EXPECT_EQ(byHandle, 2);
  // One more than by handle, since the host lived through the frame in which its destroy took
  // effect.
  EXPECT_EQ(byDestroy, 3);

  auto* other = GameObject::Create("other")->AddComponent<Host>();
  other->StartRoutine(CountFrames(&byDeactivate));
  other->gameObject()->SetActive(false);
  // Deactivation ended the routine instead of pausing it, so reactivating does not bring it back
  // and the count stays at the 1 from the start.
  other->gameObject()->SetActive(true);
  h.Step(5);
  EXPECT_EQ(byDeactivate, 1);
  EXPECT_EQ(h.Engine().Routines().Count(), 0u);
}

TEST(Routine, PlainHostStopsOnDestruction) {
  testsupport::EngineHarness h;
  int n = 0;
  {
    // A host need not be a component; leaving this scope destroys it and stops its routine, so the
    // count stays at 1 + 2 = 3.
    RoutineHost host;
    host.StartRoutine(CountFrames(&n));
    h.Step(2);
  }
  h.Step(5);
  EXPECT_EQ(n, 3);
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child start");
  co_await NextFrame{};
  co_await NextFrame{};
  log->push_back("child end");
}

// The operation is taken by value, so the coroutine holds its own share of it for as long as it
// waits.
Routine Parent(std::vector<std::string>* log, AsyncOperationPtr op, bool* flag) {
  log->push_back("parent start");
  co_await Child(log);
  log->push_back("after child");
  co_await WaitUntil{[flag] { return *flag; }};
  log->push_back("after condition");
  co_await op;
  log->push_back("after operation");
  co_await EndOfFrame{};
  log->push_back("end of frame");
}

TEST(Routine, AwaitsChildConditionOperationAndEndOfFrame) {
  testsupport::EngineHarness h;
  RoutineHost host;
  std::vector<std::string> log;
  auto op = std::make_shared<AsyncOperation>();
  bool flag = false;
  RoutineHandle r = host.StartRoutine(Parent(&log, op, &flag));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // The child needs two frames for its two waits; the parent goes on as soon as it ends and then
  // sits at the condition, which is still false.
  h.Step(3);
  EXPECT_EQ(log.back(), "after child");
  flag = true;
  h.Step();
  EXPECT_EQ(log.back(), "after condition");
  // The operation has not completed, so extra frames change nothing.
  h.Step(3);
  EXPECT_EQ(log.back(), "after condition");
  op->Complete();
  h.Step();
  EXPECT_EQ(log.back(), "end of frame");  // the operation and the end of that same frame
  EXPECT_FALSE(r.IsRunning());
}

Routine Throws() {
  // Waits first, so the exception is thrown while the engine resumes the routine and not inside
  // StartRoutine.
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

TEST(Routine, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  testsupport::EngineHarness h;
  RoutineHost host;
  int n = 0;
  host.StartRoutine(Throws());
  host.StartRoutine(CountFrames(&n));
  h.Step(2);
  EXPECT_TRUE(h.Log().Contains("routine failed: boom"));
  // 1 + 2: the other routine on the same host lost no frame to the one that threw in the first
  // step.
  EXPECT_EQ(n, 3);
}

TEST(Routine, HostStoppingItselfFromInside) {
  testsupport::EngineHarness h;
  RoutineHost host;
  int n = 0;
  // Host and counter are passed as parameters, because a coroutine keeps copies of its parameters,
  // while captures would stay in the lambda object.
  auto self = [](RoutineHost* host, int* n) -> Routine {
    ++*n;
    co_await NextFrame{};
    ++*n;
    // The routine that is running is among those stopped: it carries on to its next wait and is
    // never resumed, so the third increment is not reached.
    host->StopAllRoutines();
    co_await NextFrame{};
    ++*n;
  };
  host.StartRoutine(self(&host, &n));
  h.Step(4);
  EXPECT_EQ(n, 2);
}

}  // namespace

namespace {

// The result stays empty until the wait ends, so the test can tell "not ended" from either ending.
Routine WaitForFlag(const bool* flag, float limit, std::optional<WaitEnd>* end, int64_t* frame) {
  *end = co_await WaitUntilOrTimeout{[flag] { return *flag; }, limit};
  *frame = Time::FrameCount();
}

// Frames of 0.1 s of real time; the limit is 1 s.
TEST(RoutineWaitWithLimit, EndsByTheConditionOrByTheLimit) {
  struct Case {
    const char* name;
    float timeScale;
    int flagAtFrame;  // the frame at whose start the condition turns true; 0: never
    WaitEnd end;
    int64_t endFrame;
  };
  // The limit runs in real time from frame 0, so 10 frames of 0.1 s reach it in frame 10 at either
  // time scale. When the flag turns true in that same frame, the condition wins; a flag set at
  // frame 14 comes too late.
  const std::vector<Case> cases = {
      {"condition", 1, 4, WaitEnd::Condition, 4},
      {"condition, time scale 0", 0, 4, WaitEnd::Condition, 4},
      {"limit", 1, 0, WaitEnd::Timeout, 10},
      {"limit, time scale 0", 0, 0, WaitEnd::Timeout, 10},
      {"both in one frame: the condition", 0, 10, WaitEnd::Condition, 10},
      {"condition after the limit", 1, 14, WaitEnd::Timeout, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::EngineHarness h;
    Time::SetTimeScale(c.timeScale);
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    bool flag = false;
    std::optional<WaitEnd> end;
    int64_t frame = 0;
    host->StartRoutine(WaitForFlag(&flag, 1.0f, &end, &frame));  // at frame 0, real time 0
    // Fifteen frames go past both the limit and the latest flag, so each wait must have ended by
    // then.
    for (int f = 1; f <= 15; ++f) {
      if (f == c.flagAtFrame) flag = true;
      h.StepReal(0.1f, 0.1f);
    }
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(*end, c.end);
    EXPECT_EQ(frame, c.endFrame);
  }
}

Routine WaitThrowing(bool* after) {
  co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
  *after = true;
}

TEST(RoutineWaitWithLimit, AThrowingConditionEndsOnlyItsRoutine) {
  testsupport::EngineHarness h;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  bool after = false;
  int frames = 0;
  host->StartRoutine(WaitThrowing(&after));
  host->StartRoutine(CountFrames(&frames));
  h.Step(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(frames, 4);
  // Logged once over three frames: the routine is over after the first throw, so its condition is
  // not asked again.
  EXPECT_EQ(h.Log().Count("Exception in a routine's wait condition: bad condition"), 1u);
}

}  // namespace
