#pragma once
// A small level scene built in code: the level owner with camera and exit,
// a spot row (the VIP spot first), the passenger queue, road and gate, and
// three-seat cars.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/path/AstarPath.h"
#include "engine/path/GridGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/FsmManager.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/shell/config/ConfigRows.h"
#include "tests/game/play/BoardPieces.h"
#include "tests/support/EngineHarness.h"

namespace leveltest {

struct LevelOwnerScene {
  using Vector3 = engine::Vector3;
  GameManager* gm = nullptr;
  ParkingControl* spots = nullptr;
  WaitCarPensonGenerate* queue = nullptr;
  std::vector<PlayerControl*> cars;

  // One frame, with the state machines that the framework's frame would update.
  static void Frame(testsupport::EngineHarness& h) {
    h.Step(1);
    if (auto* fsm = GameFrame::GameFrameEntry::HaveModule<GameFrame::FsmManager>())
      fsm->Update(testsupport::EngineHarness::kFrame, testsupport::EngineHarness::kFrame);
  }

  // The level scene: owner with camera and exit, spot row, queue, road and gate.
  void BuildScene() {
    // The tap needs an event system; a booted game already has its own.
    if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* astar = engine::GameObject::Create("AStar")->AddComponent<engine::AstarPath>();
    auto* grid = astar->AddGraph<engine::GridGraph>();
    grid->SetDimensions(40, 40, 1);
    grid->SetObstacleLayers(engine::LayerMask::Bit(LayConst::wallLay()));

    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->CamGo = engine::GameObject::Create("CamGo");
    gm->CamGo.Get()->transform()->SetPosition({0, 40, -30});
    gm->CamGo.Get()->transform()->LookAt({0, 0, 5});
    gm->CamGo.Get()->AddComponent<engine::Camera>();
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
    boardpieces::MakeTrigger<T>(name, at, size);
  }

  // A three-seat car facing +z.
  PlayerControl* Car(int id, Vector3 at, int colour) {
    PlayerControl* car = boardpieces::MakeCar(id, at, 0, colour);
    cars.push_back(car);
    return car;
  }
};

}  // namespace leveltest
