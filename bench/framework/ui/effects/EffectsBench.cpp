// Targets on this machine: steering 1,000 live particles of the targeted
// spawner under 0.1 ms a frame, without allocating; a spawn and recycle of a
// pooled copy under 5 microseconds.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/ui/effects/TargetedParticleSpawner.h"
#include "framework/ui/widgets/SceneObjectPool.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

// One burst is emitted before the loop and only the spawner's LateUpdate is repeated. The harness
// is never stepped in between, so the particle system's own frame update is not part of the time.
void BM_SteerAThousandParticles(benchmark::State& state) {
  testsupport::EngineHarness h;
  auto* go = engine::GameObject::Create("Coins");
  auto* ui = go->AddComponent<engine::UIParticle>();
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // Keeps the system from starting by itself, so the particles come from the explicit emit call
  // below.
  ps->Main().playOnAwake = false;
  ps->Main().startLifetime = 1e6f;  // they stay for the whole run
  ps->Main().maxParticles = 2000;
  ps->Main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
  auto* spawner = go->AddComponent<UI::TargetedParticleSpawner>();
  spawner->SetParticleSystem(ps);
  spawner->SetParticleRenderer(ui);
  // A straight line from 0 to 1: halfway along, the curve gives 0.5.
  spawner->m_AttractionCurve = engine::MinMaxCurve::FromCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
  spawner->m_SpeedFactor = 1.0f;
  spawner->EmitParticleAtPositionToTarget({100, 100, 0}, {600, 1200, 0}, UI::TargetedParticleSpawner::kBufferSize,
                                          nullptr, nullptr);
  for (auto _ : state) spawner->LateUpdate();
  // Read after the loop, so the report shows how many particles were still alive; a smaller number
  // than expected means the timing covers less work.
  state.counters["particles"] = ps->ParticleCount();
}
BENCHMARK(BM_SteerAThousandParticles)->Unit(benchmark::kMicrosecond);

// Every Spawn is paired with a Recycle in the same pass, so at most one copy is out at a time and
// the loop keeps reusing the pool. Parenting the copy under List is part of the timed work.
void BM_SpawnAndRecycleAPooledCopy(benchmark::State& state) {
  testsupport::EngineHarness h;
  engine::ObjectTemplate item("Item", nlohmann::json::parse(
                                          R"({"name":"Item","children":[{"name":"Icon"},{"name":"Label"}]})"));
  engine::GameObject* prefab = item.Instantiate();
  engine::GameObject* list = engine::GameObject::Create("List");
  SceneObjectPool* pool = SceneObjectPool::I();
  pool->OnInit();
  pool->CreatePool(prefab, 4);
  for (auto _ : state) pool->Recycle(pool->Spawn(prefab, list->transform()));
  ResetCoreState();
}
BENCHMARK(BM_SpawnAndRecycleAPooledCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
