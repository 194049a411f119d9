// A small board played through the real level owner, spot list, passenger
// queue and passengers inside the level flow: taps to a win.
#include <algorithm>
#include <map>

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
#include "tests/game/play/LevelFixture.h"

namespace leveltest {
namespace {

using engine::Vector3;

struct QuietFeedback : IBoardFeedback {
  std::vector<int> sounds;
  int PlaySound(int32_t id) override {
    sounds.push_back(id);
    return 0;
  }
  void StopSound(int) override {}
  void Vibrate(int32_t) override {}
  void ShowEffect(int32_t, engine::Transform*) override {}
  void ShowEffectAt(int32_t, float, float, float) override {}
};
struct QuietNeighbours : IBoardNeighbours {
  std::vector<std::string> tips;
  void ShowTip(const std::string& key) override { tips.push_back(key); }
  void ExitCarToParking(int32_t) override {}
  void OnCarMoveOut(int32_t, int32_t) override {}
  void AddEventCount(int32_t, int32_t) override {}
  void OpenItemBuy(int32_t, int32_t) override {}
};

class LevelOwnerTest : public LevelFixture {
 protected:
  QuietFeedback feedback;
  QuietNeighbours boardNeighbours;
  GameManager* gm = nullptr;
  ParkingControl* spots = nullptr;
  WaitCarPensonGenerate* queue = nullptr;
  std::vector<PlayerControl*> cars;

  void SetUp() override {
    LevelFixture::SetUp();
    LayConst::SetProjectLayerNames();
    services.Use<IBoardFeedback>(&feedback);
    services.Use<IBoardNeighbours>(&boardNeighbours);
    std::const_pointer_cast<LevelConfig>(FindRow(ConfigMgr::Instance().dicLevel, 1))->reward = 25;
  }
  void TearDown() override {
    LevelFixture::TearDown();
    engine::LayerMask::ResetLayerNames();
    LayConst::Reset();
  }

  // The level scene: owner with camera and exit, spot row, queue, road and gate.
  void BuildScene() {
    auto* astar = engine::GameObject::Create("AStar")->AddComponent<engine::AstarPath>();
    auto* grid = astar->AddGraph<engine::GridGraph>();
    grid->SetDimensions(40, 40, 1);
    grid->SetObstacleLayers(engine::LayerMask::Bit(LayConst::wallLay()));

    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->CamGo = engine::GameObject::Create("CamGo");
    engine::GameObject* exit = engine::GameObject::Create("exit");
    exit->transform()->SetPosition({-14, 0, 14});
    gm->targetGo = exit->transform();

    spots = engine::GameObject::Create("Parking")->AddComponent<ParkingControl>();
    Spot(1, ParkingUnlockType::VipUnlock, {-8, 0, 14});
    Spot(2, ParkingUnlockType::Unlock, {4, 0, 14});
    Spot(3, ParkingUnlockType::Unlock, {8, 0, 14});

    queue = engine::GameObject::Create("Queue")->AddComponent<WaitCarPensonGenerate>();
    queue->capacity = 3;
    queue->personMoveSpeed = 12;
    queue->personMoveToCarSpeed = 12;
    engine::GameObject* spawn = engine::GameObject::Create("spawn");
    spawn->transform()->SetPosition({12, 0.2f, 14});
    queue->spawnPoint = spawn->transform();
    engine::GameObject* path = engine::GameObject::Create("path");
    path->transform()->SetPosition({0, 0.2f, 12});
    queue->pathPoint = path->transform();

    Trigger<PlayerSwitchAStarCollider>("road", {0, 0, 7}, {20, 2, 1});
    Trigger<GateControl>("gate", {-9, 0, 4}, {1, 2, 30});
  }

  void Spot(int id, ParkingUnlockType type, Vector3 at) {
    engine::GameObject* g = engine::GameObject::Create("spot");
    g->transform()->SetPosition(at);
    auto* spot = g->AddComponent<ParkingMono>();
    auto row = std::make_shared<ParkingCarConfig>();
    row->id = id;
    row->unlockType = int32_t(type);
    spot->InitData(row, nullptr);
    spots->parkingMonos.push_back(spot);
  }

  template <class T>
  void Trigger(const char* name, Vector3 at, Vector3 size) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->SetPosition(at);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    g->AddComponent<T>();
  }

  // A three-seat car facing +z.
  PlayerControl* Car(int id, Vector3 at, int colour) {
    engine::GameObject* g = engine::GameObject::Create("car");
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1, 4});
    g->AddComponent<engine::Rigidbody>();
    auto* ai = g->AddComponent<engine::AIPath>();
    g->AddComponent<Zelk_AIDestinationSetter>();
    auto* car = g->AddComponent<PlayerControl>();
    ai->SetMaxSpeed(8);
    ai->SetRotationSpeed(0);
    car->moveSpeed = 6;
    car->leaveWaitInterval = 0.5f;
    car->carColorId = colour;
    auto model = std::make_shared<SceneModelConfig>();
    model->car_size = 3;
    model->seatCount = 3;
    car->curFreeSeatCount = 3;
    car->originPosZ = at;
    car->OnCreate(id, model, true, nullptr);
    car->OnSetRotation();
    engine::Transform* body = engine::GameObject::Create("Car01_L")->transform();
    body->SetParent(g->transform(), false);
    engine::Transform* chairs = engine::GameObject::Create("Chairs")->transform();
    chairs->SetParent(body, false);
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("seat")->transform()->SetParent(chairs, false);
    car->SetCarModel(body);
    cars.push_back(car);
    return car;
  }

  // Per colour, passengers still without a seat equal the seats nobody was promised.
  void ExpectSeatsBalance() {
    std::map<int, int> seatless, unpromised;
    for (int c : queue->pendingColors()) ++seatless[c];
    for (WaitCarPerson* p : queue->WaitingPersons()) ++seatless[p->colorId];
    for (PlayerControl* c : gm->Players()) unpromised[c->carColorId] += c->curFreeSeatCount;
    std::erase_if(unpromised, [](const auto& e) { return e.second == 0; });
    EXPECT_EQ(seatless, unpromised);
  }

  void Frames(float seconds) {
    for (int i = 0, n = int(seconds * 60); i < n; ++i) {
      harness.Step(1);
      ExpectSeatsBalance();
    }
  }

  void Tap(PlayerControl* car) {
    while (!gm->PassTapGate()) harness.Step(1);
    EXPECT_TRUE(gm->TapCar(car));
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
  EXPECT_NE(std::find(feedback.sounds.begin(), feedback.sounds.end(), 1004), feedback.sounds.end());
}

}  // namespace
}  // namespace leveltest
