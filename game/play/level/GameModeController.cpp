/*
 * Runs two levels of state machines: the controller's machine holds the game modes, and each mode
 * owns a second machine for the progress of a level. The controller answers queries by asking the
 * current mode, with neutral defaults when there is none. Mode changes arrive as "ChangeGameMode"
 * messages, which a mode listens to between OnEnter and OnLeave. Level ids pass through the mode's
 * GetLoopLevelID before the level table is read, so that play can go on past the last base level.
 */
#include "game/play/level/GameModeController.h"

#include <any>
#include <typeinfo>

#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelServices.h"
#include "game/play/level/LevelStates.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;
using GameFrame::FsmManager;
using GameFrame::GameFrameEntry;

namespace {

// LoopLevelId's offsets lead to 10011 to 10050 and 20002 to 20010, all above this bound and so
// left out of the base count.
constexpr int32_t kFirstVariantRow = 10001;

// The numbers are the values of Wbj_MineGameModel. None has no state and gives null; a new mode
// needs a case here and a state in GameModeController::Init.
const std::type_info* ModeStateType(int32_t mode) {
  switch (mode) {
    case 1: return &typeid(NormalModeState);
    case 2: return &typeid(RunningLevelModeState);
    case 3: return &typeid(ActChallengeModeState);
    case 4: return &typeid(WbjChallengeModeState);
    default: return nullptr;
  }
}

// A boxed mode as the senders box it: the enumeration or a plain number.
std::optional<int32_t> BoxedMode(const GameFrame::MsgArgs* args) {
  if (!args || args->empty()) return std::nullopt;
  const std::any& a = (*args)[0];
  // any_cast matches the exact type, so a number boxed as another integer type is not recognised
  // and yields no mode.
  if (auto* m = std::any_cast<Wbj_MineGameModel>(&a)) return static_cast<int32_t>(*m);
  if (auto* n = std::any_cast<int32_t>(&a)) return *n;
  return std::nullopt;
}

int32_t SettingLoopLevel() {
  const auto& setting = ConfigMgr::Instance().settingConfig;
  // Without settings the loop starts at 0, which makes the cycle begin again at level 1.
  return setting ? setting->Looplevel : 0;
}

}  // namespace

std::string ModeName(Wbj_MineGameModel mode) {
  switch (mode) {
    case Wbj_MineGameModel::None: return "None";
    case Wbj_MineGameModel::LevelModel: return "LevelModel";
    case Wbj_MineGameModel::RunningLevelModel: return "RunningLevelModel";
    case Wbj_MineGameModel::ActChallengeModel: return "ActChallengeModel";
    case Wbj_MineGameModel::WbjChallengeModel: return "WbjChallengeModel";
  }
  return std::to_string(static_cast<int32_t>(mode));
}

std::optional<int32_t> BoxedModeOf(const GameFrame::MsgArgs* args) { return BoxedMode(args); }

// Callers use this count as the highest base id, which holds as long as the base ids run from 1
// without gaps.
int32_t CountBaseLevels() {
  int32_t n = 0;
  for (const auto& [key, row] : ConfigMgr::Instance().dicLevel)
    if (row && row->id < kFirstVariantRow) ++n;
  return n;
}

// With maxLoop 100 and loopStart 20 the span is 80: id 101 gives r 1 and level 21, id 180 gives r
// 0 and level 100, and id 181 is back at 21. Ids up to 100 skip this step.
int32_t LoopLevelId(int32_t id, int32_t maxLoop, int32_t loopStart, int32_t levelType) {
  // A start equal to maxLoop would make the span 0 and leave id 105 at 105, past the last row.
  // Clamped to 99, the span is 1 and such ids repeat level 100.
  if (maxLoop > 0 && (loopStart < 0 || loopStart >= maxLoop)) {
    const int32_t clamped = loopStart < 0 ? 0 : maxLoop - 1;
    CLog::Error("循环关卡配置超出范围:", loopStart, ",改为:", clamped);
    loopStart = clamped;
  }
  if (id > maxLoop) {
    const int32_t span = maxLoop - loopStart;
    // Guards the remainder against a division by zero when maxLoop and loopStart are both 0; id 7
    // then stays 7.
    const int32_t r = span == 0 ? id - maxLoop : (id - maxLoop) % span;
    id = r == 0 ? maxLoop : loopStart + r;
  }
  // Applied after the cycling, so looped ids get their variant too: 181 becomes 21 and, for type
  // 2, 10021. Type 3 leaves 21 alone but turns 5 into 20005.
  if (levelType == 2 && id >= 11 && id <= 50) id += 10000;
  else if (levelType == 3 && id >= 2 && id <= 10) id += 20000;
  CLog::Log("loopLevelID:" + std::to_string(id) + ",maxLoopLevel:" + std::to_string(maxLoop));
  return id;
}

// --- mode states ---

void GameModeStateBase::OnInit(ModeFsm& fsm) {
  FsmState::OnInit(fsm);
  ModeInit();
}

void GameModeStateBase::ModeInit() {
  InitLoopRange();
  // Appending to the mode's own name keeps the level machines of the four modes apart in the
  // shared manager. It must happen once per object, since OnDestroy looks the machine up by the
  // final name.
  fsmName += "levelState";
  fsmManager = GameFrameEntry::GetModule<FsmManager>();
  const Wbj_MineGameModel m = wbj_MineGameModel;
  GameFrame::Fsm<GameModeStateBase>::StateList states;
  states.push_back(std::make_unique<LevelInitState>(m));
  states.push_back(std::make_unique<LevelStartState>(m));
  states.push_back(std::make_unique<LevelSuccessState>(m));
  states.push_back(std::make_unique<LevelFailureState>(m));
  states.push_back(std::make_unique<LevelWaitState>(m));
  states.push_back(std::make_unique<LevelCompleteState>(m));
  states.push_back(std::make_unique<LevelReadyState>(m));
  levelFsm = fsmManager->CreateFsm<GameModeStateBase>(fsmName, this, std::move(states));
  // Starting in the wait state agrees with what GetCurLevelState reports when there is no level
  // machine.
  levelFsm->Start<LevelWaitState>();
}

void GameModeStateBase::OnEnter(ModeFsm& fsm) {
  FsmState::OnEnter(fsm);
  ownerFsm = &fsm;
  CLog::Log("GameModeFSM OnEnter GameMode:" + ModeName(wbj_MineGameModel));
  // The callback captures this, so OnLeave has to remove it; otherwise a mode that was left would
  // go on answering change requests.
  changeToken_ = GameFrame::MsgDispatcher::AddEventListener(
      "ChangeGameMode", [this](const GameFrame::MsgArgs* a) { OnChangeGameMode(a); });
}

void GameModeStateBase::OnLeave(ModeFsm& fsm, bool isShutdown) {
  FsmState::OnLeave(fsm, isShutdown);
  if (changeToken_) GameFrame::MsgDispatcher::RemoveEventListener("ChangeGameMode", changeToken_);
  // Zero means no listener, so leaving again without entering removes nothing.
  changeToken_ = 0;
}

void GameModeStateBase::OnDestroy(ModeFsm& fsm) {
  // The module may already be gone when the whole framework shuts down.
  if (levelFsm) {
    if (auto* manager = GameFrameEntry::HaveModule<FsmManager>();
        manager && manager->HasFsm<GameModeStateBase>(fsmName))
      manager->DestroyFsm<GameModeStateBase>(fsmName);
  }
  levelFsm = nullptr;
  FsmState::OnDestroy(fsm);
}

LevelState GameModeStateBase::GetCurLevelState() const {
  auto* s = levelFsm ? dynamic_cast<LevelStateBase*>(levelFsm->CurrentState()) : nullptr;
  return s ? s->levelState() : LevelState::WaitState;
}

// A request for the current mode, or one that cannot be read, is dropped without a reset. A number
// with no state is logged, and the mode stays, but "ResetLevelState" is still sent.
void GameModeStateBase::OnChangeGameMode(const GameFrame::MsgArgs* args) {
  const std::optional<int32_t> requested = BoxedMode(args);
  if (!requested || *requested == static_cast<int32_t>(wbj_MineGameModel)) return;
  if (const std::type_info* type = ModeStateType(*requested); type && ownerFsm) {
    if (auto* machine = dynamic_cast<GameFrame::Fsm<IGameModeControl>*>(ownerFsm)) machine->ChangeState(*type);
  } else {
    CLog::Warning("ChangeGameMode: 未知模式", *requested);
  }
  GameFrame::MsgDispatcher::SendMessage("ResetLevelState");
}

void NormalModeState::OnEnter(ModeFsm& fsm) {
  GameModeStateBase::OnEnter(fsm);
  LevelServices::Neighbours().StartGameModel("LevelModel");
}

void NormalModeState::InitLoopRange() {
  // Both values are read once during ModeInit, while levelType is read at each lookup.
  maxLoopLevel = CountBaseLevels();
  loopStartLevel = SettingLoopLevel();
  CLog::Log("maxLoopLevelId:" + std::to_string(maxLoopLevel) + ",关卡从X关循环:" + std::to_string(loopStartLevel));
}

int32_t NormalModeState::GetLoopLevelID(int32_t levelId) {
  return LoopLevelId(levelId, maxLoopLevel, loopStartLevel, LevelControl::I()->levelType);
}

// Unlike the other three modes, this one does not call StartGameModel.
void RunningLevelModeState::OnEnter(ModeFsm& fsm) {
  GameModeStateBase::OnEnter(fsm);
  CLog::Log("RunningLevelModeState_OnEnter");
}

int32_t RunningLevelModeState::GetLoopLevelID(int32_t levelId) {
  ILevelOwner* owner = LevelServices::Owner();
  // While the owner reports a nonzero running mode, every level maps to row 1, with no looping or
  // variant offset.
  if (owner && owner->runningGameMode() != 0) return 1;
  // Counted on each lookup because this mode does not override InitLoopRange; MaxLoopLevel() stays
  // 0 until the first one gets here.
  maxLoopLevel = CountBaseLevels();
  return LoopLevelId(levelId, maxLoopLevel, SettingLoopLevel(), LevelControl::I()->levelType);
}

void ActChallengeModeState::OnEnter(ModeFsm& fsm) {
  GameModeStateBase::OnEnter(fsm);
  LevelServices::Neighbours().StartGameModel("ActChallengeModel");
}

void WbjChallengeModeState::OnEnter(ModeFsm& fsm) {
  GameModeStateBase::OnEnter(fsm);
  LevelServices::Neighbours().StartGameModel("WbjChallengeModel");
}

// --- controller ---

void GameModeController::Init() {
  fsmManager = GameFrameEntry::GetModule<FsmManager>();
  GameFrame::Fsm<IGameModeControl>::StateList states;
  states.push_back(std::make_unique<NormalModeState>());
  states.push_back(std::make_unique<RunningLevelModeState>());
  states.push_back(std::make_unique<ActChallengeModeState>());
  states.push_back(std::make_unique<WbjChallengeModeState>());
  modeFsm = fsmManager->CreateFsm<IGameModeControl>(fsmName, this, std::move(states));
  modeFsm->Start<NormalModeState>();
}

void GameModeController::Dispose() {
  if (!modeFsm) return;
  // Cleared before the machine is destroyed, so queries made during the teardown get the defaults
  // instead of reaching a dying state. It also makes a second Dispose do nothing.
  modeFsm = nullptr;
  if (auto* manager = GameFrameEntry::HaveModule<FsmManager>(); manager && manager->HasFsm<IGameModeControl>(fsmName))
    manager->DestroyFsm<IGameModeControl>(fsmName);
}

GameModeStateBase* GameModeController::CurrentModeState() const {
  return modeFsm ? dynamic_cast<GameModeStateBase*>(modeFsm->CurrentState()) : nullptr;
}

Wbj_MineGameModel GameModeController::GetCurrentMode() {
  auto* s = CurrentModeState();
  return s ? s->Wbj_MIneGameModel() : Wbj_MineGameModel::None;
}

LevelState GameModeController::GetLevelState() {
  auto* s = CurrentModeState();
  return s ? s->GetCurLevelState() : LevelState::WaitState;
}

// Without a current mode the id comes back unchanged.
int32_t GameModeController::GetCurrentLoopId(int32_t levelId) {
  auto* s = CurrentModeState();
  return s ? s->GetLoopLevelID(levelId) : levelId;
}

std::shared_ptr<const LevelConfig> GameModeController::GetCurrentLevelConfig() {
  const Wbj_MineGameModel mode = GetCurrentMode();
  int32_t loopId = 0;
  std::shared_ptr<const LevelConfig> row;
  // WbjChallengeModel and None look up no row, so they end in the error log with loop id 0 and
  // return null. ActChallengeModel uses the base GetLoopLevelID, so its id reaches the table
  // unlooped.
  if (mode == Wbj_MineGameModel::LevelModel || mode == Wbj_MineGameModel::RunningLevelModel ||
      mode == Wbj_MineGameModel::ActChallengeModel) {
    loopId = GetCurrentLoopId(LevelControl::I()->CurrentID);
    row = FindRow(ConfigMgr::Instance().dicLevel, loopId);
  }
  if (!row) CLog::Error("当前配置为空" + std::to_string(loopId) + ",当前模式:" + ModeName(mode));
  return row;
}
