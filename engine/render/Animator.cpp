/*
 * Runs a state machine whose states, parameters and transitions live in a shared controller, while
 * the animator keeps its own parameter values, the current state's name and the time spent in it.
 * Each Advance tries one transition, then moves time in whichever state is current, raises
 * stateFinished at its end and follows a non-looping state's next. States are entered through
 * Enter, which sets the time and raises stateEntered.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// A state with a known name replaces the old one whole, in its place in the list; an empty default
// name is filled by the state being added.
AnimatorController& AnimatorController::AddState(AnimatorState s) {
  if (default_.empty()) default_ = s.name;
  for (auto& e : states_)
    if (e.name == s.name) {
      e = std::move(s);
      return *this;
    }
  states_.push_back(std::move(s));
  return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float v) {
  parameters_.push_back({std::move(name), type, v});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition t) {
  transitions_.push_back(std::move(t));
  return *this;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  controller_ = std::move(c);
  Rebind();
}

// Drops all parameter values, including names the controller lacks. Defaults are loaded before
// Enter so that stateEntered handlers already read them.
void Animator::Rebind() {
  params_.clear();
  current_.clear();
  time_ = 0;
  finishedOnce_ = false;
  if (!controller_) return;
  for (auto& p : controller_->Parameters()) params_[p.name] = {p.type, p.defaultValue};
  if (const AnimatorState* s = controller_->FindState(controller_->DefaultState())) Enter(*s, 0);
}

// Rebinds only when no state is current, so disabling and enabling again keeps the state, its time
// and the parameters.
void Animator::OnEnable() {
  if (controller_ && current_.empty()) Rebind();
}

void Animator::Update() { Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

const AnimatorState* Animator::Current() const { return controller_ ? controller_->FindState(current_) : nullptr; }

bool Animator::HasState(int, std::string_view state) const { return controller_ && controller_->FindState(state); }

bool Animator::Play(std::string_view state, int, float normalizedTime) {
  const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    Log::Warning("Animator.Play: state could not be found: " + std::string(state));
    return false;
  }
  Enter(*s, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
  return true;
}

void Animator::Enter(const AnimatorState& s, float normalizedTime) {
  current_ = s.name;
  // Turns the normalised start into seconds, with negatives clamped to 0: 0.5 in a state of length
  // 4 starts at 2.
  time_ = std::max(0.0f, normalizedTime) * s.length;
  // A non-looping state entered at or past its end counts as already finished, so it raises no
  // stateFinished and does not move on to next.
  finishedOnce_ = !s.loop && normalizedTime >= 1.0f;
  stateEntered.Invoke(current_);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  const AnimatorState* s = Current();
  if (!s) return info;
  info.name = s->name;
  info.length = s->length;
  info.loop = s->loop;
  info.speed = s->speed;
  float n = s->length > 0 ? time_ / s->length : 1.0f;
  // A looping state at 2.5 has played twice and is halfway through its third play.
  info.normalizedTime = s->loop ? n : std::min(n, 1.0f);
  return info;
}

void Animator::Set(std::string_view name, AnimatorParameterType type, float v) {
  auto it = params_.find(name);
  if (it == params_.end())
    params_.emplace(std::string(name), Param{type, v});
  else
    it->second.value = v;
}

// An unknown name reads as 0, which fails an If condition and satisfies IfNot.
float Animator::Get(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second.value;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  float v = Get(c.parameter);
  switch (c.mode) {
    case AnimatorConditionMode::If: return v != 0.0f;
    case AnimatorConditionMode::IfNot: return v == 0.0f;
    case AnimatorConditionMode::Greater: return v > c.threshold;
    case AnimatorConditionMode::Less: return v < c.threshold;
    case AnimatorConditionMode::Equals: return v == c.threshold;
    case AnimatorConditionMode::NotEqual: return v != c.threshold;
  }
  return false;
}

// Transitions are tried in the order they were added; the first that passes wins, and at most one
// is taken per call.
bool Animator::TryTransitions() {
  if (!controller_) return false;
  const AnimatorState* cur = Current();
  // For a looping state this grows past 1, so an exit time of 0.9 stays satisfied after the first
  // 0.9 of play, and 2 waits for two loops.
  float n = cur && cur->length > 0 ? time_ / cur->length : 1.0f;
  for (const AnimatorTransition& t : controller_->Transitions()) {
    if (!t.from.empty() && t.from != current_) continue;
    if (t.from.empty() && t.to == current_) continue;  // any-state transitions do not re-enter their target
    if (t.hasExitTime && n < t.exitTime) continue;
    bool all = true;
    for (auto& c : t.conditions) all = all && Holds(c);
    if (!all) continue;
    const AnimatorState* target = controller_->FindState(t.to);
    if (!target) continue;
    // Triggers are used up only once the target is known, so a transition that fails leaves them
    // set. Clearing them before Enter keeps a trigger set by a stateEntered handler from being
    // wiped.
    for (auto& c : t.conditions) {
      auto it = params_.find(c.parameter);
      if (it != params_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0;
    }
    Enter(*target, 0);
    return true;
  }
  return false;
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  TryTransitions();
  // Looked up after the transition attempt, since that may have changed the state; a newly entered
  // state receives the whole dt.
  const AnimatorState* s = Current();
  if (!s || dt <= 0) return;
  float before = time_;
  time_ += dt * speed_ * s->speed;
  if (s->length <= 0) {
    // A state without length reports its end once per entry, looping or not.
    if (!finishedOnce_) {
      finishedOnce_ = true;
      std::string name = s->name;
      stateFinished.Invoke(name);
    }
    return;
  }
  if (s->loop) {
    // Raises one event per whole loop crossed: with length 2, going from 1.5 to 4.5 gives 2 - 0 =
    // 2.
    int loopsBefore = static_cast<int>(std::floor(before / s->length));
    int loopsAfter = static_cast<int>(std::floor(time_ / s->length));
    std::string name = s->name;
    for (int i = loopsBefore; i < loopsAfter; ++i) stateFinished.Invoke(name);
    return;
  }
  float length = s->length;
  if (time_ >= length) time_ = length;  // a non-looping state holds its last frame
  if (time_ >= length && !finishedOnce_) {
    finishedOnce_ = true;
    // Both names are copied because a stateFinished handler may change the state or the
    // controller, after which s may no longer be valid.
    std::string name = s->name;
    std::string next = s->next;
    stateFinished.Invoke(name);
    // If the handler already moved to another state, its choice stands. Otherwise next starts at
    // 0, and time left over past the end is not carried into it.
    if (!next.empty() && current_ == name && controller_)
      if (const AnimatorState* n = controller_->FindState(next)) Enter(*n, 0);
  }
}

}  // namespace engine
