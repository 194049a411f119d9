#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace GameFrame {

// Switches a piece of UI between named looks: each state lists objects with
// the active flag they take in it. Template form:
//   {"type": "StateComponent", "_stateDic": [{"Name": "sel", "State": {"_stateObjects":
//       [{"_object": "Tab/On", "_active": true}, {"_object": "Tab/Off", "_active": false}]}}]}
class StateComponent : public engine::Behaviour {
 public:
  class StateObject {
   public:
    StateObject() = default;
    StateObject(engine::GameObject* target, bool active) : _object(target), _active(active) {}
    engine::GameObject* Target() const { return _object.Get(); }
    void SetTarget(engine::GameObject* t) { _object = t; }
    bool Active() const { return _active; }
    void SetActive(bool a) { _active = a; }

   private:
    friend class StateComponent;
    engine::Ref<engine::GameObject> _object;
    bool _active = false;
    engine::TemplateRef path_;  // resolved on first use
  };

  class State {
   public:
    State() = default;
    // Copies take each target in order, every copied Active false.
    explicit State(const std::vector<StateObject>& objects);
    State(const State& other, bool copyTargetsOnly);
    std::vector<StateObject>& StateObjects();

   private:
    friend class StateComponent;
    std::optional<std::vector<StateObject>> _stateObjects;
  };

  struct StateDicItem {
    std::string Name;
    State state;
  };

  void SetState(const std::string& name);
  const std::string& GetState() const { return currentState; }
  std::vector<StateDicItem>& States();
  void FromJson(const nlohmann::json& j);

 private:
  void Resolve();
  std::optional<std::vector<StateDicItem>> _stateDic;
  std::string currentState;
  bool resolved_ = false;
};

}  // namespace GameFrame
