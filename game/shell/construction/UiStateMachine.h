#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

// A small state machine for the parts of one screen: single states replace
// each other; decorator states sit on top of the current single state and
// may enter and leave with it. States are registered once and found by type.

class IUiDecoratorState;

class IUiState {
 public:
  virtual ~IUiState() = default;
  virtual void Enter() = 0;
  virtual void Update() = 0;
  virtual void Exit() = 0;
  // Releases what the state holds; the machine's Dispose calls it.
  virtual void Dispose() {}
};

class IUiSingleState : public virtual IUiState {
 public:
  // May be null.
  virtual const std::vector<IUiDecoratorState*>* Decorators() = 0;
};

class IUiDecoratorState : public virtual IUiState {
 public:
  virtual bool IsAutoEnter() const = 0;
  virtual bool IsAutoExit() const = 0;
};

template <class TOwner>
class IUiOwnedState {
 public:
  virtual ~IUiOwnedState() = default;
  virtual void SetOwner(TOwner* owner) = 0;
};

// Marks a view bag: a plain object holding references to a screen's widgets.
class IUiStateView {
 public:
  virtual ~IUiStateView() = default;
};

template <class TOwner>
class UiStateMachine {
 public:
  explicit UiStateMachine(TOwner* owner) : Owner(owner) {}
  UiStateMachine(const UiStateMachine&) = delete;
  UiStateMachine& operator=(const UiStateMachine&) = delete;

  // A second state of the same type is ignored (and dropped).
  template <class TState>
  void AddSingleState(std::unique_ptr<TState> state) {
    const std::type_index key(typeid(*state));
    if (SingleStates.count(key)) return;
    if (auto* owned = dynamic_cast<IUiOwnedState<TOwner>*>(state.get())) owned->SetOwner(Owner);
    SingleStates.emplace(key, std::move(state));
  }
  template <class TState>
  void AddDecoratorState(std::unique_ptr<TState> state) {
    const std::type_index key(typeid(*state));
    if (DecoratorStates.count(key)) return;
    if (auto* owned = dynamic_cast<IUiOwnedState<TOwner>*>(state.get())) owned->SetOwner(Owner);
    DecoratorStates.emplace(key, std::move(state));
  }

  // The old state exits before its auto-exiting decorators; the new one
  // enters before its auto-entering decorators. Entering the current state
  // runs its exit and entry again. An unregistered type changes nothing.
  template <class TState>
  void Enter() {
    auto it = SingleStates.find(std::type_index(typeid(TState)));
    if (it == SingleStates.end()) return;
    if (IUiSingleState* old = CurrentState) {
      old->Exit();
      if (const auto* list = old->Decorators())
        for (IUiDecoratorState* d : *list)
          if (d && d->IsAutoExit()) ExitDecoratorState(d);
    }
    CurrentState = it->second.get();
    CurrentState->Enter();
    if (const auto* list = CurrentState->Decorators())
      for (IUiDecoratorState* d : *list)
        if (d && d->IsAutoEnter()) EnterDecoratorState(d);
  }

  // Listed once; entered again when already entered.
  void EnterDecoratorState(IUiDecoratorState* state) {
    if (!state || !IsRegistered(state)) return;
    if (std::find(CurrentUiDecoratorStates.begin(), CurrentUiDecoratorStates.end(), state) ==
        CurrentUiDecoratorStates.end())
      CurrentUiDecoratorStates.push_back(state);
    state->Enter();
  }
  void ExitDecoratorState(IUiDecoratorState* state) {
    if (!state || !IsRegistered(state)) return;
    auto it = std::find(CurrentUiDecoratorStates.begin(), CurrentUiDecoratorStates.end(), state);
    if (it == CurrentUiDecoratorStates.end()) return;
    state->Exit();
    CurrentUiDecoratorStates.erase(std::find(CurrentUiDecoratorStates.begin(), CurrentUiDecoratorStates.end(), state));
  }

  // The single state of that type, else the decorator; null when neither.
  template <class TState>
  TState* GetState() const {
    const std::type_index key(typeid(TState));
    if (auto it = SingleStates.find(key); it != SingleStates.end()) return dynamic_cast<TState*>(it->second.get());
    if (auto it = DecoratorStates.find(key); it != DecoratorStates.end()) return dynamic_cast<TState*>(it->second.get());
    return nullptr;
  }

  // Releases what the states hold; no state is exited, registrations stay.
  void Dispose() {
    for (auto& [key, s] : SingleStates) s->Dispose();
    for (auto& [key, s] : DecoratorStates) s->Dispose();
  }

  TOwner* Owner;
  IUiSingleState* CurrentState = nullptr;
  std::vector<IUiDecoratorState*> CurrentUiDecoratorStates;
  std::map<std::type_index, std::unique_ptr<IUiSingleState>> SingleStates;
  std::map<std::type_index, std::unique_ptr<IUiDecoratorState>> DecoratorStates;

 private:
  bool IsRegistered(IUiDecoratorState* state) const {
    auto it = DecoratorStates.find(std::type_index(typeid(*state)));
    return it != DecoratorStates.end() && it->second.get() == state;
  }
};
