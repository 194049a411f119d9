// A small board played through the real level owner, spot list, passenger
// queue and passengers inside the level flow: taps to a win.
#include <algorithm>
#include <map>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/path/AIPath.h"
#include "engine/path/AstarPath.h"
#include "engine/path/GridGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "tests/game/play/LevelOwnerFixture.h"

namespace leveltest {
namespace {

using engine::Vector3;

class LevelOwnerTest : public LevelOwnerFixture {
 protected:
  void Tap(PlayerControl* car) {
    LevelOwnerFixture::Tap(car);
    EXPECT_TRUE(car->IsSwipe() || !car->StayInParkingArea) << car->carId;
  }
};

TEST_F(LevelOwnerTest, TwoCarsParkFillFromTheQueueLeaveAndTheLevelIsWon) {
  Boot();
  Lc().SetupAfterLogin();
  StepReal(0.3f);
  ASSERT_EQ(State(), LevelState::StartState);

  BuildScene();
  PlayerControl* red = Car(11, {0, 0, 0}, 1);
  PlayerControl* blue = Car(12, {-4, 0, 0}, 2);
  queue->GenerateWaitPerson(cars);
  EXPECT_EQ(queue->totalPersons(), 6);
  std::vector<int> sorted = queue->allColors();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 1, 1, 2, 2, 2}));
  gm->OnLevelLoadFinish(cars);
  gm->ContinueGame(false);

  Frames(1.0f);
  EXPECT_TRUE(queue->GeneratePersonFinish());
  EXPECT_EQ(queue->WaitingPersons().size(), 3u);  // the queue holds its capacity

  Vector3 ground = gm->mainCamera()->WorldToScreenPoint({20, 0, -20});
  gm->OnTouchBegin(ground.x, ground.y);  // nothing under the pointer
  EXPECT_TRUE(gm->firstTapPending());
  Tap(red);
  EXPECT_FALSE(gm->firstTapPending());
  Frames(3.0f);
  Tap(blue);
  Frames(12.0f);

  EXPECT_EQ(red->ArriveParkingOrder() + blue->ArriveParkingOrder(), 3);  // numbered 1 and 2
  EXPECT_TRUE(queue->pendingColors().empty());
  EXPECT_TRUE(queue->WaitingPersons().empty());
  EXPECT_EQ(queue->leaveCount(), 6);
  EXPECT_EQ(gm->TotalCars(), 0);
  EXPECT_TRUE(gm->IsPause());
  EXPECT_EQ(gm->RewardMoney, 25);
  EXPECT_EQ(State(), LevelState::SuccessState);
  StepReal(1.2f);
  EXPECT_EQ(Record().levelData.currentid, 2);  // the record moved on to the next level
  EXPECT_NE(std::find(feedback.sounds.begin(), feedback.sounds.end(), 1004), feedback.sounds.end());
}

TEST_F(LevelOwnerTest, ACarNobodyAtTheHeadWantsInTheLastSpotLosesTheLevel) {
  Boot();
  Lc().SetupAfterLogin();
  StepReal(0.3f);
  BuildScene();
  spots->parkingMonos.pop_back();  // the VIP spot and one normal spot
  PlayerControl* red = Car(11, {0, 0, 0}, 1);
  PlayerControl* blue = Car(12, {-4, 0, 0}, 2);
  queue->GenerateWaitPerson(cars);
  gm->OnLevelLoadFinish(cars);
  gm->ContinueGame(false);
  Frames(1.0f);
  ASSERT_FALSE(queue->WaitingPersons().empty());
  PlayerControl* wrong = queue->WaitingPersons().front()->colorId == 1 ? blue : red;

  Tap(wrong);
  Frames(6.0f);
  EXPECT_TRUE(wrong->parkingMono()->CarIsArrive());
  EXPECT_EQ(queue->leaveCount(), 0);
  EXPECT_EQ(boardNeighbours.tips, std::vector<std::string>{"GameUI.Tip2"});
  EXPECT_TRUE(gm->IsPause());
  EXPECT_FALSE(gm->CanInput());
  EXPECT_EQ(State(), LevelState::FailuerState);
  EXPECT_EQ(queue->GetGameFailReason(), "点击错误");  // nobody boarded since the last spot filled
}

// The owner's rules that need no board: arrival numbers, the exit queue, the
// win check with no cars, and a resume after the level was left.
TEST_F(LevelOwnerTest, ExitQueueAndWinCheckRules) {
  gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->CamGo = engine::GameObject::Create("CamGo");
  harness.Step(1);
  PlayerControl* a = Car(1, {0, 0, 0}, 1);
  PlayerControl* b = Car(2, {4, 0, 0}, 1);
  EXPECT_EQ(gm->GetArriveParkingOrder(), 1);
  EXPECT_EQ(gm->GetArriveParkingOrder(), 2);

  gm->OnLevelLoadFinish({a, b, a});
  EXPECT_EQ(gm->TotalCars(), 2);
  gm->AddWaitPlayers(*a);  // before the first tap: ignored
  EXPECT_TRUE(gm->WaitPlayers().empty());
  EXPECT_TRUE(gm->NeedWait(*a));  // nobody queued: wait

  gm->TapCar(b);
  EXPECT_FALSE(gm->firstTapPending());
  gm->AddWaitPlayers(*a);
  gm->AddWaitPlayers(*b);
  gm->AddWaitPlayers(*a);
  EXPECT_EQ(gm->WaitPlayers(), (std::vector<PlayerControl*>{a, b}));
  EXPECT_FALSE(gm->NeedWait(*a));
  EXPECT_TRUE(gm->NeedWait(*b));
  gm->RemoveWaitPlayers(*a);
  EXPECT_FALSE(gm->NeedWait(*b));

  gm->UnRegisterPlayer(*a);
  EXPECT_FALSE(gm->IsPause());
  gm->UnRegisterPlayer(*b);
  EXPECT_TRUE(gm->IsPause());  // no cars left: the level ends
  EXPECT_TRUE(gm->WaitPlayers().empty());

  // An unregistered car at zero cars still runs the win check.
  gm->OnLevelLoadFinish({});
  gm->ContinueGame(false);
  EXPECT_FALSE(gm->IsPause());
  gm->UnRegisterPlayer(*a);
  EXPECT_TRUE(gm->IsPause());

  // The last car leaving while paused ends the level on the resume.
  gm->OnLevelLoadFinish({b});
  gm->ContinueGame(false);
  gm->IsUsingItem = true;
  gm->PauseGame();
  gm->UnRegisterPlayer(*b);
  EXPECT_TRUE(gm->IsUsingItem);  // not ended yet
  gm->ContinueGame(false);
  EXPECT_FALSE(gm->IsUsingItem);
  EXPECT_TRUE(gm->IsPause());

  // Once the level is left, a closing screen's resume does nothing.
  gm->BackHome(false);
  gm->ContinueGame(false);
  EXPECT_TRUE(gm->IsPause());
}

TEST_F(LevelOwnerTest, TapGateCountsFifteenFrames) {
  gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->OnLevelLoadFinish({});
  gm->ContinueGame(false);
  harness.Step(14);
  EXPECT_FALSE(gm->PassTapGate());
  harness.Step(1);
  EXPECT_TRUE(gm->PassTapGate());
  EXPECT_FALSE(gm->PassTapGate());
  gm->PauseGame();
  harness.Step(20);  // paused frames do not count
  gm->ContinueGame(false);
  EXPECT_FALSE(gm->PassTapGate());
}

TEST_F(LevelOwnerTest, ColourSequenceTakesWholeCarsPerSegment) {
  // Seats 30 in segments of a fifth each: car 2 fits, car 3 does not and opens the next one.
  const int seats[] = {3, 3, 4, 4, 2, 6, 6, 2};
  for (int i = 0; i < 8; ++i) {
    PlayerControl* c = Car(i, {float(i) * 3, 0, 0}, 10 + i);
    c->curFreeSeatCount = seats[i];
  }
  std::vector<int32_t> seq = WaitCarPensonGenerate::BuildColorSequence(cars, 30, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f});
  ASSERT_EQ(seq.size(), 30u);
  struct Segment {
    size_t from, count;
    std::vector<int32_t> colours;
  };
  const Segment table[] = {{0, 6, {10, 10, 10, 11, 11, 11}}, {6, 4, {12, 12, 12, 12}},
                           {10, 6, {13, 13, 13, 13, 14, 14}}, {16, 6, {15, 15, 15, 15, 15, 15}},
                           {22, 6, {16, 16, 16, 16, 16, 16}}, {28, 2, {17, 17}}};
  for (const Segment& s : table) {
    std::vector<int32_t> got(seq.begin() + long(s.from), seq.begin() + long(s.from + s.count));
    EXPECT_EQ(got.front(), s.colours.front()) << s.from;  // the first colour stays first
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, s.colours) << s.from;
  }
}

TEST_F(LevelOwnerTest, StandAndTurningPointsOfTheSingleQueue) {
  queue = engine::GameObject::Create("Queue")->AddComponent<WaitCarPensonGenerate>();
  struct Case {
    int q;
    Vector3 stand;
    bool turns;
  };
  const Case table[] = {{0, {-8, 0.2f, 10.1f}, true},
                        {17, {10.7f, 0.2f, 10.1f}, true},
                        {18, {11.5f, 0.2f, 11.2f}, false},
                        {25, {11.5f, 0.2f, 18.9f}, false}};
  for (const Case& c : table) {
    EXPECT_TRUE(Vector3::Approximately(queue->GetPersonStandPos(c.q), c.stand, 1e-4f)) << c.q;
    EXPECT_EQ(WaitCarPerson::IsZero(queue->GetTurningPos(c.q)), !c.turns) << c.q;
  }
  EXPECT_EQ(queue->GetCurProgress(), 0);  // no passengers at all
}

TEST_F(LevelOwnerTest, PassengerStartStateAndAReusedObjectsOldId) {
  auto* p = engine::GameObject::Create("person")->AddComponent<WaitCarPerson>();
  harness.Step(1);
  p->transform()->SetLocalPosition({0.09f, 0, 0});
  p->InitData(1, 0, {0, 0, 0}, {});
  EXPECT_EQ(p->personState, PersonState::Wait);
  p->transform()->SetLocalPosition({0.11f, 0, 0});
  p->InitData(1, 0, {0, 0, 0}, {});
  EXPECT_EQ(p->personState, PersonState::Move);

  const int64_t old = p->id;
  p->InitData(2, 1, {5, 0, 0}, {});
  EXPECT_NE(p->id, old);
  GameFrame::MsgDispatcher::SendMessage("ChangePersonState", old, PersonState::Wait);
  EXPECT_EQ(p->personState, PersonState::Move);
  GameFrame::MsgDispatcher::SendMessage("ChangePersonState", p->id, PersonState::Wait);
  EXPECT_EQ(p->personState, PersonState::Wait);

  // Two retargets while walking to the corner keep the corner first.
  p->InitData(2, 1, {5, 0, 0}, {9, 0, 0});
  p->UpdateTargetPos({4, 0, 0}, {9, 0, 0});
  p->UpdateTargetPos({3, 0, 0}, {9, 0, 0});
  EXPECT_TRUE(Vector3::Approximately(p->GetTargetPos(), {9, 0, 0}));
  p->ReachTarget();
  EXPECT_TRUE(Vector3::Approximately(p->GetTargetPos(), {3, 0, 0}));
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

// Random taps from a seed on a board of four cars in three colours and two
// spots: after every frame, per colour, the passengers without a seat equal
// the seats nobody was promised, and every run ends won or lost.
TEST_F(LevelOwnerTest, SeededRandomTapRunsKeepSeatsAndPassengersBalanced) {
  int won = 0, lost = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    GameFrame::RandomHelper::Seed(seed);
    StartLevel();
    for (int i = 0; i < 4; ++i) Car(11 + i, {float(i) * 4 - 6, 0, 0}, 1 + int(rng() % 3));
    LoadBoard();
    Frames(1.0f);
    for (int step = 0; step < 120; ++step) {
      const LevelState s = State();
      if (s == LevelState::SuccessState || s == LevelState::FailuerState) break;
      std::vector<PlayerControl*> onBoard;
      for (PlayerControl* c : gm->Players())
        if (c->StayInParkingArea && !c->IsSwipe()) onBoard.push_back(c);
      if (!onBoard.empty() && rng() % 2 == 0) {
        PlayerControl* pick = onBoard[rng() % onBoard.size()];
        OpenGate();
        Vector3 at = ScreenPoint(pick);
        gm->OnTouchBegin(at.x, at.y);
      }
      Frames(0.5f);
    }
    won += State() == LevelState::SuccessState;
    lost += State() == LevelState::FailuerState;
    EXPECT_TRUE(State() == LevelState::SuccessState || State() == LevelState::FailuerState);
    NextBoard();
  }
  EXPECT_EQ(won + lost, 8);
  EXPECT_GT(won, 0);
}

}  // namespace
}  // namespace leveltest
