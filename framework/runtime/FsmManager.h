#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/runtime/FsmState.h"
#include "framework/boot/GameFrameModule.h"

namespace GameFrame {

// Creates and destroys machines by owner type and name.
class IFsmManager {
 public:
  virtual ~IFsmManager() = default;

  template <class T>
  IFsm<T>* CreateFsm(T* owner, typename Fsm<T>::StateList states) {
    return CreateFsm<T>(std::string(), owner, std::move(states));
  }
  // Throws GameFrameException "Already exist FSM '{0}'." for a full name in
  // use, and whatever the machine's construction throws. Not started.
  template <class T>
  IFsm<T>* CreateFsm(const std::string& name, T* owner, typename Fsm<T>::StateList states) {
    const std::string fullName = FsmBase::MakeFullName(typeid(T), name);
    if (HasFsmByFullName(fullName)) throw GameFrameException("Already exist FSM '" + fullName + "'.");
    auto fsm = std::make_unique<Fsm<T>>(name, owner, std::move(states));
    fsm->SetFullName(fullName);
    Fsm<T>* raw = fsm.get();
    AddFsm(std::move(fsm));
    return raw;
  }
  template <class T>
  bool DestroyFsm(IFsm<T>* fsm) {
    if (!fsm) throw GameFrameException("FSM is invalid.");
    return DestroyFsm<T>(fsm->Name());
  }
  template <class T>
  bool DestroyFsm(const std::string& name) {
    return DestroyFsmByFullName(FsmBase::MakeFullName(typeid(T), name));
  }
  template <class T>
  bool HasFsm(const std::string& name) const {
    return HasFsmByFullName(FsmBase::MakeFullName(typeid(T), name));
  }

 protected:
  virtual bool HasFsmByFullName(const std::string& fullName) const = 0;
  virtual void AddFsm(std::unique_ptr<FsmBase> fsm) = 0;
  virtual bool DestroyFsmByFullName(const std::string& fullName) = 0;
};

// The state-machine module: keeps every machine by full name, updates them
// each frame in creation order and destroys them.
class FsmManager : public GameFrameModule, public IFsmManager {
 public:
  int Priority() const override { return 80; }
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  // A machine created during the pass is updated in the same pass; one
  // destroyed during it is skipped without skipping its neighbours.
  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

  size_t Count() const { return table_.size(); }

 protected:
  bool HasFsmByFullName(const std::string& fullName) const override;
  void AddFsm(std::unique_ptr<FsmBase> fsm) override;
  bool DestroyFsmByFullName(const std::string& fullName) override;

 private:
  std::map<std::string, std::unique_ptr<FsmBase>, std::less<>> table_;
  // Creation order. A slot destroyed during the pass is emptied and dropped
  // after it, so the walk by index never shifts past a neighbour.
  std::vector<FsmBase*> updateList_;
  // Destroyed machines live until the end of the next pass: one may be
  // destroyed from inside its own update or event handler.
  std::vector<std::unique_ptr<FsmBase>> retired_;
  int updating_ = 0;
};

}  // namespace GameFrame
