/*
 * Lets board pieces run without a real level around them. SetUp registers five doubles with
 * BoardServices; the doubles answer from fields a test can set and log the calls they get in
 * vectors a test can read. Car and Spot build pieces and also enter them in the lists that Run and
 * the spot double walk, so creation order matters. Run then advances the engine and the cars
 * together, and TearDown resets the global state so that the next test starts fresh.
 */
#pragma once
// A small board built in code: cars, spots, road trigger, gate and exit,
// with doubles for the level owner, the spot list and the passenger queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/path/AstarPath.h"
#include "engine/path/GridGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/shell/ModuleHelp.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/shell/config/ConfigRows.h"
#include "tests/game/play/BoardPieces.h"
#include "tests/support/EngineHarness.h"

namespace boardtest {

struct OwnerDouble : IBoardOwner {
  bool pause = false, running = false, canInput = true;
  int order = 0, needWait = 0;  // NeedWait answers true this many times
  int needWaitAsked = 0;
  engine::Transform* exit = nullptr;
  std::vector<PlayerControl*> waiting, removed, unregistered;
  std::vector<bool> moves;
  bool IsPause() override { return pause; }
  bool isRunning() override { return running; }
  bool CanInput() override { return canInput; }
  // Counts up before returning, so the first arrival gets 1 and a later arrival has a larger
  // number.
  int32_t GetArriveParkingOrder() override { return ++order; }
  void OnPlayerMove(bool m) override { moves.push_back(m); }
  void AddWaitPlayers(PlayerControl& c) override { waiting.push_back(&c); }
  void RemoveWaitPlayers(PlayerControl& c) override { removed.push_back(&c); }
  bool NeedWait(PlayerControl&) override {
    ++needWaitAsked;
    // The count drops on a false answer too: set to 2, it answers true, true, false and is then
    // -1. Set it again before reusing it.
    return needWait-- > 0;
  }
  void UnRegisterPlayer(PlayerControl& c) override { unregistered.push_back(&c); }
  engine::Transform* TargetGo() override { return exit; }
};

// The first usable spot in list order, as the spot list chooses.
struct SpotsDouble : IParkingSpots {
  std::vector<ParkingMono*> spots;
  int32_t GetFreeParkingCount() override {
    int n = 0;
    // Starts at index 1, so the first spot in the list is never counted, whereas GetParking below
    // does ask it. Fixtures should therefore create the VIP spot first. A list of one spot or none
    // gives 0.
    for (size_t i = 1; i < spots.size(); ++i) n += spots[i]->CheckToParking();
    return n;
  }
  ParkingMono* GetParking(PlayerControl& car) override {
    for (ParkingMono* s : spots)
      if (s->CheckToParking()) {
        // Reserves the spot before returning it, so the caller must not reserve it again. With no
        // usable spot the car gets null and nothing is changed.
        s->GetParking(car);
        return s;
      }
    return nullptr;
  }
};

struct QueueDouble : IPassengerQueue {
  std::vector<bool> checks;
  std::vector<WaitCarPerson*> recycled;
  void StartCheck(bool f) override { checks.push_back(f); }
  void RecycleLeavePerson(WaitCarPerson* p) override { recycled.push_back(p); }
};

struct NeighboursDouble : IBoardNeighbours {
  std::vector<std::string> tips;
  std::vector<int> exits, statistics;
  std::vector<std::pair<int, int>> itemBuys;
  void ShowTip(const std::string& key) override { tips.push_back(key); }
  void ExitCarToParking(int32_t id) override { exits.push_back(id); }
  // Packs both numbers into one: id 7 with count 1 is stored as 701. This reads back clearly only
  // while the count stays between 0 and 99.
  void AddEventCount(int32_t id, int32_t count) override { statistics.push_back(id * 100 + count); }
  void OpenItemBuy(int32_t item, int32_t arg) override { itemBuys.push_back({item, arg}); }
};

struct FeedbackDouble : IBoardFeedback {
  std::vector<int> sounds, stopped, vibrations, effects;
  int next = 0;
  int PlaySound(int32_t id) override {
    sounds.push_back(id);
    // Identities start at 1 and are not reused, so an entry in stopped points to one particular
    // sound.
    return ++next;
  }
  void StopSound(int identity) override { stopped.push_back(identity); }
  void Vibrate(int32_t s) override { vibrations.push_back(s); }
  void ShowEffect(int32_t id, engine::Transform*) override { effects.push_back(id); }
  // Shares the list with ShowEffect and drops the position, so a test sees which effect was shown
  // but not where or by which call.
  void ShowEffectAt(int32_t id, float, float, float) override { effects.push_back(id); }
};

inline int Count(const std::vector<int>& v, int x) { return int(std::count(v.begin(), v.end(), x)); }

// A stand-in passenger: the board pieces only hand passengers on.
inline WaitCarPerson* Person(int n) {
  // Gives 16 distinct addresses, the same one for the same n. They may be stored and compared but
  // not read through, and n must be 0 to 15.
  static int slots[16];
  return reinterpret_cast<WaitCarPerson*>(&slots[n]);
}

class Board : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before the other members and destroyed after them.
  testsupport::EngineHarness h;
  OwnerDouble owner;
  SpotsDouble spotList;
  QueueDouble queue;
  NeighboursDouble neighbours;
  FeedbackDouble feedback;
  std::vector<GameFrame::ServiceRegistration> regs;
  // Plain pointers that Run follows, so a test that is done with a car should deactivate it rather
  // than destroy it.
  std::vector<PlayerControl*> cars;
  engine::GameObject* exitGo = nullptr;

  void SetUp() override {
    GameFrame::RegisterCoreTypes();
    LayConst::SetProjectLayerNames();
    regs.push_back(BoardServices::Register<IBoardOwner>(owner));
    regs.push_back(BoardServices::Register<IParkingSpots>(spotList));
    regs.push_back(BoardServices::Register<IPassengerQueue>(queue));
    regs.push_back(BoardServices::Register<IBoardNeighbours>(neighbours));
    regs.push_back(BoardServices::Register<IBoardFeedback>(feedback));
    exitGo = engine::GameObject::Create("exit");
    exitGo->transform()->SetPosition({-12, 0, 12});
    owner.exit = exitGo->transform();
  }
  void TearDown() override {
    // The registrations go first, while the doubles they refer to and the framework are both still
    // up.
    regs.clear();
    GameFrame::GameFrameEntry::Shutdown();
    GameFrame::ResetCoreState();
    ModuleHelp::Init();
    GameFrame::MsgDispatcher::ClearEvent();
    engine::LayerMask::ResetLayerNames();
    LayConst::Reset();
  }

  void Grid() {
    auto* astar = engine::GameObject::Create("AStar")->AddComponent<engine::AstarPath>();
    auto* grid = astar->AddGraph<engine::GridGraph>();
    grid->SetDimensions(40, 40, 1);
    // The mask is built from the wall layer alone, so cars are not grid obstacles. SetUp must have
    // named the layers first.
    grid->SetObstacleLayers(engine::LayerMask::Bit(LayConst::wallLay()));
  }

  // A size-3 car with three seats, facing along +z unless turned.
  PlayerControl* Car(int id, engine::Vector3 at, float yaw = 0, int colour = 1) {
    PlayerControl* car = boardpieces::MakeCar(id, at, yaw, colour);
    cars.push_back(car);
    return car;
  }

  ParkingMono* Spot(int id, ParkingUnlockType type, engine::Vector3 at, int level = 0) {
    engine::GameObject* g = engine::GameObject::Create("spot" + std::to_string(id));
    g->transform()->SetPosition(at);
    auto* spot = g->AddComponent<ParkingMono>();
    auto row = std::make_shared<ParkingCarConfig>();
    row->id = id;
    row->unlockType = int32_t(type);
    row->unlock_condition = level;
    spot->InitData(row, nullptr);
    // The list keeps creation order, which decides which spot is offered first and which one the
    // free count leaves out.
    spotList.spots.push_back(spot);
    return spot;
  }

  template <class T>
  T* Trigger(const char* name, engine::Vector3 at, engine::Vector3 size) {
    return boardpieces::MakeTrigger<T>(name, at, size);
  }

  // Frames with the level owner's fixed step of every car.
  void Run(float seconds) {
    // Adds a half to round to the nearest frame; a quotient of 5.9999 would otherwise be cut to 5
    // and lose a frame.
    int frames = int(seconds / testsupport::EngineHarness::kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      h.Step();
      // Cars update after the engine step, so they see that frame's physics and tweens. Inactive
      // cars stay in the list but are skipped.
      for (PlayerControl* c : cars)
        if (c->gameObject()->ActiveInHierarchy()) c->OnUpdate();
    }
  }

  static void Tap(PlayerControl* c) {
    // The start arms the car and the swipe acts on it; a swipe without the start does nothing.
    c->On_SwipeStart();
    c->On_Swipe();
  }
};

}  // namespace boardtest
