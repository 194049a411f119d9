/*
 * Exercises a spawner that emits particles at one point, steers them to another and reports
 * arrivals through callbacks. The fixture wires an object by hand, and its tests advance a
 * simulated engine, then read particles back from the system or look at counters and call logs
 * filled by the callbacks. Time is moved by explicit steps alone, so the checks around the 1 s
 * lifetime depend on the sum of the steps taken so far. The last test builds the object from a
 * JSON template instead, to cover the lookup of its parts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "framework/ui/UIRegistration.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/ui/effects/TargetedParticleSpawner.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;
using GameFrame::UI::TargetedParticleSpawner;

namespace {

// A coin emitter drawn in the UI: particles live 1 s, are pulled to the
// target linearly over their life and fly freely at the target's pace.
class SpawnerTest : public ::testing::Test {
 protected:
  // Playing on awake is switched off here, yet the first test expects a playing system with its
  // own emission disabled, so both must come from wiring up the spawner.
  void SetUp() override {
    auto* go = engine::GameObject::Create("Coins");
    ui = go->AddComponent<engine::UIParticle>();
    ps = go->AddComponent<engine::ParticleSystem>();
    ps->Main().playOnAwake = false;
    ps->Main().loop = false;
    ps->Main().startLifetime = 1.0f;
    // Must stay at or above kBufferSize + 200, the number the overflow test emits at once and
    // expects to find alive.
    ps->Main().maxParticles = 5000;
    // The tests compare particle positions directly with from and to, so both must be in the same
    // space.
    ps->Main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    spawner = go->AddComponent<TargetedParticleSpawner>();
    spawner->SetParticleSystem(ps);
    spawner->SetParticleRenderer(ui);
    spawner->m_AttractionCurve = engine::MinMaxCurve::FromCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    spawner->m_SpeedFactor = 1.0f;
  }
  // Returns a snapshot sized to the live count; it does not follow later steps, so call it again
  // after advancing time.
  std::vector<engine::Particle> Particles() const {
    std::vector<engine::Particle> out(static_cast<size_t>(ps->ParticleCount()));
    ps->GetParticles(out);
    return out;
  }

  // Declared first so that the engine exists before SetUp creates objects in it. The pointers
  // below are borrowed and are not deleted here.
  testsupport::EngineHarness h;
  engine::UIParticle* ui = nullptr;
  engine::ParticleSystem* ps = nullptr;
  TargetedParticleSpawner* spawner = nullptr;
  const engine::Vector3 from{100, 100, 0}, to{500, 900, 0};
};

TEST_F(SpawnerTest, TenCoinsFlyToTheTargetAndCallBackOnArrival) {
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_FALSE(ps->Emission().enabled) << "particles come only from the spawner";
  int arrived = 0, all = 0, completed = 0;
  spawner->OnAllCompleted = [&] { ++completed; };
  spawner->EmitParticleAtPositionToTarget(from, to, 10, [&] { ++arrived; }, [&] { ++all; });
  ASSERT_EQ(ps->ParticleCount(), 10);

  h.StepSeconds(0.9f);
  EXPECT_EQ(arrived, 0);
  const float span = engine::Vector3::Distance(from, to);
  // The span is about 894 units (400 across, 800 up), so at 0.9 of its life a particle must be
  // within about 224 units of the target.
  for (const auto& p : Particles()) EXPECT_LT(engine::Vector3::Distance(p.position, to), 0.25f * span);

  // Brings the total to 1.1 s, just past the 1 s lifetime.
  h.StepSeconds(0.2f);
  EXPECT_EQ(arrived, 10);
  EXPECT_EQ(all, 1);
  h.StepSeconds(0.5f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_EQ(arrived, 10) << "each calls back once";
  EXPECT_EQ(all, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(spawner->OnAllCompleted) << "a one-shot";
  EXPECT_EQ(spawner->PendingGroupCount(), 0u);
}

TEST_F(SpawnerTest, ClearCallsWhatIsPendingInEmissionOrderAndStops) {
  std::vector<std::string> calls;
  spawner->EmitParticleAtPositionToTarget(from, to, 3, [&] { calls.push_back("a"); }, [&] { calls.push_back("A"); });
  spawner->EmitParticleAtPositionToTarget(to, from, 2, [&] { calls.push_back("b"); }, [&] { calls.push_back("B"); });
  h.StepSeconds(0.3f);
  spawner->Clear();
  // A group finishes before the next one starts: three particle calls and the group's call, then
  // two and one, seven in total. At 0.3 s none had arrived, so these calls come from Clear itself.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "a", "A", "b", "b", "B"}));
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  // Longer than the 1 s lifetime, so a callback left behind by Clear would have come due by now.
  h.StepSeconds(1.5f);
  EXPECT_EQ(calls.size(), 7u) << "nothing fires twice";
}

TEST_F(SpawnerTest, AnEmissionOfNoParticlesCompletesOnTheNextFrame) {
  int all = 0;
  // With a count of zero the per-particle callback must not run at all, while the group callback
  // still does, one frame later and not inside the call.
  spawner->EmitParticleAtPositionToTarget(from, to, 0, [] { FAIL(); }, [&] { ++all; });
  EXPECT_EQ(all, 0);
  h.Step();
  EXPECT_EQ(all, 1);
  h.Step();
  EXPECT_EQ(all, 1);
}

TEST_F(SpawnerTest, MoreParticlesThanTheBufferFlyOnAndAllCallBack) {
  const int count = TargetedParticleSpawner::kBufferSize + 200;
  int arrived = 0, all = 0;
  spawner->EmitParticleAtPositionToTarget(from, to, count, [&] { ++arrived; }, [&] { ++all; });
  h.Step(3);
  EXPECT_EQ(ps->ParticleCount(), count) << "steering keeps the particles past the buffer";
  auto particles = Particles();
  // The first buffer-full is steered towards the target; the rest flies free at unit speed.
  auto farthest = [&](size_t begin, size_t end) {
    float d = 0;
    for (size_t i = begin; i < end; ++i) d = std::max(d, engine::Vector3::Distance(particles[i].position, from));
    return d;
  };
  const size_t buffer = TargetedParticleSpawner::kBufferSize;
  EXPECT_GT(farthest(0, buffer), 10.0f);
  // Covering one unit at unit speed takes a whole second, and three frames are far shorter. The
  // index split relies on particles being read back in emission order.
  EXPECT_LT(farthest(buffer, particles.size()), 1.0f);
  // Even the unsteered particles call back, since it is the end of their life that counts and not
  // reaching the target.
  h.StepSeconds(1.2f);
  EXPECT_EQ(arrived, count);
  EXPECT_EQ(all, 1);
}

TEST_F(SpawnerTest, LifetimeFollowsTheDistanceWhenAsked) {
  spawner->m_LifetimeDependingOnDistance = true;
  ps->Main().startLifetime = 0.01f;  // 1 s per 100 units
  std::vector<int> fired;
  // The lifetime becomes distance times 0.01: 100 units give 1 s and 200 units give 2 s. The
  // callback copies d because the loop variable is gone when it fires.
  for (float d : {100.0f, 200.0f})
    spawner->EmitParticleAtPositionToTarget(from, from + engine::Vector3(d, 0, 0), 1, [&fired, d] { fired.push_back(static_cast<int>(d)); },
                                            nullptr);
  auto particles = Particles();
  ASSERT_EQ(particles.size(), 2u);
  EXPECT_NEAR(particles[0].startLifetime, 1.0f, 1e-4f);
  EXPECT_NEAR(particles[1].startLifetime, 2.0f, 1e-4f);
  // 1.5 s lies between the two lifetimes; the further second below makes 2.5 s and passes both.
  h.StepSeconds(1.5f);
  EXPECT_EQ(fired, std::vector<int>({100}));
  h.StepSeconds(1.0f);
  EXPECT_EQ(fired, std::vector<int>({100, 200}));
}

TEST_F(SpawnerTest, StartDirectionsSpreadOverTheShape) {
  struct Case {
    float angle, direction;
    int64_t draw;  // of 1,000,000
    engine::Vector3 expected;
  };
  ScriptedRandomSource script;
  ScopedRandomSource scoped(script);
  // The draw is spread over the angle, centred on the direction: direction + (draw / 1,000,000 -
  // 0.5) * angle. With 360 and 0, a draw of 750000 gives 90 degrees, or (0, 1), and a draw of 0
  // gives -180, or (-1, 0). With an angle of zero the draw must not matter.
  for (const Case& c : {Case{0, 90, 123456, {0, 1, 0}}, Case{360, 0, 500000, {1, 0, 0}},
                        Case{360, 0, 750000, {0, 1, 0}}, Case{360, 0, 0, {-1, 0, 0}}}) {
    script.Then(std::vector<int64_t>(1, c.draw));
    spawner->SetShape(c.angle, c.direction);
    engine::Vector3 d = spawner->RandomSpawnDirection();
    EXPECT_TRUE(engine::Vector3::Approximately(d, c.expected, 1e-4f)) << c.angle << "/" << c.direction << ": " << d.x
                                                                       << "," << d.y;
  }
}

}  // namespace

namespace {

// As a template builds it: the emitter, its UI renderer and the target by path.
TEST(SpawnerTemplate, FindsItsPartsByPath) {
  testsupport::EngineHarness h;
  // Both registrations come before the template is instantiated, because it names its component
  // types by string.
  engine::RegisterRenderComponents();
  RegisterUiTypes();
  // The path "." stands for the object itself and "Counter" for its child. The emission rate of 50
  // is there to be overridden: the checks below expect it to be disabled.
  engine::ObjectTemplate t("CoinFly", nlohmann::json::parse(R"({"name":"CoinFly","components":[
      {"type":"UIParticle"},
      {"type":"ParticleSystem","playOnAwake":false,"simulationSpace":"World","emission":{"rateOverTime":50}},
      {"type":"TargetedParticleSpawner","particleSystem":".","particleRenderer":".","target":"Counter",
       "shapeAngle":0,"shapeDirection":90,"attractionCurve":1,"speedFactor":[0.5,1.5]}],
    "children":[{"name":"Counter","position":[40,300,0]}]})"));
  engine::GameObject* go = t.Instantiate();
  h.Step();
  auto* spawner = go->GetComponent<TargetedParticleSpawner>();
  ASSERT_NE(spawner, nullptr);
  ASSERT_EQ(spawner->ParticleSystem(), go->GetComponent<engine::ParticleSystem>());
  EXPECT_EQ(spawner->ParticleRenderer(), go->GetComponent<engine::UIParticle>());
  ASSERT_EQ(spawner->Target(), go->transform()->Find("Counter"));
  EXPECT_FALSE(spawner->ParticleSystem()->Emission().enabled);
  EXPECT_EQ(spawner->ShapeDirection(), 90);
  EXPECT_FLOAT_EQ(spawner->m_SpeedFactor.constantMax, 1.5f);

  spawner->EmitParticleAtPosition({0, 0, 0}, 3, nullptr, nullptr);
  std::vector<engine::Vector4> targets;
  // No target was passed, so the spawner's own one applies; it travels with the particles as x, y,
  // z and 0 in the second custom data stream.
  ASSERT_EQ(spawner->ParticleSystem()->GetCustomParticleData(targets, engine::ParticleSystemCustomData::Custom2), 3);
  for (const auto& v : targets) EXPECT_EQ(v, (engine::Vector4{40, 300, 0, 0}));
  h.Step();
  EXPECT_EQ(spawner->ParticleSystem()->ParticleCount(), 3) << "no emission of its own";
}

}  // namespace
