/*
 * Hands the game's procedures to the state-machine module as the states of one machine, and keeps
 * a pointer to that machine to start it, read its state and tear it down. Register has to come
 * before StartProcedure; after Shutdown, CurrentProcedure gives null again.
 */
#include "framework/runtime/ProcedureManager.h"

#include "framework/boot/GameFrameEntry.h"

namespace GameFrame {

void ProcedureManager::Init(const ModuleArgs&) { FinishInit(); }

void ProcedureManager::Register(std::vector<std::unique_ptr<ProcedureBase>> procedures) {
  FsmManager* manager = nullptr;
  try {
    manager = GameFrameEntry::GetModule<FsmManager>();
  } catch (const GameFrameException&) {
    // A failed lookup is turned into null so that both ways of missing the module end in the one
    // error below.
    manager = nullptr;
  }
  if (!manager) throw GameFrameException("FSM manager is invalid.");
  fsmManager_ = manager;
  Fsm<IProcedureManager>::StateList states;
  states.reserve(procedures.size());
  // Ownership of the procedures moves into the state list, which the machine then takes over.
  for (auto& p : procedures) states.push_back(std::move(p));
  fsm_ = fsmManager_->CreateFsm<IProcedureManager>(static_cast<IProcedureManager*>(this), std::move(states));
}

void ProcedureManager::StartProcedure(const std::type_info& procedure) {
  if (!fsm_) throw GameFrameException("You must initialize procedure first.");
  fsm_->Start(procedure);
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
  return fsm_ ? static_cast<ProcedureBase*>(fsm_->CurrentState()) : nullptr;
}

void ProcedureManager::Shutdown() {
  if (fsmManager_) {
    if (fsm_) {
      fsmManager_->DestroyFsm<IProcedureManager>(std::string());
      fsm_ = nullptr;
    }
    fsmManager_ = nullptr;
  }
  IsInitialized = false;
}

}  // namespace GameFrame
