// The parking row's own answers on hand-built rows: handing out spots and
// the three checks the passenger queue reads for a loss.
#include <gtest/gtest.h>

#include "game/play/board/ParkingControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/game/play/board/BoardFixture.h"

using namespace boardtest;

namespace {

class ParkingRow : public Board {
 protected:
  ParkingControl* row = nullptr;

  // The VIP spot first, then `normal` open spots, as the parking table orders them.
  void Build(int normal) {
    row = engine::GameObject::Create("Parking")->AddComponent<ParkingControl>();
    for (int i = 0; i <= normal; ++i)
      row->parkingMonos.push_back(
          Spot(i + 1, i == 0 ? ParkingUnlockType::VipUnlock : ParkingUnlockType::Unlock, {float(i) * 3, 0, 14}));
  }
  ParkingMono* At(size_t i) { return row->parkingMonos[i]; }
  // A car that has reached spot i; `full` when its seats are taken and everyone sat down.
  PlayerControl* Parked(size_t i, bool full) {
    PlayerControl* car = Car(int(i) + 10, {float(i) * 3, 0, -10});
    At(i)->GetParking(*car);
    At(i)->EnterParking();
    if (full) {
      car->curFreeSeatCount = 0;
      for (int s = 0; s < car->seatCount(); ++s) car->SeatInCar();
    }
    return car;
  }
};

TEST_F(ParkingRow, SpotsGoOutInOrderNeverTheVipOneAndNoneWhenAllAreHeld) {
  Build(2);
  EXPECT_EQ(row->GetFreeParkingCount(), 2);
  PlayerControl* a = Car(1, {0, 0, 0});
  PlayerControl* b = Car(2, {3, 0, 0});
  PlayerControl* c = Car(3, {6, 0, 0});
  EXPECT_EQ(row->GetParking(*a), At(1));
  EXPECT_EQ(row->GetParking(*b), At(2));
  h.Log().Clear();
  EXPECT_EQ(row->GetParking(*c), nullptr);
  EXPECT_TRUE(h.Log().Contains("当前没有停车位!"));
  EXPECT_FALSE(row->VipParking() ? row->VipParking()->hasCar : At(0)->hasCar);
  EXPECT_EQ(row->GetFreeParkingCount(), 0);
}

TEST_F(ParkingRow, TheLossChecksOnHandBuiltRows) {
  enum Row { Driving, FullBeforeFree, AllArrivedWithVip };
  struct Case {
    Row row;
    bool noneFreeAllArrived, someoneCanStillGo;
    int freeOrDriving;
  };
  const Case cases[] = {
      // A car still driving to the only spot: the queue must wait for it.
      {Driving, false, true, 1},
      // A full car decides first: it will leave and free its spot.
      {FullBeforeFree, false, true, 1},
      // Every spot, the VIP one too, held by an arrived car that is not full: lost.
      {AllArrivedWithVip, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.row));
    cars.clear();
    spotList.spots.clear();
    Build(c.row == Driving ? 1 : 2);
    switch (c.row) {
      case Driving: At(1)->GetParking(*Car(20, {0, 0, -10})); break;
      case FullBeforeFree: Parked(1, true); break;
      case AllArrivedWithVip:
        for (size_t i = 0; i < 3; ++i) Parked(i, false);
        break;
    }
    h.Log().Clear();
    EXPECT_EQ(row->NoneFreeAndAllCarArriveParking(), c.noneFreeAllArrived);
    EXPECT_EQ(h.Log().Contains("该车还未到达车位:2"), c.row == Driving);
    EXPECT_EQ(row->CheckAllPersonInCarAndHasFreeParking(), c.someoneCanStillGo);
    EXPECT_EQ(row->GetFreeParkingAndCarIsArriveCount(), c.freeOrDriving);
    EXPECT_EQ(row->GetFreeParkingCount(), c.row == FullBeforeFree ? 1 : 0);
  }
}

TEST_F(ParkingRow, ARowWithFewerChildrenThanTableRowsSetsUpTheSpotsItHasAndSaysSo) {
  auto& table = ConfigMgr::Instance().dicParkingCar;
  table.clear();
  for (int id = 1; id <= 3; ++id) {
    auto r = std::make_shared<ParkingCarConfig>();
    r->id = id;
    r->unlockType = int32_t(id == 1 ? ParkingUnlockType::VipUnlock : ParkingUnlockType::Unlock);
    table.try_emplace(GameFrame::ConfigKey{int64_t{id}}, r);
  }
  row = engine::GameObject::Create("Parking")->AddComponent<ParkingControl>();
  for (int i = 0; i < 2; ++i) engine::GameObject::Create("spot", row->gameObject());
  row->InitParkings(nullptr);
  EXPECT_EQ(row->GetParkingMonos().size(), 2u);
  EXPECT_TRUE(h.Log().Contains("停车位节点不足"));
  ASSERT_NE(row->VipParking(), nullptr);
  EXPECT_EQ(row->VipParking(), At(0));
  EXPECT_EQ(row->GetFreeParkingCount(), 1);
  table.clear();
}

}  // namespace
