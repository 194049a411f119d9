/*
 * Ties the saved level record, the game mode controller and the neighbouring services into one
 * level flow. OnInit builds these parts and ends by publishing adapters to other modules;
 * SetupAfterLogin, which needs that record, brings collections, parking spots and player options
 * in line with the tables. A win goes through NormalLevelComplete and a jump through the
 * "Selectlevel" message, and both refresh CurrentID from the record once it has moved. CurrentID
 * is thus a working copy of the saved id, and callers can also set it on its own. Before OnInit
 * the queries fall back to values such as level 1 and WaitState.
 */
#include "game/play/level/LevelControl.h"

#include <cmath>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "framework/Services.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/storage/NumberField.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/ui/audio/AudioData.h"
#include "framework/ui/effects/EffectModule.h"
#include "game/ads/AdsGameServices.h"
#include "game/events/EventServices.h"
#include "game/online/ReportMediator.h"
#include "game/play/board/ParkingUnlockType.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/ShellServices.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;
using GameFrame::MsgDispatcher;

namespace {

std::string OnlineParam(const std::string& key) {
  GameFrame::IPlatformSDKService* sdk = GameFrame::Services::SDK();
  return sdk ? sdk->GetOnlineConfigParams(key) : std::string();
}

std::optional<int32_t> ParseInt(const std::string& text) { return GameFrame::numberfield::WholeFromText<int32_t>(text); }

// The invariant form ("1.5") whatever the process locale; only a positive float.
std::optional<float> ParseSpeed(std::string_view text) {
  auto v = GameFrame::numberfield::FromText<float>(text);
  // Written as !(v > 0) rather than v <= 0 so that NaN, which fails both comparisons, is refused
  // together with zero and negatives.
  if (!v || !(*v > 0)) return std::nullopt;
  return v;
}

// Polls the flag once a frame; a flag that is already set runs `then` without waiting. The bool
// must outlive the routine, and `then` is taken by value so that the coroutine keeps it across
// suspensions.
engine::Routine WaitForFlag(const bool* flag, std::function<void()> then) {
  while (!*flag) co_await engine::NextFrame{};
  if (then) then();
}

std::shared_ptr<const SettingConfig> Setting() { return ConfigMgr::Instance().settingConfig; }

// U0, U1, U2 of the settings; 0 for a missing entry.
int32_t UnlockLevel(size_t i) {
  auto s = Setting();
  return s && s->UnlockNewsOnLevel.size() > i ? s->UnlockNewsOnLevel[i] : 0;
}

ILevelNeighbours& Neighbours() { return LevelServices::Neighbours(); }

}  // namespace

// "1.5_2" sets move 1.5 and generate 2. "1.5" has no underscore, so generateSpeed keeps the
// caller's value, and in "1_2_9" the third part is ignored. Callers must fill both speeds
// beforehand, since a refused part writes nothing.
void ParseConveyorParam(const std::string& value, float& moveSpeed, float& generateSpeed) {
  if (value.empty()) return;
  const size_t cut = value.find('_');
  const std::string_view all(value);
  if (auto v = ParseSpeed(all.substr(0, cut))) moveSpeed = *v;
  if (cut == std::string::npos) return;
  const std::string_view rest = all.substr(cut + 1);
  if (auto v = ParseSpeed(rest.substr(0, rest.find('_')))) generateSpeed = *v;
}

// What the neighbours built beside the level flow ask of it.
class LevelControl::Adapters final : public ILevelControlService,
                                     public ILevelAdService,
                                     public IShellLevelService,
                                     public IReportLevelState {
 public:
  // c_ is bound before the body registers this object, so a call arriving through an already
  // registered interface finds its controller. The controller owns the adapters, which keeps the
  // reference valid.
  explicit Adapters(LevelControl& c) : c_(c) {
    reports_ = ReportMediatorServices::Register<IReportLevelState>(*this);
    events_ = EventServices::Register<ILevelControlService>(*this);
    ads_ = AdsGameServices::Register<ILevelAdService>(*this);
    shell_ = ShellServices::Register<IShellLevelService>(*this);
  }
  int32_t CurrentLevel() override { return c_.GetlevelID(); }
  bool IsNormalMode() override { return c_.GetCurrentGameMode() == Wbj_MineGameModel::LevelModel; }
  // Moves the working id only: the saved level stays where it is, so CurrentLevel() can differ
  // from CurrentID afterwards.
  void SetCurrentID(int32_t levelId) override { c_.CurrentID = levelId; }
  void SwitchToChallengeCamera() override {
    // The level camera goes off before the side mode's camera comes on, so this switch does not
    // have both enabled at once. Either side may be absent and is then skipped.
    if (auto* owner = LevelServices::Owner()) owner->SetMainCameraEnabled(false);
    if (auto* side = LevelServices::SideMode()) side->SetMainCameraEnabled(true);
  }
  int32_t CurrentLevelId() override { return c_.GetlevelID(); }
  int32_t GetlevelID() override { return c_.GetlevelID(); }
  bool IsReadyState() override { return c_.GetCurLevelState() == LevelState::ReadyState; }
  void SetIsPopInserted(bool on) override { c_.IsPopInserted(on); }
  int32_t CurrentGameMode() override { return static_cast<int32_t>(c_.GetCurrentGameMode()); }
  int32_t CurLevelPlayCount() override { return c_.CurLevelPlayCount(); }
  int32_t WatchADCount() override { return c_.GetWatchADCount(); }
  int32_t LevelId() override { return c_.GetlevelID(); }
  bool InPlayOrResult() override {
    const LevelState s = c_.GetCurLevelState();
    return s == LevelState::StartState || s == LevelState::SuccessState || s == LevelState::FailuerState;
  }

 private:
  LevelControl& c_;
  GameFrame::ServiceRegistration reports_;
  GameFrame::ServiceRegistration events_;
  GameFrame::ServiceRegistration ads_;
  GameFrame::ServiceRegistration shell_;
};

LevelControl::LevelControl() = default;
// Covers a controller destroyed without OnDispose. The listener is bound to `this`, so leaving it
// registered would let a later "Selectlevel" call into a dead object.
LevelControl::~LevelControl() {
  if (selectToken_) MsgDispatcher::RemoveEventListener("Selectlevel", selectToken_);
}

// --- lifecycle ---

void LevelControl::OnInit() {
  auto& pool = GameFrame::DataManagerPool::Instance();
  mlevelDatamanager = pool.GetModel<LevelDatamanager>();
  // The pool takes ownership of a new record; this class keeps a plain pointer and must not delete
  // it.
  if (!mlevelDatamanager) mlevelDatamanager = pool.AddModel(std::make_unique<LevelDatamanager>(), true);
  GetOnLineParms();
  // The token check keeps a repeated OnInit from adding a second listener, which would make one
  // message jump and start the level twice.
  if (!selectToken_) selectToken_ = MsgDispatcher::AddEventListener("Selectlevel", this, &LevelControl::OnSelectlevel);
  levelLoader = LevelServices::CreateLoader();
  levelLoader->OnInit();
  gameModeControl = std::make_unique<GameModeController>();
  gameModeControl->Init();
  // Published last, because other modules may query mode and state through the adapters and those
  // answers come from gameModeControl.
  adapters_ = std::make_unique<Adapters>(*this);
}

// The timer advances in StartState alone and keeps its value through other states, so 5 seconds
// before an interruption still count after it. Firing resets it to 0 rather than subtracting 8, so
// any overshoot is dropped.
void LevelControl::Updata(float elapsed, float) {
  if (GetCurLevelState() != LevelState::StartState) return;
  emojiTimer += elapsed;
  if (emojiTimer > 8.0f) {
    emojiTimer = 0;
    PlayRandomEmoji();
  }
}

void LevelControl::OnDispose() {
  // The singleton goes with this call; a later I() builds a fresh controller.
  auto self = std::move(instance);
  // The adapters and routines go first, so that neither an outside query nor a waiting preload
  // callback reaches the mode controller and loader while they are being disposed.
  adapters_.reset();
  routines_.StopAllRoutines();
  if (gameModeControl) gameModeControl->Dispose();
  if (levelLoader) levelLoader->OnDispose();
  Neighbours().ProcessControlClear();
  if (auto* pops = LevelServices::PopUps()) pops->OnDispose();
  if (selectToken_) MsgDispatcher::RemoveEventListener("Selectlevel", selectToken_);
  // Zeroed because the destructor tests this token: `self` destroys the controller when this
  // method returns, and the listener must not be removed a second time.
  selectToken_ = 0;
  Neighbours().LoginControlDispose();
}

void LevelControl::GetOnLineParms() {
  const std::string level = OnlineParam(levelTypeParamKey);
  // The parameter and levelType are not the same number: 1 selects levelType 2, and every other
  // whole number selects 1. Text that does not parse leaves the present value.
  if (auto n = ParseInt(level)) levelType = *n == 1 ? 2 : 1;

  const std::string conveyor = OnlineParam(conveyorParamKey);
  auto s = Setting();
  // The settings values go in first because ParseConveyorParam overwrites only the parts it can
  // read. With settings 3 and 4 and the parameter "5", the result is move 5, generate 4.
  conveyorBeltMoveSpeed = s ? static_cast<float>(s->ConveyorBeltMoveSpeed) : 0.0f;
  conveyorBeltGenerateSpeed = s ? static_cast<float>(s->ConveyorBeltGenerateSpeed) : 0.0f;
  ParseConveyorParam(conveyor, conveyorBeltMoveSpeed, conveyorBeltGenerateSpeed);

  const std::string carPort = OnlineParam(carPortParamKey);
  if (auto n = ParseInt(carPort)) useTipColorCarPort = *n == 1;
  const std::string dual = OnlineParam(dualQueueParamKey);
  if (auto n = ParseInt(dual)) openDoubleQueue = *n == 1;

  CLog::LogByColor(std::string_view("00FFFF"), "关卡在线参数:", levelTypeParamKey, level, "levelType", levelType);
  CLog::LogByColor(std::string_view("00FFFF"), "传送带在线参数:", conveyorParamKey, conveyor, "移动速度", conveyorBeltMoveSpeed, "生成速度",
                 conveyorBeltGenerateSpeed);
  CLog::LogByColor(std::string_view("00FFFF"), "车库在线参数:", carPortParamKey, carPort, "是否使用提示颜色车库", useTipColorCarPort);
  CLog::LogByColor(std::string_view("00FFFF"), "双车道在线参数:", dualQueueParamKey, dual, "是否开启双车道", openDoubleQueue);
}

// --- level flow ---

void LevelControl::StartLevel() {
  // Read once, so that the message, the play count and the log line agree on the mode even if
  // something changes it during the call.
  const Wbj_MineGameModel mode = GetCurrentGameMode();
  MsgDispatcher::SendMessage("Level_StartLevelInit", mode);
  IsVictoryToBackHome = BackToHomeMenu = IsMoveNextStation = false;
  // Only the normal level mode counts plays. The setter saves by itself; SaveUserData below also
  // covers the other modes.
  if (mode == Wbj_MineGameModel::LevelModel) CurLevelPlayCount(CurLevelPlayCount() + 1);
  Neighbours().RaceResetContinuesWinningCount();
  Neighbours().RaceResetLadderLevel();
  Neighbours().RaceResetPassLevel();
  SaveUserData();
  CLog::Log("StartLevel", CurLevelPlayCount(), "当前模式", ModeName(mode));
}

// The argument is unused. A replay in another mode must not overwrite the last played level, so
// only LevelModel records it.
void LevelControl::ReplayLevel(int32_t) {
  if (GetCurrentGameMode() == Wbj_MineGameModel::LevelModel) SetLastPlayLevelID();
  MsgDispatcher::SendMessage("Level_Replay");
}

void LevelControl::BeginNextlevel() {
  if (!mlevelDatamanager) return;
  mlevelDatamanager->NextLevel();
  // NextLevel changes the record in memory only, so without this save the advance would be lost on
  // exit.
  mlevelDatamanager->Save();
}

// The order matters: the finished id is stored before the record advances, and CurrentID is
// refreshed before the neighbours run. Finishing level 7 stores 7 as last played, moves the record
// to 8, and passes 8 to the parking update and the later checks.
void LevelControl::NormalLevelComplete() {
  SetLastPlayLevelID();
  BeginNextlevel();
  CurrentID = GetlevelID();
  if (auto* user = LevelServices::UserRecord()) user->UpadateParkingState(CurrentID);
  ILevelNeighbours& n = Neighbours();
  n.SkinFinishNormalLevelUnlockSkins();
  CurLevelPlayCount(0);
  n.RankRefreshPlayerRankData();
  n.ActAddPassLevelsCount();
  n.RaceResetChallengeCount();
  n.LevelDuelResetChallengeCount();
  n.TimerCheckUnlockGVGift();
  if (CurrentID > 2 && n.TimerCheckCanSignUp()) n.TimerSevenDaySign();
  // CurrentID is already the next level here, hence the + 1: with UnlockSignLevel 5, completing
  // level 5 makes CurrentID 6 and sends the report.
  if (auto s = Setting(); s && CurrentID == s->UnlockSignLevel + 1) n.ReportActivityUnlock("7DaySignIn");
  n.AFReportGameComplete(CurrentID);
}

void LevelControl::SetLastPlayLevelID() {
  if (!mlevelDatamanager) return;
  mlevelDatamanager->LastPlayLevelID(CurrentID);
  mlevelDatamanager->Save();
}

void LevelControl::SetBackToHomeMenu(bool backToHome, bool moveNextStation, bool victoryToBackHome) {
  IsVictoryToBackHome = victoryToBackHome;
  // On a victory with BackToHomeMode off, the two menu flags keep their earlier values and only
  // IsVictoryToBackHome changes. In all other cases both are replaced.
  if (!victoryToBackHome || BackToHomeMode) {
    BackToHomeMenu = backToHome;
    IsMoveNextStation = moveNextStation;
  }
}

void LevelControl::AddFailCount() {
  if (!mlevelDatamanager) return;
  mlevelDatamanager->CurLevelFailCount(mlevelDatamanager->CurLevelFailCount() + 1);
  mlevelDatamanager->Save();
}

void LevelControl::SaveUserData() {
  if (mlevelDatamanager) mlevelDatamanager->Save();
}

// Handles a jump to a chosen level. The first message argument must hold exactly an int32_t of at
// least 1; anything else is logged and leaves the record untouched.
void LevelControl::OnSelectlevel(const GameFrame::MsgArgs* args) {
  // The pointer form of any_cast yields null for another type, such as a string or int64_t, where
  // the value form would throw.
  const int32_t* id = args && !args->empty() ? std::any_cast<int32_t>(&(*args)[0]) : nullptr;
  if (!id || *id < 1) {
    CLog::Warning("Selectlevel: 无效关卡", id ? std::to_string(*id) : std::string("?"));
    return;
  }
  if (!mlevelDatamanager) return;
  mlevelDatamanager->Jump(*id);
  // Jump has saved the new id; the working copy must follow before the state reset and StartLevel,
  // so that code run from either sees the chosen level.
  CurrentID = GetlevelID();
  MsgDispatcher::SendMessage("ResetLevelState");
  StartLevel();
  Neighbours().RaceResetChallengeCount();
  Neighbours().LevelDuelResetChallengeCount();
}

// --- queries ---

int32_t LevelControl::GetlevelID() const { return mlevelDatamanager ? mlevelDatamanager->GetLevelId() : 1; }
int32_t LevelControl::CurLevelPlayCount() const {
  return mlevelDatamanager ? mlevelDatamanager->CurLevelPlayCount() : 0;
}
// Writes through to storage at once, so each call costs a save of the whole record.
void LevelControl::CurLevelPlayCount(int32_t v) {
  if (!mlevelDatamanager) return;
  mlevelDatamanager->CurLevelPlayCount(v);
  mlevelDatamanager->Save();
}
// Stores in memory only, unlike SetLastPlayLevelID, which takes CurrentID and also saves.
void LevelControl::LastPlayLevelID(int32_t v) {
  if (mlevelDatamanager) mlevelDatamanager->LastPlayLevelID(v);
}
Wbj_MineGameModel LevelControl::GetCurrentGameMode() const {
  return gameModeControl ? gameModeControl->GetCurrentMode() : Wbj_MineGameModel::None;
}
LevelState LevelControl::GetCurLevelState() const {
  return gameModeControl ? gameModeControl->GetLevelState() : LevelState::WaitState;
}
// Maps the working CurrentID, not the saved level id; without a mode controller the id comes back
// unmapped.
int32_t LevelControl::GetCurrentLoopLevelId() const {
  return gameModeControl ? gameModeControl->GetCurrentLoopId(CurrentID) : CurrentID;
}
std::shared_ptr<const LevelConfig> LevelControl::GetCurrentLevelConfig() const {
  return gameModeControl ? gameModeControl->GetCurrentLevelConfig() : nullptr;
}

// --- preloads and helpers ---

void LevelControl::PreloadScene(const std::string& scene, bool additive, bool& finished,
                                std::function<void()> onLoadFinish) {
  // Cleared before the load is requested: if the load callback ran immediately, clearing
  // afterwards would erase its result and the wait below would not end.
  finished = false;
  bool* flag = &finished;
  GameFrame::ResLoadHelper::LoadScene(scene, [flag](GameFrame::ResourcesInfo*) { *flag = true; }, additive, nullptr);
  // The routine watches a member of this controller, which is why OnDispose stops all routines
  // before the object goes.
  routines_.StartRoutine(WaitForFlag(flag, std::move(onLoadFinish)));
}

void LevelControl::PreloadGameScene(std::function<void()> onLoadFinish) {
  PreloadScene("GameScene", false, PreloadGameSceneFinished, std::move(onLoadFinish));
}

void LevelControl::PreloadWbjGameScene(std::function<void()> onLoadFinish) {
  PreloadScene("WbjGameScene", true, PreloadWbjGameSceneFinished, std::move(onLoadFinish));
}

void LevelControl::AwaitShowUI(const std::string& uiName) {
  if (!LevelServices::IsOpen(uiName)) LevelServices::ShowUI(uiName);
}

// Projects the point to the screen with the active mode's camera, then into the rectangle. Without
// a camera or rectangle the result is (0, 0), which a caller cannot tell from a real hit at the
// local origin.
engine::Vector2 LevelControl::WorldToLocalPos(const engine::RectTransform* rect, engine::Vector3 worldPos) const {
  engine::Camera* camera = nullptr;
  if (GetCurrentGameMode() == Wbj_MineGameModel::WbjChallengeModel) {
    if (auto* side = LevelServices::SideMode()) camera = side->mainCamera();
  } else if (auto* owner = LevelServices::Owner()) {
    camera = owner->mainCamera();
  }
  engine::Vector2 local{};
  if (!camera || !rect) return local;
  const engine::Vector3 screen = camera->WorldToScreenPoint(worldPos);
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, local);
  return local;
}

void LevelControl::PlayRandomEmoji() {
  ILevelOwner* owner = LevelServices::Owner();
  const std::vector<engine::Transform*> persons = owner ? owner->WaitingPersons() : std::vector<engine::Transform*>{};
  const int n = static_cast<int>(persons.size());
  // With nobody waiting, the range 0 to n - 1 would be 0 to -1, so the draw must not be reached.
  if (n <= 0) return;
  engine::Transform* person = persons[static_cast<size_t>(GameFrame::RandomHelper::Random(0, n - 1))];
  // The draw is offset by 20 when shown, so k = 3 asks for effect 23.
  const int k = GameFrame::RandomHelper::Random(1, 4);
  if (auto* effects = GameFrame::GameFrameEntry::HaveModule<GameFrame::EffectModule>(); effects && person)
    effects->Show(20 + k, emojiOffset, person, 1, -9999);
}

// --- GM ---

void LevelControl::GM_SetOnLineParms(int32_t value) {
  levelType = value == 1 ? 2 : 1;
  CLog::Log("GM设置在线参数,levelType:", levelType);
}

void LevelControl::GM_SetDesignModeIsOpen(bool open) { GM_SetOnLineParms(open ? -1 : 0); }

// --- set-up after login ---

void LevelControl::SetupAfterLogin() {
  // A player still on level 1 skips the home menu and goes on to play; from level 2 onwards the
  // menu flag is set.
  BackToHomeMenu = GetlevelID() != 1;
  IsMoveNextStation = false;
  IsVictoryToBackHome = false;
  if (mlevelDatamanager) {
    mlevelDatamanager->InitStatChapter();
    mlevelDatamanager->LastPlayLevelID(GameFrame::UserDataPrefs::GetInt("lastPlayLevelID", 0));
  }
  SyncCollections();
  ILevelUserRecord* user = LevelServices::UserRecord();
  if (user && user->NickName().value_or("").empty())
    SetNickName("User_" + std::to_string(GameFrame::RandomHelper::Random(1, 10000)));
  SyncParkingList();

  // Money left in the options file is cleared and written out before it is credited, so an
  // interruption between the two steps cannot pay it twice.
  const int32_t pending = GameFrame::UserDataPrefs::GetInt("addmoney", 0);
  // A missing key already reads 0: adding it would only rewrite the options
  // file a second time on a first launch.
  if (pending != 0) GameFrame::UserDataPrefs::SetInt("addmoney", 0);
  GameFrame::UserDataPrefs::OnSave();
  if (user) {
    // The pending amount passes through the user record, and the next line reads it back: 50
    // pending becomes 50 stored, then 50 gold. With nothing pending, an amount already stored by
    // SetExitGame_AddMoney is paid instead.
    if (pending > 0) user->ExitGame_AddMoney(pending);
    if (const int32_t gold = user->ExitGame_AddMoney(); gold > 0) {
      Neighbours().AddGold(gold);
      // Granted once: cleared and saved so that the next login does not pay it again.
      user->ExitGame_AddMoney(0);
      user->Save();
    }
  }

  CurrentID = GetlevelID();
  CLog::Log("GetlevelID", CurrentID);
  MsgDispatcher::SendMessage("ResetLevelState");

  if (user) {
    // GlobalData is filled before the volume messages because they carry its values. Without a
    // user record the messages still go out, with whatever GlobalData holds.
    GameFrame::GlobalData::SetVibration(user->Vibration());
    GameFrame::GlobalData::SetMusicGameVolume(static_cast<float>(user->Music()));
    GameFrame::GlobalData::SetSoundGameVolume(static_cast<float>(user->Sound()));
  }
  MsgDispatcher::SendMessage("GlobalVolumeChange", GameFrame::VoiceType::Music,
                             GameFrame::GlobalData::MusicGameVolume());
  MsgDispatcher::SendMessage("GlobalVolumeChange", GameFrame::VoiceType::Sound,
                             GameFrame::GlobalData::SoundGameVolume());
  Neighbours().PlayAudio(1006);
}

// Called for the side effect of GetCollectionWithID, which appends an entry for each table row the
// record lacks. The new entries reach storage with the next save of the record.
void LevelControl::SyncCollections() {
  if (!mlevelDatamanager) return;
  for (const auto& [key, row] : ConfigMgr::Instance().dicCollection)
    if (row) mlevelDatamanager->GetCollectionWithID(row->id);
}

// Merges the saved spots with the table by position, so the table's iteration order is part of the
// saved format. With table {5, 6, 7} and saved {0, 5}, padding gives {0, 5, -1} and the merge
// gives {0, 6, 7}, provided 5 is not WatchAD. Saved entries beyond the table's length are kept as
// they are.
void LevelControl::SyncParkingList() {
  ILevelUserRecord* user = LevelServices::UserRecord();
  if (!user) return;
  std::vector<int32_t> types;
  for (const auto& [key, row] : ConfigMgr::Instance().dicParkingCar)
    if (row) types.push_back(row->unlockType);
  const std::optional<std::vector<int32_t>> saved = user->ParkingList();
  std::vector<int32_t> list;
  if (saved && !saved->empty()) {
    list = *saved;
    // A table that grew since the save: the new spots start as the table has them.
    if (list.size() < types.size()) list.resize(types.size(), -1);
    for (size_t i = 0; i < types.size(); ++i) {
      // A saved 0 survives the merge; any other value, the -1 padding included, takes the table's
      // type. WatchAD spots are the exception and return to the table's type even from 0, so their
      // 0 does not last past this call.
      if (list[i] != 0) list[i] = types[i];
      else if (types[i] == static_cast<int32_t>(ParkingUnlockType::WatchAD)) list[i] = types[i];
    }
  } else {
    list = types;
  }
  user->ParkingList(std::move(list));
  user->Save();
}

void LevelControl::SetNickName(const std::string& name) {
  ILevelUserRecord* user = LevelServices::UserRecord();
  // An absent name counts as empty, so setting an empty name on a fresh record writes nothing, and
  // an unchanged name costs no save.
  if (!user || user->NickName().value_or("") == name) return;
  user->NickName(name);
  user->Save();
}

std::string LevelControl::GetNickName() const {
  ILevelUserRecord* user = LevelServices::UserRecord();
  return user ? user->NickName().value_or("") : std::string();
}

void LevelControl::SetHeadPhoto(int32_t id) {
  if (ILevelUserRecord* user = LevelServices::UserRecord()) {
    user->HeadId(id);
    user->Save();
  }
}

int32_t LevelControl::GetUsingHeadPhoto() const {
  ILevelUserRecord* user = LevelServices::UserRecord();
  return user ? user->HeadId() : 0;
}

std::shared_ptr<const HeadConfig> LevelControl::GetHeadConfig(int32_t id) const {
  // -1 stands for the head now in use. An id without a table row is logged and returns null, so
  // callers must check the result.
  if (id == -1) id = GetUsingHeadPhoto();
  auto row = FindRow(ConfigMgr::Instance().dicHead, id);
  if (!row) CLog::Error("当前头像配置不存在", id);
  return row;
}

// This and the two volume setters below change the user record without saving it or updating
// GlobalData, unlike the name and head setters, which save.
void LevelControl::SetVibration(bool on) {
  if (auto* user = LevelServices::UserRecord()) user->Vibration(on ? 1 : 0);
}
void LevelControl::SetSound(int32_t v) {
  if (auto* user = LevelServices::UserRecord()) user->Sound(v);
}
void LevelControl::SetMusic(int32_t v) {
  if (auto* user = LevelServices::UserRecord()) user->Music(v);
}
bool LevelControl::IsPopInserted() const {
  auto* user = LevelServices::UserRecord();
  return user && user->IsPopInserted();
}
void LevelControl::IsPopInserted(bool v) {
  if (auto* user = LevelServices::UserRecord()) {
    user->IsPopInserted(v);
    user->Save();
  }
}
// Leaves an amount for the next SetupAfterLogin, which pays it when positive and then resets it to
// 0. It is saved at once so that it survives the exit.
void LevelControl::SetExitGame_AddMoney(int32_t v) {
  if (auto* user = LevelServices::UserRecord()) {
    user->ExitGame_AddMoney(v);
    user->Save();
  }
}

// --- feature unlocks ---

int32_t LevelControl::GetTotalPassLevelCount(UnlockNewType type) const {
  switch (type) {
    case UnlockNewType::UnlockCarport: return UnlockLevel(0) - 1;
    case UnlockNewType::UnlockConveyor: return UnlockLevel(1) - UnlockLevel(0);
    case UnlockNewType::UnlockSpecialCar: return UnlockLevel(2) - UnlockLevel(1);
    default: return 0;
  }
}

// Progress within the same stretch, not clamped. With unlock levels 5, 10 and 20 and the player on
// level 7, the conveyor reads 2 and the special car -3, its stretch not having begun.
int32_t LevelControl::GetCurPassLevelCount(UnlockNewType type) const {
  const int32_t id = GetlevelID();
  switch (type) {
    case UnlockNewType::UnlockCarport: return id;
    case UnlockNewType::UnlockConveyor: return id - UnlockLevel(0);
    case UnlockNewType::UnlockSpecialCar: return id - UnlockLevel(1);
    default: return 0;
  }
}

// Reports a feature whose unlock level is exactly the current one; `type` stays None whenever the
// result is false. It also marks passed features as unlocked, so it is not a pure query.
bool LevelControl::CheckNewUnlock(UnlockNewType& type) {
  type = UnlockNewType::None;
  ILevelUserRecord* user = LevelServices::UserRecord();
  if (!user) return false;
  const int32_t id = GetlevelID();
  const UnlockNewType features[] = {UnlockNewType::UnlockCarport, UnlockNewType::UnlockConveyor,
                                    UnlockNewType::UnlockSpecialCar};
  for (int32_t f = 0; f < 3; ++f) {
    if (user->IsUnlocked(f)) continue;
    const int32_t at = UnlockLevel(static_cast<size_t>(f));
    // A match is reported without being marked, so repeated calls on this level give the same
    // answer until the user record flags the feature.
    if (id == at) {
      type = features[f];
      return true;
    }
    if (id > at) {
      // With unlock levels 5, 10 and 20, level 12 and no flags, the first call marks the carport
      // and stops, the second marks the conveyor and stops, and the third finds nothing due.
      user->SetUnlocked(f);
      // Passed without its introduction: the check ends here.
      if (f < 2) return false;
    }
  }
  return false;
}
