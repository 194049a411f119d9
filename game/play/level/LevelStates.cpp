/*
 * Runs a game mode's level as a state machine: ready, load, play, won or lost, complete, then
 * ready again or over to the normal mode. Named messages push the machine on during play, while
 * loader callbacks, pop-up answers, ad events and timed waits push it on elsewhere. The states
 * share progress through the LevelControl singleton, chiefly CurrentID and BackToHomeMenu, and
 * reach the rest of the game through LevelServices. The OnEnter overrides call the base first,
 * because it stores the machine and opens the visit that GoTo and WhileHere check.
 */
#include "game/play/level/LevelStates.h"

#include <any>
#include <memory>

#include "engine/core/Routine.h"
#include "framework/boot/CLog.h"
#include "framework/storage/FileManager.h"
#include "game/play/board/GameManager.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;
using GameFrame::MsgDispatcher;

namespace {

// The parameters are taken by value so that they live in the coroutine frame; references could
// dangle once the caller returned during the wait.
engine::Routine AfterRealSeconds(float seconds, std::function<void()> then) {
  co_await engine::WaitRealSeconds{seconds};
  then();
}

LevelControl& Control() { return *LevelControl::I(); }
ILevelNeighbours& Neighbours() { return LevelServices::Neighbours(); }

}  // namespace

// --- base ---

void LevelStateBase::OnEnter(LevelFsm& fsm) {
  FsmState::OnEnter(fsm);
  procedureOwner = &fsm;
  // Entering and leaving both advance the number. A first visit is 1, leaving makes it 2 and
  // re-entry 3, so a callback made in visit 1 stays dead even though the same state is current
  // again.
  ++visit_;
  Listen("ResetLevelState", [this](const GameFrame::MsgArgs* a) { OnResetLevelState(a); });
}

void LevelStateBase::OnLeave(LevelFsm& fsm, bool isShutdown) {
  // A listener left registered would answer messages meant for the next state, and would be added
  // twice on re-entry.
  for (auto& [name, token] : listening_) MsgDispatcher::RemoveEventListener(name, token);
  listening_.clear();
  routines_.StopAllRoutines();
  ++visit_;
  FsmState::OnLeave(fsm, isShutdown);
}

// Repeats the cleanup of OnLeave for a state destroyed while still entered. After a normal leave
// the list is already empty, so no token is removed twice.
void LevelStateBase::OnDestroy(LevelFsm& fsm) {
  for (auto& [name, token] : listening_) MsgDispatcher::RemoveEventListener(name, token);
  listening_.clear();
  routines_.StopAllRoutines();
  ++visit_;
  FsmState::OnDestroy(fsm);
}

void LevelStateBase::Listen(const std::string& name, std::function<void(const GameFrame::MsgArgs*)> handler) {
  // The name is kept beside the token because removal needs both.
  listening_.emplace_back(name, MsgDispatcher::AddEventListener(name, std::move(handler)));
}

// The visit number is taken when the callback is wrapped, not when it runs, so wrap only after the
// base OnEnter. The guard reads this object, which must therefore outlive whoever holds the
// callback.
std::function<void()> LevelStateBase::WhileHere(std::function<void()> f) {
  return [this, visit = visit_, f = std::move(f)] {
    if (visit_ == visit && IsCurrent()) f();
  };
}

// The machine of the current mode restarts at ready, while a machine of another mode that hears
// the same message parks in the wait state.
void LevelStateBase::OnResetLevelState(const GameFrame::MsgArgs*) {
  if (Control().GetCurrentGameMode() == mode_) GoTo<LevelReadyState>();
  else GoTo<LevelWaitState>();
}

// --- ready ---

void LevelReadyState::OnEnter(LevelFsm& fsm) {
  LevelStateBase::OnEnter(fsm);
  // FinishNormal opens this window on the way out of a completed level; it is closed here, on
  // arrival.
  LevelServices::CloseUI("GameCompleteBeforeUI");
  Listen("Level_StartLevelInit", [this](const GameFrame::MsgArgs* a) {
    // The message carries a mode, and one meant for another mode's machine is ignored.
    if (BoxedModeOf(a) == static_cast<int32_t>(wbj_MineGameModel())) GoTo<LevelInitState>();
  });
  LevelControl& lc = Control();
  switch (wbj_MineGameModel()) {
    case Wbj_MineGameModel::WbjChallengeModel:
      // The side mode needs its scene first. If the state is left during the preload, the wrapped
      // callback does nothing and no level starts behind the player's back.
      if (lc.PreloadWbjGameSceneFinished) lc.StartLevel();
      else lc.PreloadWbjGameScene(WhileHere([] { LevelControl::I()->StartLevel(); }));
      break;
    case Wbj_MineGameModel::LevelModel:
      // Three ways on: level 1 without a request for home starts at once, a request for home opens
      // the home screen and stays in this state until a start message comes, and anything else
      // starts the level directly. Level 1 with BackToHomeMenu set therefore still shows home.
      if (lc.GetlevelID() == 1 && !lc.BackToHomeMenu) {
        // A new player goes straight into level 1.
        lc.StartLevel();
        lc.LoginGame = false;
      } else if (lc.BackToHomeMenu) {
        LevelServices::ShowUI("SceneConstructionUI", {true});
        LevelServices::ShowUI("HomeUI");
        Neighbours().HomeSetHome(true);
        if (auto* owner = LevelServices::Owner()) {
          owner->BackHome(true);
          // Home looks the same on every arrival, whichever camera the last board set.
          owner->SetHomeCamera();
        }
        Neighbours().RaceResetLadderLevel();
        Neighbours().RaceResetPassLevel();
        lc.LoginGame = false;
      } else {
        lc.StartLevel();
      }
      break;
    default:
      break;
  }
}

// --- init ---

LevelInitState::LevelInitState(Wbj_MineGameModel mode) : LevelStateBase(mode, LevelState::InitState) {
  // Borrowed from LevelControl, not owned. It may still be null here, which is why OnEnter asks
  // again.
  levelLoader = LevelControl::I()->LevelLoader();
}

void LevelInitState::OnEnter(LevelFsm& fsm) {
  LevelStateBase::OnEnter(fsm);
  LevelControl& lc = Control();
  lc.ResetWatchADCount();
  Neighbours().ActiveRewardResetCollectCarCount();
  Neighbours().ResetExitCarList();
  Neighbours().ReportGameStart(lc.CurrentID);
  ILevelOwner* owner = LevelServices::Owner();
  if (owner) {
    owner->ResetGameState();
    owner->ResetWaitPlayers();
  }
  if (!levelLoader) levelLoader = lc.LevelLoader();
  if (!levelLoader) {
    GoHome("no level loader");
    return;
  }
  const LoadLevelSetting setting = LoadLevelSetting::Default();
  // The failure callback takes a reason, so WhileHere does not fit; the same visit check is
  // written out by hand.
  ILevelLoader::Failed failed = [this, visit = Visit()](const std::string& why) {
    if (StillHere(visit)) GoHome("load failed: " + why);
  };
  switch (wbj_MineGameModel()) {
    case Wbj_MineGameModel::LevelModel: {
      auto row = lc.GetCurrentLevelConfig();
      if (!row) return GoHome("no level row");
      levelLoader->LoadLevel(
          row->id, setting,
          WhileHere([this] {
            ILevelOwner* o = LevelServices::Owner();
            if (o) o->ShowSceneGo(true);
            bool newlyShown = false;
            ShowHud(newlyShown);
            // Only a HUD opened just now brings the tip, so restarting level 2 with the HUD still
            // open does not repeat it.
            if (newlyShown && LevelControl::I()->GetlevelID() == 2) Neighbours().TipShowGameDifficultTip();
            if (o) o->ContinueGame(false);
            LevelControl::I()->LastChallengeModel = Wbj_MineGameModel::LevelModel;
            DelayedStart();
          }),
          WhileHere([] {
            // By the loader's contract this runs before the finish callback above, so the guide is
            // requested before the HUD is shown.
            if (LevelControl::I()->GetlevelID() <= 1)
              if (auto* o = LevelServices::Owner()) o->ShowFirstGuide();
          }),
          failed);
      break;
    }
    case Wbj_MineGameModel::RunningLevelModel: {
      // This mode has no step to the start state: once loaded, the level runs by itself while the
      // machine stays in init.
      if (owner) owner->SetRunningGameMode(0);
      auto row = lc.GetCurrentLevelConfig();
      if (!row) return GoHome("no level row");
      levelLoader->LoadLevel(
          row->id, setting, WhileHere([this] {
            bool newlyShown = false;
            ShowHud(newlyShown);
            if (auto* o = LevelServices::Owner()) {
              o->ContinueGame(false);
              o->AutoRunningLevel();
            }
          }),
          nullptr, failed);
      break;
    }
    case Wbj_MineGameModel::ActChallengeModel: {
      // The loop level has its own id, so its row is looked up directly and not through the
      // current level's config.
      auto row = FindRow(ConfigMgr::Instance().dicLevel, lc.GetCurrentLoopLevelId());
      if (!row) return GoHome("no level row");
      levelLoader->LoadLevel(
          row->id, setting, WhileHere([this] {
            ILevelOwner* o = LevelServices::Owner();
            if (o) o->ShowSceneGo(true);
            bool newlyShown = false;
            ShowHud(newlyShown);
            LevelControl::I()->LastChallengeModel = Wbj_MineGameModel::ActChallengeModel;
            if (o) o->ContinueGame(false);
            // Unlike the normal and side modes, this one enters play at once, with neither the
            // delay nor the start pop-ups.
            GoTo<LevelStartState>();
          }),
          nullptr, failed);
      break;
    }
    case Wbj_MineGameModel::WbjChallengeModel:
      // The side mode passes its level id straight to the loader without a row lookup here, and
      // its board is driven through SideMode() instead of the level owner.
      levelLoader->LoadWbjLevel(
          Neighbours().DailyChallengeLoopLevelID(), setting, WhileHere([this] {
            LevelServices::CloseAllWithUIWindow("GameUI");
            if (!LevelServices::IsOpen("GameUI")) LevelServices::ShowUI("GameUI");
            LevelControl::I()->LastChallengeModel = Wbj_MineGameModel::WbjChallengeModel;
            if (auto* side = LevelServices::SideMode()) side->ContinueGame(false);
            DelayedStart();
          }),
          WhileHere([] {
            if (Neighbours().DailyChallengeCanGuide())
              if (auto* side = LevelServices::SideMode()) side->ShowFirstGuide();
          }),
          failed);
      break;
    default:
      break;
  }
}

void LevelInitState::ShowHud(bool& newlyShown) {
  LevelServices::CloseAllWithUIWindow("GameUI");
  if (LevelServices::IsOpen("GameUI")) {
    // The HUD survives from one level to the next, so it is shown again to run its OnShow for the
    // new level.
    if (auto* w = LevelServices::Windows()) w->ReShow("GameUI");
    newlyShown = false;
  } else {
    LevelServices::ShowUI("GameUI");
    newlyShown = true;
  }
}

void LevelInitState::DelayedStart() {
  Routines().StartRoutine(AfterRealSeconds(kStartDelay, [this] {
    // The pop-up queue may hold this callback long after the routine has ended, so stopping
    // routines is not enough and it needs the visit guard too.
    auto start = WhileHere([this] { GoTo<LevelStartState>(); });
    // True means the queue will call start after its last window closes; false means nobody will,
    // so it is called here. Either way it runs once.
    if (!LevelServices::CheckPopUps(IPopUIQueue::OnLevelStart, start)) start();
  }));
}

void LevelInitState::GoHome(const std::string& why) {
  CLog::Error("关卡加载失败,返回主页:", why, ",关卡:", Control().CurrentID, ",模式:", ModeName(wbj_MineGameModel()));
  LevelControl& lc = Control();
  if (wbj_MineGameModel() == Wbj_MineGameModel::LevelModel) {
    // Set before the change of state, because the ready state reads BackToHomeMenu as it is
    // entered and would otherwise take the path that starts a level.
    lc.SetBackToHomeMenu(true, false, false);
    GoTo<LevelReadyState>();
    return;
  }
  // Home belongs to the normal mode, so another mode first puts CurrentID back to the normal level
  // and then asks for a mode change instead of moving its own machine to ready.
  lc.CurrentID = lc.GetlevelID();
  lc.SetBackToHomeMenu(true, false, false);
  MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::LevelModel);
}

// --- start ---

void LevelStartState::OnEnter(LevelFsm& fsm) {
  LevelStateBase::OnEnter(fsm);
  Listen("Level_Replay", [this](const GameFrame::MsgArgs*) { GoTo<LevelReadyState>(); });
  Listen("Level_LevelFail", [this](const GameFrame::MsgArgs*) { GoTo<LevelFailureState>(); });
  Listen("Level_LevelSuccess", [this](const GameFrame::MsgArgs*) { GoTo<LevelSuccessState>(); });
  // Leaving in the middle of a level comes this way and skips the success state, so nothing is
  // settled.
  Listen("Level_Complete", [this](const GameFrame::MsgArgs*) { GoTo<LevelCompleteState>(); });
  CLog::Log("LevelStartState_OnEnter");
  // Also restarts after a revive, since the failure state returns here.
  Control().emojiTimer = 0;
}

// --- success ---

void LevelSuccessState::OnEnter(LevelFsm& fsm) {
  LevelStateBase::OnEnter(fsm);
  Neighbours().ReportGameComplete(Control().CurrentID);
  // Registered before the settlement, which in the side mode sends this very message itself.
  Listen("Level_Complete", [this](const GameFrame::MsgArgs*) {
    CLog::Log("LevelSuccessState Complete");
    GoTo<LevelCompleteState>();
  });
  auto settle = WhileHere([this] { Settle(); });
  if (!LevelServices::CheckPopUps(IPopUIQueue::OnLevelSuccess, settle)) settle();
}

void LevelSuccessState::Settle() {
  LevelServices::ShowUI("GameCompleteBeforeUI", {true});
  Routines().StartRoutine(AfterRealSeconds(kSettleDelay, [this] {
    switch (wbj_MineGameModel()) {
      case Wbj_MineGameModel::LevelModel: SettleNormal(); break;
      case Wbj_MineGameModel::ActChallengeModel: LevelServices::ShowUI("ActivityVictoryUI"); break;
      case Wbj_MineGameModel::WbjChallengeModel:
        // The side mode has no victory window whose closing could end the state, so it closes the
        // cover and sends the completion message on its own.
        Neighbours().DailyChallengePass();
        LevelServices::CloseUI("GameCompleteBeforeUI");
        MsgDispatcher::SendMessage("Level_Complete");
        return;
      default: break;
    }
    LevelServices::CloseUI("GameCompleteBeforeUI");
  }));
}

void LevelSuccessState::SettleNormal() {
  LevelControl& lc = Control();
  ILevelNeighbours& n = Neighbours();
  // The settlement's saves land together: a kill between the next level and
  // the gold still owed for this one would lose the gold.
  GameFrame::FileManager::SaveGroup saves;
  // The gold is owed from here until the victory screen pays it, also across a restart.
  if (GameManager* owner = GameManager::Instance()) lc.SetExitGame_AddMoney(static_cast<int32_t>(owner->RewardMoney));
  // The save group lives until the function returns, so saves made by any call below, including
  // the opening of the victory window, belong to it.
  n.TimerSettlePassExp();
  n.LevelDuelSettleEuelExp();
  lc.NormalLevelComplete();
  n.ActiveRewardSettleActiveReward();
  n.RaceSettleRace();
  n.LuckyDrawAddPassLevelCount();
  n.SceneConstructionAddToken();
  const auto& setting = ConfigMgr::Instance().settingConfig;
  LevelDatamanager* record = lc.LevelRecord();
  // The comparison is strict: with an unlock level of 10, level 10 unlocks nothing and level 11 is
  // the first that can.
  if (record && setting && lc.GetlevelID() > setting->CollectionUnlocklevel) {
    if (auto row = record->GetUnlockingCollectionConfig()) {
      record->UnlockCollection(row->id);
      record->SetCurUnlockingCollection(row->id);
    } else {
      // Overwrites the id of an earlier win, so that -1 stands for no collection unlocked this
      // time.
      record->SetCurUnlockingCollection(-1);
    }
  }
  LevelServices::ShowUI("VictoryUI");
  n.ShowEvalita();
}

// --- failure ---

void LevelFailureState::OnEnter(LevelFsm& fsm) {
  LevelStateBase::OnEnter(fsm);
  Neighbours().ReportGameFail(Control().CurrentID, "", "");
  Listen("Level_Replay", [this](const GameFrame::MsgArgs*) { GoTo<LevelReadyState>(); });
  // Only the revive item continues a lost level.
  Listen("Level_LevelContinue", [this](const GameFrame::MsgArgs*) {
    Neighbours().ReportGameRelive(Control().CurrentID);
    // Goes back to play and not to init, so the board is not loaded again.
    GoTo<LevelStartState>();
  });
  Listen("Level_Complete", [this](const GameFrame::MsgArgs*) { GoTo<LevelCompleteState>(); });
  Routines().StartRoutine(AfterRealSeconds(reliveDelay.seconds, [this] {
    switch (wbj_MineGameModel()) {
      case Wbj_MineGameModel::LevelModel:
        // Counted only in the normal mode and only after the delay; a player who leaves within
        // that second stops the routine and adds no failure.
        Control().AddFailCount();
        LevelServices::ShowUI("ReliveUI");
        break;
      case Wbj_MineGameModel::ActChallengeModel:
      case Wbj_MineGameModel::WbjChallengeModel: LevelServices::ShowUI("ReliveUI"); break;
      default: break;
    }
  }));
}

// --- complete ---

void LevelCompleteState::OnEnter(LevelFsm& fsm) {
  LevelStateBase::OnEnter(fsm);
  // Going home mid-level ends here too; after a win or a loss this sends nothing.
  Neighbours().NewReportGameQuit();
  auto finish = WhileHere([this] { Finish(); });
  // The two ways out ask the queue about different moments, 4 for going on and 5 for going home,
  // but both end in one call of finish.
  if (!Control().BackToHomeMenu) {
    if (!LevelServices::CheckPopUps(IPopUIQueue::OnLevelComplete, finish)) finish();
  } else {
    const bool pops = LevelServices::CheckPopUps(IPopUIQueue::OnBackHomeBefore, finish);
    CLog::Log("返回主页");
    if (!pops) finish();
  }
}

void LevelCompleteState::OnLeave(LevelFsm& fsm, bool isShutdown) {
  // The ad handlers hold this state, and it can be left by a reset while an ad is still pending,
  // so they are removed on every way out.
  DropAdHandlers();
  LevelStateBase::OnLeave(fsm, isShutdown);
}

void LevelCompleteState::Finish() {
  switch (wbj_MineGameModel()) {
    case Wbj_MineGameModel::LevelModel: FinishNormal(); break;
    case Wbj_MineGameModel::ActChallengeModel: BackToNormalMode(); break;
    case Wbj_MineGameModel::WbjChallengeModel:
      // The empty name spares no window, so the HUD closes too, unlike in the calls made while
      // loading.
      LevelServices::CloseAllWithUIWindow("");
      BackToNormalMode();
      if (auto* owner = LevelServices::Owner()) owner->SetMainCameraEnabled(true);
      if (auto* side = LevelServices::SideMode()) side->SetMainCameraEnabled(false);
      LevelServices::ShowUI("DailyChallengeUI");
      break;
    default: break;
  }
}

void LevelCompleteState::FinishNormal() {
  LevelServices::ShowUI("GameCompleteBeforeUI", {false});
  // Without a return home after the victory no ad is requested. Otherwise the state stays until
  // the ad is refused, reported as not shown, closed, or never answered.
  if (!Control().IsVictoryToBackHome) return GoTo<LevelReadyState>();
  ILevelInterstitial& ads = LevelServices::Interstitial();
  // Subscribed before the request: a platform may answer inside it.
  playToken_ = ads.AddPlay([this](bool shown) {
    if (!IsCurrent()) return;
    CLog::Log("插屏展示");
    LevelServices::Interstitial().RemovePlay(playToken_);
    playToken_ = 0;
    // Cancels the answer timeout. From here only the close event leads on, since a shown ad may
    // well last longer than five seconds.
    Routines().StopAllRoutines();
    if (!shown) return GoTo<LevelReadyState>();
    closeToken_ = LevelServices::Interstitial().AddClose([this] {
      if (!IsCurrent()) return;
      LevelServices::Interstitial().RemoveClose(closeToken_);
      closeToken_ = 0;
      GoTo<LevelReadyState>();
      CLog::Log("插屏关闭，进入主页");
    });
  });
  // The second question is asked only when the first request was accepted.
  const bool requested = ads.ShowInsert("Victory", 0) && ads.IsCanShowInters();
  if (!IsCurrent()) return;  // answered and gone inside the request
  if (!requested) {
    DropAdHandlers();
    return GoTo<LevelReadyState>();
  }
  // Zero here means the play event already came inside the request with the ad shown; the state
  // then waits for the close event and needs no timeout.
  if (playToken_) {
    // The platform owes the play event; the way home must not hang on it.
    Routines().StartRoutine(AfterRealSeconds(kInterstitialAnswerTimeout, [this] {
      CLog::Warning("插屏无回调,进入主页");
      // Removed before moving on, so a play event that arrives later finds no handler.
      DropAdHandlers();
      GoTo<LevelReadyState>();
    }));
  }
}

void LevelCompleteState::BackToNormalMode() {
  LevelControl& lc = Control();
  lc.CurrentID = lc.GetlevelID();
  lc.SetBackToHomeMenu(true, false, false);
  MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::LevelModel);
}

void LevelCompleteState::DropAdHandlers() {
  ILevelInterstitial& ads = LevelServices::Interstitial();
  // Zero marks a handler that is not registered, and both tokens are reset below, so calling this
  // again from OnLeave does nothing.
  if (playToken_) ads.RemovePlay(playToken_);
  if (closeToken_) ads.RemoveClose(closeToken_);
  playToken_ = closeToken_ = 0;
}
