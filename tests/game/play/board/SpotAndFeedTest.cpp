/*
 * Covers what gives cars a place and what brings them onto the board: parking spots with their
 * unlock rules, ports that push out one car at a time, and a conveyor belt with a waiting queue.
 * The spot tests build a spot with its canvas, then send messages or press its button and read
 * back both its answers and its view. Ports and belts hold their cars inactive and activate them
 * on release, so an active car object is the sign that it came out. Time is stepped by hand, since
 * pushes, release intervals and one port check run on a clock.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/ConfigTextSource.h"
#include "framework/data/LangModule.h"
#include "game/play/board/ConveyorBeltMono.h"
#include "game/play/level/LevelControl.h"
#include "tests/game/play/board/BoardFixture.h"

using namespace boardtest;
using engine::Vector3;

namespace {

class Spots : public Board {
 protected:
  struct View {
    ParkingMono* spot;
    engine::GameObject* button;
    engine::Text* text;
  };
  // A spot with its canvas, button and text, as the art gives them.
  View SpotWithCanvas(int id, ParkingUnlockType type, int level = 0) {
    // The canvas with its button and text is complete before InitData runs, because InitData sets
    // up the view from these children and from the unlock type in the row.
    engine::GameObject* g = engine::GameObject::Create("spot");
    engine::GameObject* canvas = engine::GameObject::Create("parkingCanvas", g);
    engine::GameObject* button = engine::GameObject::Create("btn_Unlock", canvas);
    button->AddComponent<engine::Button>();
    auto* text = engine::GameObject::Create("des", canvas)->AddComponent<engine::Text>();
    auto* spot = g->AddComponent<ParkingMono>();
    auto row = std::make_shared<ParkingCarConfig>();
    row->id = id;
    row->unlockType = int32_t(type);
    row->unlock_condition = level;
    spot->InitData(row, nullptr);
    return {spot, button, text};
  }
};

// Only Unlock lets cars in from the start and only WatchAD offers an ad, with the button as its
// view. LevelPassUnlock shows the text instead, and VipUnlock answers no to both questions.
TEST_F(Spots, EachUnlockTypeDecidesUseOfferAndView) {
  struct Case {
    ParkingUnlockType type;
    bool toParking, canWatchAd, button, text;
  };
  const Case cases[] = {
      {ParkingUnlockType::Unlock, true, false, false, false},
      {ParkingUnlockType::LevelPassUnlock, false, false, false, true},
      {ParkingUnlockType::WatchAD, false, true, true, false},
      {ParkingUnlockType::VipUnlock, false, false, false, false},
  };
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    View v = SpotWithCanvas(++id, c.type, 7);
    EXPECT_EQ(v.spot->CheckToParking(), c.toParking);
    EXPECT_EQ(v.spot->CheckCanWatchAdToUnlock(), c.canWatchAd);
    if (c.type == ParkingUnlockType::VipUnlock) continue;  // no canvas for the VIP spot
    EXPECT_EQ(v.button->ActiveSelf(), c.button);
    EXPECT_EQ(v.text->gameObject()->ActiveSelf(), c.text);
  }
}

// Serves a single language row and answers nullopt for every other table, so no config files are
// needed on disk.
struct LanguageRows : GameFrame::IConfigTextSource {
  std::optional<std::string> LoadText(std::string_view name) override {
    if (name != "LanguageConfig") return std::nullopt;
    return R"({"Datas":[{"id":"ParkingMono.Des2","zh_cn":"通关第{0}关解锁","en":"Opens at level {0}"}]})";
  }
};

TEST_F(Spots, ALevelPassSpotNamesTheLevelThatOpensIt) {
  GameFrame::ConfigRead::SetConfigRes(std::make_shared<LanguageRows>());
  // The text source has to be in place before the language module is initialised, and both before
  // the spot is made, as the spot fills its text during InitData. The level 12 of the row then
  // replaces {0}.
  ModuleHelp::LangModule()->Init({});  // as the start-up does
  View pass = SpotWithCanvas(3, ParkingUnlockType::LevelPassUnlock, 12);
  EXPECT_EQ(pass.text->GetText(), "Opens at level 12");
  EXPECT_FALSE(pass.button->ActiveSelf());
  // The source is shared by the whole program, so it is taken out again for the tests that follow.
  GameFrame::ConfigRead::SetConfigRes(nullptr);
}

// Each spot hears every UnlockParking message and compares the id: 3 leaves spot 4 closed, 4 opens
// it and hides the button. The unlock lasts until ResetData, which returns the spot to the state
// its row gives it.
TEST_F(Spots, AnAdSpotOpensForTheLevelOnItsOwnUnlockMessageOnly) {
  View ad = SpotWithCanvas(4, ParkingUnlockType::WatchAD);
  GameFrame::MsgDispatcher::SendMessage("UnlockParking", int32_t(3));
  EXPECT_FALSE(ad.spot->CheckToParking());
  EXPECT_TRUE(ad.button->ActiveSelf());

  std::vector<bool> initStates;
  // The listener is added after the message for spot 3, so the list holds only what the real
  // unlock sends: one SetInitState with false.
  GameFrame::MsgDispatcher::AddEventListener("SetInitState", [&](const GameFrame::MsgArgs* a) {
    initStates.push_back(std::any_cast<bool>(a->front()));
  });
  GameFrame::MsgDispatcher::SendMessage("UnlockParking", int32_t(4));
  EXPECT_TRUE(ad.spot->CheckToParking());
  EXPECT_FALSE(ad.spot->CheckCanWatchAdToUnlock());
  EXPECT_FALSE(ad.button->ActiveSelf());
  EXPECT_EQ(Count(feedback.effects, 6), 1);
  EXPECT_EQ(initStates, std::vector<bool>{false});

  ad.spot->ResetData(nullptr);  // the next level
  EXPECT_FALSE(ad.spot->CheckToParking());
  EXPECT_TRUE(ad.button->ActiveSelf());
}

TEST_F(Spots, TheUnlockButtonOffersTheSpotForGoldOrAnAd) {
  View ad = SpotWithCanvas(4, ParkingUnlockType::WatchAD);
  ad.button->GetComponent<engine::Button>()->onClick.Invoke();
  // The second number is the spot's own id, which lets a later unlock message find the spot that
  // was offered.
  EXPECT_EQ(neighbours.itemBuys, (std::vector<std::pair<int, int>>{{99999, 4}}));
}

// The spot learns the colour when the car is assigned, not when it arrives, so a colour match
// alone would let passengers walk to an empty place. Arrival and a free seat are checked as well,
// and leaving clears both colour and arrival.
TEST_F(Spots, APassengerMatchesOnlyAnArrivedCarOfItsColourWithASeatNotYetPromised) {
  ParkingMono* spot = Spot(2, ParkingUnlockType::Unlock, {0, 0, 0});
  PlayerControl* car = Car(1, {5, 0, 0}, 0, 3);
  EXPECT_FALSE(spot->CheckHasSameColorAndFreeSeatCar(3));  // no car
  spot->GetParking(*car);
  EXPECT_EQ(spot->currentCarColorID, 3);
  EXPECT_FALSE(spot->CheckHasSameColorAndFreeSeatCar(3));  // not arrived
  spot->EnterParking();
  EXPECT_TRUE(spot->CheckHasSameColorAndFreeSeatCar(3));
  EXPECT_FALSE(spot->CheckHasSameColorAndFreeSeatCar(2));
  for (int i = 0; i < 3; ++i) spot->ReduceSeatCount(Person(i));
  EXPECT_FALSE(spot->CheckHasSameColorAndFreeSeatCar(3));  // every seat promised
  spot->LeaveParking();
  EXPECT_EQ(spot->currentCarColorID, 0);
  EXPECT_FALSE(spot->CarIsArrive());
}

class Feeders : public Board {
 protected:
  CarPortMono* Port(Vector3 at, std::vector<PlayerControl*> inside) {
    engine::GameObject* g = engine::GameObject::Create("port");
    g->transform()->SetPosition(at);
    auto* port = g->AddComponent<CarPortMono>();
    // Cars inside a port are inactive until released, so they neither show nor stand in the way of
    // the port's own check of its mouth.
    for (PlayerControl* c : inside) c->gameObject()->SetActive(false);
    port->Init(std::move(inside));
    return port;
  }
};

// The car at z = 4 stands across the mouth, so the first request releases nothing. Once it is
// gone, two requests in one frame still let out only car a; car b stays inside and its colour
// becomes the hint.
TEST_F(Feeders, APortReleasesOneCarWhenItsMouthIsFree) {
  PlayerControl* a = Car(1, {0, 0, 0});
  PlayerControl* b = Car(2, {0, 0, 0});
  PlayerControl* standing = Car(3, {0, 0, 4}, 90);
  CarPortMono* port = Port({0, 0, 0}, {a, b});

  GameFrame::MsgDispatcher::SendMessage("CheckCarPortHasCar");
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
  EXPECT_FALSE(port->Releasing());

  standing->transform()->SetPosition({40, 0, 40});
  GameFrame::MsgDispatcher::SendMessage("CheckCarPortHasCar");
  GameFrame::MsgDispatcher::SendMessage("CheckCarPortHasCar");  // the same frame: dropped
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
  EXPECT_FALSE(b->gameObject()->ActiveSelf());
  EXPECT_EQ(port->cars().size(), 1u);
  h.StepSeconds(0.2f);
  EXPECT_FALSE(port->Releasing());
  // Level type 1 pushes along the port's forward by 1.5 half lengths.
  EXPECT_TRUE(Vector3::Approximately(a->transform()->LocalPosition(), {0, 0, 3}));
  // The pushed-out place also becomes the car's origin, so a later bump sends it back there and
  // not into the port.
  EXPECT_TRUE(Vector3::Approximately(a->originPosZ, {0, 0, 3}));
  EXPECT_EQ(port->HintColorId(), 1);
}

// With level type 0 the push is 0.9 half lengths: a half length of 2 gives 1.8 along x, and z
// stays at 0. In the other test 1.5 half lengths gave 3.
TEST_F(Feeders, LevelTypeZeroPushesAlongTheRowAxisOnly) {
  LevelControl::I()->levelType = 0;
  PlayerControl* a = Car(1, {0, 0, 0});
  engine::GameObject* g = engine::GameObject::Create("port");
  auto* port = g->AddComponent<CarPortMono>();
  port->Horizontal = true;
  a->gameObject()->SetActive(false);
  port->Init({a});  // turned to face +x
  port->ReleaseCheck();
  h.StepSeconds(0.2f);
  EXPECT_NEAR(a->transform()->LocalPosition().x, 1.8f, 1e-4f);  // 0.9 half lengths
  EXPECT_NEAR(a->transform()->LocalPosition().z, 0, 1e-4f);
  // The level object is shared, so its type is put back to 1 for the tests after this one.
  LevelControl::I()->levelType = 1;
}

// Releasing has to turn false when the push is killed, not just when it runs to its end. Otherwise
// a level change in the middle of a push would leave the port busy, and it would refuse the cars
// of its next Init.
TEST_F(Feeders, APortWhosePushWasKilledReleasesAgainOnceReused) {
  PlayerControl* a = Car(1, {0, 0, 0});
  PlayerControl* b = Car(2, {0, 0, 0});
  CarPortMono* port = Port({0, 0, 0}, {a});
  port->ReleaseCheck();
  ASSERT_TRUE(port->Releasing());
  engine::Tweens::KillAll();  // the level changed mid-push
  EXPECT_FALSE(port->Releasing());
  b->gameObject()->SetActive(false);
  port->Init({b});
  port->ReleaseCheck();
  EXPECT_TRUE(b->gameObject()->ActiveSelf());
  EXPECT_EQ(port->HintColorId(), -1);  // empty now
}

class Belt : public Board {
 protected:
  ConveyorBeltMono* belt = nullptr;
  engine::Transform* part = nullptr;
  void SetUp() override {
    Board::SetUp();
    engine::GameObject* g = engine::GameObject::Create("belt");
    engine::GameObject::Create("PointA", g)->transform()->SetLocalPosition({-5, 0, 0});
    engine::GameObject::Create("PointB", g)->transform()->SetLocalPosition({5, 0, 0});
    // The segments are part02 to part09, eight in all, and the belt finds them and its two end
    // points by name. They must exist before Init.
    for (int n = 2; n <= 9; ++n) engine::GameObject::Create("part0" + std::to_string(n), g);
    part = g->transform()->Find("part02");
    // Placed half a unit before the end point, so at speed 2 it gets there in about 0.25 s and
    // wraps early in the test.
    part->SetLocalPosition({4.5f, 0.1f, 0});
    belt = g->AddComponent<ConveyorBeltMono>();
    belt->beltSpeed = 2;
    belt->releaseInterval = 0.5f;
    belt->Init(2);
  }
};

// Entering the queue hides a car and puts it at PointA. With an interval of 0.5 s, the first car
// is out after 0.6 s while the second still waits; at 1.1 s the second is out too.
TEST_F(Belt, CarsAreReleasedOneIntervalApartAndSegmentsWrap) {
  PlayerControl* a = Car(1, {0, 0, 0});
  PlayerControl* b = Car(2, {0, 0, 0});
  a->conveyorSpeed = 2;
  belt->EnterConveyorWaitQueue(*a);
  belt->EnterConveyorWaitQueue(*b);
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
  EXPECT_TRUE(Vector3::Approximately(a->transform()->Position(), {-5, 0, 0}));
  EXPECT_EQ(belt->beltParts().size(), 8u);
  h.StepSeconds(0.6f);
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
  EXPECT_TRUE(a->IsMovingInConveyor());
  EXPECT_FALSE(b->gameObject()->ActiveSelf());
  h.StepSeconds(0.5f);
  EXPECT_TRUE(b->gameObject()->ActiveSelf());
  // The segment near the end point went back to the start.
  EXPECT_LT(part->LocalPosition().x, 0);
  belt->ReduceConveyorCarCount();
  EXPECT_EQ(belt->carCount(), 1);
}

// The message and the game's pause each stop the belt alone. Both waits last 1 s, twice the
// release interval, so a belt that went on counting would have let the car out.
TEST_F(Belt, TheBeltStandsWhilePausedByMessageOrByTheGame) {
  PlayerControl* a = Car(1, {0, 0, 0});
  belt->EnterConveyorWaitQueue(*a);
  GameFrame::MsgDispatcher::SendMessage("UpdateConveyor", true);
  Vector3 before = part->LocalPosition();
  h.StepSeconds(1.0f);
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
  EXPECT_TRUE(Vector3::Approximately(part->LocalPosition(), before));
  GameFrame::MsgDispatcher::SendMessage("UpdateConveyor", false);
  owner.pause = true;
  h.StepSeconds(1.0f);
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
  owner.pause = false;
  // The wait exceeds one full interval, so the car is out whether or not time counted before the
  // pause is kept.
  h.StepSeconds(0.6f);
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
}

TEST_F(Belt, ASlidingCarReentersTheQueueAtTheEndPoint) {
  PlayerControl* a = Car(1, {0, 0, 0}, 0);
  // The belt is handed to the car here, so that the car can put itself back into the queue when it
  // reaches the end point.
  a->OnCreate(1, nullptr, true, belt);
  a->conveyorSpeed = 4;
  a->transform()->SetEulerAngles({0, 180, 0});  // its left is +x, along the belt
  belt->EnterConveyorWaitQueue(*a);
  Run(0.6f);
  ASSERT_TRUE(a->IsMovingInConveyor());
  // The belt is 10 units long and the car slides at 4 a second, so it needs about 2.5 s. Out at
  // 0.5 s, at the end near 3 s and released again near 3.5 s, it has barely left the start at 3.6
  // s, hence x below 0.
  Run(3.0f);
  // It came round to the start and went out again.
  EXPECT_LT(a->transform()->Position().x, 0);
  EXPECT_EQ(belt->QueueSize(), 0u);
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
}

}  // namespace

namespace {

// Records the colour ids a port asks for and loads nothing; the model calls never run their
// callbacks, so cars in this test stay without a skin model.
struct PortColours : ICarSkins {
  std::vector<int> asked;
  int32_t GetUsingCarSkinId() override { return 1001; }
  void LoadCarModel(const std::string&, TemplateReady) override {}
  void LoadIce_CarModel(const std::string&, TemplateReady) override {}
  std::shared_ptr<engine::Material> GetCarColorByID(int32_t) override { return nullptr; }
  std::shared_ptr<engine::Material> GetGrayColor() override { return nullptr; }
  void GetCarPortColor(int32_t id, MaterialReady) override { asked.push_back(id); }
};

TEST_F(Feeders, ThePortHintsAtItsNextCarsColourAndAtEmptyWithMinusOne) {
  PortColours colours;
  // Registered before the port is made, because the first hint is asked for during Init and would
  // be missed otherwise.
  regs.push_back(BoardServices::Register<ICarSkins>(colours));
  PlayerControl* a = Car(1, {0, 0, 0}, 0, 4);
  CarPortMono* port = Port({0, 0, 0}, {a});
  port->ReleaseCheck();
  // Two requests in order: 4 for the car waiting inside, then -1 once the release has emptied the
  // port.
  EXPECT_EQ(colours.asked, (std::vector<int>{4, -1}));
}

}  // namespace

namespace {

// The delay must run on real time, or the check would never come while the game clock is stopped.
// After 1.9 s the car is still inside; at 2.1 s it is out.
TEST_F(Feeders, TheBuildersCheckReleasesAfterTwoSecondsOfRealTime) {
  PlayerControl* a = Car(1, {0, 0, 0});
  CarPortMono* port = Port({0, 0, 0}, {a});
  port->CheckCarPortHasCar();
  h.StepReal(0, 1.9f);  // the game's clock stands still: real time counts
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
  h.StepReal(0, 0.2f);
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
}

}  // namespace
