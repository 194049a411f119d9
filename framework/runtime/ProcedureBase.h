#pragma once
#include "framework/boot/CLog.h"
#include "framework/runtime/FsmState.h"

namespace GameFrame {

// The owner type of the procedure machine.
class IProcedureManager {
 public:
  virtual ~IProcedureManager() = default;
};

using ProcedureOwner = IFsm<IProcedureManager>;

// One stage of the application's life, as a state of the procedure machine.
// Entering and leaving are logged with the procedure's full type name.
class ProcedureBase : public FsmState<IProcedureManager> {
 public:
  void OnInit(ProcedureOwner& fsm) override { FsmState::OnInit(fsm); }
  void OnEnter(ProcedureOwner& fsm) override {
    FsmState::OnEnter(fsm);
    CLog::LogProcedure("Enter '" + FullTypeName(typeid(*this)) + "' procedure.");
  }
  void OnUpdate(ProcedureOwner& fsm, float elapsed, float realElapsed) override {
    FsmState::OnUpdate(fsm, elapsed, realElapsed);
  }
  void OnLeave(ProcedureOwner& fsm, bool isShutdown) override {
    FsmState::OnLeave(fsm, isShutdown);
    CLog::LogProcedure("Leave '" + FullTypeName(typeid(*this)) + "' procedure.");
  }
  void OnDestroy(ProcedureOwner& fsm) override { FsmState::OnDestroy(fsm); }
};

}  // namespace GameFrame
