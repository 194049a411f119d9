#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/support/BesideFloor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// 300 car-sized boxes (15 x 20) on the car layer, kinematic bodies as the
// cars have when `bodies`; their transforms in building order.
std::vector<Transform*> BuildBoard(bool bodies) {
  std::vector<Transform*> cars;
  for (int x = 0; x < 15; ++x)
    for (int z = 0; z < 20; ++z) {
      GameObject* g = GameObject::Create("car");
      g->SetLayer(8);
      g->transform()->SetPosition({x * 2.0f, 0.5f, z * 5.0f});
      g->AddComponent<BoxCollider>()->SetSize({1.6f, 1.5f, 4.6f});
      if (bodies) g->AddComponent<Rigidbody>()->SetIsKinematic(true);
      cars.push_back(g->transform());
    }
  return cars;
}

// A board of 300 car-sized boxes (15 x 20) on the car layer, each with a
// kinematic body as the cars have, and 1,000 rays: half tap rays from above,
// half side rays along the rows, as the cars cast them.
void BM_ThousandRaysAgainst300Boxes(benchmark::State& state) {
  testsupport::EngineHarness h;
  BuildBoard(true);
  h.StepSeconds(0.5f);  // the board settles as in play
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> ux(-1, 29), uz(-2, 97);
  std::vector<Ray> rays;
  for (int i = 0; i < 500; ++i) rays.emplace_back(Vector3(ux(rng), 30, uz(rng)), Vector3(0.05f, -1, 0.1f));
  for (int i = 0; i < 500; ++i) rays.emplace_back(Vector3(ux(rng), 0.5f, uz(rng)), Vector3(0, 0, i % 2 ? 1.0f : -1.0f));
  RaycastHit hits[2];
  int total = 0;
  for (auto _ : state) {
    for (const Ray& r : rays) total += Physics::RaycastNonAlloc(r, hits, 100, 1 << 8, QueryTriggerInteraction::Ignore);
  }
  benchmark::DoNotOptimize(total);
  state.counters["hits/iter"] = benchmark::Counter(double(total) / double(state.iterations()));
}
BENCHMARK(BM_ThousandRaysAgainst300Boxes)->Unit(benchmark::kMicrosecond);

// The same board with the tap rays only.
void BM_TapRaysAgainst300Boxes(benchmark::State& state) {
  testsupport::EngineHarness h;
  BuildBoard(false);
  h.StepSeconds(0.5f);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> ux(-1, 29), uz(-2, 97);
  std::vector<Ray> rays;
  for (int i = 0; i < 1000; ++i) rays.emplace_back(Vector3(ux(rng), 30, uz(rng)), Vector3(0.05f, -1, 0.1f));
  RaycastHit hits[3];
  int total = 0;
  for (auto _ : state)
    for (const Ray& r : rays) total += Physics::RaycastNonAlloc(r, hits, 1000, 1 << 8);
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_TapRaysAgainst300Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The board of 300 kinematic cars while one of them drives: each ray follows
// a move, as a driving car's hit check does every frame.
void BM_RayAfterAMoveAmong300Boxes(benchmark::State& state) {
  testsupport::EngineHarness h;
  GameObject* mover = BuildBoard(true).back()->gameObject();
  h.StepSeconds(0.5f);
  RaycastHit hits[2];
  float dz = 0.01f;
  for (auto _ : state) {
    mover->transform()->Translate({0, 0, dz});
    dz = -dz;
    Physics::RaycastNonAlloc(Ray(mover->transform()->Position() + Vector3(0.5f, 0, 0), Vector3::forward()), hits, 2.3f,
                             1 << 8);
  }
}
BENCHMARK(BM_RayAfterAMoveAmong300Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The pose sync before a query with one of 300 kinematic cars moved, beside
// the same sync with all of them moved: what a frame with one driving car
// pays against the worst case. The ratio should be near 1/300.
void BM_SyncOneOf300Moved(benchmark::State& state) {
  testsupport::EngineHarness h;
  std::vector<Transform*> cars = BuildBoard(true);
  h.StepSeconds(0.5f);
  // Back and forth by a millimetre, so the board stays as it was.
  int calls = 0;
  auto nudge = [](Transform* car, float dz) { car->SetPosition(car->Position() + Vector3(0, 0, dz)); };
  auto one = [&] {
    nudge(cars[150], ++calls % 2 ? 1e-3f : -1e-3f);
    Physics::SyncTransforms();
  };
  auto all = [&] {
    float dz = ++calls % 2 ? 1e-3f : -1e-3f;
    for (Transform* c : cars) nudge(c, dz);
    Physics::SyncTransforms();
  };
  benchsupport::RunBesideFloor(state, one, all);
}
BENCHMARK(BM_SyncOneOf300Moved)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
