/*
 * Emits particles, records where each came from and where it is headed, and then moves them itself
 * frame by frame. An emission writes source and target into the custom data streams and queues a
 * group of delayed calls timed by the particles' lifetimes. Update counts those calls down, while
 * LateUpdate recomputes the positions from the streams, independently of the calls. The particle
 * and stream buffers are static and shared by all spawners, so their contents mean something only
 * within one method's run.
 */
#include "framework/ui/effects/TargetedParticleSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/runtime/RandomHelper.h"

namespace GameFrame::UI {

// Fires on the first frame at which the summed time reaches the delay: with delay 1.0 and frames
// of 0.4 s, on the third (1.2). The elapsed time is not reset, so the caller must remove an entry
// that answered true or it fires again next frame.
bool DelayedCall::TryToCall() {
  elapsed += engine::Time::DeltaTime();
  if (elapsed < delay) return false;
  // A copy: the call may end the spawner's lists, and this entry with them.
  if (auto cb = callback) cb();
  return true;
}

std::vector<engine::Particle>& TargetedParticleSpawner::particleBuffer() {
  static std::vector<engine::Particle> buffer(kBufferSize);
  return buffer;
}
std::vector<engine::Vector4>& TargetedParticleSpawner::sourceData() {
  static std::vector<engine::Vector4> data = [] {
    std::vector<engine::Vector4> v;
    v.reserve(kBufferSize);
    return v;
  }();
  return data;
}
std::vector<engine::Vector4>& TargetedParticleSpawner::targetData() {
  static std::vector<engine::Vector4> data = [] {
    std::vector<engine::Vector4> v;
    v.reserve(kBufferSize);
    return v;
  }();
  return data;
}

void TargetedParticleSpawner::SetParticleSystem(engine::ParticleSystem* system) {
  m_ParticleSystem = system;
  Prepare();
}

void TargetedParticleSpawner::SetParticleRenderer(engine::UIParticle* renderer) {
  particleRenderer = renderer;
  Prepare();
}

// Runs again after each change of system or renderer, so it must stand repetition; a part that is
// not set yet is skipped.
void TargetedParticleSpawner::Prepare() {
  if (auto* r = particleRenderer.Get()) r->Play();
  if (auto* ps = m_ParticleSystem.Get()) ps->Emission().enabled = false;
}

void TargetedParticleSpawner::Awake() { Prepare(); }

void TargetedParticleSpawner::Start() {
  // A template's paths point at objects that exist only once the whole tree is built.
  if (!m_ParticleSystem) m_ParticleSystem = systemPath_.Resolve<engine::ParticleSystem>(this);
  if (!m_Target) m_Target = targetPath_.Resolve<engine::Transform>(this);
  if (!particleRenderer) particleRenderer = rendererPath_.Resolve<engine::UIParticle>(this);
  Prepare();
}

void TargetedParticleSpawner::FromTemplate(const engine::TemplateFields& f) {
  f.Read("shapeAngle", m_ShapeAngle);
  f.Read("shapeDirection", m_ShapeDirection);
  f.Read("lifetimeDependingOnDistance", m_LifetimeDependingOnDistance);
  engine::ReadMinMaxCurve(f, "attractionCurve", m_AttractionCurve);
  engine::ReadMinMaxCurve(f, "speedFactor", m_SpeedFactor);
  f.Read("particleSystem", systemPath_.path);
  f.Read("target", targetPath_.path);
  f.Read("particleRenderer", rendererPath_.path);
}

engine::Vector3 TargetedParticleSpawner::RandomSpawnDirection() const {
  // r stays below 1, so theta spreads evenly over half the angle to either side of the direction.
  // With angle 90, direction 0 and r 0.25, theta is (0.25 - 0.5) * 90 = -22.5 degrees.
  const float r = static_cast<float>(RandomHelper::Random(0, 999999)) / 1000000.0f;
  const float theta = ((r - 0.5f) * m_ShapeAngle + m_ShapeDirection) * engine::Mathf::Deg2Rad;
  return {std::cos(theta), std::sin(theta), 0};
}

// Scales the offset from the system's position by the renderer's local scale over its Scale(),
// with a zero Scale() counted as 1. With the system at x 100, local scale 2 and Scale() 4, world x
// 300 becomes 100 + 200 * 2 / 4 = 200. LateUpdate repeats this formula, so the two must change
// together.
engine::Vector3 TargetedParticleSpawner::ToParticleSpace(engine::Vector3 world) const {
  const auto* ps = m_ParticleSystem.Get();
  const auto* r = particleRenderer.Get();
  if (!ps || !r) return world;
  const engine::Vector3 e = ps->transform()->Position();
  const engine::Vector3 s = r->transform()->LocalScale();
  const float k = r->Scale() != 0 ? r->Scale() : 1.0f;
  const engine::Vector3 d = world - e;
  return e + engine::Vector3(d.x * s.x, d.y * s.y, d.z * s.z) / k;
}

// Relies on the newest particles standing last in the system's list. With 2500 live and count
// 1800, it handles indices 1500 to 2499 first, then 700 to 1499. `visit` must not use the shared
// particle buffer, which holds the current batch.
template <class Visit>
void TargetedParticleSpawner::ForLast(int count, bool write, Visit visit) {
  auto* ps = m_ParticleSystem.Get();
  if (!ps) return;
  auto& buffer = particleBuffer();
  const int live = ps->ParticleCount();
  int left = std::min(live, count);
  // Newest first, a buffer at a time.
  int end = live;
  while (left > 0) {
    const int n = std::min(left, kBufferSize);
    const int offset = end - n;
    ps->GetParticles(std::span<engine::Particle>(buffer.data(), static_cast<size_t>(n)), offset);
    for (int i = n - 1; i >= 0; --i) visit(buffer[static_cast<size_t>(i)]);
    if (write) ps->SetParticles(std::span<const engine::Particle>(buffer.data(), static_cast<size_t>(n)), n, offset);
    end = offset;
    left -= n;
  }
}

void TargetedParticleSpawner::EmitParticleAtPositionToTarget(engine::Vector3 position, engine::Vector3 target,
                                                             int count, std::function<void()> onParticleArrived,
                                                             std::function<void()> onAllArrived) {
  auto* ps = m_ParticleSystem.Get();
  DelayedCallGroup group;
  group.OnAllDelayedCallbacksDone = std::move(onAllArrived);
  if (ps && count > 0) {
    const engine::Vector3 spawn = ToParticleSpace(position);
    engine::EmitParams params;
    params.position = spawn;
    // Emitted one at a time so that each particle gets its own random direction. LateUpdate takes
    // only the direction from this velocity and works out the speed itself.
    for (int i = 0; i < count; ++i) {
      params.velocity = RandomSpawnDirection();
      ps->Emit(params, 1);
    }
    auto& src = sourceData();
    auto& dst = targetData();
    ps->GetCustomParticleData(src, engine::ParticleSystemCustomData::Custom1);
    ps->GetCustomParticleData(dst, engine::ParticleSystemCustomData::Custom2);
    const int m = static_cast<int>(std::min(src.size(), dst.size()));
    for (int j = 0; j < std::min(m, count); ++j) {
      // The new particles own the last entries of both streams: with m 12 and count 5, entries 11
      // down to 7 are written. Plain world positions are stored, and LateUpdate converts them each
      // frame, so a moved system or rescaled renderer is taken into account.
      src[static_cast<size_t>(m - 1 - j)] = {position.x, position.y, position.z, 0};
      dst[static_cast<size_t>(m - 1 - j)] = {target.x, target.y, target.z, 0};
    }
    ps->SetCustomParticleData(src, engine::ParticleSystemCustomData::Custom1);
    ps->SetCustomParticleData(dst, engine::ParticleSystemCustomData::Custom2);
    // Makes the lifetime proportional to the way to go: a lifetime of 0.5 s and a distance of 4
    // give 2 s. Both fields are scaled so that the share of life passed stays the same.
    if (m_LifetimeDependingOnDistance) {
      const float d = engine::Vector3::Distance(spawn, ToParticleSpace(target));
      ForLast(count, true, [d](engine::Particle& p) {
        p.remainingLifetime *= d;
        p.startLifetime *= d;
      });
    }
    // Must follow the lifetime scaling, since startLifetime becomes the delay of the particle's
    // call.
    if (onParticleArrived)
      ForLast(count, false, [&](engine::Particle& p) {
        group.DelayedCallbacks.push_back(DelayedCall{p.startLifetime, onParticleArrived});
      });
  }
  // Queued even when nothing was emitted, so onAllArrived still runs, from a later Update, and not
  // from inside this call.
  pendingGroups.push_back(std::move(group));
}

void TargetedParticleSpawner::EmitParticleAtPosition(engine::Vector3 position, int count,
                                                     std::function<void()> onParticleArrived,
                                                     std::function<void()> onAllArrived) {
  const engine::Vector3 target = m_Target ? m_Target->Position() : engine::Vector3::zero();
  EmitParticleAtPositionToTarget(position, target, count, std::move(onParticleArrived), std::move(onAllArrived));
}

void TargetedParticleSpawner::SpawnParticles() {
  if (!engine::Application::IsPlaying() || !m_ParticleSystem) return;
  EmitParticleAtPosition(m_ParticleSystem->transform()->Position(), 10, nullptr, nullptr);
}

void TargetedParticleSpawner::Clear() {
  if (auto* ps = m_ParticleSystem.Get()) ps->Clear(false);
  DoAllDelayedCalls();
}

void TargetedParticleSpawner::DoAllDelayedCalls() {
  // Taken out first: a call may emit again, and that emission stays pending.
  std::vector<DelayedCallGroup> groups = std::move(pendingGroups);
  pendingGroups.clear();
  // Tells an Update further up the call stack that its indices no longer fit the lists.
  ++clears_;
  for (auto& g : groups) {
    for (auto& c : g.DelayedCallbacks) c.ForceCall();
    if (g.OnAllDelayedCallbacksDone) g.OnAllDelayedCallbacksDone();
  }
  if (auto* ps = m_ParticleSystem.Get()) ps->Stop(false);
}

void TargetedParticleSpawner::Update() {
  const uint32_t clears = clears_;
  // Walks backwards by index and looks the group up again after each call. A callback may emit,
  // which appends to pendingGroups and can move its storage; references would dangle, while lower
  // indices stay valid and the new group waits for the next frame.
  for (int gi = static_cast<int>(pendingGroups.size()) - 1; gi >= 0; --gi) {
    for (int ci = static_cast<int>(pendingGroups[static_cast<size_t>(gi)].DelayedCallbacks.size()) - 1; ci >= 0;
         --ci) {
      if (!pendingGroups[static_cast<size_t>(gi)].DelayedCallbacks[static_cast<size_t>(ci)].TryToCall()) continue;
      // A call that cleared the lists (Clear) has done everything already.
      if (clears_ != clears) return;
      auto& calls = pendingGroups[static_cast<size_t>(gi)].DelayedCallbacks;
      calls.erase(calls.begin() + ci);
    }
    if (pendingGroups[static_cast<size_t>(gi)].DelayedCallbacks.empty()) {
      // The action is moved out and its group erased before it is called, so it may emit or clear
      // without disturbing this entry.
      auto done = std::move(pendingGroups[static_cast<size_t>(gi)].OnAllDelayedCallbacksDone);
      pendingGroups.erase(pendingGroups.begin() + gi);
      if (done) done();
      if (clears_ != clears) return;
    }
  }
}

void TargetedParticleSpawner::LateUpdate() {
  auto* ps = m_ParticleSystem.Get();
  auto* r = particleRenderer.Get();
  if (!ps || !r) return;
  auto& buffer = particleBuffer();
  // Reads at most kBufferSize particles, starting with the oldest.
  const int n = ps->GetParticles(std::span<engine::Particle>(buffer.data(), buffer.size()), 0);
  if (n == 0) {
    if (hadParticles) {
      hadParticles = false;
      // hadParticles makes this fire only on the change from some particles to none. The action is
      // emptied before the call, so it can set a new OnAllCompleted for the next round.
      auto done = std::move(OnAllCompleted);
      OnAllCompleted = nullptr;
      if (done) done();
    }
    return;
  }
  hadParticles = true;
  auto& src = sourceData();
  auto& dst = targetData();
  ps->GetCustomParticleData(src, engine::ParticleSystemCustomData::Custom1);
  ps->GetCustomParticleData(dst, engine::ParticleSystemCustomData::Custom2);
  const engine::Vector3 e = ps->transform()->Position();
  const engine::Vector3 s = r->transform()->LocalScale();
  const float k = r->Scale() != 0 ? r->Scale() : 1.0f;
  auto offset = [&](const engine::Vector4& v) {
    return engine::Vector3(s.x * (v.x - e.x), s.y * (v.y - e.y), s.z * (v.z - e.z)) / k;
  };
  for (int i = 0; i < n && static_cast<size_t>(i) < src.size() && static_cast<size_t>(i) < dst.size(); ++i) {
    engine::Particle& p = buffer[static_cast<size_t>(i)];
    const engine::Vector3 S = offset(src[static_cast<size_t>(i)]);
    const engine::Vector3 T = offset(dst[static_cast<size_t>(i)]);
    const engine::Vector3 target = e + T;
    // Particles already at the target stay put, and a zero lifetime is left out because the lines
    // below divide by it.
    if (engine::Vector3::Distance(p.position, target) < 0.01f || p.startLifetime <= 0) continue;
    // Share of life passed, 0 at birth and 1 at the end: with 0.5 s left of 2 s, t is 0.75.
    const float t = 1 - p.remainingLifetime / p.startLifetime;
    // Taken from the particle's seed, so it keeps the same place between a curve's minimum and
    // maximum in each frame instead of flickering. Seed 237 gives 0.37.
    const float lerp = static_cast<float>(p.randomSeed % 100) / 100.0f;
    // The base speed would cover the distance from system to target in one lifetime. For a
    // distance of 400, 2 s and a factor of 0.5, that is 100 units per second.
    const float speed = T.Magnitude() / p.startLifetime * m_SpeedFactor.Evaluate(t, lerp);
    const float vm = p.velocity.Magnitude();
    const engine::Vector3 direction = vm < 0.00001f ? engine::Vector3::zero() : p.velocity / vm;
    const float age = p.startLifetime - p.remainingLifetime;
    // Computed afresh from source and age, not from the last position, so the pull towards the
    // target does not build up from frame to frame.
    const engine::Vector3 free = e + S + direction * speed * age;
    const float a = engine::Mathf::Clamp01(m_AttractionCurve.Evaluate(t, lerp));
    // Blends free flight into the target: free x 100, target x 500 and a = 0.25 give 200. The
    // attraction curve has to reach 1 by the end of life for the particle to land on the target.
    p.position = free + (target - free) * a;
  }
  ps->SetParticles(std::span<const engine::Particle>(buffer.data(), static_cast<size_t>(n)), n, 0);
}

}  // namespace GameFrame::UI
