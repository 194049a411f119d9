/*
 * Carries the game from preload through play to exit as states of one procedure machine. The
 * preload switches to ProcedureStarGame as soon as it is entered; that state listens for
 * ReadyExitGame, starts the play-time timer, sets up purchases and statistics, then opens the home
 * and prepares the login check. ReadyExitGame moves on to ProcedureExitGame, which saves and sends
 * ExitGame. State changes go through the machine pointer stored in OnInit, so OnInit has to run
 * before OnEnter.
 */
#include "game/boot/StartProcedures.h"

#include <exception>
#include <string>

#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/GameStartEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ELangType.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/runtime/TimeModule.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/ActivityExtend.h"
#include "game/activity/CustomActivities.h"
#include "game/ads/IapControl.h"
#include "game/boot/ConsoleCommands.h"
#include "game/boot/LoginFanOut.h"
#include "game/boot/PopUpRules.h"
#include "game/boot/ShellWindows.h"
#include "game/online/GameStatisticsControl.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/widgets/LangFont.h"
#include "sdk/ReportManager.h"

using GameFrame::CLog;
using GameFrame::MsgDispatcher;
using CommonGameModule::GameStatistics::GameStatisticsControl;
using CommonGameModule::GameStatistics::GameStatisticsExpansion;

// --- preload ---

void ProcedurePreLoad::OnInit(GameFrame::ProcedureOwner& fsm) {
  ProcedureBase::OnInit(fsm);
  fsm_ = &fsm;
}

void ProcedurePreLoad::OnEnter(GameFrame::ProcedureOwner& fsm) {
  ProcedureBase::OnEnter(fsm);
  GameFrame::GlobalData::UseGameCollectionNetVersion = false;
  CLog::Log("预加载完成");
  // Done before the state change, because the next procedure opens windows while it is being
  // entered.
  LangFont::SetLangFont();
  ChangeState<ProcedureStarGame>(fsm_);
}

// --- the game ---

void ProcedureStarGame::OnInit(GameFrame::ProcedureOwner& fsm) {
  ProcedureBase::OnInit(fsm);
  fsm_ = &fsm;
}

void ProcedureStarGame::OnEnter(GameFrame::ProcedureOwner& fsm) {
  ProcedureBase::OnEnter(fsm);
  // The handler holds this, so OnLeave has to remove it; the token kept here is what identifies it
  // then.
  readyExitToken_ = MsgDispatcher::AddEventListener("ReadyExitGame", [this](const GameFrame::MsgArgs*) { OnReadyExitGame(); });
  listening_ = true;

  if (GameFrame::TimeModule* time = ModuleHelp::TimeModule()) {
    gamePlayTimeTimerId_ = time->AddLoopTimer(30, true, [](int seconds) {
      // Looked up whenever the timer fires, so a missing manager only skips that report.
      if (ReportManager* report = ReportManager::Instance()) report->ReportGamePlayTime(seconds);
    }, true, false);
  }
  GameFrame::GameStartEntry::EnterGame = true;
  GameFrame::GlobalData::CheckNewDay();
  if (IapControl* iap = IapControl::Instance()) iap->Init();

  GameFrame::LangModule* lang = ModuleHelp::LangModule();
  // -1 marks a missing language module. The range test below turns it, like an index of kLangCount
  // or more, into "?" instead of reading outside the name table.
  const int32_t langIndex = lang ? static_cast<int32_t>(lang->LangType()) : -1;
  CLog::Log("当前语言:" + std::string(langIndex >= 0 && langIndex < GameFrame::kLangCount
                                            ? GameFrame::kLangNames[static_cast<size_t>(langIndex)]
                                            : std::string_view("?")));
  CLog::Log("当前是否是发布版本:" + std::string(GameFrame::GlobalData::IsReleaseVersion() ? "True" : "False"));

  GameStatisticsControl::I()->OnInit([] {
    // The custom activity classes are registered before Init, so they are already known when the
    // activities are set up.
    ActivityExtend::RegisterCustomActivity<ChristmasActivity>(ChristmasActivity::Id);
    ActivityExtend::RegisterCustomActivity<ValentineActivity>(ValentineActivity::Id);
    ActivityControl::I()->Init();
  });
  for (int32_t id : {100001, 100002})
    GameStatisticsExpansion::RegisteredValueFunc(id, [id](const GameFrame::MsgArgs&) {
      // The id is captured by value because the loop variable is gone by the time this runs; the
      // count is read afresh on each query.
      return GameStatisticsControl::I()->GetEventCount(id);
    });

  // HomeStart catches standard exceptions itself, so the console commands are registered even when
  // the home start breaks off.
  HomeStart();
  RegisterConsoleCommands();
}

void ProcedureStarGame::HomeStart() {
  // A step that throws a standard exception ends the home start there: the steps before it stay
  // done, the later ones are skipped, and the procedure remains in play.
  try {
    GameFrame::AssetBundleManager::CloseAutoUnLoadAssetBundle = true;
    GameFrame::GameFrameEntry::EnterHomeUI();
    for (const char* window : {"GuideUI", "SceneSwitchUI", "EffectUI"}) ShellWindows::OpenByName(window);
    RegisterPopUpRules();
    // Static because the login controller is given its address and the preload callback may run
    // after this function has returned.
    static LoginFanOut fanOut;
    Proj_zelk::LoginControl::Instance()->SetFanOut(&fanOut);
    Proj_zelk::LoginControl::Instance()->OnInit();
    // Comes last, since its callback starts the connection check, which needs the pop-up rules,
    // the fan-out and OnInit in place.
    LevelControl::I()->PreloadGameScene([] { Proj_zelk::LoginControl::Instance()->CheckServerConnection(); });
  } catch (const std::exception& e) {
    CLog::Error("ProcedureStarGame: 主页启动中断:", e.what());
  }
}

void ProcedureStarGame::OnReadyExitGame() {
  MsgDispatcher::SendMessage("MineGameExitLogic");
  ChangeState<ProcedureExitGame>(fsm_);
}

void ProcedureStarGame::OnLeave(GameFrame::ProcedureOwner& fsm, bool isShutdown) {
  ProcedureBase::OnLeave(fsm, isShutdown);
  // An id of 0 means no timer. Both clean-ups reset their own mark, so a second leave does
  // nothing.
  if (gamePlayTimeTimerId_ > 0) {
    if (GameFrame::TimeModule* time = ModuleHelp::TimeModule()) time->RemoveLoopTimer(gamePlayTimeTimerId_);
    gamePlayTimeTimerId_ = 0;
  }
  if (listening_) {
    MsgDispatcher::RemoveEventListener("ReadyExitGame", readyExitToken_);
    listening_ = false;
  }
}

// --- exit ---

void ProcedureExitGame::OnInit(GameFrame::ProcedureOwner& fsm) {
  ProcedureBase::OnInit(fsm);
  fsm_ = &fsm;
}

void ProcedureExitGame::OnEnter(GameFrame::ProcedureOwner& fsm) {
  ProcedureBase::OnEnter(fsm);
  // Saved before the message goes out, since whatever answers ExitGame may end the program.
  GameFrame::UserDataPrefs::OnSave();
  MsgDispatcher::SendMessage("ExitGame");
}
