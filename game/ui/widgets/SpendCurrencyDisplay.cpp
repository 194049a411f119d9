/*
 * Flies coins between screen points and a coin counter, and keeps the number shown in step with
 * the landings. Earning and spending both start EmitCoinsRoutine, which splits the amount into
 * shares, sends them through the particle spawner and waits until they have landed. The overload
 * with a coin factor bypasses the routine and changes the counter's amount up front. A shared
 * emission number and in-flight count tie landings to the newest emission. The completion given to
 * ReceiveParticles is held apart, so that it still runs if the flight is cut short.
 */
#include "game/ui/widgets/SpendCurrencyDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/ui/effects/TargetedParticleSpawner.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/widgets/CoinsDisplay.h"

using GameFrame::UI::TargetedParticleSpawner;

GameFrame::UI::TargetedParticleSpawner* SpendCurrencyDisplay::ParticleSpawner() {
  // Looked up on first use and then kept; while nothing is found, each call tries again. SetParts
  // can supply the spawner without a path.
  if (!m_ParticleSpawner) m_ParticleSpawner = spawnerPath_.Resolve<TargetedParticleSpawner>(this);
  return m_ParticleSpawner.Get();
}

CoinsDisplay* SpendCurrencyDisplay::Coins() {
  if (!m_CoinsDisplay) m_CoinsDisplay = coinsPath_.Resolve<CoinsDisplay>(this);
  return m_CoinsDisplay.Get();
}

void SpendCurrencyDisplay::SetParts(TargetedParticleSpawner* spawner, CoinsDisplay* coins) {
  m_ParticleSpawner = spawner;
  m_CoinsDisplay = coins;
}

void SpendCurrencyDisplay::FromTemplate(const engine::TemplateFields& f) {
  f.Read("particleSpawner", spawnerPath_.path);
  f.Read("coinsDisplay", coinsPath_.path);
  f.Read("animationDuration", m_AnimationDuration);
  f.Read("particlesPerSecond", m_ParticlesPerSecond);
  f.Read("autoVisibility", m_AutoVisibility);
  f.Read("curvedFlight", curvedFlight_);
}

void SpendCurrencyDisplay::Start() {
  // Without the flag the spawner keeps its own attraction curve.
  if (!curvedFlight_) return;
  if (TargetedParticleSpawner* spawner = ParticleSpawner())
    spawner->m_AttractionCurve = engine::MinMaxCurve::FromCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
}

void SpendCurrencyDisplay::SetData(float animationDuration, int particlesPerSecond) {
  m_AnimationDuration = animationDuration;
  m_ParticlesPerSecond = particlesPerSecond;
}

// Sets coins aside without changing the counter's amount; only what remains to spend gets smaller.
void SpendCurrencyDisplay::CommitCoins(int64_t coins) {
  committedCoins += coins;
  if (OnCurrencyChanged) OnCurrencyChanged(RemainingCoins());
}

int64_t SpendCurrencyDisplay::RemainingCoins() const {
  const CoinsDisplay* c = m_CoinsDisplay.Get();
  // An amount of 500 with 120 committed leaves 380.
  return (c ? c->Amount() : 0) - committedCoins;
}

engine::Vector3 SpendCurrencyDisplay::CoinIconPosition() {
  CoinsDisplay* c = Coins();
  return c ? c->IconPosition() : transform()->Position();
}

void SpendCurrencyDisplay::SetCoinsDisplayVisibility(bool visible) {
  CoinsDisplay* c = Coins();
  if (!c) return;
  if (c->IsActiveAndEnabled() != visible) c->gameObject()->SetActive(visible);
}

void SpendCurrencyDisplay::EmitEarning(engine::Vector3 start, int64_t amount, Action onIndividualParticleDone,
                                       Action onAllParticlesDone) {
  // The target is the coin icon's position at this moment; a counter that moves later is not
  // followed.
  StartRoutine(EmitCoinsRoutine({start, CoinIconPosition(), amount, true, m_AnimationDuration, m_ParticlesPerSecond,
                                 std::move(onIndividualParticleDone), std::move(onAllParticlesDone)}));
}

void SpendCurrencyDisplay::EmitSpending(engine::Vector3 target, int64_t amount, Action onIndividualParticleDone,
                                        Action onAllParticlesDone) {
  StartRoutine(EmitCoinsRoutine({CoinIconPosition(), target, amount, false, m_AnimationDuration, m_ParticlesPerSecond,
                                 std::move(onIndividualParticleDone), std::move(onAllParticlesDone)}));
}

void SpendCurrencyDisplay::ReceiveParticlesWithFixedPosition(engine::Vector3 start, engine::Vector3 target,
                                                             int64_t amount, Action onIndividualParticleDone,
                                                             Action onAllParticlesDone) {
  // While the object is inactive nothing starts, and neither callback is called.
  if (!gameObject()->ActiveInHierarchy()) return;
  StartRoutine(EmitCoinsRoutine({start, target, amount, false, m_AnimationDuration, m_ParticlesPerSecond,
                                 std::move(onIndividualParticleDone), std::move(onAllParticlesDone)}));
}

void SpendCurrencyDisplay::ReceiveParticles(engine::Vector3 start, int64_t amount, Action onScaleNormalComplete,
                                            Action onIndividualParticleDone, Action onAllParticlesDone) {
  // A flight still pending is taken over: its completion is not lost.
  RunPendingCompletion();
  // Shared by the member and the listener below: whichever runs first empties the action, so it
  // runs at most once.
  auto pending = std::make_shared<Action>(std::move(onScaleNormalComplete));
  pendingCompletion_ = pending;
  CoinsDisplay* coins = Coins();
  if (TargetedParticleSpawner* spawner = ParticleSpawner()) {
    engine::Ref<CoinsDisplay> c(coins);
    spawner->OnAllCompleted = [c] {
      if (CoinsDisplay* d = c.Get(); d && d->DoPlayScaleNormalCoinsAction) d->DoPlayScaleNormalCoinsAction();
    };
  }
  // Without a counter no listener is set, and the completion waits for the next ReceiveParticles,
  // a disable or the destruction.
  if (coins) {
    engine::Ref<SpendCurrencyDisplay> self(this);
    coins->OnScaleNormalComplete = [self, pending] {
      // The comparison keeps a listener of an older flight from dropping a newer flight's
      // completion. The action below runs even if this display is gone.
      if (SpendCurrencyDisplay* s = self.Get(); s && s->pendingCompletion_ == pending) s->pendingCompletion_.reset();
      if (Action done = std::exchange(*pending, nullptr)) done();
    };
  }
  // Comes last, so the handlers are in place before a coin can land.
  EmitEarning(start, amount, std::move(onIndividualParticleDone), std::move(onAllParticlesDone));
}

void SpendCurrencyDisplay::RunPendingCompletion() {
  // Taken out of the member before the call, so an action that starts another flight does not find
  // itself still pending.
  std::shared_ptr<Action> pending = std::move(pendingCompletion_);
  pendingCompletion_.reset();
  if (pending)
    if (Action done = std::exchange(*pending, nullptr)) done();
}

void SpendCurrencyDisplay::EmitSpending(engine::Vector3 start, engine::Vector3 target, int64_t amount, int coinFactor,
                                        bool subtractNow, bool fromCommitted, Action onCoinReachTarget) {
  amount *= coinFactor;
  if (subtractNow) {
    const int64_t available = fromCommitted ? committedCoins : RemainingCoins();
    // A request beyond what is available is logged and cut down to it, never below 0.
    if (available < amount) {
      GameFrame::CLog::Error("Trying to spend more coins that the existing ones", gameObject()->Name());
      amount = std::max<int64_t>(available, 0);
    }
    if (CoinsDisplay* c = Coins()) c->SetAmount(c->Amount() - amount);
    // Spending committed coins lowers the amount and the commitment alike, so the remainder stays
    // the same: 500 - 120 and, after spending 100, 400 - 20 are both 380. That is why only the
    // other branch reports a change.
    if (fromCommitted) committedCoins -= amount;
    else if (OnCurrencyChanged) OnCurrencyChanged(RemainingCoins());
  }
  // One particle stands for `coinFactor` coins: 10 with a factor of 5 is 50 coins and 10
  // particles. A factor of 0 sends none.
  const int64_t particles = coinFactor > 0 ? amount / coinFactor : 0;
  TargetedParticleSpawner* spawner = ParticleSpawner();
  if (!spawner || particles <= 0) return;
  Action each = onCoinReachTarget ? std::move(onCoinReachTarget) : Action{};
  spawner->EmitParticleAtPositionToTarget(start, target, static_cast<int>(std::min<int64_t>(particles, INT32_MAX)), each,
                                          nullptr);
}

// The emission is taken by value because the routine goes on after the caller's temporary is gone.
engine::Routine SpendCurrencyDisplay::EmitCoinsRoutine(Emission e) {
  const int32_t id = ++emitAnimationCounter;
  if (m_AutoVisibility) SetCoinsDisplayVisibility(true);
  // An earning is first taken off the displayed number, then each landing adds its share back, so
  // the number climbs to where it stood.
  if (e.increaseCounter)
    if (CoinsDisplay* c = Coins()) c->IncrementDisplayedAmount(-e.amount);
  // A rate or a duration of 0 sends everything as one particle at once.
  const double perSecond = static_cast<double>(e.animationDuration) * e.particlesPerSecond;
  const float coinsCooldown = e.particlesPerSecond > 0 ? 1.0f / static_cast<float>(e.particlesPerSecond) : 0.0f;
  // For 250 coins over 1 s at 20 per second, 250 / 20 rounds up to 13 per particle: 19 particles
  // of 13 and a last one of 3. Rounding up keeps the count within 20, and the shares add up to the
  // exact amount.
  const int64_t coinsPerParticle =
      perSecond > 0 ? std::max<int64_t>(1, static_cast<int64_t>(std::ceil(static_cast<double>(e.amount) / perSecond)))
                    : std::max<int64_t>(1, e.amount);
  float elapsedTimeBetweenParticles = 0;
  particlesInFlight = 0;
  int64_t amount = e.amount;
  while (amount > 0) {
    elapsedTimeBetweenParticles -= engine::Time::DeltaTime();
    // A long frame catches up: with a cooldown of 0.05 s, a first frame of 0.12 s goes from -0.12
    // to -0.07, -0.02 and 0.03, sending three particles. While no time passes, nothing is sent.
    if (elapsedTimeBetweenParticles < 0) {
      while (amount > 0) {
        const int64_t share = std::min(coinsPerParticle, amount);
        EmitCoinParticle(id, share, e);
        amount -= share;
        elapsedTimeBetweenParticles += coinsCooldown;
        if (elapsedTimeBetweenParticles >= 0) break;
      }
    }
    co_await engine::NextFrame{};
  }
  // The routine stops with this component, so the wait may read it plainly.
  if (particlesInFlight != 0) co_await engine::WaitUntil{[this] { return particlesInFlight == 0; }};
  if (e.onAllParticlesDone) e.onAllParticlesDone();
}

void SpendCurrencyDisplay::EmitCoinParticle(int32_t id, int64_t share, const Emission& e) {
  // Counted before the particle is sent, since without a spawner it lands within this call. An
  // older emission still sending must not add to the newer one's count.
  if (id == emitAnimationCounter) ++particlesInFlight;
  TargetedParticleSpawner* spawner = ParticleSpawner();
  engine::Ref<SpendCurrencyDisplay> self(this);
  const bool increase = e.increaseCounter;
  // Copied, because the particle may land after the routine and its emission are gone.
  Action each = e.onIndividualParticleDone;
  auto landed = [self, id, share, increase, each] {
    // A newer emission has restarted the count, so late landings of an older one leave it alone.
    // The vibration and the callback below still happen for them.
    if (SpendCurrencyDisplay* s = self.Get(); s && id == s->emitAnimationCounter) {
      --s->particlesInFlight;
      if (CoinsDisplay* c = s->Coins()) c->IncrementDisplayedAmount(increase ? share : -share);
      if (s->m_AutoVisibility) s->SetCoinsDisplayVisibility(s->particlesInFlight != 0);
    }
    AudioMediator::Vibrate(0);
    if (each) each();
  };
  if (spawner) spawner->EmitParticleAtPositionToTarget(e.startPosition, e.targetPosition, 1, landed, nullptr);
  else landed();  // nothing can fly: the share lands at once
}

void SpendCurrencyDisplay::OnDisable() {
  // Reads the kept reference without a lookup: if the spawner was never resolved, nothing was sent
  // through it.
  if (TargetedParticleSpawner* spawner = m_ParticleSpawner.Get()) spawner->Clear();
  // Switched off mid-flight, the counter's shrink never comes: the flight ends here.
  RunPendingCompletion();
}

// Finds nothing left to run when OnDisable has already done it.
void SpendCurrencyDisplay::OnDestroy() { RunPendingCompletion(); }
