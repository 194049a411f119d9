#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/FsmManager.h"
#include "game/shell/config/ConfigRows.h"

enum class Wbj_MineGameModel : int32_t {
  None = 0,
  LevelModel = 1,
  RunningLevelModel = 2,
  ActChallengeModel = 3,
  WbjChallengeModel = 4,
};
// "LevelModel", ...; the number for a value outside the enumeration.
std::string ModeName(Wbj_MineGameModel mode);
// The mode a message carries, boxed as the enumeration or as a number.
std::optional<int32_t> BoxedModeOf(const GameFrame::MsgArgs* args);

enum class LevelState : int32_t {
  WaitState = 0,
  ReadyState = 1,
  InitState = 2,
  StartState = 3,
  SuccessState = 4,
  FailuerState = 5,
  Complete = 6,
};

class IGameModeControl {
 public:
  virtual ~IGameModeControl() = default;
  virtual void Init() = 0;
  virtual void Dispose() = 0;
  virtual Wbj_MineGameModel GetCurrentMode() = 0;
  virtual LevelState GetLevelState() = 0;
  virtual int32_t GetCurrentLoopId(int32_t levelId) = 0;
  // The level-table row of the current level; null (logged) when the mode has none.
  virtual std::shared_ptr<const LevelConfig> GetCurrentLevelConfig() = 0;
};

// A game mode: a state of the mode machine that owns a level-state machine of its own.
class GameModeStateBase : public GameFrame::FsmState<IGameModeControl> {
 public:
  using ModeFsm = GameFrame::IFsm<IGameModeControl>;

  void OnInit(ModeFsm& fsm) override;
  void OnEnter(ModeFsm& fsm) override;
  void OnLeave(ModeFsm& fsm, bool isShutdown) override;
  void OnDestroy(ModeFsm& fsm) override;
  virtual void ModeInit();
  virtual void InitLoopRange() {}
  virtual int32_t GetLoopLevelID(int32_t levelId) { return levelId; }

  Wbj_MineGameModel Wbj_MIneGameModel() const { return wbj_MineGameModel; }
  LevelState GetCurLevelState() const;
  GameFrame::IFsm<GameModeStateBase>* LevelFsm() const { return levelFsm; }
  int32_t MaxLoopLevel() const { return maxLoopLevel; }

 protected:
  GameModeStateBase(Wbj_MineGameModel mode, std::string name) : wbj_MineGameModel(mode), fsmName(std::move(name)) {}
  void OnChangeGameMode(const GameFrame::MsgArgs* args);

  ModeFsm* ownerFsm = nullptr;
  Wbj_MineGameModel wbj_MineGameModel;
  int32_t maxLoopLevel = 0;
  GameFrame::IFsmManager* fsmManager = nullptr;
  GameFrame::IFsm<GameModeStateBase>* levelFsm = nullptr;
  std::string fsmName;
  GameFrame::MsgDispatcher::Token changeToken_ = 0;
};

// The loop formula over the base rows: ids past `maxLoop` cycle through
// loopStart + 1 .. maxLoop, then the A/B variant offset of `levelType`.
// `loopStart` is clamped into 0 .. maxLoop - 1 (logged) so that every id
// maps onto a row; `maxLoop` 0 (no table) passes ids through.
int32_t LoopLevelId(int32_t id, int32_t maxLoop, int32_t loopStart, int32_t levelType);
// Rows of the level table below 10001 (the variant rows start there).
int32_t CountBaseLevels();

class NormalModeState : public GameModeStateBase {
 public:
  NormalModeState() : GameModeStateBase(Wbj_MineGameModel::LevelModel, "NormalModeState") {}
  void OnEnter(ModeFsm& fsm) override;
  void InitLoopRange() override;
  int32_t GetLoopLevelID(int32_t levelId) override;
  int32_t LoopStartLevel() const { return loopStartLevel; }

 private:
  int32_t loopStartLevel = 0;
};

class RunningLevelModeState : public GameModeStateBase {
 public:
  RunningLevelModeState() : GameModeStateBase(Wbj_MineGameModel::RunningLevelModel, "RunningLevelModeState") {}
  void OnEnter(ModeFsm& fsm) override;
  int32_t GetLoopLevelID(int32_t levelId) override;
};

class ActChallengeModeState : public GameModeStateBase {
 public:
  ActChallengeModeState() : GameModeStateBase(Wbj_MineGameModel::ActChallengeModel, "ActChallengeModeState") {}
  void OnEnter(ModeFsm& fsm) override;
};

class WbjChallengeModeState : public GameModeStateBase {
 public:
  WbjChallengeModeState() : GameModeStateBase(Wbj_MineGameModel::WbjChallengeModel, "WbjChallengeModeState") {}
  void OnEnter(ModeFsm& fsm) override;
};

class GameModeController : public IGameModeControl {
 public:
  static constexpr const char* fsmName = "GameModeControlFsm";
  void Init() override;
  void Dispose() override;
  Wbj_MineGameModel GetCurrentMode() override;
  LevelState GetLevelState() override;
  int32_t GetCurrentLoopId(int32_t levelId) override;
  std::shared_ptr<const LevelConfig> GetCurrentLevelConfig() override;

  GameModeStateBase* CurrentModeState() const;
  GameFrame::IFsm<IGameModeControl>* ModeFsm() const { return modeFsm; }

 private:
  GameFrame::IFsmManager* fsmManager = nullptr;
  GameFrame::IFsm<IGameModeControl>* modeFsm = nullptr;
};
