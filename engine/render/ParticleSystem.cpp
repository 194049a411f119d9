/*
 * Simulates particles on the CPU and lets a UI component drive a group of systems. Update scales
 * the frame time and passes it to Simulate, which ages, moves and compacts the live particles,
 * then emits new ones while playing_ is set. particles_ and the two custom_ streams are parallel
 * arrays: index i means the same particle in all three, so code that adds, removes or moves
 * entries must treat them together. Random values come from one generator, which makes the order
 * and number of draws part of a seeded result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kGravity = -9.81f;
uint32_t g_autoSeed = 0x9E3779B9u;  // auto seeds vary between systems but repeat between runs
}  // namespace

MinMaxCurve MinMaxCurve::Between(float a, float b) {
  MinMaxCurve c;
  c.mode = MinMaxCurveMode::TwoConstants;
  c.constantMin = a;
  c.constantMax = b;
  return c;
}

// Only curveMax is filled, as that is the one Evaluate reads in Curve mode.
MinMaxCurve MinMaxCurve::FromCurve(AnimationCurve curve, float m) {
  MinMaxCurve c;
  c.mode = MinMaxCurveMode::Curve;
  c.curveMax = std::move(curve);
  c.multiplier = m;
  return c;
}

MinMaxCurve MinMaxCurve::BetweenCurves(AnimationCurve a, AnimationCurve b, float m) {
  MinMaxCurve c;
  c.mode = MinMaxCurveMode::TwoCurves;
  c.curveMin = std::move(a);
  c.curveMax = std::move(b);
  c.multiplier = m;
  return c;
}

// t is the position on the curves, and lerp chooses between the two bounds: Between(2, 4) with
// lerp 0.25 gives 2.5. The multiplier applies to the curve modes only.
float MinMaxCurve::Evaluate(float t, float lerp) const {
  switch (mode) {
    case MinMaxCurveMode::Constant: return constantMax;
    case MinMaxCurveMode::TwoConstants: return Mathf::LerpUnclamped(constantMin, constantMax, lerp);
    case MinMaxCurveMode::Curve: return curveMax.Evaluate(t) * multiplier;
    case MinMaxCurveMode::TwoCurves:
      return Mathf::LerpUnclamped(curveMin.Evaluate(t), curveMax.Evaluate(t), lerp) * multiplier;
  }
  return 0;
}

// Takes the shared seed and steps it for the next system, so a system's seed depends on how many
// were constructed before it.
ParticleSystem::ParticleSystem() {
  seed_ = g_autoSeed;
  g_autoSeed = g_autoSeed * 1664525u + 1013904223u;
  rng_.seed(seed_);
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
  // A paused system still has playing_ set, so it ignores a new seed too. Clearing autoSeed_ makes
  // each later start from stopped replay the same random sequence.
  if (playing_) return;
  seed_ = seed;
  autoSeed_ = false;
  rng_.seed(seed_);
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }

void ParticleSystem::Awake() {
  if (main_.playOnAwake) SetPlaying(true);
}

void ParticleSystem::SetPlaying(bool on) {
  // Only a start from stopped resets the clock, the emission remainder and a fixed seed; calling
  // this on a playing system does not restart it. Particles still alive are kept.
  if (on && !playing_) {
    if (!autoSeed_) rng_.seed(seed_);
    time_ = 0;
    emitRemainder_ = 0;
  }
  playing_ = on;
  paused_ = false;
}

void ParticleSystem::Play(bool withChildren) {
  if (withChildren && gameObject()) {
    // Passing false stops each system from walking its own children again. The method returns
    // after the loop, so the list has to include this system itself.
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Play(false);
    return;
  }
  // Resuming leaves the clock, remainder and random sequence where they were.
  if (paused_) {
    paused_ = false;
    return;
  }
  SetPlaying(true);
}

void ParticleSystem::Pause(bool withChildren) {
  if (withChildren && gameObject()) {
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Pause(false);
    return;
  }
  paused_ = true;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  if (withChildren && gameObject()) {
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false, behavior);
    return;
  }
  // Only emission ends here. Simulate goes on ageing the live particles, and clearing paused_ lets
  // that happen after a pause.
  playing_ = false;
  paused_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear(false);
}

void ParticleSystem::Clear(bool withChildren) {
  if (withChildren && gameObject()) {
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Clear(false);
    return;
  }
  particles_.clear();
  custom_[0].clear();
  custom_[1].clear();
}

// Does not look at playing_, so a stopped system can emit bursts too.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  for (int i = 0; i < count; ++i) EmitOne(&params);
}

void ParticleSystem::EmitOne(const EmitParams* p) {
  // At the limit the request is dropped before any random draw. A negative limit counts as 0.
  if (static_cast<int>(particles_.size()) >= std::max(0, main_.maxParticles)) return;
  Particle q;
  // One draw serves lifetime, size and speed, so they vary together: at 0.5, a lifetime of 1 to 3
  // and a size of 0.5 to 1.5 give 2 and 1. A particle near the top of one range is near the top of
  // the others.
  float lerp = Random01();
  q.randomSeed = p && p->randomSeed ? *p->randomSeed : static_cast<uint32_t>(rng_());
  float life = p && p->startLifetime ? *p->startLifetime : main_.startLifetime.Evaluate(0, lerp);
  q.startLifetime = q.remainingLifetime = std::max(0.0f, life);
  q.startSize = p && p->startSize ? *p->startSize : main_.startSize.Evaluate(0, lerp);
  q.startColor = p && p->startColor ? *p->startColor : Color32::From(main_.startColor);
  if (p && p->position) {
    q.position = *p->position;
  } else if (main_.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
    q.position = transform()->Position();
  }
  if (p && p->velocity) {
    q.velocity = *p->velocity;
  } else {
    // No shape settings: a random direction on the sphere.
    float z = Random01() * 2.0f - 1.0f, a = Random01() * Mathf::PI * 2.0f;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    q.velocity = Vector3(r * std::cos(a), r * std::sin(a), z) * main_.startSpeed.Evaluate(0, lerp);
  }
  particles_.push_back(q);
  // Each stream gets an entry of its own to stay in step with particles_.
  custom_[0].push_back({});
  custom_[1].push_back({});
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const {
  size_t n = std::min(buffer.size(), particles_.size());
  std::copy_n(particles_.begin(), n, buffer.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> ps, int count) {
  // A negative count means the whole span, and maxParticles still caps it: ten particles with a
  // limit of 4 store four. Custom data stays by index, not by particle.
  size_t n = count < 0 ? ps.size() : std::min(ps.size(), static_cast<size_t>(count));
  n = std::min(n, static_cast<size_t>(std::max(0, main_.maxParticles)));
  particles_.assign(ps.begin(), ps.begin() + static_cast<std::ptrdiff_t>(n));
  for (auto& c : custom_) c.resize(n);
}

int ParticleSystem::GetParticles(std::span<Particle> buffer, int offset) const {
  if (offset < 0 || static_cast<size_t>(offset) >= particles_.size()) return 0;
  // With 10 alive, offset 7 and room for 5, three are copied.
  size_t n = std::min(buffer.size(), particles_.size() - static_cast<size_t>(offset));
  std::copy_n(particles_.begin() + offset, n, buffer.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> ps, int count, int offset) {
  // Overwrites existing particles only and never changes how many there are. Unlike the overload
  // without an offset, a negative count does nothing.
  if (offset < 0 || count <= 0 || static_cast<size_t>(offset) >= particles_.size()) return;
  size_t n = std::min({ps.size(), static_cast<size_t>(count), particles_.size() - static_cast<size_t>(offset)});
  std::copy_n(ps.begin(), n, particles_.begin() + offset);
}

int ParticleSystem::GetCustomParticleData(std::vector<Vector4>& out, ParticleSystemCustomData stream) const {
  out = custom_[static_cast<int>(stream)];
  return static_cast<int>(out.size());
}

void ParticleSystem::SetCustomParticleData(const std::vector<Vector4>& data, ParticleSystemCustomData stream) {
  auto& c = custom_[static_cast<int>(stream)];
  // Surplus data is ignored, and particles beyond the end of short data keep their old values.
  size_t n = std::min(c.size(), data.size());
  std::copy_n(data.begin(), n, c.begin());
}

void ParticleSystem::Update() {
  Simulate((main_.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * main_.simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
  // A simulation speed of zero or below also ends here, freezing live particles as well as
  // emission.
  if (paused_ || dt <= 0) return;
  // Age and move; the dead leave, the rest keep their order (newest last).
  size_t w = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& q = particles_[i];
    q.remainingLifetime -= dt;
    if (q.remainingLifetime <= 0) continue;
    // Velocity changes before position, so the step already moves at the new speed: from rest with
    // a modifier of 1 and dt 0.1, velocity becomes -0.981 and the particle falls 0.0981.
    q.velocity.y += kGravity * main_.gravityModifier * dt;
    q.position += q.velocity * dt;
    // w never passes i, so moving an entry down cannot overwrite one not yet visited.
    if (w != i) {
      particles_[w] = q;
      custom_[0][w] = custom_[0][i];
      custom_[1][w] = custom_[1][i];
    }
    ++w;
  }
  particles_.resize(w);
  custom_[0].resize(w);
  custom_[1].resize(w);

  // Tested after the ageing, so particles of a stopped system live out their time. New ones are
  // emitted below and are first aged in the next step.
  if (!playing_) return;
  float before = time_;
  time_ += dt;
  if (emission_.enabled) {
    float t = main_.duration > 0 ? std::fmod(before, main_.duration) / main_.duration : 0;
    // A one-shot system emits only for the part of the step inside its duration: with duration 5,
    // a step of 0.3 from 4.9 counts as 0.1.
    float emitTime = main_.loop ? dt : std::max(0.0f, std::min(time_, main_.duration) - before);
    // Carrying the fraction over keeps the rate independent of step size: at 10 per second and
    // steps of 0.016 each adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    emitRemainder_ += emission_.rateOverTime.Evaluate(t, Random01()) * emitTime;
    int n = static_cast<int>(emitRemainder_);
    emitRemainder_ -= static_cast<float>(n);
    Emit(n);
  }
  // A one-shot system stops by itself, while a loop keeps the overshoot: 5.2 with duration 5
  // becomes 0.2.
  if (!main_.loop && time_ >= main_.duration) playing_ = false;
  else if (main_.loop && main_.duration > 0 && time_ >= main_.duration) time_ = std::fmod(time_, main_.duration);
}

Bounds ParticleSystemRenderer::LocalBounds() const {
  const ParticleSystem* ps = GetComponent<ParticleSystem>();
  // The early return also guarantees that buf[0] exists below.
  if (!ps || ps->ParticleCount() == 0) return {};
  std::vector<Particle> buf(static_cast<size_t>(ps->ParticleCount()));
  ps->GetParticles(buf);
  // The box encloses particle centres; their size is not added.
  Vector3 mn = buf[0].position, mx = buf[0].position;
  for (auto& p : buf) {
    mn = Vector3::Min(mn, p.position);
    mx = Vector3::Max(mx, p.position);
  }
  Bounds b;
  b.SetMinMax(mn, mx);
  return b;
}

// Searched afresh on each call, so Play, Stop and Clear reach systems added later, while Awake
// marks only the renderers present at that moment.
std::vector<ParticleSystem*> UIParticle::Systems() const {
  return gameObject() ? gameObject()->GetComponentsInChildren<ParticleSystem>(true) : std::vector<ParticleSystem*>{};
}

void UIParticle::Awake() {
  for (ParticleSystem* p : Systems())
    if (auto* r = p->GetComponent<ParticleSystemRenderer>()) r->SetDrawnByUI(true);
}

void UIParticle::Play() {
  for (ParticleSystem* p : Systems()) p->Play(false);
}
void UIParticle::Stop() {
  for (ParticleSystem* p : Systems()) p->Stop(false);
}
void UIParticle::Clear() {
  for (ParticleSystem* p : Systems()) p->Clear(false);
}
// True as soon as one of the systems is playing, and false when there are none.
bool UIParticle::IsPlaying() const {
  for (ParticleSystem* p : Systems())
    if (p->IsPlaying()) return true;
  return false;
}

}  // namespace engine
