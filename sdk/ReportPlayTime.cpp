/*
 * Turns the passing of time and the course of a game, mode or level into analytics events. The
 * timers call back with a time step, and each callback builds a duration record under the mode or
 * level current at that moment, so timers have to be stopped before those names change. Level
 * operations first send their old-form counters and then give the record to the level report,
 * which checks its state, pauses or resumes its timer, sends the record and moves on to the next
 * state. App pause, focus and exit messages act on the same timers and the same state.
 */
#include <any>

#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/TimeModule.h"
#include "sdk/AdsManager.h"
#include "sdk/CacheDataUtility.h"
#include "sdk/ReportManager.h"

using GameFrame::AppSetting;
using GameFrame::CLog;
using GameFrame::MineGameModel;
namespace jp = NUVSDK::NewReport::JsonProperties;
using LvState = ReportManager::GameLevelReport::LeveLReportState;

namespace {
// Returns a reference to the live setting, not a copy, so its value changes as soon as
// StartGameModel stores a new name.
const std::string& ModeName() { return AppSetting::mineGameModelName; }
bool InMode() { return ModeName() != "None"; }
// Judged by the end of the name, so a custom mode called "HardLevelModel" gets per-level events
// too, while "PVPModel" does not.
bool InLevelMode() { return ModeName().ends_with("LevelModel"); }
const std::string& Game() { return AppSetting::MineGameName(); }
// Can be null when the time module is absent, so callers check the result each time.
GameFrame::TimeModule* Times() { return GameFrame::GameFrameEntry::HaveModule<GameFrame::TimeModule>(); }
// Null, empty or wrongly typed arguments all read as false. For GamePause that means continue, for
// GameFocus it means the app went to the background.
bool FirstBool(const GameFrame::MsgArgs* args) {
  if (args == nullptr || args->empty()) return false;
  // The pointer form of any_cast returns null on a type mismatch, where the value form would
  // throw.
  const bool* b = std::any_cast<bool>(&(*args)[0]);
  return b != nullptr && *b;
}
}  // namespace

// --- start of a game and change of mode ---

void ReportManager::StartMineGame() {
  // Must come first: NewStartMineGame reads the last game and the list of played games from this
  // cache.
  CacheDataUtility::LoadAll();
  OnEvenToOnlyOnce("playpeople", Game());
  if (isUseNewReport()) NewStartMineGame();
  // Replaces the timer of an earlier game, so the total starts afresh. The timer is a member, so
  // the captured pointer cannot outlive the manager.
  gameTimer = std::make_unique<NUVSDK::Timer>([this](int32_t t, int32_t total) { NewReportGamePlayTime(t, total); });
  gameTimer->Start();
}

void ReportManager::NewStartMineGame() {
  auto first = GetNewReportJsonData<jp::start_first>(true, false);
  auto start = GetNewReportJsonData<jp::start>(true, false);
  GlobalCacheData& cache = CacheDataUtility::SDKGlobalCacheData();
  // Read before lastGameName is overwritten below; otherwise the record would name the current
  // game as the previous one. With no earlier game the field is left unset.
  const std::string last = cache.lastGameName.value_or("");
  if (!last.empty()) start->game_name_last = last;
  const std::string name = start->game_name.value_or("");
  cache.lastGameName = name;
  bool played = false;
  // Keeps the list free of duplicates, because its size is the reported total. With A and B
  // played, starting C gives 3, and going back to A afterwards still gives 3.
  for (const auto& g : cache.GameIsplayed) played = played || g == name;
  if (!played) cache.GameIsplayed.push_back(name);
  first->game_total = static_cast<int32_t>(cache.GameIsplayed.size());
  OnNewEventOnlyOnce(*first);
  OnNewEvent(*start);
  // Saved after both list and last name are updated, so the two stay in step.
  CacheDataUtility::SaveSDKGlobalCacheData();
}

void ReportManager::NewReportGamePlayTime(int32_t times, int32_t) {
  if (!isUseNewReport()) return;
  auto r = GetNewReportJsonData<jp::gaming>(true, false);
  // Holds the step since the last report, not the running total, so the durations of successive
  // records can be added up.
  r->_duration = times;
  OnNewEvent(*r);
}

void ReportManager::StartGameModel(MineGameModel m) {
  // Indexed by the numeric value of the enum, so the order must follow the enum and a new mode
  // needs an entry here as well as in the table used by the overload below.
  static const char* const kNames[] = {"None", "LevelModel", "InterminableModel", "PVPModel", "Customize"};
  StartGameModel(std::string(kNames[static_cast<int>(m)]));
}

void ReportManager::StartGameModel(const std::string& name) {
  // Refused before anything changes, so the current mode and its timer carry on.
  if (name.empty()) {
    CLog::Error("切换模式失败，模式名称为空字符串");
    return;
  }
  if (!modeTimer)
    modeTimer = std::make_unique<NUVSDK::Timer>([this](int32_t t, int32_t total) { NewReportGameModelPlayTime(t, total); });
  // The timer is stopped while ModeName() still gives the old mode, so a report made during the
  // stop is booked to the mode being left.
  if (InMode()) {
    CLog::ReportLog("离开模式[" + ModeName() + "]");
    modeTimer->Stop();
  }
  static const std::pair<const char*, MineGameModel> kModels[] = {{"None", MineGameModel::None},
                                                                  {"LevelModel", MineGameModel::LevelModel},
                                                                  {"InterminableModel", MineGameModel::InterminableModel},
                                                                  {"PVPModel", MineGameModel::PVPModel},
                                                                  {"Customize", MineGameModel::Customize}};
  bool known = false;
  for (const auto& [n, m] : kModels)
    if (name == n) {
      AppSetting::mineGameModel = m;
      known = true;
    }
  // An unknown name is accepted as a custom mode. The enum becomes Customize but the name is kept
  // as given, and events and the level-mode test go by the name.
  if (!known) {
    AppSetting::mineGameModel = MineGameModel::Customize;
    CLog::ReportLog("不属于正常模式：[" + name + "]");
  }
  AppSetting::mineGameModelName = name;
  OnEvenToOnlyOnce("playpeople_" + Game(), name);
  if (isUseNewReport()) {
    auto r = GetNewReportJsonData<jp::mode_start>(true, false);
    r->mode_name = name;
    OnNewEvent(*r);
  }
  if (AdsManager* ads = AdsManager::Instance()) ads->GameName = Game() + "," + name;
  CLog::ReportLog("开始模式[" + name + "]");
  // "None" means no mode, so no mode time is counted until a real mode starts.
  if (name != "None") modeTimer->Start();
}

// The path of the frame-driven mode timer, new form only. ReportGameModelPlayTime is the path of
// the loop timer and serves both forms.
void ReportManager::NewReportGameModelPlayTime(int32_t times, int32_t) {
  if (!isUseNewReport()) return;
  auto r = GetNewReportJsonData<jp::mode_gaming>(true, false);
  r->mode_name = ModeName();
  r->_duration = times;
  OnNewEvent(*r);
}

void ReportManager::UpdateTimers() {
  // The game and mode timers do not exist before their first start. The level timer does, and the
  // level report checks its own state.
  if (gameTimer) gameTimer->Update();
  if (modeTimer) modeTimer->Update();
  m_levelReport.Update();
}

// --- mode and level loop timers on the time module ---

void ReportManager::AddGmaeModeTimer(const std::string& name) {
  if (dicGameModelLoopTimer.contains(name)) {
    CLog::Error("已存在当前模式[" + name + "]的计时器");
    return;
  }
  // A different mode's timer is still running here. The call is refused and that timer left as it
  // is.
  if (!dicGameModelLoopTimer.empty()) {
    CLog::Error("模式计时器必须唯一，请先停掉之前的模式计时器");
    return;
  }
  auto* times = Times();
  if (times == nullptr) return;
  dicGameModelLoopTimer[name] = times->AddLoopTimer(30, true, [this](int t) { ReportGameModelTimes(t); }, true, false);
}

void ReportManager::StopGameModeTimer(const std::string& name) {
  auto it = dicGameModelLoopTimer.find(name);
  if (it == dicGameModelLoopTimer.end()) return;
  // The handler lets the time since the last tick be reported instead of dropped.
  if (auto* times = Times()) times->RemoveLoopTimer(it->second, [this](int t) { RemoveGameModeLoopTimer(t); });
  // Erased even when the time module is absent, since a leftover entry would block each later
  // AddGmaeModeTimer.
  dicGameModelLoopTimer.erase(it);
}

void ReportManager::ReportGameModelPlayTime(int t) {
  if (isUseNewReport()) {
    auto r = GetNewReportJsonData<jp::mode_gaming>(true, false);
    r->mode_name = ModeName();
    r->_duration = t;
    OnNewEvent(*r);
  }
  if (isUseOldReport()) {
    // The old form takes milliseconds, so 30 goes out as 30000. The mode name is added as the
    // label if there is one.
    const std::string id = "playtime_" + Game();
    if (ModeName().empty())
      OnEventDuration(id, t * 1000);
    else
      OnEventDuration(id, ModeName(), t * 1000);
  }
}

int ReportManager::GetGameLevelTime() {
  auto* times = Times();
  return times ? times->GetLoopTimerValue(levelLoopTimer) : 0;
}

void ReportManager::StopGameLoopTimer(bool IsReportLastTimes) {
  if (levelLoopTimer == -1) return;
  // The lambda is wrapped in LoopHandler because a bare lambda and nullptr have no common type for
  // the conditional expression.
  if (auto* times = Times())
    times->RemoveLoopTimer(levelLoopTimer,
                           IsReportLastTimes ? GameFrame::TimeModule::LoopHandler([this](int t) { LoopTimerRemove(t); })
                                             : nullptr);
  levelLoopTimer = -1;
}

void ReportManager::PauseGameLoopTimer() {
  if (auto* times = Times()) times->PauseLoopTimer(levelLoopTimer, [this](int t) { PauseLoopTimer(t); });
}

void ReportManager::PlayGameLoopTimer() {
  if (auto* times = Times()) times->PlayLoopTimer(levelLoopTimer);
}

void ReportManager::PauseLoopTimer(int) {
  // Runs as the callback of PauseGameLoopTimer, so pausing also resets the level's loop timer.
  if (auto* times = Times()) times->ResetLoopTimer(levelLoopTimer, true);
}

// --- level operations ---

void ReportManager::OldLevelStart(int32_t level) {
  if (!isUseOldReport()) return;
  OnEvent("starttimes", Game());
  if (InMode()) OnEvent("starttimes_" + Game(), ModeName());
  // For level 5 of game G in "LevelModel" four events go out: starttimes, starttimes_G,
  // levelstarttimes_G and the once-only levelFirststarttimes_G. In "PVPModel" only the first two
  // are sent, in "None" only the first.
  if (InLevelMode()) {
    OnEvent("levelstarttimes_" + Game(), std::to_string(level));
    OnEvenToOnlyOnce("levelFirststarttimes_" + Game(), std::to_string(level));
  }
}

void ReportManager::OldLevelOver(int32_t level, bool success) {
  if (!isUseOldReport()) return;
  OnEvent("overtimes", Game());
  if (InMode()) OnEvent("overtimes_" + Game(), ModeName());
  // A failed level counts as an ending but sends no per-level events.
  if (success && InLevelMode()) {
    OnEvent("levelovertimes_" + Game(), std::to_string(level));
    OnEvenToOnlyOnce("levelFirstovertimes_" + Game(), std::to_string(level));
  }
}

namespace {
// With both forms on, the old form takes the level from the record.
template <class T>
int32_t OldFormLevel(const T* record, int32_t LevelId) {
  // With record level 7 and LevelId 3 the result is 7, or 3 when the new form is off or the record
  // is null. A record without a level gives 0, not LevelId.
  if (ReportManager::isUseNewReport() && record != nullptr) return record->mode_level.value_or(0);
  return LevelId;
}
}  // namespace

void ReportManager::NewReportGameStart(jp::game_start* r, int32_t LevelId) {
  // Sent before the null check, so the old form still counts a start that comes without a record.
  OldLevelStart(OldFormLevel(r, LevelId));
  if (!isUseNewReport() || r == nullptr) return;
  mode_Level = r->mode_level.value_or(0);
  m_levelReport.Start(*r);
}

void ReportManager::NewReportGameFail(jp::game_fail* r, int32_t LevelId) {
  // LevelId can be used directly, since a failure sends no level number in the old form.
  OldLevelOver(LevelId, false);
  if (isUseNewReport() && r != nullptr) m_levelReport.Fail(*r);
}

void ReportManager::NewReportGameComplete(jp::game_complete* r, int32_t LevelId) {
  OldLevelOver(OldFormLevel(r, LevelId), true);
  if (isUseNewReport() && r != nullptr) m_levelReport.Complete(*r);
}

void ReportManager::NewReportGameStart(jp::game_start* r, std::optional<int32_t> LevelId) {
  // An explicit number wins, then the record's level, then 0. The result is a plain int32_t, so
  // this calls the other overload and not itself.
  NewReportGameStart(r, LevelId.value_or(r ? r->mode_level.value_or(0) : 0));
}
void ReportManager::NewReportGameFail(jp::game_fail* r, std::optional<int32_t> LevelId) {
  NewReportGameFail(r, LevelId.value_or(r ? r->mode_level.value_or(0) : 0));
}
void ReportManager::NewReportGameComplete(jp::game_complete* r, std::optional<int32_t> LevelId) {
  NewReportGameComplete(r, LevelId.value_or(r ? r->mode_level.value_or(0) : 0));
}

void ReportManager::NewReportGameRevive(jp::game_revive* r) {
  if (isUseNewReport() && r != nullptr) m_levelReport.Revive(*r);
}
void ReportManager::NewReportGameSkip(jp::game_skip* r) {
  if (isUseNewReport() && r != nullptr) m_levelReport.Skip(*r);
}
void ReportManager::NewReportGameProgress(jp::game_progress* r) {
  if (isUseNewReport() && r != nullptr) m_levelReport.Progress(*r);
}
void ReportManager::NewReportGameFoul(jp::game_foul* r) {
  if (isUseNewReport() && r != nullptr) m_levelReport.Foul(*r);
}
void ReportManager::NewReportGameDraw(jp::game_draw* r) {
  if (isUseNewReport() && r != nullptr) m_levelReport.GameDraw(*r);
}
void ReportManager::NewReportGamePause(jp::game_pause* r) {
  if (!isUseNewReport() || r == nullptr) return;
  // Set before the call, because Pause clears it again if no level is running.
  m_levelReport.DrivingPauseLv = true;
  m_levelReport.Pause(*r);
}
void ReportManager::NewReportGameContinue(jp::game_continue* r) {
  if (!isUseNewReport() || r == nullptr) return;
  m_levelReport.DrivingPauseLv = false;
  m_levelReport.Continue(*r);
}
void ReportManager::NewReportGameLevelTime(jp::level_gaming* r) {
  if (!isUseNewReport() || r == nullptr) return;
  // Goes straight out without a state check, with the duration the caller filled in. Only the mode
  // name is replaced.
  r->mode_name = ModeName();
  OnNewEvent(*r);
}
void ReportManager::NewReportGameQuit() { m_levelReport.Quit(); }
void ReportManager::StartLevel(int32_t LevelId) { OldLevelStart(LevelId); }
void ReportManager::OverLevel(int32_t LevelId, bool IsSuccess) { OldLevelOver(LevelId, IsSuccess); }

// --- messages ---

void ReportManager::GamePause(const GameFrame::MsgArgs* args) {
  const bool pause = FirstBool(args);
  for (NUVSDK::Timer* t : {gameTimer.get(), modeTimer.get()}) {
    if (t == nullptr) continue;
    if (pause)
      t->Pause();
    else
      t->Continue();
  }
  // Only the level is shielded from the app's pause; the game and mode timers above have already
  // followed it.
  if (m_levelReport.DrivingPauseLv)
    CLog::ReportLog("游戏主动暂停了关卡，暂时屏蔽通用暂停功能");
  else
    m_levelReport.GamePause(pause);
}

void ReportManager::GameFocus(const GameFrame::MsgArgs* args) { m_levelReport.GameFocus(FirstBool(args)); }

// Leaving the game clears the whole bus; the next game start registers again.
void ReportManager::MineGameExitLogic(const GameFrame::MsgArgs*) {
  if (gameTimer) gameTimer->Stop();
  if (modeTimer) modeTimer->Stop();
  m_levelReport.Stop();
  IsalreadyAddListener = false;
  // No handler is passed here, unlike in StopGameModeTimer, so removal on exit asks for no final
  // report.
  if (auto* times = Times())
    for (const auto& [name, id] : dicGameModelLoopTimer) times->RemoveLoopTimer(id);
  dicGameModelLoopTimer.clear();
}

// --- the level report ---

const char* ReportManager::GameLevelReport::StateName(LvState s) {
  switch (s) {
    case LvState::LvNoStart: return "LvNoStart";
    case LvState::LvCanRevive: return "LvCanRevive";
    case LvState::LvQuit: return "LvQuit";
    case LvState::TempNone: return "TempNone";
    case LvState::LvRunning: return "LvRunning";
    case LvState::LvPause: return "LvPause";
  }
  return "";
}

ReportManager::GameLevelReport::GameLevelReport(ReportManager& owner)
    : owner_(owner), lvTimer([this](int32_t t, int32_t total) { ReportGameLvTimes(t, total); }) {}

template <class T>
void ReportManager::GameLevelReport::SendTimed(T& r) {
  // Fills in the mode and the level's total time but not the level number, which the caller must
  // have set.
  r.mode_name = ModeName();
  r._duration = lvTimer.TotalTime();
  owner_.OnNewEvent(r);
}

bool ReportManager::GameLevelReport::CheckLvRunning() {
  if (m_LvReportState == LvState::LvRunning) return true;
  // More than a test: a refusal sends an error record naming the current state. A Fail before any
  // Start is dropped with "LvNoStart" at the end of the message.
  ReportError(std::string("上报不合规：关卡未开始") + StateName(m_LvReportState));
  return false;
}

void ReportManager::GameLevelReport::Start(jp::game_start& r) {
  CLog::ReportLog("上报关卡开始");
  // The running level's part-step goes out under its own number.
  if (m_LvReportState == LvState::LvRunning) lvTimer.Pause();
  lvTimer.Start();
  DrivingPauseLv = false;
  // Changed only after the timer has been paused and restarted, because ReportGameLvTimes reads
  // lvId when it runs.
  lvId = r.mode_level.value_or(0);
  r.mode_name = ModeName();
  owner_.OnNewEvent(r);
  m_LvReportState = LvState::LvRunning;
}

void ReportManager::GameLevelReport::Progress(jp::game_progress& r) {
  CLog::ReportLog("上报关卡进度");
  if (CheckLvRunning()) SendTimed(r);
}

void ReportManager::GameLevelReport::Foul(jp::game_foul& r) {
  CLog::ReportLog("上报关卡Foul");
  if (CheckLvRunning()) SendTimed(r);
}

void ReportManager::GameLevelReport::Fail(jp::game_fail& r) {
  CLog::ReportLog("上报关卡失败");
  if (!CheckLvRunning()) return;
  // Paused before sending, so the record carries the final total and the wait for a revive is not
  // counted.
  lvTimer.Pause();
  SendTimed(r);
  m_LvReportState = LvState::LvCanRevive;
}

void ReportManager::GameLevelReport::Revive(jp::game_revive& r) {
  CLog::ReportLog("上报关卡复活");
  if (m_LvReportState != LvState::LvCanRevive) {
    ReportError("上报不合规：复活必须在失败上报后面");
    return;
  }
  DrivingPauseLv = false;
  lvTimer.Continue();
  SendTimed(r);
  m_LvReportState = LvState::LvRunning;
}

void ReportManager::GameLevelReport::Complete(jp::game_complete& r) {
  CLog::ReportLog("上报关卡完成");
  // A paused level is refused as well, so it has to be continued before it can be completed.
  if (!CheckLvRunning()) return;
  lvTimer.Pause();
  SendTimed(r);
  // With LvNoStart a later Revive is refused; only Fail opens the way to it.
  m_LvReportState = LvState::LvNoStart;
}

void ReportManager::GameLevelReport::GameDraw(jp::game_draw& r) {
  CLog::ReportLog("上报关卡平局");
  if (!CheckLvRunning()) return;
  lvTimer.Pause();
  SendTimed(r);
  m_LvReportState = LvState::LvNoStart;
}

void ReportManager::GameLevelReport::Pause(jp::game_pause& r) {
  CLog::ReportLog("上报关卡暂停");
  if (!CheckLvRunning()) {
    // Undoes the flag set by NewReportGamePause. Left on, it would keep the app's pause messages
    // from the level although nothing was paused.
    DrivingPauseLv = false;
    return;
  }
  lvTimer.Pause();
  SendTimed(r);
  m_LvReportState = LvState::LvPause;
}

void ReportManager::GameLevelReport::Pause() {
  // Fetched without clearing: level, mode and duration are overwritten here and in SendTimed,
  // while other fields keep what the cached record last held.
  auto r = owner_.GetNewReportJsonData<jp::game_pause>(false, false);
  r->mode_level = lvId;
  Pause(*r);
}

void ReportManager::GameLevelReport::Continue(jp::game_continue& r) {
  CLog::ReportLog("上报关卡继续");
  // LvQuit is accepted so that a player can return to a level that was left. Its timer then goes
  // on from the old total, with no new Start.
  if (m_LvReportState != LvState::LvQuit && m_LvReportState != LvState::LvPause) {
    ReportError(std::string("上报不合规：继续上报 状态不对[") + StateName(m_LvReportState) + "]");
    return;
  }
  lvTimer.Continue();
  SendTimed(r);
  m_LvReportState = LvState::LvRunning;
}

void ReportManager::GameLevelReport::Continue() {
  auto r = owner_.GetNewReportJsonData<jp::game_continue>(false, false);
  r->mode_level = lvId;
  Continue(*r);
}

void ReportManager::GameLevelReport::Skip(jp::game_skip& r) {
  if (m_LvReportState == LvState::LvRunning) {
    lvTimer.Pause();
    DrivingPauseLv = false;
    r.mode_name = ModeName();
    r._duration = lvTimer.TotalTime();
    m_LvReportState = LvState::LvNoStart;
  } else {
    // Skipping a level that is not running is allowed and reports no error. The duration is 0 and
    // the state stays as it was.
    r._duration = 0;
  }
  owner_.OnNewEvent(r);
}

void ReportManager::GameLevelReport::Quit() {
  if (m_LvReportState != LvState::LvRunning && m_LvReportState != LvState::LvPause) return;
  CLog::ReportLog("上报关卡离开");
  // A running level sends its pause record on the way out. One already paused has sent it, so only
  // the state changes.
  if (m_LvReportState == LvState::LvRunning) Pause();
  // LvQuit lies below 100, so app pause and focus messages pass this level by until it is
  // continued or started again.
  m_LvReportState = LvState::LvQuit;
}

void ReportManager::GameLevelReport::Stop() {
  lvTimer.Stop();
  m_LvReportState = LvState::LvNoStart;
}

void ReportManager::GameLevelReport::Update() {
  if (m_LvReportState == LvState::LvRunning) lvTimer.Update();
}

void ReportManager::GameLevelReport::GamePause(bool IsPause) {
  if (!InProgress()) return;
  if (IsPause)
    Pause();
  else
    Continue();
}

void ReportManager::GameLevelReport::GameFocus(bool IsFocus) {
  // Focus changes send a record with the time so far but alter neither state nor timer.
  if (!InProgress()) return;
  if (IsFocus)
    LVGameForeground();
  else
    LVGameBackground();
}

void ReportManager::GameLevelReport::ReportGameLvTimes(int32_t time, int32_t) {
  auto r = owner_.GetNewReportJsonData<jp::level_gaming>(false, false);
  r->mode_level = lvId;
  // The step alone, unlike the total that SendTimed puts into the other level records.
  r->_duration = time;
  r->mode_name = ModeName();
  owner_.OnNewEvent(*r);
}

void ReportManager::GameLevelReport::LVGameForeground() {
  CLog::ReportLog(std::string("m_LvReportState=") + StateName(m_LvReportState));
  if (m_LvReportState == LvState::LvNoStart) return;
  CLog::ReportLog("上报关卡前台");
  auto r = owner_.GetNewReportJsonData<jp::game_foreground>(false, false);
  r->mode_level = lvId;
  SendTimed(*r);
}

void ReportManager::GameLevelReport::LVGameBackground() {
  if (m_LvReportState == LvState::LvNoStart) return;
  CLog::ReportLog("上报关卡后台");
  auto r = owner_.GetNewReportJsonData<jp::game_background>(false, false);
  r->mode_level = lvId;
  SendTimed(*r);
}

void ReportManager::GameLevelReport::PauseLv(bool IsPause) {
  m_LvReportState = IsPause ? LvState::LvPause : LvState::LvRunning;
  if (IsPause)
    lvTimer.Pause();
  else
    lvTimer.Continue();
}

void ReportManager::GameLevelReport::ReportError(const std::string& message) {
  // Refused calls are reported through this general error record, with the message in login_uid.
  // It is cleared first, so fields from an earlier error do not go out again.
  auto r = owner_.GetNewReportJsonData<jp::login_nethttperror>(true, false);
  r->login_uid = message;
  owner_.NewReport_login_nethttperror(*r);
}
