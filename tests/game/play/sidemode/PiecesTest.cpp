// The side mode's small pieces: pedestrians on their routes, the exit
// barrier, the road's destination setter and its road-centre test.
#include "tests/game/play/sidemode/SideModeFixture.h"

namespace sidetest {
namespace {

// Puts each piece into a small scene, enters side mode, moves time on and reads the piece's state
// back. Pedestrians walk by themselves and are held up by a car in their way or stopped by a call.
// The barrier is worked by handing colliders straight to OnTriggerEnter, which restarts its
// closing countdown. The destination setter is run in single fixed steps, so that its waits can be
// counted one at a time.
class Pieces : public SideMode {};

TEST_F(Pieces, APedestrianWalksItsRouteBackAndForth) {
  struct Row {
    std::vector<engine::Vector2> points;
    // The loop the walker repeats: the points on the way out, then the inner ones on the way back.
    // Three points give four entries; two points add nothing, because neither end is listed twice.
    std::vector<engine::Vector2> route;
  } rows[] = {{{{1, 1}}, {{1, 1}}},
              {{{0, 0}, {2, 0}}, {{0, 0}, {2, 0}}},
              {{{0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {2, 0}, {2, 2}, {2, 0}}}};
  EnterSideMode();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.points.size());
    NPCControl* walker = Pedestrian(r.points);
    EXPECT_EQ(walker->Route(), r.route);
    EXPECT_TRUE(walker->IsWalking());
    EXPECT_EQ(walker->gameObject()->Layer(), WbjLayConst::npcLay());
    EXPECT_FALSE(walker->animator()->GetBool("hit_cat"));
    EXPECT_TRUE(walker->animator()->GetBool("walk"));
    const Vector3 start = walker->transform()->Position();
    // A route point's y is the world z, and the walker stands at height 0.2.
    EXPECT_LT(Vector3::Distance(start, {r.points[0].x, 0.2f, r.points[0].y}), 1e-5f);
    // The points in the order it reaches them, over two rounds.
    std::vector<int> visits;
    for (int i = 0; i < 60 * 12; ++i) {
      // The index moves on when a point is reached, so the value before the change names the point
      // just reached.
      const int before = walker->RouteIndex();
      Frames(1);
      if (walker->RouteIndex() != before) visits.push_back(before);
    }
    if (r.route.size() == 1) {
      EXPECT_TRUE(visits.empty());
      EXPECT_LT(Vector3::Distance(walker->transform()->Position(), start), 1e-5f) << "one point: it stands there";
    } else {
      ASSERT_GE(visits.size(), 2 * r.route.size());
      // The first entry is 0 because the walker starts on point 0 with that point as its target.
      // With four route entries the visits run 0, 1, 2, 3, 0, 1 and so on.
      for (size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(visits[i], int(i % r.route.size())) << i;
    }
    // Removed at once so that it is out of the scene before the next row's walker, which may start
    // on the same spot.
    engine::Object::DestroyImmediate(walker->gameObject());
  }
}

TEST_F(Pieces, APedestrianWaitsInFrontOfAStandingCarAndWalksOnWhenItHasGone) {
  WbjPlayerControl* car = Car("parked", {0, 0, 0}, true);  // across its way: z -0.75..0.75
  EnterSideMode();
  NPCControl* walker = Pedestrian({{0, -4}, {0, 4}});
  ASSERT_TRUE(FramesUntil([&] { return !walker->IsWalking(); }, 300));
  EXPECT_FALSE(walker->animator()->GetBool("walk"));
  const Vector3 held = walker->transform()->Position();
  EXPECT_LT(held.z, -0.75f);
  // It stops at most 0.5 short of the car's side, with 0.05 of slack: somewhere between z -1.3 and
  // -0.75.
  EXPECT_GT(held.z, -0.75f - 0.5f - 0.05f);
  Seconds(1);
  EXPECT_LT(Vector3::Distance(walker->transform()->Position(), held), 1e-4f);
  // Waiting for a car stops the walk but leaves the pedestrian active, unlike AngerAndStop, which
  // makes it inactive.
  EXPECT_TRUE(walker->IsActive());
  car->transform()->SetPosition({20, 0, 0});
  Frames(2);
  EXPECT_TRUE(walker->IsWalking());
  EXPECT_TRUE(walker->animator()->GetBool("walk"));
  ASSERT_TRUE(FramesUntil([&] { return walker->transform()->Position().z > 3.7f; }, 600));
}

TEST_F(Pieces, AnAngryPedestrianStandsTurnedToTheCar) {
  EnterSideMode();
  NPCControl* walker = Pedestrian({{0, 0}, {4, 0}});
  Frames(2);  // heading +x
  engine::GameObject* car = engine::GameObject::Create("car");
  // Placed at the walker's own height, so the direction to the car is level and the turn needs no
  // tilt.
  car->transform()->SetPosition({0, 0.2f, -3});
  walker->AngerAndStop(car->transform());
  EXPECT_FALSE(walker->IsActive());
  EXPECT_TRUE(walker->animator()->GetBool("hit_cat"));
  EXPECT_FALSE(walker->animator()->GetBool("walk"));
  const Vector3 at = walker->transform()->Position();
  Seconds(0.25f);
  const Vector3 halfway = walker->transform()->Forward();
  // The walker has gone a little past x 0, where the car is, so a finished turn would leave
  // forward.x at or below zero. A clearly positive x means the turn is still under way.
  EXPECT_GT(halfway.x, 0.05f) << "still turning";
  Seconds(0.3f);
  const Vector3 toCar = (car->transform()->Position() - at).Normalized();
  EXPECT_LT(Vector3::Distance(walker->transform()->Forward(), toCar), 1e-3f);
  EXPECT_LT(Vector3::Distance(walker->transform()->Position(), at), 1e-5f);
  walker->StartUp();
  EXPECT_TRUE(walker->IsActive());
  walker->StopNPC();
  EXPECT_FALSE(walker->IsActive());
}

// ---- the exit barrier ----

TEST_F(Pieces, TheBarrierStaysOpenUntilTwoSecondsAfterTheLastCar) {
  Road();
  WbjPlayerControl* first = Car("first", {0, 0, 0});
  WbjPlayerControl* second = Car("second", {4, 0, 0});
  EnterSideMode();
  // Held by reference, because the list fills as messages are sent later on.
  auto& follow = Record("ShowEmojiFollow");
  engine::Transform* arm = gate->TransitionGameobject->transform();
  EXPECT_TRUE(gate->IsStarted());
  EXPECT_FALSE(gate->IsOpen());
  gate->OnTriggerEnter(first->boxCollider());
  EXPECT_TRUE(gate->IsOpen());
  Seconds(1.5f);
  // The second car sets the countdown back to 2 instead of adding to what is left. It comes at 1.5
  // s, so closing is due at 3.5 s, and the checks at 3.4 s and 3.55 s lie on either side of that.
  gate->OnTriggerEnter(second->boxCollider());
  EXPECT_EQ(follow, (std::vector<WbjPlayerControl*>{first, second}));
  EXPECT_NEAR(gate->CloseCountdown(), 2, 1e-5f);
  Seconds(1.9f);
  EXPECT_TRUE(gate->IsOpen()) << "3.4 s after the first car";
  EXPECT_NEAR(arm->LocalEulerAngles().z, 0, 0.01f);
  Seconds(0.15f);
  EXPECT_FALSE(gate->IsOpen());
  // IsOpen turns false when the countdown ends, before the arm is down; the arm gets this extra
  // time to swing back.
  Seconds(1.1f);
  EXPECT_NEAR(arm->LocalEulerAngles().z, 270, 0.01f) << "down again";
  // One sound and one haptic per car, even though the second car found the barrier already open.
  EXPECT_EQ(Count(feedback.sounds, 1003), 2);
  EXPECT_EQ(Count(feedback.haptics, 5), 2);
}

TEST_F(Pieces, TheBarrierIgnoresCarsWhileThePlayIsPausedOrClosed) {
  Road();
  WbjPlayerControl* car = Car("car", {0, 0, 0});
  engine::GameObject* stranger = engine::GameObject::Create("stranger");
  auto* box = stranger->AddComponent<engine::BoxCollider>();
  EnterSideMode();
  auto& follow = Record("ShowEmojiFollow");
  scene->PauseGame();
  gate->OnTriggerEnter(car->boxCollider());
  // The pause is lifted before input is switched off, so the next call is refused for the input
  // flag and not for the pause.
  scene->ContinueGame(false);
  scene->CanInput = false;
  gate->OnTriggerEnter(car->boxCollider());
  scene->CanInput = true;
  gate->OnTriggerEnter(box);  // not tagged "Player"
  EXPECT_FALSE(gate->IsOpen());
  EXPECT_TRUE(follow.empty());
  // The pass sound follows a car with a 0.2 s delay, so its absence can be checked only after
  // that.
  Seconds(0.3f);
  EXPECT_EQ(Count(feedback.sounds, 1003), 0);
  gate->ResetState();
  EXPECT_FALSE(gate->IsOpen());
}

// ---- the road's destination setter ----

TEST_F(Pieces, BehindACarOnTheRoadTheFollowerWaitsSixTimesHalfASecondThenMovesOneStep) {
  EnterSideMode();
  WbjPlayerControl* front = Car("front", {0, 0, 3.9f});  // its tail just over the back car's nose
  WbjPlayerControl* back = Car("back", {0, 0, 0});
  // On the road but going nowhere: its follower is on, with no setter to aim it.
  engine::Object::DestroyImmediate(front->GetComponent<Wbj_AIDestinationSetter>());
  front->AIMove()->SetEnabled(true);
  auto* setter = back->GetComponent<Wbj_AIDestinationSetter>();
  EXPECT_EQ(setter->Target(), exit->transform());
  EXPECT_EQ(setter->MaxHitDistance(), back->CarHalfLenth());
  EXPECT_FALSE(setter->CheckIsInnerRoadCenter());
  back->StartFindRoad();
  ASSERT_TRUE(setter->CarAhead());
  std::vector<bool> moveStates;
  // Added after StartFindRoad, so the list holds just the changes made during the steps below.
  setter->OnAStarMoveStateChange.Add([&](bool on) { moveStates.push_back(on); });
  // Fixed steps only: what the setter decides in each.
  int waits = 0;
  std::vector<int> freeSteps;
  const float step = engine::Time::FixedDeltaTime();
  for (int i = 0; i < int(4.0f / step); ++i) {
    const int before = setter->WaitCount();
    harness.Step(1, step);
    if (setter->WaitCount() > before) ++waits;
    // A step is free when the count is back at zero and the follower may move; the loop ends at
    // the wait that follows it.
    if (setter->WaitCount() == 0 && back->AIMove()->CanMove()) freeSteps.push_back(i);
    if (!freeSteps.empty() && setter->WaitCount() > 0) break;
  }
  EXPECT_EQ(waits, 7) << "six waits, the free step, then the next wait";
  ASSERT_EQ(freeSteps.size(), 1u);
  // Each wait ends in the routine pass and the next check is the next step's.
  EXPECT_GE(float(freeSteps[0]) * step, 3.0f);
  // Six waits of half a second make 3 s, and each wait may lose up to two fixed steps before the
  // next check.
  EXPECT_LE(float(freeSteps[0]) * step, 3.0f + 6 * 2 * step + 1e-3f);
  // The list holds a single true: going back to waiting sends no false.
  EXPECT_EQ(moveStates, (std::vector<bool>{true}));
  // With nothing ahead it moves.
  front->AIMove()->SetEnabled(false);
  // Longer than one half-second wait, so the wait in progress can run out and the road be checked
  // again.
  Seconds(0.6f);
  EXPECT_TRUE(back->AIMove()->CanMove());
  EXPECT_EQ(setter->WaitCount(), 0);
}

TEST_F(Pieces, TheRoadCentreTestLooksForAWallPieceUnderTheCarWhenSwitchedOn) {
  EnterSideMode();
  WbjPlayerControl* car = Car("car", {0, 0, 0});
  auto* setter = car->GetComponent<Wbj_AIDestinationSetter>();
  EXPECT_TRUE(setter->RoadCentreTest()) << "off: always";
  setter->SetCheckIsInnerRoadCenter(true);
  EXPECT_FALSE(setter->RoadCentreTest());
  Obstacle* centre = Wall({0, 0, 0.2f}, {0.5f, 1, 0.5f});
  EXPECT_TRUE(setter->RoadCentreTest());
  // The piece counted at 0.2 ahead of the car's centre and does not at 0.6, so the test looks at a
  // small spot near the centre and not along the whole car.
  centre->transform()->SetPosition({0, 0, 0.6f});
  EXPECT_FALSE(setter->RoadCentreTest());
  // Code that wants the road-centre test on has to set it after enabling the car.
  car->SetEnabled(false);
  car->SetEnabled(true);
  EXPECT_FALSE(setter->CheckIsInnerRoadCenter()) << "the car switches it off whenever it is enabled";
}

}  // namespace
}  // namespace sidetest
