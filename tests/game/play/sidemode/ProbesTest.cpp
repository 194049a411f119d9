// The way-out probes and the guide search they serve.
#include "tests/game/play/sidemode/SideModeFixture.h"

namespace sidetest {
namespace {

// Checks the two questions a car can be asked about leaving, and the guide that relies on the
// answers. CheckWhetherMoveToRoad tells whether the car itself can get out;
// CheckWhetherMoveToRoadWhenMoveOtherCar tells whether pushing a blocker aside would open the way,
// and reports that blocker with its own position and direction. The second moves the blocker while
// it tries, so positions are compared before and after. The guide tests go through the scene,
// which points at a free car, or at a blocker if no car is free, and otherwise searches again on a
// timer.
class Probes : public SideMode {
 protected:
  // Everything's position, to see that a probe put every car back.
  std::vector<Vector3> Places() {
    std::vector<Vector3> out;
    for (WbjPlayerControl* c : cars) out.push_back(c->transform()->Position());
    return out;
  }
};

TEST_F(Probes, ACarWithWallsAtBothEndsIsNeverAWayOut) {
  WbjPlayerControl* car = Car("boxed", {0, 0, 0});
  // The walls stand far off on purpose: the probe has to look at least 40 units ahead and 60
  // behind to find the way closed.
  Wall({0, 0, 40}, {4, 1, 1});
  Wall({0, 0, -60}, {4, 1, 1});
  Car("ahead", {0, 0, 4}, true);
  EnterSideMode();
  // Filled with ones so that the zeros below prove a failed probe clears its outputs; the blocker
  // starts non-null for the same reason.
  Vector3 pos{1, 1, 1}, dir{1, 1, 1};
  EXPECT_FALSE(car->CheckWhetherMoveToRoad(pos, dir));
  EXPECT_EQ(pos, Vector3::zero());
  EXPECT_EQ(dir, Vector3::zero());
  WbjPlayerControl* blocker = car;
  EXPECT_FALSE(car->CheckWhetherMoveToRoadWhenMoveOtherCar(blocker, pos, dir));
  EXPECT_EQ(blocker, nullptr);
}

TEST_F(Probes, AFreeCarLeavesForwardFirstThenBackward) {
  WbjPlayerControl* free = Car("free", {0, 0, 0});
  WbjPlayerControl* back = Car("back", {4, 0, 0});
  // Closes the way forward for the second car, which leaves backward as its one way out.
  Wall({4, 0, 6}, {2, 1, 1});
  EnterSideMode();
  Vector3 pos, dir;
  ASSERT_TRUE(free->CheckWhetherMoveToRoad(pos, dir));
  EXPECT_EQ(pos, free->transform()->Position());
  EXPECT_LT(Vector3::Distance(dir, {0, 0, 1}), 1e-5f);
  ASSERT_TRUE(back->CheckWhetherMoveToRoad(pos, dir));
  EXPECT_LT(Vector3::Distance(dir, {0, 0, -1}), 1e-5f);
  // A moving car is not asked, and a car passing through (a trigger) blocks nothing.
  free->SetIsSwipe(true);
  EXPECT_FALSE(free->CheckWhetherMoveToRoad(pos, dir));
  free->SetIsSwipe(false);
  WbjPlayerControl* driving = Car("driving", {0, 0, 5}, true);
  driving->boxCollider()->SetIsTrigger(true);
  EXPECT_TRUE(free->CheckWhetherMoveToRoad(pos, dir));
  EXPECT_LT(Vector3::Distance(dir, {0, 0, 1}), 1e-5f);
}

TEST_F(Probes, ABlockerThatCanDriveOutOfTheWayIsReportedAndEveryCarIsPutBack) {
  WbjPlayerControl* car = Car("blocked", {0, 0, 0});
  WbjPlayerControl* blocker = LeavingBlockerOf(car);  // across its way, facing +x, free to drive up to x 8.5
  // Stands on the stretch the blocker is pushed along and counts what physics sees entering it.
  auto* watch = Trigger<TriggerCount>("on the blocker's way", {6, 0, 5}, {1, 2, 2});
  EnterSideMode();
  Frames(2);
  const std::vector<Vector3> before = Places();
  Vector3 pos, dir;
  // The car's own way must be closed first, or the blocker would not be needed for an answer.
  ASSERT_FALSE(car->CheckWhetherMoveToRoad(pos, dir));
  WbjPlayerControl* found = nullptr;
  ASSERT_TRUE(car->CheckWhetherMoveToRoadWhenMoveOtherCar(found, pos, dir));
  EXPECT_EQ(found, blocker);
  // Position and direction belong to the blocker, not to the car that asked: its place before the
  // push and its own heading along +x.
  EXPECT_EQ(pos, Vector3(0, 0, 5));
  EXPECT_LT(Vector3::Distance(dir, {1, 0, 0}), 1e-5f);
  EXPECT_EQ(Places(), before);
  // Physics runs on after the probe, so a blocker left on the trigger would be counted now.
  Frames(3);
  EXPECT_EQ(watch->entries, 0) << "the pushed car was back before any physics step";
}

TEST_F(Probes, ABlockerThatCannotClearTheWayIsNotReportedAndIsPutBack) {
  WbjPlayerControl* car = Car("blocked", {0, 0, 0});
  // Shuts the way back, so that the outcome depends on the blocker in front alone.
  Wall({0, 0, -6}, {4, 1, 1});
  Car("blocker", {1, 0, 5}, true);  // covers the car's way whichever way it drives as far as it can
  Wall({4.6f, 0, 5}, {1, 1, 2});
  Wall({-2.6f, 0, 5}, {1, 1, 2});
  EnterSideMode();
  const std::vector<Vector3> before = Places();
  WbjPlayerControl* found = nullptr;
  Vector3 pos, dir;
  EXPECT_FALSE(car->CheckWhetherMoveToRoadWhenMoveOtherCar(found, pos, dir));
  EXPECT_EQ(found, nullptr);
  // The blocker has to be put back after a failed try as well, since the answer is known only once
  // it has been pushed.
  EXPECT_EQ(Places(), before);
}

TEST_F(Probes, AMovingCarAsksNothingAndAMovingBlockerIsNotPushed) {
  WbjPlayerControl* car = Car("blocked", {0, 0, 0});
  WbjPlayerControl* blocker = LeavingBlockerOf(car);
  EnterSideMode();
  WbjPlayerControl* found = nullptr;
  Vector3 pos, dir;
  car->SetIsSwipe(true);
  EXPECT_FALSE(car->CheckWhetherMoveToRoadWhenMoveOtherCar(found, pos, dir));
  // Cleared again, so that the next refusal comes from the blocker's moving state and not from the
  // car's own.
  car->SetIsSwipe(false);
  blocker->SetIsSwipe(true);
  EXPECT_FALSE(car->CheckWhetherMoveToRoadWhenMoveOtherCar(found, pos, dir));
  EXPECT_EQ(blocker->transform()->Position(), Vector3(0, 0, 5));
}

// ---- the guide ----

class Guide : public SideMode {};

TEST_F(Guide, TheFirstPlayShowsTheFingerAtAFreeCarUntilTheFirstFlick) {
  WbjPlayerControl* boxed = Car("boxed", {4, 0, 0});
  Wall({4, 0, 6}, {2, 1, 1});
  Wall({4, 0, -6}, {2, 1, 1});
  WbjPlayerControl* free = Car("free", {0, 0, 0});
  // Lets the level flow ask for the guide by itself; the other guide tests leave this alone and
  // call ShowFirstGuide.
  sideNeighbours.canGuide = true;
  EnterSideMode();  // the level flow asks for the guide once the camera is in place
  ASSERT_EQ(guide.shown.size(), 1u);
  EXPECT_EQ(guide.shown[0], free->transform()->Position());
  EXPECT_EQ(guide.tip, "GameUI.WbjGuideTip");
  EXPECT_EQ(scene->guideCar(), free);
  EXPECT_LT(Vector3::Distance(scene->guideDir(), {0, 0, 1}), 1e-5f);
  EXPECT_TRUE(guide.showing);
  // A flick that sets no car going leaves it; the first that does hides it.
  Flick(boxed, 1, 1);
  EXPECT_TRUE(guide.showing);
  Flick(free);
  EXPECT_FALSE(guide.showing);
  EXPECT_EQ(sideNeighbours.guidesFinished, 0) << "a successful search does not mark the guide done";
}

TEST_F(Guide, WithNoFreeCarItShowsTheBlockerToMove) {
  WbjPlayerControl* car = Car("blocked", {0, 0, 0});
  WbjPlayerControl* blocker = LeavingBlockerOf(car);
  EnterSideMode();
  scene->ShowFirstGuide();
  ASSERT_EQ(guide.shown.size(), 1u);
  // The finger goes to the blocker's place and shows the blocker's direction, because that is the
  // car the player has to flick first.
  EXPECT_EQ(guide.shown[0], Vector3(0, 0, 5));
  EXPECT_EQ(scene->guideCar(), blocker);
  EXPECT_LT(Vector3::Distance(scene->guideDir(), {1, 0, 0}), 1e-5f);
  // The blocked car was asked during the search too, and must not have been moved by it.
  EXPECT_EQ(car->transform()->Position(), Vector3::zero());
  scene->StopGuide();
  EXPECT_FALSE(guide.showing);
}

TEST_F(Guide, ThreeFailedSearchesASecondApartThenTheGuideCountsAsDone) {
  // Each car is shut in by walls at both ends, so there is neither a free car nor a blocker worth
  // moving.
  for (float x : {-4.0f, 0.0f, 4.0f}) {
    Car("boxed", {x, 0, 0});
    Wall({x, 0, 6}, {2, 1, 1});
    Wall({x, 0, -6}, {2, 1, 1});
  }
  EnterSideMode();
  scene->ShowFirstGuide();
  // The first search runs inside the call itself and leaves two tries, with a timer set for the
  // next one.
  EXPECT_EQ(scene->guideTries(), 2);
  EXPECT_GT(scene->guideTimerId(), 0);
  Seconds(0.95f);
  EXPECT_EQ(scene->guideTries(), 2);
  Seconds(0.1f);
  EXPECT_EQ(scene->guideTries(), 1);
  // The third search, at 2 s, uses up the last try but does not yet finish the guide. That happens
  // when the timer fires once more at 3 s and finds no tries left.
  Seconds(1);
  EXPECT_EQ(scene->guideTries(), 0);
  EXPECT_EQ(sideNeighbours.guidesFinished, 0);
  Seconds(1);
  EXPECT_EQ(sideNeighbours.guidesFinished, 1);
  // Zero means that no timer is running, so the long wait below must not count the guide as
  // finished a second time.
  EXPECT_EQ(scene->guideTimerId(), 0);
  Seconds(3);
  EXPECT_EQ(sideNeighbours.guidesFinished, 1);
  EXPECT_TRUE(guide.shown.empty());
  // The tries are never refilled: the next ask marks it done at once.
  scene->TipsGuide();
  EXPECT_EQ(sideNeighbours.guidesFinished, 2);
}

}  // namespace
}  // namespace sidetest
