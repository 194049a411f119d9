#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/sidemode/NPCControl.h"
#include "game/play/sidemode/WbjLayConst.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/play/sidemode/Wbj_AIDestinationSetter.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "tests/game/play/sidemode/SidePieces.h"
#include "tests/support/EngineHarness.h"

namespace {

using engine::Vector3;

// A side-mode board: the scene controller and its cars, pedestrians and walls.
struct SideBoard {
  testsupport::EngineHarness h;
  WbjSceneControl* scene = nullptr;
  std::vector<WbjPlayerControl*> cars;
  std::vector<NPCControl*> walkers;

  SideBoard() {
    LayConst::SetProjectLayerNames();
    // The cars' materials are not what is measured: their loads go nowhere.
    SkinLoadHelper::SetAssetLoader([](const std::string&, std::function<void(std::shared_ptr<engine::Asset>)>) {});
    scene = engine::GameObject::Create("SceneControl")->AddComponent<WbjSceneControl>();
  }
  ~SideBoard() {
    SkinLoadHelper::SetAssetLoader(nullptr);
    engine::LayerMask::ResetLayerNames();
    LayConst::Reset();
  }
  WbjPlayerControl* Car(Vector3 at, bool horizontal) {
    cars.push_back(sidepieces::MakeCar("car", at, horizontal, false, 1001));
    return cars.back();
  }
  void Wall(Vector3 at, Vector3 size) {
    engine::GameObject* g = engine::GameObject::Create("wall");
    g->SetLayer(WbjLayConst::wallLay());
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
  }
  void Start() {
    scene->OnLevelLoadFinish(cars);
    scene->ContinueGame(false);
    h.Step(2);
    h.Step(1, 0);  // a frame of no time: the cars check their way every frame without getting anywhere
  }
};

// One frame of a level: 40 cars (8 driving on the board, 4 on the road, the
// rest standing) and 10 walking pedestrians.
void BM_SideModeFrameOf40CarsAnd10Pedestrians(benchmark::State& state) {
  SideBoard b;
  for (int i = 0; i < 40; ++i) b.Car({float(i % 8) * 6 - 21, 0, float(i / 8) * 8 - 16}, false);
  for (int i = 0; i < 10; ++i)
    b.walkers.push_back(sidepieces::MakePedestrian({{-30, float(i) * 8 - 36}, {30, float(i) * 8 - 36}}));
  b.Start();
  for (int i = 0; i < 8; ++i) {
    b.cars[size_t(i)]->On_SwipeStart();
    b.cars[size_t(i)]->SetIsSwipe(true);
  }
  std::vector<Wbj_AIDestinationSetter*> road;
  for (int i = 8; i < 12; ++i) {
    b.cars[size_t(i)]->StartFindRoad();
    road.push_back(b.cars[size_t(i)]->GetComponent<Wbj_AIDestinationSetter>());
  }
  for (auto _ : state) {
    b.scene->Update();
    for (NPCControl* n : b.walkers) n->Update();
    for (Wbj_AIDestinationSetter* s : road) s->FixedUpdate();
  }
  int driving = 0;
  for (WbjPlayerControl* c : b.cars) driving += c->IsSwipe();
  if (driving != 8) state.SkipWithError("eight cars should still be driving");
  state.SetLabel("target < 0.1 ms");
}
BENCHMARK(BM_SideModeFrameOf40CarsAnd10Pedestrians)->Unit(benchmark::kMicrosecond);

// The guide's search over 40 cars of which none is free: columns of cars
// capped above and below by rows of cars between walls, so every car asks
// whether moving each car in its way would free it.
void BM_GuideSearchOver40BlockedCars(benchmark::State& state) {
  SideBoard b;
  for (int col = 0; col < 8; ++col)
    for (int k = 0; k < 4; ++k) b.Car({float(col) * 2 - 7, 0, float(k) * 4.2f}, false);
  for (int cap = 0; cap < 4; ++cap) {
    b.Car({float(cap) * 4 - 6, 0, 15.45f}, true);
    b.Car({float(cap) * 4 - 6, 0, -2.85f}, true);
  }
  for (float z : {15.45f, -2.85f}) {
    b.Wall({-8.6f, 0, z}, {1, 1, 2});
    b.Wall({8.6f, 0, z}, {1, 1, 2});
  }
  b.Start();
  int found = 0;
  for (auto _ : state) {
    for (WbjPlayerControl* c : b.cars) {
      Vector3 pos, dir;
      found += c->CheckWhetherMoveToRoad(pos, dir);
    }
    for (WbjPlayerControl* c : b.cars) {
      WbjPlayerControl* blocker = nullptr;
      Vector3 pos, dir;
      found += c->CheckWhetherMoveToRoadWhenMoveOtherCar(blocker, pos, dir);
    }
  }
  if (found != 0) state.SkipWithError("every car should stay blocked");
  state.SetLabel("target < 10 ms");
}
BENCHMARK(BM_GuideSearchOver40BlockedCars)->Unit(benchmark::kMillisecond);

}  // namespace
