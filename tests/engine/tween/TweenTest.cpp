/*
 * Runs tweens and sequences frame by frame and compares transform values and callback counts with
 * sums worked out by hand. Tweens are made through static functions, set up by chained calls on
 * the returned handle, and advanced when the harness steps. Most use linear ease, so a value is
 * simply start + (end - start) * time / duration. The tests also cover what ends a tween:
 * completion, a kill, the loss of its target or the end of its sequence. A handle may be kept
 * after that and asked whether it is active.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// Binary-exact frame time, so sums of frames hit the ends exactly.
constexpr float kDt = 0.125f;

// The harness is declared first, so it exists before the object is created and is destroyed after
// the other members. The transform pointer is cached: a test that destroys the object must not use
// it afterwards.
struct TweenFixture : ::testing::Test {
  testsupport::EngineHarness h;
  GameObject* go = GameObject::Create("Car");
  Transform* t = go->transform();
  void Frames(int n) { h.Step(n, kDt); }
};

TEST_F(TweenFixture, MoveRunsItsDurationAndCallsBackOnce) {
  int starts = 0, updates = 0, completes = 0, kills = 0;
  auto tw = Tweens::Move(t, {4, 0, 0}, 1.0f);
  tw->SetEase(Ease::Linear).OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completes;
  }).OnKill([&] { ++kills; });
  // Half of the second: x = 4 * 0.5 = 2.
  Frames(4);
  EXPECT_FLOAT_EQ(t->Position().x, 2.0f);
  EXPECT_TRUE(Tweens::IsTweening(t));
  Frames(4);
  EXPECT_FLOAT_EQ(t->Position().x, 4.0f);
  // Frames past the end must add nothing to the counts. The 8 updates are 1.0 / 0.125, with the
  // completing frame among them.
  Frames(3);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(updates, 8);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tw->IsActive());  // the handle outlives the tween safely
  EXPECT_FALSE(Tweens::IsTweening(t));
  EXPECT_EQ(Tweens::System()->ActiveCount(), 0);
}

// The timeline is move and scale from 0 to 1 s, a pause to 1.5 s, the callback at that point, then
// the second move to 2.5 s. The joined scale starts with the move before it and adds no length;
// the callback has none.
TEST_F(TweenFixture, SequenceOfMoveJoinIntervalCallback) {
  std::vector<std::string> events;
  auto seq = Tweens::NewSequence();
  auto first = Tweens::LocalMoveX(t, 1.0f, 1.0f);
  first->SetEase(Ease::Linear);
  seq->Append(first);
  auto scale = Tweens::Scale(t, 2.0f, 1.0f);
  scale->SetEase(Ease::Linear);
  seq->Join(scale);
  seq->AppendInterval(0.5f);
  // std::to_string prints six decimals, hence "1.500000" below.
  seq->AppendCallback([&] { events.push_back("callback at " + std::to_string(Time::ScaledTime())); });
  // Made while x is still 0, yet it must run from 1 to 3, because start values are read when the
  // sequence reaches the tween.
  auto second = Tweens::LocalMoveX(t, 3.0f, 1.0f);
  second->SetEase(Ease::Linear);
  seq->Append(second);
  seq->OnComplete([&] { events.push_back("complete"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
  // The nested tweens run only as part of the sequence.
  EXPECT_EQ(Tweens::System()->ActiveCount(), 1);

  Frames(4);  // 0.5 s: both joined tweens halfway
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(t->LocalScale().x, 1.5f);
  Frames(4);  // 1.0 s
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(t->LocalScale().y, 2.0f);
  Frames(3);  // 1.375 s: inside the interval nothing moves, no callback yet
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
  EXPECT_TRUE(events.empty());
  Frames(1);  // 1.5 s
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "callback at 1.500000");
  Frames(4);  // 2.0 s: the second move started from where the first ended
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 3.0f);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], "complete");
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenFixture, KillWithAndWithoutCompletion) {
  // The kill comes after 0.25 s, at x = 1. Without completion the object stays there and
  // OnComplete is not called; with it, x jumps to 4 and OnComplete runs once. OnKill runs in both
  // cases.
  struct Row {
    const char* name;
    bool complete;
    float x;
    int completes;
  } rows[] = {{"kill", false, 1.0f, 0}, {"kill_and_complete", true, 4.0f, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The second row must start from 0 again, not from where the first was killed.
    t->SetPosition(Vector3::zero());
    int completes = 0, kills = 0;
    auto tw = Tweens::Move(t, {4, 0, 0}, 1.0f);
    tw->SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(2);
    // Returns how many tweens it ended, which is why the call after the loop, with nothing left on
    // the target, gives 0.
    EXPECT_EQ(Tweens::Kill(t, r.complete), 1);
    Frames(4);
    EXPECT_FLOAT_EQ(t->Position().x, r.x);
    EXPECT_EQ(completes, r.completes);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tw->IsActive());
  }
  EXPECT_EQ(Tweens::Kill(t), 0);
}

TEST_F(TweenFixture, TweensDieWithTheirTarget) {
  int completes = 0, kills = 0;
  auto tw = Tweens::Move(t, {4, 0, 0}, 1.0f);
  tw->OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  auto seq = Tweens::NewSequence();
  // Counts into the same variable as the move's OnComplete. The move dies early, so the final 1
  // can come only from this callback, reached at 1 s.
  seq->Append(Tweens::Scale(t, 3.0f, 1.0f)).AppendCallback([&] { ++completes; });
  Frames(1);
  // The frames that follow exceed the move's one second, so it would have completed had it not
  // been killed with its target.
  Object::Destroy(go);
  Frames(10);
  EXPECT_FALSE(tw->IsActive());
  EXPECT_EQ(kills, 1);
  // The sequence has no target of its own: it runs on and skips the dead transform.
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, RealTimeTweensRunAtTimeScaleZero) {
  Time::SetTimeScale(0.0f);
  GameObject* other = GameObject::Create("Other");
  auto real = Tweens::LocalMoveX(t, 1.0f, 1.0f);
  // The flag makes the tween use unscaled time, so it moves at time scale 0 while the other one
  // stands still.
  real->SetEase(Ease::Linear).SetUpdate(true);
  auto scaled = Tweens::LocalMoveX(other->transform(), 1.0f, 1.0f);
  scaled->SetEase(Ease::Linear);
  auto call = 0;
  Tweens::DelayedCall(0.5f, [&] { ++call; });  // real time by default
  Frames(4);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(other->transform()->LocalPosition().x, 0.0f);
  EXPECT_EQ(call, 1);
  // From here scaled time passes again: four frames bring the waiting tween to 0.5.
  Time::SetTimeScale(1.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(other->transform()->LocalPosition().x, 0.5f);
}

TEST_F(TweenFixture, DelayTakesStartValuesWhenItEnds) {
  auto tw = Tweens::LocalMoveX(t, 2.0f, 1.0f);
  tw->SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(2);
  EXPECT_FALSE(tw->IsInitialized());
  t->SetLocalPosition({1, 0, 0});  // moved during the delay
  Frames(2);                        // delay over, no time into the tween yet
  Frames(4);
  // Started from 1 after the delay: 1 + (2 - 1) * 0.5 = 1.5. Had the start been read at creation,
  // it would be 1.0.
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.5f);
}

TEST_F(TweenFixture, LoopTypes) {
  // One loop is 8 frames. Restart after 12 frames is halfway through the second loop, 0.5. Yoyo
  // after 14 frames has gone out in 8 and come back for 6, 1 - 0.75 = 0.25. Incremental adds the
  // distance again in each loop, so three loops end at 3.
  struct Row {
    const char* name;
    LoopType type;
    int loops;
    int frames;
    float x;
  } rows[] = {
      {"restart_mid_second_loop", LoopType::Restart, 3, 12, 0.5f},
      {"restart_end", LoopType::Restart, 3, 30, 1.0f},
      {"yoyo_mid_back", LoopType::Yoyo, 2, 14, 0.25f},
      {"yoyo_even_ends_at_start", LoopType::Yoyo, 2, 20, 0.0f},
      {"yoyo_odd_ends_at_end", LoopType::Yoyo, 3, 30, 1.0f},
      {"incremental_end", LoopType::Incremental, 3, 30, 3.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    t->SetLocalPosition(Vector3::zero());
    int steps = 0, completes = 0;
    auto tw = Tweens::LocalMoveX(t, 1.0f, 1.0f);
    tw->SetEase(Ease::Linear).SetLoops(r.loops, r.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++completes;
    });
    Frames(r.frames);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, r.x);
    // The integer division counts finished loops: 14 / 8 = 1. The minimum stops the count for rows
    // that run past their last loop.
    EXPECT_EQ(steps, std::min(r.loops, r.frames / 8));
    EXPECT_EQ(completes, r.frames >= 8 * r.loops ? 1 : 0);
    // Ends the rows stopped midway; otherwise their tween would go on moving the same transform
    // during the next row.
    tw->Kill();
  }
}

TEST_F(TweenFixture, EndlessLoopsUntilKilled) {
  int steps = 0;
  auto tw = Tweens::LocalMoveX(t, 1.0f, 0.25f);
  tw->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  // A loop is two frames, so 41 frames are 20 whole loops and one frame. After an even number of
  // yoyo loops the tween heads outward again, and one frame takes it to 0.5.
  Frames(41);
  EXPECT_EQ(steps, 20);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
  EXPECT_TRUE(tw->IsPlaying());
  tw->Pause();
  Frames(2);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
  // An endless tween has no last loop to finish, but a kill with completion must still end it.
  EXPECT_EQ(Tweens::Kill(t, true), 1);
  EXPECT_FALSE(tw->IsActive());
}

TEST_F(TweenFixture, RotateModesAndPunch) {
  t->SetLocalEulerAngles({350, 0, 0});
  // From 350 to 10 is 20 degrees the short way, so halfway is 360, the same as 0. DeltaAngle
  // compares the angles because 359.999 and 0.001 are equally good results.
  auto fast = Tweens::LocalRotate(t, {10, 0, 0}, 1.0f);
  fast->SetEase(Ease::Linear);
  Frames(4);
  // The short way passes through 0, not back through 180.
  EXPECT_NEAR(Mathf::DeltaAngle(t->LocalEulerAngles().x, 0.0f), 0.0f, 1e-3f);
  Frames(4);
  EXPECT_NEAR(Mathf::DeltaAngle(t->LocalEulerAngles().x, 10.0f), 0.0f, 1e-3f);

  t->SetLocalEulerAngles({0, 0, 0});
  // This mode takes the angle as given and makes a whole turn, with 180 at half time. The short
  // way from 0 to 360 would be no turn.
  auto beyond = Tweens::LocalRotate(t, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360);
  beyond->SetEase(Ease::Linear);
  Frames(4);
  EXPECT_NEAR(t->LocalEulerAngles().y, 180.0f, 1e-3f);
  Frames(4);
  EXPECT_NEAR(Mathf::DeltaAngle(t->LocalEulerAngles().y, 0.0f), 0.0f, 1e-3f);

  t->SetLocalScale(Vector3::one());
  float peak = 0;
  // A punch swings out and returns to its start: the peak is 1 + 0.5 = 1.5 and the final scale is
  // 1.
  auto punch = Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1.0f, 4);
  punch->SetEase(Ease::Linear).OnUpdate([&] { peak = std::max(peak, t->LocalScale().x); });
  // Sixteen frames of a sixteenth of a second: the same one second, sampled twice as finely to
  // catch the peak.
  h.Step(16, 0.0625f);
  EXPECT_NEAR(peak, 1.5f, 1e-4f);  // reaches the punch once
  EXPECT_TRUE(Vector3::Approximately(t->LocalScale(), Vector3::one()));
}

TEST_F(TweenFixture, PathsPassTheirPointsAndEndOnTheLast) {
  struct Row {
    const char* name;
    PathType type;
  } rows[] = {{"linear", PathType::Linear}, {"catmull_rom", PathType::CatmullRom}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    t->SetPosition({0, 0, 0});
    float maxY = -1;
    // The start is not in the list: the path leads from the current position through (2, 5) to (4,
    // 0).
    auto tw = Tweens::Path(t, {{2, 5, 0}, {4, 0, 0}}, 1.0f, r.type, PathMode::Full3D, 10);
    tw->SetEase(Ease::Linear).OnUpdate([&] { maxY = std::max(maxY, t->Position().y); });
    h.Step(64, 1.0f / 64);
    EXPECT_TRUE(Vector3::Approximately(t->Position(), {4, 0, 0})) << t->Position().ToString();
    // The position is seen only once a frame, so the highest sample may lie a little off the
    // point. The bound works both ways and also catches a curve that swings well above it.
    EXPECT_NEAR(maxY, 5.0f, 0.1f);
  }
}

// Offers alpha and colour as plain fields behind separate interfaces, so a test can tell which of
// them a tween wrote to.
struct FakeGraphic : Behaviour, ITweenAlpha, ITweenColor {
  float alpha = 1;
  Color color = Color::white();
  float GetTweenAlpha() const override { return alpha; }
  void SetTweenAlpha(float a) override { alpha = a; }
  Color GetTweenColor() const override { return color; }
  void SetTweenColor(Color c) override { color = c; }
};

TEST_F(TweenFixture, UiAlphaAndColourThroughTheirInterfaces) {
  auto* g = go->AddComponent<FakeGraphic>();
  Tweens::Fade(g, 0.0f, 1.0f)->SetEase(Ease::Linear);  // both interfaces: the alpha one is used
  Tweens::ColorTo(g, Color::red(), 1.0f)->SetEase(Ease::Linear);
  Frames(4);
  EXPECT_FLOAT_EQ(g->alpha, 0.5f);
  EXPECT_FLOAT_EQ(g->color.g, 0.5f);
  // Found by the component itself, whichever interface made the tween.
  EXPECT_TRUE(Tweens::IsTweening(g));
  // Both tweens count, and completion puts alpha at 0 and the colour at red.
  EXPECT_EQ(Tweens::Kill(g, true), 2);
  EXPECT_FLOAT_EQ(g->alpha, 0.0f);
  EXPECT_EQ(g->color, Color::red());
}

TEST_F(TweenFixture, FromRelativeAndEaseCurve) {
  t->SetLocalPosition({5, 0, 0});
  auto from = Tweens::LocalMoveX(t, 1.0f, 1.0f);
  // Swaps the direction: the given 1 becomes the start and the current 5 the end, so the first
  // frame gives 1 + 4 / 8 = 1.5.
  from->SetEase(Ease::Linear).From();  // From anywhere in the chain
  Frames(1);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.5f);  // jumped to 1, then an eighth of the way
  Frames(7);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 5.0f);

  auto rel = Tweens::LocalMoveX(t, 2.0f, 1.0f);
  // Relative makes the 2 an offset from the start: 5 + 2 = 7. The straight curve stands in for a
  // linear ease.
  rel->SetRelative().SetEase(AnimationCurve::Linear(0, 0, 1, 1));
  Frames(8);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 7.0f);
}

TEST_F(TweenFixture, SequenceLoopsReplayCallbacksAndRestartChildren) {
  int calls = 0;
  auto seq = Tweens::NewSequence();
  auto mv = Tweens::LocalMoveX(t, 1.0f, 0.5f);
  mv->SetEase(Ease::Linear);
  // A loop is four frames, with the callback at its end. After six frames the second loop is
  // halfway, with one call made; after 26 the three loops are over, with one call each.
  seq->Append(mv).AppendCallback([&] { ++calls; }).SetLoops(3);
  Frames(2);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
  Frames(4);  // 0.75 s: second loop, started again from 0
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
  EXPECT_EQ(calls, 1);
  Frames(20);
  EXPECT_EQ(calls, 3);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
}

TEST_F(TweenFixture, PausedSequenceWaitsForPlay) {
  auto seq = Tweens::NewSequence();
  // Paused while still empty, and adding a tween must not set it going. The four frames are twice
  // its length, yet nothing moves until Play.
  seq->Pause();
  seq->Append(Tweens::LocalMoveX(t, 1.0f, 0.25f));
  Frames(4);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.0f);
  seq->Play();
  Frames(2);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
}

TEST_F(TweenFixture, CompleteGotoRewindAndRestart) {
  int completes = 0, starts = 0;
  auto tw = Tweens::LocalMoveX(t, 4.0f, 1.0f);
  // Without auto-kill the tween stays usable after completing, which Goto, Rewind and Restart
  // below depend on.
  tw->SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.25f).OnStart([&] { ++starts; }).OnComplete([&] {
    ++completes;
  });
  tw->Complete();  // before it even started: jumps over the delay to the end
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 4.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(tw->IsActive());  // not auto-killed

  // The time given does not count the delay: 0.5 of 1 s is 50 percent, x = 4 * 0.5 = 2.
  tw->Goto(0.5f);  // paused at the middle, no callbacks
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.0f);
  EXPECT_FALSE(tw->IsPlaying());
  EXPECT_FLOAT_EQ(tw->ElapsedPercentage(), 0.5f);
  Frames(4);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.0f);

  tw->Rewind();
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.0f);
  tw->Restart();  // the delay runs again
  // These two frames use up the 0.25 s delay; the next four bring x to 2 and the last eight run
  // past the end.
  Frames(2);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.0f);
  Frames(8);
  // One from Complete and one from the restarted run; Goto and Rewind added none.
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(starts, 1);  // start values are taken once
  tw->Kill();
  EXPECT_FALSE(tw->IsActive());
}

TEST_F(TweenFixture, UpdateTypesAndKillingASequenceKillsItsTweens) {
  GameObject* other = GameObject::Create("Other");
  float lateSeen = -1;
  struct Probe : Behaviour {
    Transform* watched = nullptr;
    float* seen = nullptr;
    void LateUpdate() override { *seen = watched->LocalPosition().x; }
  };
  auto* probe = other->AddComponent<Probe>();
  probe->watched = t;
  probe->seen = &lateSeen;
  // A late tween moves after the behaviours' LateUpdate, so they see last frame's value.
  auto late = Tweens::LocalMoveX(t, 1.0f, 1.0f);
  late->SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
  Frames(2);
  // In the second frame the probe reads x before the tween moves, so it sees the 0.125 of the
  // first frame while the transform ends at 0.25.
  EXPECT_FLOAT_EQ(lateSeen, 0.125f);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.25f);
  late->Kill();

  // Fixed tweens step with the fixed clock (0.02 s by default).
  auto fixed = Tweens::LocalMoveY(t, 1.0f, 1.0f);
  fixed->SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
  // One frame of 0.1 s holds five fixed steps of 0.02 s, so y is 0.1. The tolerance is needed
  // because 0.02 is not exact in binary.
  h.Step(1, 0.1f);
  EXPECT_NEAR(t->LocalPosition().y, 0.1f, 1e-4f);
  fixed->Kill();

  int childKills = 0;
  auto seq = Tweens::NewSequence();
  auto child = Tweens::Scale(t, 2.0f, 1.0f);
  child->OnKill([&] { ++childKills; });
  seq->Append(child);
  // Once appended, the tween belongs to the sequence, and only killing the sequence ends it and
  // calls its OnKill.
  child->Kill();  // a nested tween is not killed on its own
  EXPECT_TRUE(child->IsActive());
  seq->Kill();
  EXPECT_FALSE(child->IsActive());
  EXPECT_EQ(childKills, 1);
}

TEST_F(TweenFixture, EmptyTargetsGiveDeadTweens) {
  int completes = 0;
  // A null target still yields a usable handle, already inactive, so callers can chain without a
  // check. Its callbacks do not run, and the log names the reason.
  auto tw = Tweens::Move(nullptr, {1, 1, 1}, 1.0f);
  tw->SetEase(Ease::Linear).OnComplete([&] { ++completes; });  // chaining stays safe
  // The cast picks the alpha overload, which a bare nullptr would not name.
  auto fade = Tweens::Fade(static_cast<ITweenAlpha*>(nullptr), 0.0f, 1.0f);
  Frames(10);
  EXPECT_FALSE(tw->IsActive());
  EXPECT_FALSE(fade->IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(h.Log().Contains("empty target"));
}

}  // namespace

namespace {

TEST_F(TweenFixture, AThrowingCallbackIsLoggedOnceAndTheTweensGoOn) {
  int otherCompletes = 0;
  auto tw = Tweens::Move(t, {4, 0, 0}, 0.25f);
  tw->SetEase(Ease::Linear).OnComplete([] { throw std::runtime_error("boom"); });
  Tweens::DelayedCall(0.5f, [&] { ++otherCompletes; });
  // Emptied so that the counts below cover only what the callback logs.
  h.Log().Clear();
  // The move ends in the second frame and its callback throws. The exception must not leave the
  // step, and the tween must still be removed, or the callback would throw and log again in later
  // frames.
  Frames(2);
  EXPECT_FLOAT_EQ(t->Position().x, 4.0f);
  EXPECT_EQ(h.Log().Count("Exception in a tween callback: boom"), 1u);
  EXPECT_EQ(h.Log().Lines(LogType::Error).size(), 1u);
  Frames(3);  // the next frames run, and so does the other tween
  EXPECT_EQ(otherCompletes, 1);
  EXPECT_FALSE(Tweens::IsTweening(t));
}

}  // namespace

TEST_F(TweenFixture, JumpsHopOverTheStraightWayAndLandOnTheEnd) {
  struct Row {
    const char* name;
    int jumps;
    float midY;  // at half time
  };
  // Each hop rises 3 above the straight line. With one hop, half time is the top; with two, it is
  // the landing between them, where y is 0.
  for (const Row& r : {Row{"one hop peaks at half time", 1, 3.0f}, Row{"two hops touch down at half time", 2, 0.0f}}) {
    t->SetLocalPosition({0, 0, 0});
    auto tw = Tweens::LocalJump(t, {4, 0, 0}, 3.0f, r.jumps, 1.0f);
    Frames(4);
    EXPECT_NEAR(t->LocalPosition().x, 2.0f, 1e-4f) << r.name;
    EXPECT_NEAR(t->LocalPosition().y, r.midY, 1e-4f) << r.name;
    // One frame more than the tween needs, so it is over and its handle inactive.
    Frames(5);
    EXPECT_NEAR(t->LocalPosition().x, 4.0f, 1e-4f) << r.name;
    EXPECT_NEAR(t->LocalPosition().y, 0.0f, 1e-4f) << r.name;
    EXPECT_FALSE(tw->IsActive()) << r.name;
  }
  // World space, from wherever it stands when the jump starts.
  t->SetPosition({1, 1, 0});
  // Halfway along the straight line from 1 to -1 y is 0, and the hop adds its full height of 1.
  // Starting from 0 instead would give 0.5.
  Tweens::Jump(t, {1, -1, 0}, 1.0f, 1, 1.0f);
  Frames(4);
  EXPECT_NEAR(t->Position().y, 1.0f, 1e-4f);
  // Dies with its object.
  Tweens::LocalJump(t, {9, 9, 9}, 1.0f, 1, 1.0f);
  GameObject::Destroy(go);
  // The world jump was only half done, so two tweens are on the object when it is destroyed, and
  // both must go.
  Frames(2);
  EXPECT_EQ(Tweens::System()->ActiveCount(), 0);
}
