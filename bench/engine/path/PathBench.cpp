#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/GameObject.h"
#include "engine/path/GridGraph.h"
#include "engine/physics/Collider.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// A 100 x 100 grid scanned from colliders: walls every tenth column with
// two gaps each, so the way from corner to corner snakes, and scattered
// blocks; the search runs from one corner to the other.
void BM_AStarAcross100x100WithObstacles(benchmark::State& state) {
  testsupport::EngineHarness h;
  auto wall = [](Vector3 c, Vector3 size) {
    GameObject* g = GameObject::Create("wall");
    g->SetLayer(9);
    g->transform()->SetPosition(c);
    g->AddComponent<BoxCollider>()->SetSize(size);
  };
  for (int col = 10; col < 100; col += 10) {
    // Gaps alternate between the top and the bottom.
    bool top = (col / 10) % 2 == 0;
    float z0 = top ? -50 : -45, z1 = top ? 45 : 50;
    wall({col - 50 + 0.5f, 1, (z0 + z1) / 2}, {1, 2, z1 - z0});
  }
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> cell(0, 99);
  for (int i = 0; i < 600; ++i) {
    int x = cell(rng), z = cell(rng);
    if (x < 3 && z < 3) continue;
    if (x > 96 && z > 96) continue;
    wall({x - 50 + 0.5f, 1, z - 50 + 0.5f}, {1, 2, 1});
  }
  GridGraph grid;
  grid.SetDimensions(100, 100, 1);
  grid.SetObstacleLayers(1 << 9);
  grid.Scan();
  Vector3 from(-49.5f, 0, -49.5f), to(49.5f, 0, 49.5f);
  size_t nodes = 0;
  bool ok = true;
  for (auto _ : state) {
    Path p = grid.FindPath(from, to);
    ok = ok && !p.error;
    nodes = p.nodes.size();
    benchmark::DoNotOptimize(p);
  }
  if (!ok) state.SkipWithError("no path");
  state.counters["path nodes"] = double(nodes);
}
BENCHMARK(BM_AStarAcross100x100WithObstacles)->Unit(benchmark::kMicrosecond);

}  // namespace
