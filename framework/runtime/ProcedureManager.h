#pragma once
#include <memory>
#include <vector>

#include "framework/runtime/FsmManager.h"
#include "framework/boot/GameFrameModule.h"
#include "framework/runtime/ProcedureBase.h"

namespace GameFrame {

// Builds the procedure machine from the game's procedures and starts it at
// the first one; the procedures then move it themselves. The machine is
// updated by the state-machine module, not here.
class ProcedureManager : public GameFrameModule, public IProcedureManager {
 public:
  int Priority() const override { return 90; }
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  void Update(float elapsed, float realElapsed) override {}
  void Shutdown() override;

  // Throws "FSM manager is invalid." without a state-machine module, and the
  // machine's creation failures ("Already exist FSM '{0}'." on a second call).
  void Register(std::vector<std::unique_ptr<ProcedureBase>> procedures);
  template <class... P>
  void Register(std::unique_ptr<P>... procedures) {
    std::vector<std::unique_ptr<ProcedureBase>> list;
    (list.push_back(std::move(procedures)), ...);
    Register(std::move(list));
  }

  // Throws "You must initialize procedure first." before Register.
  template <class T>
  void StartProcedure() {
    StartProcedure(typeid(T));
  }
  void StartProcedure(const std::type_info& procedure);

  ProcedureOwner* ProcedureFsm() const { return fsm_; }
  ProcedureBase* CurrentProcedure() const;

 private:
  FsmManager* fsmManager_ = nullptr;
  ProcedureOwner* fsm_ = nullptr;
};

}  // namespace GameFrame
