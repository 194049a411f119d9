#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/boot/GameFrameException.h"

namespace GameFrame {

// "GameFrame.ProcedurePreLoad": the namespace-qualified name of a class, with
// full stops between the parts, as machine and state names are written.
std::string FullTypeName(const std::type_info& type);

template <class T>
class IFsm;
template <class T>
class FsmState;
template <class T>
class Fsm;

// Event handler of a state: (machine, sender, user data); either may be empty.
template <class T>
using FsmEventHandler = std::function<void(IFsm<T>& fsm, const std::any& sender, const std::any& userData)>;

// What the manager keeps of every machine, whatever its owner type.
class FsmBase {
 public:
  explicit FsmBase(std::string name) : name_(std::move(name)) {}
  virtual ~FsmBase() = default;
  FsmBase(const FsmBase&) = delete;
  FsmBase& operator=(const FsmBase&) = delete;

  virtual const std::string& Name() const { return name_; }
  // Set by the manager when it creates the machine.
  virtual const std::string& FullName() const { return fullName_; }
  virtual bool IsRunning() const = 0;
  virtual bool IsDestroyed() const = 0;
  virtual void Update(float elapsed, float realElapsed) = 0;
  virtual void Shutdown() = 0;

  void SetFullName(std::string fullName) { fullName_ = std::move(fullName); }

  // "{owner type}" for an empty name, else "{owner type}.{name}".
  static std::string MakeFullName(const std::type_info& owner, std::string_view name) {
    std::string full = FullTypeName(owner);
    if (!name.empty()) {
      full += '.';
      full += name;
    }
    return full;
  }

 private:
  std::string name_;
  std::string fullName_;
};

// A machine as its states and users see it.
template <class T>
class IFsm {
 public:
  virtual ~IFsm() = default;
  virtual const std::string& Name() const = 0;
  virtual T* Owner() const = 0;
  virtual FsmState<T>* CurrentState() const = 0;
  virtual void Start(const std::type_info& stateType) = 0;
  template <class TState>
  void Start() {
    Start(typeid(TState));
  }
  virtual void FireEvent(const std::any& sender, int eventId) = 0;
  virtual void FireEvent(const std::any& sender, int eventId, const std::any& userData) = 0;
};

// Base of every state of a machine over owner type T: one instance per
// state class. Hooks run OnInit once at creation, then OnEnter, OnUpdate per
// frame and OnLeave for each visit, and OnDestroy when the machine goes.
template <class T>
class FsmState {
 public:
  using Token = uint64_t;
  virtual ~FsmState() = default;

  virtual void OnInit(IFsm<T>& fsm) {}
  virtual void OnEnter(IFsm<T>& fsm) {}
  virtual void OnUpdate(IFsm<T>& fsm, float elapsed, float realElapsed) {}
  // `isShutdown` is true when the machine is being destroyed.
  virtual void OnLeave(IFsm<T>& fsm, bool isShutdown) {}
  // The default drops every event handler.
  virtual void OnDestroy(IFsm<T>& fsm) { events_.clear(); }

  // The handlers subscribed now for `eventId`.
  size_t EventHandlerCount(int eventId) const {
    for (const auto& e : events_)
      if (e.id == eventId) return e.handlers.size();
    return 0;
  }

 protected:
  // Adds a handler after those of the same id; a handler subscribed twice
  // runs twice. Returns the token that UnsubscribeEvent takes.
  Token SubscribeEvent(int eventId, FsmEventHandler<T> handler) {
    if (!handler) throw GameFrameException("Event handler is invalid.");
    const Token token = nextToken_++;
    for (auto& e : events_)
      if (e.id == eventId) {
        e.handlers.emplace_back(token, std::move(handler));
        return token;
      }
    events_.push_back({eventId, {{token, std::move(handler)}}});
    return token;
  }
  // Removes the handler that `token` names; an id without handlers is ignored.
  void UnsubscribeEvent(int eventId, Token token) {
    if (token == 0) throw GameFrameException("Event handler is invalid.");
    for (auto& e : events_) {
      if (e.id != eventId) continue;
      for (auto it = e.handlers.rbegin(); it != e.handlers.rend(); ++it)
        if (it->first == token) {
          e.handlers.erase(std::next(it).base());
          return;
        }
    }
  }
  template <class TState>
  void ChangeState(IFsm<T>* fsm);

 private:
  friend class Fsm<T>;
  void OnEvent(IFsm<T>& fsm, const std::any& sender, int eventId, const std::any& userData) {
    for (auto& e : events_) {
      if (e.id != eventId) continue;
      // A copy: a handler may subscribe or unsubscribe while the event runs.
      auto handlers = e.handlers;
      for (auto& h : handlers) h.second(fsm, sender, userData);
      return;
    }
  }

  struct EventHandlers {
    int id;
    std::vector<std::pair<Token, FsmEventHandler<T>>> handlers;
  };
  std::vector<EventHandlers> events_;
  Token nextToken_ = 1;
};

// The one machine implementation: owner, states by class, current state.
template <class T>
class Fsm final : public FsmBase, public IFsm<T> {
 public:
  using StateList = std::vector<std::unique_ptr<FsmState<T>>>;

  // Each state's OnInit runs as it is added; a failing entry leaves the
  // states before it initialised.
  Fsm(std::string name, T* owner, StateList states) : FsmBase(std::move(name)), owner_(owner) {
    if (!owner_) throw GameFrameException("FSM owner is invalid.");
    if (states.empty()) throw GameFrameException("FSM states is invalid.");
    const std::string machine = MakeFullName(typeid(T), FsmBase::Name());
    for (auto& state : states) {
      if (!state) throw GameFrameException("FSM states is invalid.");
      const std::type_index type(typeid(*state));
      if (FindState(type))
        throw GameFrameException("FSM '" + machine + "' state '" + FullTypeName(typeid(*state)) +
                                 "' is already exist.");
      states_.emplace_back(type, std::move(state));
      states_.back().second->OnInit(*this);
    }
  }

  const std::string& Name() const override { return FsmBase::Name(); }
  T* Owner() const override { return owner_; }
  FsmState<T>* CurrentState() const override { return current_; }
  bool IsRunning() const override { return current_ != nullptr; }
  bool IsDestroyed() const override { return destroyed_; }

  using IFsm<T>::Start;
  void Start(const std::type_info& stateType) override {
    if (current_) throw GameFrameException("FSM is running, can not start again.");
    FsmState<T>* state = FindState(std::type_index(stateType));
    if (!state)
      throw GameFrameException("FSM '" + FullName() + "' can not start state '" + FullTypeName(stateType) +
                               "' which is not exist.");
    current_ = state;
    current_->OnEnter(*this);
  }

  FsmState<T>* GetState(const std::type_info& stateType) const { return FindState(std::type_index(stateType)); }
  template <class TState>
  TState* GetState() const {
    return static_cast<TState*>(GetState(typeid(TState)));
  }

  void ChangeState(const std::type_info& stateType) {
    if (!current_) throw GameFrameException("Current state is invalid.");
    FsmState<T>* state = FindState(std::type_index(stateType));
    if (!state)
      throw GameFrameException("FSM '" + FullName() + "' can not change state to '" + FullTypeName(stateType) +
                               "' which is not exist.");
    current_->OnLeave(*this, false);
    current_ = state;
    current_->OnEnter(*this);
  }
  template <class TState>
  void ChangeState() {
    ChangeState(typeid(TState));
  }

  void FireEvent(const std::any& sender, int eventId) override { FireEvent(sender, eventId, std::any()); }
  void FireEvent(const std::any& sender, int eventId, const std::any& userData) override {
    if (!current_) throw GameFrameException("Current state is invalid.");
    current_->OnEvent(*this, sender, eventId, userData);
  }

  void Update(float elapsed, float realElapsed) override {
    if (current_) current_->OnUpdate(*this, elapsed, realElapsed);
  }

  void Shutdown() override {
    if (current_) {
      current_->OnLeave(*this, true);
      current_ = nullptr;
    }
    for (auto& s : states_) s.second->OnDestroy(*this);
    // Kept alive until the machine itself goes: Shutdown may run from inside a state's own hook.
    for (auto& s : states_) retired_.push_back(std::move(s.second));
    states_.clear();
    destroyed_ = true;
  }

 private:
  FsmState<T>* FindState(std::type_index type) const {
    for (auto& s : states_)
      if (s.first == type) return s.second.get();
    return nullptr;
  }

  T* owner_;
  std::vector<std::pair<std::type_index, std::unique_ptr<FsmState<T>>>> states_;  // in the order given
  std::vector<std::unique_ptr<FsmState<T>>> retired_;
  FsmState<T>* current_ = nullptr;
  bool destroyed_ = false;
};

template <class T>
template <class TState>
void FsmState<T>::ChangeState(IFsm<T>* fsm) {
  if (!fsm) throw GameFrameException("FSM is invalid.");
  auto* machine = dynamic_cast<Fsm<T>*>(fsm);
  if (!machine) throw GameFrameException("FSM is invalid.");
  machine->template ChangeState<TState>();
}

}  // namespace GameFrame
