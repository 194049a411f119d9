/*
 * Emits particles by hand or by rate, advances the engine harness in fixed frames of an eighth of
 * a second, and reads the particles back through caller-owned buffers. The size of a buffer limits
 * how many particles one read copies, and the returned count tells how many entries were filled.
 * Each test builds its harness before any object, since the systems are aged by the harness's
 * steps. The last test drives a system through a UI component on its parent instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// An eighth is exact in binary, so ages add up without rounding: four frames are exactly 0.5 s.
constexpr float kDt = 0.125f;

// Gives a system that holds only what a test emits. The component may already have started when
// AddComponent returns, so switching off playOnAwake is not enough and Stop follows. Tests that
// want a rate turn emission on again.
ParticleSystem* MakeSystem(const char* name = "Coins") {
  auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
  ps->Main().playOnAwake = false;
  ps->Stop();
  ps->Emission().enabled = false;
  return ps;
}

TEST(ParticleSystem, EmitWithPositionAndVelocityThenAgeAndDie) {
  testsupport::EngineHarness h;
  ParticleSystem* ps = MakeSystem();
  EmitParams p;
  p.position = Vector3(1, 2, 0);
  p.velocity = Vector3(4, 0, 0);
  p.startLifetime = 0.5f;
  ps->Emit(p, 3);
  p.startLifetime = 1.0f;
  // The same params are reused: changing the lifetime here leaves the three particles already
  // emitted at 0.5 s.
  ps->Emit(p, 1);
  ASSERT_EQ(ps->ParticleCount(), 4);
  h.Step(2, kDt);
  std::vector<Particle> buf(10);
  ASSERT_EQ(ps->GetParticles(buf), 4);
  // Two frames are 0.25 s: x = 1 + 4 * 0.25 = 2, and 0.5 - 0.25 leaves 0.25 s to live.
  EXPECT_TRUE(Vector3::Approximately(buf[0].position, {2, 2, 0}));
  EXPECT_FLOAT_EQ(buf[0].remainingLifetime, 0.25f);
  EXPECT_FLOAT_EQ(buf[3].startLifetime, 1.0f);
  h.Step(2, kDt);  // the short-lived three are gone; the newest stays last
  ASSERT_EQ(ps->ParticleCount(), 1);
  ps->GetParticles(buf);
  EXPECT_FLOAT_EQ(buf[0].startLifetime, 1.0f);
  // Eight frames in all reach the last particle's 1.0 s. With no particle left and nothing
  // emitting, the system counts as stopped.
  h.Step(4, kDt);
  EXPECT_TRUE(ps->IsStopped());
}

TEST(ParticleSystem, CustomDataFollowsItsParticles) {
  testsupport::EngineHarness h;
  ParticleSystem* ps = MakeSystem();
  EmitParams p;
  p.velocity = Vector3::zero();
  // Ends between the first frame (0.125 s) and the second (0.25 s).
  p.startLifetime = 0.2f;
  ps->Emit(p, 1);
  p.startLifetime = 5.0f;
  ps->Emit(p, 2);
  std::vector<Vector4> data;
  ASSERT_EQ(ps->GetCustomParticleData(data, ParticleSystemCustomData::Custom1), 3);
  data = {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}};
  ps->SetCustomParticleData(data, ParticleSystemCustomData::Custom1);
  // One value for three particles: it goes to the first, and the other two keep the default. Once
  // the first has died, the two survivors must read as defaults.
  ps->SetCustomParticleData({{9, 9, 9, 9}}, ParticleSystemCustomData::Custom2);
  h.Step(2, kDt);  // the first particle dies; the data of the others moves with them
  ps->GetCustomParticleData(data, ParticleSystemCustomData::Custom1);
  EXPECT_EQ(data, (std::vector<Vector4>{{2, 0, 0, 0}, {3, 0, 0, 0}}));
  ps->GetCustomParticleData(data, ParticleSystemCustomData::Custom2);
  EXPECT_EQ(data, (std::vector<Vector4>{{}, {}}));

  // Lifetimes written back through SetParticles.
  std::vector<Particle> buf(2);
  ps->GetParticles(buf);
  buf[0].remainingLifetime *= 2;
  buf[0].startLifetime *= 2;
  buf[1].remainingLifetime = 0;  // removed at the next step
  ps->SetParticles(buf);
  h.Step(1, kDt);
  ASSERT_EQ(ps->ParticleCount(), 1);
  ps->GetParticles(buf);
  EXPECT_FLOAT_EQ(buf[0].startLifetime, 10.0f);
}

// Reading and writing a window of the particles leaves the rest alone.
TEST(ParticleSystem, AWindowOfParticlesFromAnOffset) {
  testsupport::EngineHarness h;
  ParticleSystem* ps = MakeSystem();
  EmitParams p;
  p.velocity = Vector3::zero();
  for (int i = 0; i < 5; ++i) {
    p.position = Vector3(static_cast<float>(i), 0, 0);
    ps->Emit(p, 1);
  }
  std::vector<Particle> buf(2);
  // Five particles from offset 3 leave indices 3 and 4. An offset at the count, or a negative one,
  // copies nothing.
  ASSERT_EQ(ps->GetParticles(buf, 3), 2);
  EXPECT_FLOAT_EQ(buf[0].position.x, 3);
  EXPECT_EQ(ps->GetParticles(buf, 5), 0);
  EXPECT_EQ(ps->GetParticles(buf, -1), 0);
  buf[0].position.x = 30;
  buf[1].position.x = 40;
  // Writes 30 and 40 to indices 3 and 4. The next call puts buf[0], which is 30, at index 4 and
  // drops buf[1] rather than adding a sixth particle, hence 30 twice.
  ps->SetParticles(buf, 2, 3);
  ps->SetParticles(buf, 2, 4);  // only one particle is there to overwrite
  ASSERT_EQ(ps->ParticleCount(), 5);
  std::vector<Particle> all(5);
  ps->GetParticles(all);
  std::vector<float> xs;
  for (const Particle& q : all) xs.push_back(q.position.x);
  EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 30, 30}));
}

TEST(ParticleSystem, RateMaxParticlesSeedAndStop) {
  testsupport::EngineHarness h;
  ParticleSystem* ps = MakeSystem();
  ps->Emission().enabled = true;
  ps->Emission().rateOverTime = 16.0f;
  ps->Main().maxParticles = 10;
  ps->Main().startLifetime = MinMaxCurve::Between(1.0f, 3.0f);
  ps->SetRandomSeed(42);
  ps->Play();
  h.Step(4, kDt);  // 0.5 s at 16 a second
  EXPECT_EQ(ps->ParticleCount(), 8);
  // Two particles a frame on top of 8 reach the cap in the fifth frame; uncapped it would be 16.
  h.Step(4, kDt);
  EXPECT_EQ(ps->ParticleCount(), 10);  // capped
  std::vector<Particle> first(10);
  ps->GetParticles(first);
  for (auto& q : first) {
    EXPECT_GE(q.startLifetime, 1.0f);
    EXPECT_LE(q.startLifetime, 3.0f);
  }

  // The same seed gives the same particles.
  ParticleSystem* twin = MakeSystem("Twin");
  twin->Emission().enabled = true;
  twin->Emission().rateOverTime = 16.0f;
  twin->Main().maxParticles = 10;
  twin->Main().startLifetime = MinMaxCurve::Between(1.0f, 3.0f);
  twin->SetRandomSeed(42);
  twin->Play();
  // The first system ages along with its twin here, but its particles were copied at one second,
  // the age the twin now reaches.
  h.Step(8, kDt);
  std::vector<Particle> second(10);
  twin->GetParticles(second);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(first[i].randomSeed, second[i].randomSeed) << i;

  ps->Stop();  // stops emitting; the particles live on
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_GT(ps->ParticleCount(), 0);
  // Clearing empties the system at once, with no frame in between.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsStopped());
}

TEST(UIParticle, DrivesTheSystemsBelowIt) {
  testsupport::EngineHarness h;
  GameObject* root = GameObject::Create("Fx");
  GameObject* child = GameObject::Create("Sparks", root);
  auto* ps = child->AddComponent<ParticleSystem>();  // plays on awake
  ps->Stop();
  auto* r = child->AddComponent<ParticleSystemRenderer>();
  auto* ui = root->AddComponent<UIParticle>();
  // The renderer was there before the UI component, which still takes over its drawing.
  EXPECT_TRUE(r->DrawnByUI());
  EXPECT_FALSE(ui->IsPlaying());
  ui->Play();
  EXPECT_TRUE(ps->IsPlaying());
  ui->Stop();
  EXPECT_FALSE(ui->IsPlaying());
}

}  // namespace
