/*
 * Drives the three kinds of animation component through time and checks when a state, clip or
 * track finishes and what follows it. Each test makes a harness first, adds a component to a new
 * object, and moves time on with fixed harness steps or, for the curve test, with direct Advance
 * calls. Listeners append names to local lists, so both the number and the order of the events can
 * be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/SkeletonAnimation.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

constexpr float kDt = 0.125f;

// Seat does not loop and names Sitting as the state that follows it. The transition with an empty
// source is the one that takes Idle to Run when the integer Run is 3; Run is the name of both a
// state and a parameter.
std::shared_ptr<AnimatorController> PassengerController() {
  auto c = std::make_shared<AnimatorController>("Passenger");
  c->AddState({"Idle", 1.0f, true})
      .AddState({"Run", 0.5f, true})
      .AddState({"Seat", 0.75f, false, 1.0f, "Sitting"})
      .AddState({"Sitting", 2.0f, true})
      .AddParameter("Run", AnimatorParameterType::Int)
      .AddParameter("Jump", AnimatorParameterType::Trigger)
      .AddTransition({"", "Run", {{AnimatorConditionMode::Equals, "Run", 3}}})
      .AddTransition({"Run", "Seat", {{AnimatorConditionMode::If, "Jump", 0}}});
  return c;
}

TEST(Animator, StateFinishesAfterItsLength) {
  testsupport::EngineHarness h;
  auto* anim = GameObject::Create("Person")->AddComponent<Animator>();
  anim->SetController(PassengerController());
  EXPECT_EQ(anim->CurrentStateName(), "Idle");
  std::vector<std::string> finished;
  anim->stateFinished.Add([&](const std::string& s) { finished.push_back(s); });

  ASSERT_TRUE(anim->Play("Seat"));
  h.Step(5, kDt);  // 0.625 s of 0.75
  EXPECT_TRUE(finished.empty());
  // The normalised time is the elapsed part of the length, here about 0.83, not seconds.
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.625f / 0.75f, 1e-5f);
  h.Step(1, kDt);  // 0.75 s: done, and its follow-up state starts
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], "Seat");
  EXPECT_EQ(anim->CurrentStateName(), "Sitting");

  // From a normalised time: half of Run's 0.5 s is left; looping states finish each turn.
  finished.clear();
  anim->Play("Run", 0, 0.5f);
  h.Step(2, kDt);
  EXPECT_EQ(finished, std::vector<std::string>{"Run"});
  // Four more steps are one full turn of 0.5 s, so exactly one more finish is expected.
  h.Step(4, kDt);
  EXPECT_EQ(finished.size(), 2u);

  // An unknown state is refused without disturbing the current one, and its name goes to the log.
  EXPECT_FALSE(anim->Play("Missing"));
  EXPECT_EQ(anim->CurrentStateName(), "Run");
  EXPECT_TRUE(h.Log().Contains("Missing"));
}

TEST(Animator, ParametersDriveTransitionsAndTriggersAreUsedUp) {
  testsupport::EngineHarness h;
  auto* anim = GameObject::Create("Person")->AddComponent<Animator>();
  anim->SetController(PassengerController());
  anim->SetInteger("Run", 3);
  h.Step(1, kDt);
  EXPECT_EQ(anim->CurrentStateName(), "Run");
  anim->SetTrigger("Jump");
  EXPECT_TRUE(anim->GetBool("Jump"));
  // The integer Run is still 3, so the condition of the empty-source transition holds as well. The
  // transition from Run to Seat must still be taken in this step.
  h.Step(1, kDt);
  EXPECT_EQ(anim->CurrentStateName(), "Seat");
  // A trigger reads as true until a transition uses it, and then resets itself. Otherwise it would
  // fire again the next time Run is entered.
  EXPECT_FALSE(anim->GetBool("Jump"));
  // Unknown parameters are kept and read back.
  anim->SetBool("walk", true);
  EXPECT_TRUE(anim->GetBool("walk"));
  EXPECT_EQ(anim->GetInteger("nothing"), 0);
  // Disabled, it does not move on.
  anim->SetEnabled(false);
  float t = anim->GetCurrentAnimatorStateInfo().normalizedTime;
  h.Step(2, kDt);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, t);
}

TEST(Animation, NamedClipsPlayOnceOrLoop) {
  testsupport::EngineHarness h;
  auto* a = GameObject::Create("Car")->AddComponent<Animation>();
  a->AddClip("zelk_car_go_right", 0.5f);
  a->AddClip("idle", 0.25f, AnimationWrapMode::Loop);
  std::vector<std::string> done;
  a->clipFinished.Add([&](const std::string& n) { done.push_back(n); });
  h.Step(1, kDt);  // enabled with play-automatically: the first clip plays
  EXPECT_TRUE(a->IsPlaying("zelk_car_go_right"));
  // Together with the step above this makes 0.5 s, the full length of the clip. It plays once, so
  // nothing is playing afterwards.
  h.Step(3, kDt);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(done, std::vector<std::string>{"zelk_car_go_right"});
  EXPECT_TRUE(a->Play("idle"));
  h.Step(4, kDt);
  EXPECT_TRUE(a->IsPlaying("idle"));
  // Four steps are two turns of the 0.25 s loop, each reported, on top of the one finish of the
  // first clip.
  EXPECT_EQ(done.size(), 3u);
  EXPECT_FALSE(a->Play("none"));
}

TEST(Animation, AClipsCurvesMoveTheObjectAroundItsRestAndLetItGo) {
  testsupport::EngineHarness h;
  GameObject* piggy = GameObject::Create("Piggy");
  piggy->transform()->SetLocalPosition({10, 20, 0});
  piggy->transform()->SetLocalScale({2, 2, 2});
  auto* a = piggy->AddComponent<Animation>();
  // Without this the first clip, bob, could start during the step below and would not be at time 0
  // when Advance is called.
  a->SetPlayAutomatically(false);
  a->AddClip("bob", 1.0f, AnimationWrapMode::PingPong);
  // The scale curve multiplies the resting scale and the offset curve is added to the resting
  // position. Halfway, 1.25 times 2 gives 2.5, and 20 - 4 gives 16.
  a->GetState("bob")->scale = AnimationCurve::Linear(0, 1, 1, 1.5f);
  a->GetState("bob")->offsetY = AnimationCurve::Linear(0, 0, 1, -8);
  a->AddClip("still", 1.0f);
  h.Step(1, kDt);
  ASSERT_TRUE(a->Play("bob"));
  a->Advance(0.5f);
  EXPECT_NEAR(piggy->transform()->LocalScale().x, 2 * 1.25f, 1e-4f);
  EXPECT_NEAR(piggy->transform()->LocalPosition().y, 16, 1e-4f);
  // The total time is 1.5 s on a clip of 1 s, which folds back to 0.5 s.
  a->Advance(1.0f);  // ping-pong: back at the same point on the way down
  EXPECT_NEAR(piggy->transform()->LocalPosition().y, 16, 1e-4f);
  // A clip without curves, or a stop, puts the object back at rest.
  ASSERT_TRUE(a->Play("still"));
  EXPECT_EQ(piggy->transform()->LocalPosition(), Vector3(10, 20, 0));
  EXPECT_EQ(piggy->transform()->LocalScale(), Vector3(2, 2, 2));
  a->Play("bob");
  a->Advance(0.25f);
  a->Stop();
  EXPECT_EQ(piggy->transform()->LocalPosition(), Vector3(10, 20, 0));
}

TEST(SkeletonAnimation, CompletionEventsAndQueue) {
  testsupport::EngineHarness h;
  auto data = std::make_shared<SkeletonData>("hero");
  data->AddAnimation("idle", 0.5f).AddAnimation("win", 0.75f);
  auto* sk = GameObject::Create("Hero")->AddComponent<SkeletonAnimation>();
  sk->SetData(data);
  std::vector<std::string> events;
  auto& state = sk->AnimationState();
  state.complete.Add([&](TrackEntry& e) { events.push_back("complete " + e.animation); });
  state.end.Add([&](TrackEntry& e) { events.push_back("end " + e.animation); });

  auto idle = state.SetAnimation(0, "idle", true);
  ASSERT_TRUE(idle);
  // A delay of 0 behind a looping entry does not cut it off. It lets the current loop complete
  // first, so complete idle is reported before end idle.
  auto win = state.AddAnimation(0, "win", false, 0);
  h.Step(4, kDt);  // idle's first loop completes, then win starts
  EXPECT_EQ(state.GetCurrent(0), win);
  // Six steps are exactly the 0.75 s of win. The finished entry stays on its track without an end
  // event, which comes when the track is cleared below.
  h.Step(6, kDt);
  EXPECT_TRUE(win->IsComplete());
  EXPECT_EQ(events, (std::vector<std::string>{"complete idle", "end idle", "complete win"}));
  h.Step(6, kDt);  // a finished non-looping entry completes once
  EXPECT_EQ(events.size(), 3u);

  // A delayed first entry on an empty track waits its delay.
  auto later = state.AddAnimation(1, "idle", false, 0.25f);
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  // Two steps cover the delay of 0.25 s. Until then the track has no current entry.
  h.Step(2, kDt);
  EXPECT_EQ(state.GetCurrent(1), later);

  // An unknown animation gives a null entry, so callers have to check the result before using it.
  EXPECT_EQ(state.SetAnimation(0, "nope", false), nullptr);
  state.ClearTrack(0);
  EXPECT_EQ(events.back(), "end win");
  EXPECT_EQ(state.GetCurrent(0), nullptr);
}

}  // namespace
