#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/PlayerControl.h"
#include "game/shell/config/ConfigRows.h"
#include "tests/support/EngineHarness.h"

namespace {

// A board of 60 cars in 6 rows of 10, as the level owner keeps them.
struct Board60 {
  testsupport::EngineHarness h;
  std::vector<PlayerControl*> cars;
  Board60() {
    LayConst::SetProjectLayerNames();
    auto row = std::make_shared<SceneModelConfig>();
    row->car_size = 3;
    row->seatCount = 3;
    for (int x = 0; x < 10; ++x)
      for (int z = 0; z < 6; ++z) {
        engine::GameObject* g = engine::GameObject::Create("car");
        g->transform()->SetPosition({x * 2.5f, 0, z * 6.0f});
        g->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1, 4});
        g->AddComponent<engine::Rigidbody>();
        auto* car = g->AddComponent<PlayerControl>();
        car->moveSpeed = 6;
        car->OnCreate(x * 10 + z, row, true, nullptr);
        cars.push_back(car);
      }
    h.Step(3);
  }
  ~Board60() {
    engine::LayerMask::ResetLayerNames();
    LayConst::Reset();
  }
};

// One fixed step of the level owner: every registered car's update, with ten
// of them driving out (their hit checks and moves).
void BM_FixedStepOf60CarsWith10Driving(benchmark::State& state) {
  Board60 b;
  for (int i = 0; i < 10; ++i) {
    PlayerControl* front = b.cars[size_t(i * 6 + 5)];  // the front row: nothing ahead
    front->On_SwipeStart();
    front->On_Running();
    front->gotoParking = true;  // driving out towards a spot
  }
  int driving = 0;
  for (PlayerControl* c : b.cars) driving += c->IsSwipe();
  if (driving != 10) state.SkipWithError("ten cars should be driving");
  for (auto _ : state)
    for (PlayerControl* c : b.cars) c->OnUpdate();
  state.SetLabel("target < 0.2 ms");
}
BENCHMARK(BM_FixedStepOf60CarsWith10Driving)->Unit(benchmark::kMicrosecond);

// The layer refresh: the count of cars in front for all 60.
void BM_LayerCountFor60Cars(benchmark::State& state) {
  Board60 b;
  int total = 0;
  for (auto _ : state)
    for (PlayerControl* c : b.cars) {
      engine::Transform* t = c->transform();
      engine::Vector3 side = t->Right() * 0.7f;
      total += c->carLayerRaycast.RaycastCheckLayer(t->Position() + side, t->Position() - side, t->Forward(), c);
    }
  benchmark::DoNotOptimize(total);
  state.SetLabel("target < 0.5 ms");
}
BENCHMARK(BM_LayerCountFor60Cars)->Unit(benchmark::kMicrosecond);

}  // namespace
