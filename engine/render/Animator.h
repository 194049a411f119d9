#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorState {
  AnimatorState(std::string n = {}, float len = 1.0f, bool lp = false, float spd = 1.0f, std::string nxt = {})
      : name(std::move(n)), length(len), loop(lp), speed(spd), next(std::move(nxt)) {}
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;
  // Played when a non-looping state ends; empty: it holds its last frame.
  std::string next;
};

struct AnimatorCondition {
  AnimatorCondition(AnimatorConditionMode m = AnimatorConditionMode::If, std::string p = {}, float th = 0)
      : mode(m), parameter(std::move(p)), threshold(th) {}
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

// From a state (empty: from any state) to another when every condition holds
// (and, with an exit time, once the state has played that part of itself).
struct AnimatorTransition {
  AnimatorTransition(std::string f = {}, std::string t = {}, std::vector<AnimatorCondition> c = {}, bool exit = false,
                     float exitAt = 1.0f)
      : from(std::move(f)), to(std::move(t)), conditions(std::move(c)), hasExitTime(exit), exitTime(exitAt) {}
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

// The states, parameters and transitions an animator plays. Art is outside
// this engine: a state is a name and a length.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // The first state added is the default one.
  AnimatorController& AddState(AnimatorState state);
  AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
  AnimatorController& AddTransition(AnimatorTransition t);
  const AnimatorState* FindState(std::string_view name) const;
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  const std::string& DefaultState() const { return default_; }
  void SetDefaultState(std::string name) { default_ = std::move(name); }

 private:
  std::string name_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
  std::string default_;
};

struct AnimatorStateInfo {
  std::string name;
  float length = 0;
  // Whole plays so far plus the part of the current one (a non-looping state stops at 1).
  float normalizedTime = 0;
  bool loop = false;
  float speed = 1;
  bool IsName(std::string_view n) const { return name == n; }
};

// Plays the states of its controller over time and keeps the parameters.
// The front end may show the state's name; nothing else is drawn.
class Animator : public Behaviour {
 public:
  std::shared_ptr<AnimatorController> Controller() const { return controller_; }
  // Resets the parameters to the controller's defaults and enters its default state.
  void SetController(std::shared_ptr<AnimatorController> c);

  float Speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode m) { updateMode_ = m; }

  // Enters `state` at `normalizedTime` (0 = its start). An unknown state is
  // logged and changes nothing. `layer` is accepted for the callers' sake:
  // one layer exists.
  bool Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
  bool CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = 0.0f) {
    return Play(state, layer, normalizedTime);
  }
  bool HasState(int layer, std::string_view state) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  const std::string& CurrentStateName() const { return current_; }

  // Parameters. Setting a name the controller lacks keeps the value anyway
  // (and reads it back), so code without a controller still works.
  void SetFloat(std::string_view name, float v) { Set(name, AnimatorParameterType::Float, v); }
  float GetFloat(std::string_view name) const { return Get(name); }
  void SetInteger(std::string_view name, int v) { Set(name, AnimatorParameterType::Int, static_cast<float>(v)); }
  int GetInteger(std::string_view name) const { return static_cast<int>(Get(name)); }
  void SetBool(std::string_view name, bool v) { Set(name, AnimatorParameterType::Bool, v ? 1.0f : 0.0f); }
  bool GetBool(std::string_view name) const { return Get(name) != 0.0f; }
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 1.0f); }
  void ResetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 0.0f); }
  bool HasParameter(std::string_view name) const { return params_.count(std::string(name)) > 0; }

  // Back to the default state with default parameters.
  void Rebind();
  // Moves time on by `dt` seconds (the engine's Update does this each frame).
  void Advance(float dt);

  // A state reached its end (each loop of a looping state).
  Event<const std::string&> stateFinished;
  // A new state was entered.
  Event<const std::string&> stateEntered;

  void OnEnable() override;
  void Update() override;

 private:
  struct Param {
    AnimatorParameterType type;
    float value;
  };
  void Set(std::string_view name, AnimatorParameterType type, float v);
  float Get(std::string_view name) const;
  const AnimatorState* Current() const;
  bool Holds(const AnimatorCondition& c) const;
  void Enter(const AnimatorState& s, float normalizedTime);
  bool TryTransitions();

  std::shared_ptr<AnimatorController> controller_;
  std::map<std::string, Param, std::less<>> params_;
  std::string current_;
  float time_ = 0;  // seconds into the current state, scaled by the speeds
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool finishedOnce_ = false;
};

}  // namespace engine
