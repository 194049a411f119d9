#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/play/level/GameModeController.h"
#include "game/play/level/LevelServices.h"

// A state of a mode's level machine. While it is the current state it
// listens to "ResetLevelState" and its own messages, and its waits and
// callbacks run; leaving it stops them, so a late answer (a wait, a loader
// or pop-up callback, an ad event) never acts on a level already left.
class LevelStateBase : public GameFrame::FsmState<GameModeStateBase> {
 public:
  using LevelFsm = GameFrame::IFsm<GameModeStateBase>;

  void OnEnter(LevelFsm& fsm) override;
  void OnLeave(LevelFsm& fsm, bool isShutdown) override;
  void OnDestroy(LevelFsm& fsm) override;

  Wbj_MineGameModel wbj_MineGameModel() const { return mode_; }
  LevelState levelState() const { return state_; }

 protected:
  LevelStateBase(Wbj_MineGameModel mode, LevelState state) : mode_(mode), state_(state) {}

  void Listen(const std::string& name, std::function<void(const GameFrame::MsgArgs*)> handler);
  // Changes this machine's state when this state is still the current one.
  template <class TState>
  void GoTo() {
    if (IsCurrent()) ChangeState<TState>(procedureOwner);
  }
  bool IsCurrent() const { return procedureOwner && procedureOwner->CurrentState() == this; }
  // Wraps a callback so that it runs only during the visit that made it.
  std::function<void()> WhileHere(std::function<void()> f);
  uint64_t Visit() const { return visit_; }
  bool StillHere(uint64_t visit) const { return visit_ == visit && IsCurrent(); }
  engine::RoutineHost& Routines() { return routines_; }

  LevelFsm* procedureOwner = nullptr;

 private:
  void OnResetLevelState(const GameFrame::MsgArgs*);

  Wbj_MineGameModel mode_;
  LevelState state_;
  std::vector<std::pair<std::string, GameFrame::MsgDispatcher::Token>> listening_;
  engine::RoutineHost routines_;
  uint64_t visit_ = 0;
};

class LevelWaitState : public LevelStateBase {
 public:
  explicit LevelWaitState(Wbj_MineGameModel mode) : LevelStateBase(mode, LevelState::WaitState) {}
};

class LevelReadyState : public LevelStateBase {
 public:
  explicit LevelReadyState(Wbj_MineGameModel mode) : LevelStateBase(mode, LevelState::ReadyState) {}
  void OnEnter(LevelFsm& fsm) override;
};

class LevelInitState : public LevelStateBase {
 public:
  // Real seconds between the load and the start pop-ups.
  static constexpr float kStartDelay = 0.2f;
  explicit LevelInitState(Wbj_MineGameModel mode);
  void OnEnter(LevelFsm& fsm) override;

 private:
  void ShowHud(bool& newlyShown);
  void DelayedStart();
  // The load failed or the level has no row: back home as a completed level does.
  void GoHome(const std::string& why);

  ILevelLoader* levelLoader = nullptr;
};

class LevelStartState : public LevelStateBase {
 public:
  explicit LevelStartState(Wbj_MineGameModel mode) : LevelStateBase(mode, LevelState::StartState) {}
  void OnEnter(LevelFsm& fsm) override;
};

class LevelSuccessState : public LevelStateBase {
 public:
  static constexpr float kSettleDelay = 1.0f;
  explicit LevelSuccessState(Wbj_MineGameModel mode) : LevelStateBase(mode, LevelState::SuccessState) {}
  void OnEnter(LevelFsm& fsm) override;

 private:
  void Settle();
  void SettleNormal();
};

class LevelFailureState : public LevelStateBase {
 public:
  explicit LevelFailureState(Wbj_MineGameModel mode) : LevelStateBase(mode, LevelState::FailuerState) {}
  void OnEnter(LevelFsm& fsm) override;

 private:
  const engine::WaitRealSeconds reliveDelay{1.0f};
};

class LevelCompleteState : public LevelStateBase {
 public:
  // Real seconds the complete state waits for the interstitial's play event.
  static constexpr float kInterstitialAnswerTimeout = 5.0f;
  explicit LevelCompleteState(Wbj_MineGameModel mode) : LevelStateBase(mode, LevelState::Complete) {}
  void OnEnter(LevelFsm& fsm) override;
  void OnLeave(LevelFsm& fsm, bool isShutdown) override;

 private:
  void Finish();
  void FinishNormal();
  void BackToNormalMode();
  void DropAdHandlers();

  ILevelInterstitial::Token playToken_ = 0;
  ILevelInterstitial::Token closeToken_ = 0;
};
