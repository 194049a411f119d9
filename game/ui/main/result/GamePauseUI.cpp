/*
 * Handles the pause pop-up, whose replay and home buttons may put competition progress at risk.
 * Both ask ScreenKit::CompetitionWouldLose first, home in the level mode only, and hand over to
 * ConfirmUI if something is at stake. The option switches follow the window's life: bound in
 * Awake, drawn in OpenLater, killed in Dispose.
 */
#include "game/ui/main/result/GamePauseUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/RaceControl.h"
#include "game/play/board/BoardServices.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/result/ConfirmUI.h"

GamePauseUI::GamePauseUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void GamePauseUI::Awake() {
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btn_cancel"), [this] {
    AudioMediator::PlayClickAudio();
    CloseSelf();
  });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btn_Replay"), [this] { OnReplay(); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btn_Home"), [this] { OnHome(); });
  switches.Bind();
  gameMode = ScreenKit::Mode();
  // Neither challenge mode offers a replay from the pause window.
  if (gameMode == Wbj_MineGameModel::ActChallengeModel || gameMode == Wbj_MineGameModel::WbjChallengeModel)
    if (auto* replay = Get("btn_Replay")) replay->SetActive(false);
}

void GamePauseUI::OpenLater() { switches.Show(); }

void GamePauseUI::Dispose() {
  // The slides call back into this window's switches, so they are stopped before the base class
  // takes the window down.
  switches.Kill();
  BaseUI::Dispose();
}

void GamePauseUI::OnReplay() {
  AudioMediator::PlayClickAudio();
  if (ScreenKit::CompetitionWouldLose()) UIModuleHelp::OpenByName("ConfirmUI", {ConfirmPopUIType::Restart});
  else ScreenKit::RestartLevel();
  CloseSelf();
}

void GamePauseUI::OnHome() {
  AudioMediator::PlayClickAudio();
  CloseSelf();
  LevelControl* level = LevelControl::I();
  // When the board reports a pause, home in the activity and level modes just closes this window
  // and leaves the level as it is.
  const bool over = BoardServices::Owner().IsPause();
  auto leaveLevel = [level] {
    if (LevelDatamanager* record = level->LevelRecord()) record->SetCurUnlockingCollection(-1);
    level->SetBackToHomeMenu(true, false, false);
  };
  switch (gameMode) {
    case Wbj_MineGameModel::ActChallengeModel:
      if (over) return;
      leaveLevel();
      break;
    case Wbj_MineGameModel::LevelModel:
      if (over) return;
      if (ScreenKit::CompetitionWouldLose()) {
        UIModuleHelp::OpenByName("ConfirmUI", {ConfirmPopUIType::Quit});
        // ConfirmUI decides from here on, so the resets and Level_Complete below must not run yet.
        return;
      }
      leaveLevel();
      RaceControl::I()->ResetLadderLevel();
      RaceControl::I()->ResetContinuesWinningCount();
      break;
    // Other modes, the daily challenge among them, go straight to closing the windows and sending
    // Level_Complete.
    default: break;
  }
  UIModuleHelp::CloseAllWithUIWindow("");
  RaceControl::I()->ResetPassLevel();
  GameFrame::MsgDispatcher::SendMessage("Level_Complete");
}
