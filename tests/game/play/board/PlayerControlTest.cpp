/*
 * Drives whole trips of a car across a small board, from the tap to the exit or back to where it
 * stood. The fixture lays out a free car, a blocked car with its blocker, four spots, the road
 * trigger, the gate and the exit; the tests then alternate taps with Run, which lets time pass.
 * The checks follow the order of the trip, so each Run length decides which stage is seen. Doubles
 * for the queue, owner, neighbours and feedback record what the car reported on its way.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "tests/game/play/board/BoardFixture.h"

using namespace boardtest;
using engine::Vector3;

namespace {

class CarOnBoard : public Board {
 protected:
  PlayerControl *clear = nullptr, *blocked = nullptr, *blocker = nullptr;
  ParkingMono *vip = nullptr, *open2 = nullptr, *open3 = nullptr, *ad = nullptr;
  GateControl* gate = nullptr;

  void SetUp() override {
    Board::SetUp();
    Grid();
    // Order matters: the VIP spot is made first and so has index 0, which leaves open2 as the
    // first spot a car can be given.
    vip = Spot(1, ParkingUnlockType::VipUnlock, {-8, 0, 14});
    open2 = Spot(2, ParkingUnlockType::Unlock, {4, 0, 14});
    open3 = Spot(3, ParkingUnlockType::Unlock, {8, 0, 14});
    ad = Spot(4, ParkingUnlockType::WatchAD, {12, 0, 14});
    clear = Car(11, {0, 0, 0});
    blocked = Car(12, {8, 0, 0});
    blocker = Car(13, {8, 0, 6}, 90);
    Trigger<PlayerSwitchAStarCollider>("road", {0, 0, 7}, {6, 2, 1});
    gate = Trigger<GateControl>("gate", {-8, 0, 4}, {1, 2, 30});
    exitGo->transform()->SetPosition({-14, 0, 14});
    Run(0.1f);
  }
};

// The spot is held from the tap on, long before the car arrives, so no other car can be given it
// meanwhile.
TEST_F(CarOnBoard, AClearCarParksSeatsItsColourAndLeavesWhenFull) {
  Tap(clear);
  EXPECT_EQ(clear->parkingMono(), open2);  // index 0 is the VIP spot, never free
  EXPECT_TRUE(open2->hasCar);
  EXPECT_TRUE(clear->IsSwipe());

  Run(1.5f);  // out of its row and into the road trigger
  EXPECT_FALSE(clear->StayInParkingArea);
  EXPECT_TRUE(clear->AIMove()->Enabled());
  EXPECT_EQ(neighbours.exits, std::vector<int>{11});
  EXPECT_EQ(feedback.sounds.front(), 1002);

  Run(4.0f);
  ASSERT_TRUE(open2->CarIsArrive());
  EXPECT_EQ(clear->ArriveParkingOrder(), 1);
  EXPECT_EQ(queue.checks, std::vector<bool>{true});
  EXPECT_NEAR(clear->transform()->EulerAngles().y, 0, 0.01f);
  EXPECT_TRUE(Vector3::Approximately(clear->transform()->LocalScale(), {1.2f, 1.2f, 1.2f}));
  EXPECT_NEAR(Vector3::Distance(clear->transform()->Position(), open2->transform()->Position()), 0, 0.3f);

  // Passengers of its colour take seats 0, 1, 2 and sit.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(open2->CheckHasSameColorAndFreeSeatCar(1));
    EXPECT_EQ(clear->GetSeat(), clear->seats()[size_t(i)]);
    open2->ReduceSeatCount(Person(i));
  }
  // Promised and seated are counted apart. Three ReduceSeatCount calls use up the seats, so no
  // fourth passenger matches, yet the car is not complete until SeatInCar has also run three
  // times.
  EXPECT_FALSE(open2->CheckHasSameColorAndFreeSeatCar(1));
  EXPECT_FALSE(clear->CheckAllPersonInCar());
  for (int i = 0; i < 3; ++i) clear->SeatInCar();
  EXPECT_TRUE(clear->CheckAllPersonInCar());

  clear->StartFindRoadToTarget();
  EXPECT_EQ(owner.waiting, std::vector<PlayerControl*>{clear});
  // The departure interval ends between 0.4 s and 0.6 s; the spot is held until then and freed as
  // the car sets off.
  Run(0.4f);
  EXPECT_TRUE(open2->hasCar);  // still waiting out its interval
  Run(0.2f);
  EXPECT_FALSE(open2->hasCar);
  EXPECT_EQ(neighbours.statistics, std::vector<int>{100001 * 100 + 3});

  Run(6.0f);
  EXPECT_EQ(owner.removed, std::vector<PlayerControl*>{clear});  // passed the gate
  // Passengers go back to the queue in the order they boarded, and the car drops its own list, so
  // a recycled person is not still held by it.
  EXPECT_EQ(queue.recycled, (std::vector<WaitCarPerson*>{Person(0), Person(1), Person(2)}));
  EXPECT_TRUE(clear->passengers().empty());
  EXPECT_FALSE(clear->gameObject()->ActiveSelf());
  EXPECT_EQ(owner.unregistered, std::vector<PlayerControl*>{clear});
}

// Two spots are open, but a car with another in its way takes none. By 0.7 s it has struck the
// blocker, which is rocked by a tween; half a second later it is back at x = 8 with its spot in
// the row kept.
TEST_F(CarOnBoard, ABlockedCarBumpsRocksItsBlockerAndComesBackWithoutASpot) {
  Tap(blocked);
  EXPECT_EQ(blocked->parkingMono(), nullptr);
  EXPECT_TRUE(blocked->IsSwipe());
  Run(0.7f);  // until its front reaches the blocker
  EXPECT_FALSE(blocked->IsSwipe());
  EXPECT_EQ(Count(feedback.sounds, 1001), 1);
  EXPECT_EQ(feedback.vibrations, std::vector<int>{5});
  EXPECT_EQ(Count(feedback.effects, 10), 1);
  EXPECT_TRUE(engine::Tweens::IsTweening(blocker));
  // The collider is solid again after the bump, so the car can be hit and tapped as before.
  EXPECT_FALSE(blocked->boxCollider()->IsTrigger());
  Run(0.5f);
  EXPECT_TRUE(Vector3::Approximately(blocked->transform()->LocalPosition(), {8, 0, 0}));
  EXPECT_FALSE(open2->hasCar);
  EXPECT_FALSE(open3->hasCar);
  EXPECT_TRUE(blocked->StayInParkingArea);
}

}  // namespace
