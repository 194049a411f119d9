/*
 * Loading and lookup are separate steps: FromJson stores only template paths, and the first
 * SetState has Resolve turn them into objects before the flags are applied. Each successful load
 * clears the resolved mark, so new paths are looked up again.
 */
#include "framework/ui/widgets/StateComponent.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace GameFrame {

StateComponent::State::State(const std::vector<StateObject>& objects) {
  _stateObjects.emplace();
  for (const auto& o : objects) _stateObjects->emplace_back(o.Target(), false);
}

StateComponent::State::State(const State& other, bool) {
  _stateObjects.emplace();
  if (other._stateObjects)
    for (const auto& o : *other._stateObjects) _stateObjects->emplace_back(o.Target(), false);
}

std::vector<StateComponent::StateObject>& StateComponent::State::StateObjects() {
  if (!_stateObjects) _stateObjects.emplace();
  return *_stateObjects;
}

std::vector<StateComponent::StateDicItem>& StateComponent::States() {
  // First access creates one unnamed state, which SetState cannot select until it is given a name,
  // as empty names are rejected.
  if (!_stateDic) _stateDic = std::vector<StateDicItem>{StateDicItem{}};
  return *_stateDic;
}

void StateComponent::Resolve() {
  // Runs once per load. Targets already set are kept, and a path that finds nothing is not tried
  // again until the next load.
  if (resolved_ || !_stateDic) return;
  resolved_ = true;
  for (auto& item : *_stateDic)
    for (auto& o : item.state.StateObjects())
      if (!o._object && !o.path_.Empty()) o._object = o.path_.ResolveObject(this);
}

void StateComponent::SetState(const std::string& name) {
  if (name.empty() || !_stateDic) return;
  Resolve();
  for (auto& item : *_stateDic) {
    // The first state with the name wins if there are duplicates; an unknown name leaves both
    // currentState and the objects as they were.
    if (item.Name != name) continue;
    currentState = name;
    for (auto& o : item.state.StateObjects()) {
      engine::GameObject* target = o.Target();
      if (target && target->ActiveSelf() != o.Active()) target->SetActive(o.Active());
    }
    return;
  }
}

void StateComponent::FromJson(const nlohmann::json& j) {
  auto dic = j.find("_stateDic");
  if (dic == j.end() || !dic->is_array()) return;
  // Replaces all earlier states, whereas the return above keeps them when the template has no
  // usable array.
  _stateDic.emplace();
  for (const auto& e : *dic) {
    if (!e.is_object()) continue;
    StateDicItem item;
    if (auto n = e.find("Name"); n != e.end() && n->is_string()) item.Name = n->get<std::string>();
    auto& objects = item.state.StateObjects();
    if (auto s = e.find("State"); s != e.end() && s->is_object())
      if (auto list = s->find("_stateObjects"); list != s->end() && list->is_array())
        for (const auto& o : *list) {
          if (!o.is_object()) continue;
          StateObject so;
          if (auto t = o.find("_object"); t != o.end()) so.path_ = engine::TemplateRef::FromJson(*t);
          if (auto a = o.find("_active"); a != o.end() && a->is_boolean()) so._active = a->get<bool>();
          objects.push_back(std::move(so));
        }
    _stateDic->push_back(std::move(item));
  }
  resolved_ = false;
}

}  // namespace GameFrame
