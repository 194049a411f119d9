// The passenger queue case by case: the colour sequence, one queue or two,
// who boards which car, the VIP transfer, the loss watch and its reasons,
// and a car waiting for its last promised passenger.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/runtime/RandomHelper.h"
#include "tests/game/play/LevelOwnerFixture.h"

namespace leveltest {
namespace {

using engine::Vector3;

// Runs of 2, then 1, then whatever: the head-tail insert's draws.
struct Draws : GameFrame::RandomSource {
  std::vector<int> next{2, 1};
  size_t at = 0;
  int Next(int min, int) override { return at < next.size() ? next[at++] : min; }
  int64_t Below(int64_t) override { return 0; }
};

class PassengerQueue : public LevelOwnerFixture {
 public:
  void OpenWindow(const std::string& name) { windows.open.insert(name); }
  void DoubleQueueLevel() {
    Row(1).doubleQueue = true;
    Lc().openDoubleQueue = true;
  }
  // A car held by a spot, arrived unless told otherwise.
  static void Park(ParkingMono* spot, PlayerControl* car, bool arrived = true) {
    spot->GetParking(*car);
    if (arrived) spot->EnterParking();
  }
};

TEST_F(PassengerQueue, SequenceWithDefaultFractionsAndTheHeadTailInsertUnderAScript) {
  StartLevel();
  for (int i = 0; i < 6; ++i) Car(i, {float(i) * 3, 0, -10}, i + 1)->curFreeSeatCount = 1;
  Draws script;
  {
    GameFrame::ScopedRandomSource use(script);
    // One segment: the first stays, then runs of 2 and 1 from the front, each followed by the back.
    EXPECT_EQ(WaitCarPensonGenerate::BuildColorSequence(cars, 6, {}), (std::vector<int32_t>{1, 2, 3, 6, 4, 5}));
  }
  // A row without segments takes the default fractions of 50: 10, 5, 5, 5, 5, 10, 10, one car each,
  // and a one-colour segment comes out as it went in.
  Row(1).levelDiff.clear();
  Car(6, {18, 0, -10}, 7);
  const int seats[] = {10, 5, 5, 5, 5, 10, 10};
  std::vector<int32_t> expected;
  for (int i = 0; i < 7; ++i) {
    cars[size_t(i)]->curFreeSeatCount = seats[i];
    expected.insert(expected.end(), size_t(seats[i]), i + 1);
  }
  queue->GenerateWaitPerson(cars);
  EXPECT_EQ(queue->totalPersons(), 50);
  EXPECT_EQ(queue->allColors(), expected);
}

TEST_F(PassengerQueue, DoubleQueueTakesEvenAndOddPlacesFourteenEach) {
  StartLevel();
  DoubleQueueLevel();
  for (int i = 0; i < 10; ++i) Car(i, {float(i) * 3 - 12, 0, -6}, 1 + i % 3);
  LoadBoard();
  EXPECT_TRUE(queue->isDoubleQueue());
  Frames(2.0f);
  EXPECT_TRUE(queue->GeneratePersonFinish());
  ASSERT_EQ(queue->evenQueue().size(), 14u);
  ASSERT_EQ(queue->oddQueue().size(), 14u);
  EXPECT_EQ(queue->evenQueue()[0]->index, 0);
  EXPECT_EQ(queue->oddQueue()[0]->index, 1);
  for (size_t i = 0; i < 14; ++i) {
    EXPECT_EQ(queue->evenQueue()[i]->index, int(2 * i));
    EXPECT_TRUE(queue->evenQueue()[i]->belongEvenQueue);
    EXPECT_EQ(queue->oddQueue()[i]->colorId, queue->allColors()[2 * i + 1]);
  }
  EXPECT_EQ(queue->pendingColors(), (std::vector<int32_t>{queue->allColors()[28], queue->allColors()[29]}));

  struct Case {
    int q;
    bool even;
    Vector3 stand;
    bool turns;
  };
  const Case table[] = {
      {0, true, {5.2f, 0.2f, 10.1f}, true},   {5, true, {10.7f, 0.2f, 10.1f}, true},
      {6, true, {11.5f, 0.2f, 11.2f}, false}, {0, false, {-0.8f, 0.2f, 10.1f}, true},
      {5, false, {-6.3f, 0.2f, 10.1f}, true}, {6, false, {-7.1f, 0.2f, 11.2f}, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(c.q) + (c.even ? " even" : " odd"));
    EXPECT_TRUE(Vector3::Approximately(queue->GetPersonStandPos(c.q, c.even), c.stand, 1e-4f));
    EXPECT_EQ(WaitCarPerson::IsZero(queue->GetTurningPos(c.q, c.even)), !c.turns);
    // A VIP move turns at the corner only from beyond it.
    EXPECT_EQ(WaitCarPerson::IsZero(queue->GetTurningPosWithVIP(c.q, c.even)), c.turns);
  }
}

TEST_F(PassengerQueue, OneQueueStopsLookingWhileTheOtherBoardsAndAnEmptyQueueCannotLook) {
  StartLevel();
  DoubleQueueLevel();
  Car(1, {0, 0, -6}, 1);
  Car(2, {4, 0, -6}, 2);
  LoadBoard();
  Frames(1.0f);
  queue->StartCheck(false);
  WaitCarPerson* even = queue->evenQueue().front();
  WaitCarPerson* odd = queue->oddQueue().front();
  queue->HeadFoundNoCar(*even);
  EXPECT_FALSE(queue->CheckIsFirstPerson(*even));
  EXPECT_TRUE(queue->CheckIsFirstPerson(*odd));  // the other queue still looks
  EXPECT_TRUE(queue->checkEnabled());
  queue->HeadFoundNoCar(*odd);
  EXPECT_FALSE(queue->checkEnabled());  // nobody can look: boarding stops

  // A queue whose passengers have all gone cannot look for the other.
  queue->StartCheck(false);
  while (!queue->evenQueue().empty()) queue->AddCurrentLeaveCount(queue->evenQueue().front());
  queue->HeadFoundNoCar(*queue->oddQueue().front());
  EXPECT_FALSE(queue->checkEnabled());
}

TEST_F(PassengerQueue, TheHeadBoardsTheCarThatArrivedFirstNeverTheVipCar) {
  StartLevel();
  scene.Spot(4, ParkingUnlockType::Unlock, {12, 0, 14});
  PlayerControl* far = Car(11, {0, 0, -4}, 1);
  PlayerControl* near = Car(12, {4, 0, 2}, 1);
  PlayerControl* vipCar = Car(13, {-6, 0, -10}, 1);
  LoadBoard();
  Frames(1.0f);
  // The VIP spot holds an arrived car of the same colour, numbered below all others.
  Park(spots->parkingMonos[0], vipCar);
  Tap(far);   // takes the first normal spot
  Tap(near);  // takes the second, and gets there first
  // While the sort prop runs, arrivals start no boarding: both cars arrive first.
  gm->SetUsingItem(true, ConsumableItemType::SortPerson);
  Frames(6.0f);
  ASSERT_EQ(far->parkingMono(), spots->parkingMonos[1]);
  ASSERT_EQ(near->parkingMono(), spots->parkingMonos[2]);
  ASSERT_TRUE(far->parkingMono()->CarIsArrive() && near->parkingMono()->CarIsArrive());
  ASSERT_LT(near->ArriveParkingOrder(), far->ArriveParkingOrder());
  EXPECT_EQ(queue->leaveCount(), 0);

  gm->SetUsingItem(false, ConsumableItemType::None);
  queue->StartCheck(false);
  Frame();
  EXPECT_EQ(near->curFreeSeatCount, 2);  // the earliest arrival, though its spot comes later
  EXPECT_EQ(far->curFreeSeatCount, 3);
  EXPECT_EQ(vipCar->curFreeSeatCount, 3);  // the ordinary step never looks at the VIP spot
}

TEST_F(PassengerQueue, LossWatchTable) {
  struct Case {
    const char* name;
    std::function<void(PassengerQueue&, PlayerControl*)> meanwhile;
    bool lost;
    bool watching = false;  // the watch still runs at the end
  };
  const Case table[] = {
      {"nothing changes", [](PassengerQueue&, PlayerControl*) {}, true},
      {"a spot comes free", [](PassengerQueue& t, PlayerControl*) { t.spots->parkingMonos[1]->LeaveParking(); }, false},
      {"a car is still driving",
       [](PassengerQueue& t, PlayerControl* other) {
         t.spots->parkingMonos[1]->LeaveParking();
         Park(t.spots->parkingMonos[1], other, false);
       },
       false},
      {"passengers walk to the VIP car",
       [](PassengerQueue& t, PlayerControl* other) {
         Park(t.spots->parkingMonos[0], other);
         t.queue->GoToVipParking(t.spots->parkingMonos[0]);
       },
       false, true},
      {"a victory window is open", [](PassengerQueue& t, PlayerControl*) { t.OpenWindow("VictoryUI"); },
       false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    StartLevel();
    spots->parkingMonos.pop_back();  // the VIP spot and one spot
    PlayerControl* parked = Car(11, {0, 0, -10}, 1);
    PlayerControl* other = Car(12, {4, 0, -10}, 2);
    LoadBoard();
    Frames(0.5f, false);
    Park(spots->parkingMonos[1], parked);
    queue->StopCheck();
    EXPECT_TRUE(queue->lossWatchActive());
    c.meanwhile(*this, other);
    Frames(0.3f, false);
    EXPECT_EQ(State() == LevelState::FailuerState, c.lost);
    EXPECT_EQ(queue->lossWatchActive(), c.watching);
    NextBoard();
  }
}

TEST_F(PassengerQueue, BothFailReasons) {
  StartLevel();
  spots->parkingMonos.pop_back();
  PlayerControl* red = Car(11, {0, 0, -10}, 1);
  Car(12, {4, 0, -10}, 2);
  LoadBoard();
  Frames(1.0f);
  Park(spots->parkingMonos[1], red);
  queue->StartCheck(true);  // the last spot was filled: the mark is set
  EXPECT_EQ(queue->GetGameFailReason(), "点击错误");
  queue->AddCurrentLeaveCount(queue->WaitingPersons().front());  // somebody boarded since
  EXPECT_EQ(queue->GetGameFailReason(), "车位不足");
  EXPECT_EQ(boardNeighbours.tips, std::vector<std::string>{"GameUI.Tip2"});
  EXPECT_EQ(hud.progress.back(), (std::pair<int, int>{5, 6}));
}

TEST_F(PassengerQueue, ACarWaitsForItsPromisedPassengersAndLeavesAFifthOfASecondAfterTheLast) {
  StartLevel();
  PlayerControl* red = Car(11, {0, 0, 0}, 1);
  Car(12, {-4, 0, 0}, 1);
  LoadBoard();
  Frames(1.0f);
  Tap(red);
  int seatedAt = -1, leftAt = -1;
  for (int frame = 0; frame < 60 * 10 && leftAt < 0; ++frame) {
    Frame();
    ExpectSeatsBalance();
    if (red->curFreeSeatCount == 0 && red->seatedCount() < 3) {
      EXPECT_TRUE(gm->WaitPlayers().empty());
    }
    if (seatedAt < 0 && red->seatedCount() == 3) seatedAt = frame;
    if (leftAt < 0 && !gm->WaitPlayers().empty() && gm->WaitPlayers().front() == red) leftAt = frame;
  }
  ASSERT_GE(seatedAt, 0);
  ASSERT_GE(leftAt, 0);
  EXPECT_NEAR(leftAt - seatedAt, 12, 1);  // 0.2 s at 60 frames a second
}

}  // namespace
}  // namespace leveltest
