#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateFields.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"

namespace GameFrame::UI {

// A callback due after `delay` seconds of scaled time.
struct DelayedCall {
  float delay = 0;
  std::function<void()> callback;
  float elapsed = 0;
  // Counts this frame's time; once due, calls back and answers true.
  bool TryToCall();
  void ForceCall() const {
    if (callback) callback();
  }
};

// The per-particle calls of one emission and the call after all of them.
struct DelayedCallGroup {
  std::vector<DelayedCall> DelayedCallbacks;
  std::function<void()> OnAllDelayedCallbacksDone;
};

// Makes UI particles fly from a point to a target (coins to their counter):
// emits from a particle system drawn inside the UI, keeps each particle's
// source and target in its two custom data streams, steers every live
// particle late in each frame from its free flight towards the target, and
// calls back when each particle is due, when an emission is done and when
// no particle is left. All spawners share one buffer of kBufferSize
// particles: steering allocates nothing, and particles beyond the buffer
// fly on unsteered.
class TargetedParticleSpawner : public engine::Behaviour {
 public:
  static constexpr int kBufferSize = 1000;

  engine::ParticleSystem* ParticleSystem() const { return m_ParticleSystem.Get(); }
  // Its own emission is switched off: particles come only from here.
  void SetParticleSystem(engine::ParticleSystem* system);
  engine::UIParticle* ParticleRenderer() const { return particleRenderer.Get(); }
  // Starts it playing.
  void SetParticleRenderer(engine::UIParticle* renderer);
  engine::Transform* Target() const { return m_Target.Get(); }
  void SetTarget(engine::Transform* target) { m_Target = target; }
  float ShapeAngle() const { return m_ShapeAngle; }
  float ShapeDirection() const { return m_ShapeDirection; }
  void SetShape(float angle, float direction) {
    m_ShapeAngle = angle;
    m_ShapeDirection = direction;
  }

  engine::MinMaxCurve m_AttractionCurve;  // 0 free flight .. 1 at the target, over the life
  engine::MinMaxCurve m_SpeedFactor;      // of the free flight, over the life
  bool m_LifetimeDependingOnDistance = false;
  // Called once when the last live particle is gone, then cleared.
  std::function<void()> OnAllCompleted;

  // Positions in world space; either action may be empty.
  void EmitParticleAtPositionToTarget(engine::Vector3 position, engine::Vector3 target, int count,
                                      std::function<void()> onParticleArrived, std::function<void()> onAllArrived);
  void EmitParticleAtPosition(engine::Vector3 position, int count, std::function<void()> onParticleArrived,
                              std::function<void()> onAllArrived);
  // Ten particles from the system's own position to the target, no actions (in play only).
  void SpawnParticles();
  // Removes every particle, then DoAllDelayedCalls.
  void Clear();
  // Every pending call at once, emission by emission in order; stops the system.
  void DoAllDelayedCalls();
  // A unit direction within the shape's angle around its direction.
  engine::Vector3 RandomSpawnDirection() const;
  // A world point in the particles' space.
  engine::Vector3 ToParticleSpace(engine::Vector3 world) const;

  size_t PendingGroupCount() const { return pendingGroups.size(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  // shapeAngle, shapeDirection, lifetimeDependingOnDistance, attractionCurve
  // and speedFactor (a number, or [min, max]), and the paths particleSystem,
  // target and particleRenderer.
  void FromTemplate(const engine::TemplateFields& f);

 private:
  void Prepare();
  // Runs `visit` over the last `count` live particles, newest first, through
  // the shared buffer; with `write` they are written back.
  template <class Visit>
  void ForLast(int count, bool write, Visit visit);

  engine::Ref<engine::ParticleSystem> m_ParticleSystem;
  engine::Ref<engine::Transform> m_Target;
  engine::Ref<engine::UIParticle> particleRenderer;
  float m_ShapeAngle = 360;
  float m_ShapeDirection = 0;
  std::vector<DelayedCallGroup> pendingGroups;
  bool hadParticles = false;
  uint32_t clears_ = 0;  // DoAllDelayedCalls runs, so the frame's calls know when the lists went
  engine::ObjectPath systemPath_, targetPath_, rendererPath_;

  static std::vector<engine::Particle>& particleBuffer();
  static std::vector<engine::Vector4>& sourceData();
  static std::vector<engine::Vector4>& targetData();
};

}  // namespace GameFrame::UI
