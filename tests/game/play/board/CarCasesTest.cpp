/*
 * Checks single cars on the small board: when a tap is accepted, what the hit check reports, how
 * struck cars rock, and how a full car leaves its spot. Many tests move cars by hand and check at
 * once, without running a frame, so that only the state being tested differs. Others use Run to
 * let the leave routine, tweens and bounces play out. The last group checks that work in progress
 * ends when a car is unregistered or deactivated.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "game/play/board/ConveyorBeltMono.h"
#include "tests/game/play/board/BoardFixture.h"

using namespace boardtest;
using engine::Vector3;

namespace {

class Cars : public Board {
 protected:
  ParkingMono *vip = nullptr, *open2 = nullptr, *open3 = nullptr;
  void SetUp() override {
    Board::SetUp();
    // The VIP spot must come first, because the spot double leaves index 0 out of its free count.
    // That leaves two ordinary spots for the tests to fill.
    vip = Spot(1, ParkingUnlockType::VipUnlock, {-8, 0, 14});
    open2 = Spot(2, ParkingUnlockType::Unlock, {4, 0, 14});
    open3 = Spot(3, ParkingUnlockType::Unlock, {8, 0, 14});
  }
  engine::GameObject* Block(const char* name, int layer, Vector3 at) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(at);
    // The box is one unit deep and centred on the object, so a block placed at z 2.5 reaches from
    // z 2 to 3.
    g->AddComponent<engine::BoxCollider>()->SetSize({3, 1, 1});
    return g;
  }
};

// No frame runs inside the loop, so the checks see what the tap itself decided. The blocked row
// differs from the clear one in a single way: the car still sets off, but it holds no spot.
TEST_F(Cars, ATapDrivesOutOnlyWhenArmedUnpausedUnfrozenAndASpotIsFree) {
  struct Case {
    const char* name;
    bool pause, armed, frozen, spotsFull, beltPaused, blocked;
    bool drives, reserves;
    const char* tip;
  };
  const Case cases[] = {
      {"paused", true, true, false, false, false, false, false, false, nullptr},
      {"not armed", false, false, false, false, false, false, false, false, nullptr},
      {"frozen", false, true, true, false, false, false, false, false, nullptr},
      {"no free spot", false, true, false, true, false, false, false, false, "GameUI.Tip2"},
      {"conveyor paused", false, true, false, false, true, false, false, false, nullptr},
      {"clear", false, true, false, false, false, false, true, true, nullptr},
      {"blocked", false, true, false, false, false, true, true, false, nullptr},
  };
  auto* belt = engine::GameObject::Create("belt")->AddComponent<ConveyorBeltMono>();
  // Fills spots by reserving them directly; it never drives and stands far from the row of test
  // cars.
  PlayerControl* holder = Car(99, {-30, 0, -30});
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Serves as both the id and the spacing: the cars stand 10 apart, from x -30 to x 30, so none
    // gets in another's way.
    x += 10;
    PlayerControl* car = Car(x, {float(x) - 40, 0, -10});
    engine::GameObject* wall = c.blocked ? Block("wall", LayConst::wallLay(), {float(x) - 40, 0, 0}) : nullptr;
    owner.pause = c.pause;
    car->freezeUnlockCount = c.frozen ? 2 : 0;
    if (c.spotsFull) {
      open2->GetParking(*holder);
      open3->GetParking(*holder);
    }
    if (c.beltPaused) {
      car->OnCreate(x, nullptr, true, belt);
      car->MoveInConveyor();
      belt->PauseMoving();
    }
    // Cleared after the set-up and just before the tap, so only tips from this case are compared.
    neighbours.tips.clear();
    if (c.armed) car->On_SwipeStart();
    car->On_Swipe();
    EXPECT_EQ(car->IsSwipe(), c.drives);
    EXPECT_EQ(car->parkingMono() != nullptr, c.reserves);
    EXPECT_EQ(neighbours.tips, c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    if (c.beltPaused) {
      // A refused tap must leave the car attached to its belt.
      EXPECT_TRUE(car->IsMovingInConveyor());
    }
    // Frees both ordinary spots, whether the holder filled them or the tapped car reserved one, so
    // the next case starts with them open.
    open2->LeaveParking();
    open3->LeaveParking();
    owner.pause = false;
    // Removed at once, since no frame runs before the next case to carry out a delayed destroy.
    if (wall) engine::Object::DestroyImmediate(wall);
    car->gameObject()->SetActive(false);
  }
}

TEST_F(Cars, TheHitCheckStopsForStandingCarsAndWallsAndFollowsACarDrivingOut) {
  PlayerControl* car = Car(1, {0, 0, 0});
  PlayerControl* ahead = Car(2, {0, 0, 1.5f}, 90);
  ahead->transform()->SetPosition({0, 0, 2.5f});

  EXPECT_EQ(car->HitCheck().hitCondition, HitCondition::StopPlayer);  // standing car

  // A car ahead that drives out stops one that holds no spot.
  ahead->transform()->SetPosition({0, 0, 10});
  Tap(ahead);
  ASSERT_TRUE(ahead->IsSwipe());
  // Back at the same place as in the first check with no frame run between, so the only change is
  // that this car is now driving out.
  ahead->transform()->SetPosition({0, 0, 2.5f});
  EXPECT_EQ(car->HitCheck().hitCondition, HitCondition::StopPlayer);

  ahead->transform()->SetPosition({50, 0, 50});
  engine::GameObject* wall = Block("wall", LayConst::wallLay(), {0, 0, 2.5f});
  HitResult w = car->HitCheck();
  EXPECT_EQ(w.hitCondition, HitCondition::Wall);
  EXPECT_EQ(w.hitTarget, wall->transform());
  // The same collider is moved from layer to layer, so the changed result comes from the layer and
  // not from the shape or position.
  wall->SetLayer(LayConst::OtherLay());
  EXPECT_EQ(car->HitCheck().hitCondition, HitCondition::None);  // not a layer the rays look at
  wall->SetLayer(0);
  EXPECT_EQ(car->HitCheck().hitCondition, HitCondition::None);
}

TEST_F(Cars, ACarHoldingASpotFollowsACarThatIsDrivingOutAndReleasesItAtAWall) {
  PlayerControl* car = Car(1, {0, 0, 0});
  PlayerControl* ahead = Car(2, {50, 0, 50});
  Tap(ahead);
  Tap(car);
  ASSERT_TRUE(ahead->IsSwipe());
  ahead->transform()->SetPosition({0, 0, 2.5f});
  car->transform()->SetPosition({0, 0, 0});
  // Kept in a local because the wall check below clears the car's own pointer, and the spot must
  // still be examined afterwards.
  ParkingMono* held = car->parkingMono();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(car->HitCheck().hitCondition, HitCondition::None);
  EXPECT_TRUE(held->hasCar);

  ahead->transform()->SetPosition({50, 0, 50});
  Block("wall", LayConst::wallLay(), {0, 0, 2.5f});
  // HitCheck is more than a query: meeting a wall while holding a spot also gives that spot up, on
  // the car and on the spot itself.
  EXPECT_EQ(car->HitCheck().hitCondition, HitCondition::Wall);
  EXPECT_EQ(car->parkingMono(), nullptr);
  EXPECT_FALSE(held->hasCar);
}

// The rows pair up. Rows 1 and 2 differ only in the reverse flag, which turns -6 about x into 6,
// and rows 6 and 7 show the same flip for the other method. Rows 5 and 6 differ only in p, which
// moves the rock from z to x.
TEST_F(Cars, BlockersRockWithTheSignOfTheirRowDirectionAndSide) {
  struct Case {
    bool horizontalShake, otherHorizontal, otherReverse, p;
    Vector3 first;  // the first rock key, in degrees
  };
  const Case cases[] = {
      {true, true, false, true, {-6, 0, 0}},  {true, true, true, true, {6, 0, 0}},
      {true, false, false, false, {0, 0, -6}}, {false, true, true, true, {0, 0, 6}},
      {false, true, false, true, {0, 0, -6}},  {false, false, false, false, {6, 0, 0}},
      {false, false, true, false, {-6, 0, 0}},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    ++i;
    PlayerControl* other = Car(i, {float(i) * 10, 0, 40});
    other->Horizontal = c.otherHorizontal;
    other->MoveReverse = c.otherReverse ? CarReverse::True : CarReverse::False;
    if (c.horizontalShake)
      other->PlayBeHitTweenWorldHorizontal(c.p);
    else
      other->PlayBeHitTweenWorldVertical_new(c.p);
  }
  // Stops the clock near the first key; a later reading would catch the rock on its way to another
  // angle.
  h.StepSeconds(0.1f);
  i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    engine::Quaternion got = cars[size_t(i++)]->carModel()->LocalRotation();
    engine::Quaternion want = engine::Quaternion::Euler(c.first);
    // Compares rotated axes because a quaternion and its negative are the same rotation. Six
    // degrees moves a unit vector by about 0.105, so a car at rest or rocking the wrong way is
    // well outside 0.03.
    EXPECT_LT(Vector3::Distance(got * Vector3::up(), want * Vector3::up()) +
                  Vector3::Distance(got * Vector3::forward(), want * Vector3::forward()),
              0.03f);
  }
}

TEST_F(Cars, WithNoSpotAtTheRoadTheCarBumpsBackAndTheTipShows) {
  PlayerControl* car = Car(1, {0, 0, 0});
  PlayerControl* holder = Car(2, {30, 0, 0});
  open2->GetParking(*holder);
  open3->GetParking(*holder);
  // Enters the road step directly, without a tap, after both ordinary spots are taken. The VIP
  // spot is still empty, yet it is not offered.
  car->StartFindRoadToParking();
  EXPECT_EQ(neighbours.tips, std::vector<std::string>{"GameUI.Tip2"});
  EXPECT_EQ(Count(feedback.sounds, 1001), 1);
  EXPECT_TRUE(car->StayInParkingArea);
  EXPECT_FALSE(car->AIMove()->Enabled());
  EXPECT_FALSE(car->boxCollider()->IsTrigger());
  EXPECT_TRUE(owner.moves.empty());
}

TEST_F(Cars, AFullCarWaitsAtMostElevenIntervalsAndNotAtAllInRunningMode) {
  PlayerControl* car = Car(1, {0, 0, 0});
  open2->GetParking(*car);
  car->EnterVipParking(*open2);
  // More than the car will ever ask for, so the owner never lets it go and only the car's own
  // limit can end the wait.
  owner.needWait = 100;
  car->StartFindRoadToTarget();
  // Stops at 5.25 s, inside the eleventh half-second interval, so the spot is still held. The 0.6
  // s that follow pass the 5.5 s mark, where the car leaves.
  Run(0.5f * 10.5f);
  EXPECT_TRUE(open2->hasCar);
  EXPECT_EQ(car->leaveWaitCount(), 11);
  Run(0.6f);
  EXPECT_FALSE(open2->hasCar);
  EXPECT_EQ(owner.needWaitAsked, 11);
  EXPECT_TRUE(car->AIMove()->Enabled());

  PlayerControl* runner = Car(2, {10, 0, 0});
  owner.running = true;
  runner->On_SwipeStart();
  runner->On_Running();
  EXPECT_FALSE(runner->gotoParking);
  EXPECT_TRUE(runner->IsSwipe());
  runner->StartFindRoadToTargetInRunningMode();
  EXPECT_TRUE(runner->AIMove()->Enabled());  // at once
  // This is the car's own counter, already past the limit of eleven. The owner's needWait has
  // fallen from 100 to 89 by now.
  EXPECT_EQ(runner->leaveWaitCount(), 100);
}

TEST_F(Cars, LeavingTheVipSpotRestartsTheCheckHidesTheMarkerAndTellsBeforeRelease) {
  engine::GameObject* marker = engine::GameObject::Create("VIPParking");
  vip->ResetData(marker->transform());
  marker->SetActive(true);
  PlayerControl* car = Car(1, {0, 0, 0});
  car->EnterVipParking(*vip);
  vip->GetParking(*car);
  bool heldWhenTold = false;
  int told = 0;
  GameFrame::MsgDispatcher::AddEventListener("CarLeaveVipParking", [&](const GameFrame::MsgArgs*) {
    ++told;
    // Sampled inside the handler, because after the run the spot is empty whichever came first,
    // the message or the release.
    heldWhenTold = vip->hasCar;
  });
  car->StartFindRoadToTarget();
  // The owner's needWait is 0 here, so one half-second interval is enough for the car to leave.
  Run(0.6f);
  EXPECT_EQ(queue.checks, std::vector<bool>{false});
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(heldWhenTold);
  EXPECT_FALSE(vip->hasCar);
}

TEST_F(Cars, SeatsAreOfferedOnlyWhileTheModelHasThem) {
  PlayerControl* car = Car(1, {0, 0, 0});
  auto five = std::make_shared<SceneModelConfig>();
  five->car_size = 3;
  five->seatCount = 5;  // the model has three chairs
  car->OnCreate(1, five, true, nullptr);
  car->curFreeSeatCount = 5;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(car->GetSeat(), car->seats()[size_t(i)]);
    // Seating a person moves the next offer on to the following chair, so the loop walks the
    // chairs in order.
    car->ReduceSeatCount(Person(i));
  }
  // The configured count of five is not enough; with the three chairs used up there is nothing to
  // offer.
  EXPECT_EQ(car->GetSeat(), nullptr);

  engine::GameObject* bare = engine::GameObject::Create("bare");
  bare->AddComponent<engine::BoxCollider>();
  auto* noModel = bare->AddComponent<PlayerControl>();
  noModel->modelConfig = five;
  noModel->curFreeSeatCount = 5;
  EXPECT_EQ(noModel->GetSeat(), nullptr);  // before the model arrives
}

}  // namespace

namespace {

class CarLifecycle : public Cars {};

// Covers the two ways a car goes out of use. Each half starts some work, ends the car's use, then
// runs long enough for surviving work to show itself.
TEST_F(CarLifecycle, APooledCarsRoutinesAndTweensEndWhenItIsUnregisteredOrDeactivated) {
  PlayerControl* car = Car(1, {0, 0, 0});
  open2->GetParking(*car);
  car->EnterVipParking(*open2);
  car->StartFindRoadToTarget();  // waiting out its interval
  car->ScaleTween();
  // No frame has run yet, so both the leave routine and the bounce are pending when the car is
  // unregistered.
  car->OnUnRegister();
  Run(1.0f);
  EXPECT_TRUE(Vector3::Approximately(car->transform()->LocalScale(), {1, 1, 1}));  // the bounce never ran
  EXPECT_TRUE(open2->hasCar);  // the leave routine ended with it
  EXPECT_FALSE(car->AIMove()->Enabled());

  PlayerControl* other = Car(2, {10, 0, 0});
  Block("wall", LayConst::wallLay(), {10, 0, 2.5f});
  Tap(other);
  Run(0.05f);  // bumped: its bounce is under way
  // Confirms that the car has already hit the wall; otherwise there would be no bounce to cancel.
  ASSERT_FALSE(other->IsSwipe());
  other->gameObject()->SetActive(false);
  other->transform()->SetLocalPosition({30, 0, 30});  // the builder places it on the next board
  other->gameObject()->SetActive(true);
  // A bounce that outlived the deactivation would write its own positions over the new one during
  // these frames.
  Run(0.5f);
  EXPECT_TRUE(Vector3::Approximately(other->transform()->LocalPosition(), {30, 0, 30}));
}

TEST_F(CarLifecycle, ATapOnASlidingConveyorCarStopsTheBeltAndKeepsWhereItWas) {
  auto* belt = engine::GameObject::Create("belt")->AddComponent<ConveyorBeltMono>();
  PlayerControl* car = Car(1, {0, 0, 0});
  car->OnCreate(1, nullptr, true, belt);
  car->MoveInConveyor();
  // Moves the car away from where it was created, so the origin check below can tell the place of
  // the tap, x 3, from the starting place, x 0.
  car->transform()->SetLocalPosition({3, 0, 0});
  Tap(car);
  EXPECT_TRUE(belt->IsPause());
  EXPECT_FALSE(car->IsMovingInConveyor());
  EXPECT_TRUE(Vector3::Approximately(car->originPosZ, {3, 0, 0}));
  EXPECT_TRUE(car->IsSwipe());
}

}  // namespace
