#pragma once
// The four states of a passenger's machine: waiting in the queue (where the
// head passenger picks its car), walking to its place, walking to a car and
// seated (where a full car is sent away).
#include <cstdint>

#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/FsmState.h"

class WaitCarPerson;

// Each active state listens to "ChangePersonState" (passenger id, state);
// only the passenger whose id matches switches, so one message moves one passenger.
class PersonStateBase : public GameFrame::FsmState<WaitCarPerson> {
 public:
  using Fsm = GameFrame::IFsm<WaitCarPerson>;
  void OnInit(Fsm& fsm) override { FsmState::OnInit(fsm); }
  void OnEnter(Fsm& fsm) override;
  void OnLeave(Fsm& fsm, bool isShutdown) override;
  void OnDestroy(Fsm& fsm) override;

 protected:
  Fsm* procedureOwner = nullptr;

 private:
  void OnChangePersonState(const GameFrame::MsgArgs* args);
  bool listening_ = false;
};

class PersonWaitState final : public PersonStateBase {
 public:
  void OnEnter(Fsm& fsm) override;
  void OnUpdate(Fsm& fsm, float elapsed, float realElapsed) override;
  void OnLeave(Fsm& fsm, bool isShutdown) override;
};

class PersonMoveState final : public PersonStateBase {
 public:
  void OnEnter(Fsm& fsm) override;
  void OnUpdate(Fsm& fsm, float elapsed, float realElapsed) override;
  void OnLeave(Fsm& fsm, bool isShutdown) override;

 private:
  float speed_ = 0;
};

class PersonMoveToCarState final : public PersonStateBase {
 public:
  void OnEnter(Fsm& fsm) override;
  void OnUpdate(Fsm& fsm, float elapsed, float realElapsed) override;
  void OnLeave(Fsm& fsm, bool isShutdown) override;

 private:
  float speed_ = 0;
  int pathIndex_ = 0;
};

class PersonSeatState final : public PersonStateBase {
 public:
  void OnEnter(Fsm& fsm) override;
  void OnLeave(Fsm& fsm, bool isShutdown) override;
};
