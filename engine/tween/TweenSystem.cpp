/*
 * Holds a shared pointer to each running tween and drives the list from the fixed, normal and late
 * steps, which all go through Run. Bulk calls such as Kill and Pause pick top-level tweens by
 * target or id and act on a copy, because callbacks may change the list. Killed and nested tweens
 * are only flagged through dirty_ and leave the list in Compact, which waits until no Run is
 * active, so indices stay valid during a pass.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void TweenSystem::Add(TweenPtr t) {
  if (t) tweens_.push_back(std::move(t));
}

// Both times are the same step, so ignoring the time scale changes nothing for fixed tweens.
void TweenSystem::OnFixedStep(float step) { Run(UpdateType::Fixed, step, step); }
void TweenSystem::OnUpdate() { Run(UpdateType::Normal, Time::DeltaTime(), Time::UnscaledDeltaTime()); }
void TweenSystem::OnLateUpdate() { Run(UpdateType::Late, Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenSystem::Run(UpdateType type, float scaledDt, float unscaledDt) {
  ++running_;
  // Tweens made by callbacks during this pass wait for the next one.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // The raw pointer survives a callback's Add reallocating the list: the shared pointer still
    // owns the tween, and nothing is erased while running_ is above 0.
    Tween* t = tweens_[i].get();
    if (!t->IsActive() || t->IsNested()) {
      dirty_ = true;
      continue;
    }
    if (t->GetUpdateType() != type) continue;
    // The system's own scale applies to unscaled tweens too: at 0.5, an unscaled step of 0.02 s
    // advances the tween by 0.01 s.
    t->Advance((t->IgnoresTimeScale() ? unscaledDt : scaledDt) * timeScale_);
    if (!t->IsActive()) dirty_ = true;
  }
  --running_;
  if (running_ == 0 && dirty_) Compact();
}

void TweenSystem::Compact() {
  // A handle outside keeps a killed tween readable; the system lets go.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); }),
                tweens_.end());
  dirty_ = false;
}

template <typename F>
int TweenSystem::ForMatching(const void* target, F&& f) {
  // Callbacks may add or kill tweens: walk a copy.
  std::vector<TweenPtr> matches;
  for (auto& t : tweens_)
    if (t->IsActive() && !t->IsNested() && (target == nullptr || t->Target() == target)) matches.push_back(t);
  int n = 0;
  // Tested again, since a callback of an earlier match may have killed this one; the result of f
  // decides whether it counts.
  for (auto& t : matches)
    if (t->IsActive()) n += f(*t) ? 1 : 0;
  dirty_ = true;
  if (running_ == 0) Compact();
  return n;
}

int TweenSystem::Kill(const void* target, bool complete) {
  if (!target) return 0;
  return ForMatching(target, [&](Tween& t) { t.Kill(complete); return true; });
}

// Unlike ForMatching, this counts the tweens that matched at the start, even one that a callback
// kills before its turn.
int TweenSystem::KillById(std::string_view id, bool complete) {
  std::vector<TweenPtr> matches;
  for (auto& t : tweens_)
    if (t->IsActive() && !t->IsNested() && t->Id() == id) matches.push_back(t);
  for (auto& t : matches) t->Kill(complete);
  dirty_ = true;
  if (running_ == 0) Compact();
  return static_cast<int>(matches.size());
}

int TweenSystem::KillAll(bool complete) {
  return ForMatching(nullptr, [&](Tween& t) { t.Kill(complete); return true; });
}

int TweenSystem::Complete(const void* target) {
  if (!target) return 0;
  return ForMatching(target, [](Tween& t) {
    if (t.IsComplete()) return false;
    t.Complete();
    return true;
  });
}

int TweenSystem::Pause(const void* target) {
  if (!target) return 0;
  return ForMatching(target, [](Tween& t) {
    bool was = t.IsPlaying();
    t.Pause();
    return was;
  });
}

int TweenSystem::Play(const void* target) {
  if (!target) return 0;
  return ForMatching(target, [](Tween& t) {
    bool was = t.IsPlaying();
    t.Play();
    return !was && t.IsPlaying();
  });
}

// A null target matches tweens without a key here, whereas Kill, Complete, Pause and Play turn
// null away.
bool TweenSystem::IsTweening(const void* target, bool alsoPaused) const {
  for (auto& t : tweens_)
    if (t->IsActive() && !t->IsNested() && t->Target() == target && !t->IsComplete() && (alsoPaused || t->IsPlaying()))
      return true;
  return false;
}

int TweenSystem::ActiveCount() const {
  int n = 0;
  for (auto& t : tweens_) n += t->IsActive() && !t->IsNested();
  return n;
}

int TweenSystem::PlayingCount() const {
  int n = 0;
  for (auto& t : tweens_) n += t->IsActive() && !t->IsNested() && t->IsPlaying();
  return n;
}

std::vector<TweenPtr> TweenSystem::TweensOf(const void* target) const {
  std::vector<TweenPtr> out;
  for (auto& t : tweens_)
    if (t->IsActive() && !t->IsNested() && t->Target() == target) out.push_back(t);
  return out;
}

}  // namespace engine
