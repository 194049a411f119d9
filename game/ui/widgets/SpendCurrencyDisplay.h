#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class TemplateFields;
}
namespace GameFrame::UI {
class TargetedParticleSpawner;
}
class CoinsDisplay;

// Drives one coin counter with a particle spawner: coins fly as particles to
// the counter (earning) or from it (spending), and the number moves by each
// particle's share as it lands. A newer emission takes the counter over:
// the older one's particles still land and call back, but move nothing.
class SpendCurrencyDisplay : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  void SetData(float animationDuration, int particlesPerSecond);
  void Init() { committedCoins = 0; }
  void CommitCoins(int64_t coins);
  // The counter's amount less the coins set aside.
  int64_t RemainingCoins() const;
  engine::Vector3 CoinIconPosition();
  void SetCoinsDisplayVisibility(bool visible);

  void EmitEarning(engine::Vector3 start, int64_t amount, Action onIndividualParticleDone, Action onAllParticlesDone);
  void EmitSpending(engine::Vector3 target, int64_t amount, Action onIndividualParticleDone, Action onAllParticlesDone);
  // Only while the widget is active in the hierarchy.
  void ReceiveParticlesWithFixedPosition(engine::Vector3 start, engine::Vector3 target, int64_t amount,
                                         Action onIndividualParticleDone, Action onAllParticlesDone);
  // An earning whose `onScaleNormalComplete` runs once the counter's icon is
  // back at its size after the last landing, or once, at once, when the
  // widget is switched off before that.
  void ReceiveParticles(engine::Vector3 start, int64_t amount, Action onScaleNormalComplete,
                        Action onIndividualParticleDone, Action onAllParticlesDone);
  // Spends at once (clamped to what is available) and flies amount ÷ coinFactor particles.
  void EmitSpending(engine::Vector3 start, engine::Vector3 target, int64_t amount, int coinFactor, bool subtractNow,
                    bool fromCommitted, Action onCoinReachTarget);

  GameFrame::UI::TargetedParticleSpawner* ParticleSpawner();
  CoinsDisplay* Coins();
  void SetParts(GameFrame::UI::TargetedParticleSpawner* spawner, CoinsDisplay* coins);

  float m_AnimationDuration = 2.0f;
  int m_ParticlesPerSecond = 50;
  bool m_AutoVisibility = false;
  std::function<void(int64_t)> OnCurrencyChanged;
  int64_t committedCoins = 0;
  int32_t particlesInFlight = 0;
  int32_t emitAnimationCounter = 0;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  // "particleSpawner", "coinsDisplay" (paths), "animationDuration", "particlesPerSecond", "autoVisibility"; "curvedFlight": the
  // coins ease from their free flight into the target over their life.
  void FromTemplate(const engine::TemplateFields& f);

 private:
  struct Emission {
    engine::Vector3 startPosition, targetPosition;
    int64_t amount = 0;
    bool increaseCounter = false;
    float animationDuration = 0;
    int particlesPerSecond = 0;
    Action onIndividualParticleDone, onAllParticlesDone;
  };
  engine::Routine EmitCoinsRoutine(Emission e);
  void EmitCoinParticle(int32_t id, int64_t share, const Emission& e);
  // The pending completion of the current earning, run at most once.
  void RunPendingCompletion();

  engine::Ref<GameFrame::UI::TargetedParticleSpawner> m_ParticleSpawner;
  engine::Ref<CoinsDisplay> m_CoinsDisplay;
  engine::ObjectPath spawnerPath_, coinsPath_;
  std::shared_ptr<Action> pendingCompletion_;
  bool curvedFlight_ = false;
};
