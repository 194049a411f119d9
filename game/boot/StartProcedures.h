#pragma once
#include <cstdint>

#include "framework/runtime/ProcedureBase.h"

// The game's three procedures: the preload passes on at once, the game is
// played inside ProcedureStarGame, and the exit saves the options and ends.
class ProcedurePreLoad : public GameFrame::ProcedureBase {
 public:
  void OnInit(GameFrame::ProcedureOwner& fsm) override;
  void OnEnter(GameFrame::ProcedureOwner& fsm) override;

 private:
  GameFrame::ProcedureOwner* fsm_ = nullptr;
};

class ProcedureStarGame : public GameFrame::ProcedureBase {
 public:
  void OnInit(GameFrame::ProcedureOwner& fsm) override;
  void OnEnter(GameFrame::ProcedureOwner& fsm) override;
  void OnLeave(GameFrame::ProcedureOwner& fsm, bool isShutdown) override;

  int32_t PlayTimeTimerId() const { return gamePlayTimeTimerId_; }

 private:
  void OnReadyExitGame();
  static void HomeStart();

  GameFrame::ProcedureOwner* fsm_ = nullptr;
  int32_t gamePlayTimeTimerId_ = 0;
  uint64_t readyExitToken_ = 0;
  bool listening_ = false;
};

class ProcedureExitGame : public GameFrame::ProcedureBase {
 public:
  void OnInit(GameFrame::ProcedureOwner& fsm) override;
  void OnEnter(GameFrame::ProcedureOwner& fsm) override;

 private:
  GameFrame::ProcedureOwner* fsm_ = nullptr;
};
