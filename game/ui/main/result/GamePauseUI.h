#pragma once
#include "framework/ui/windows/BaseUI.h"
#include "game/play/level/GameModeController.h"
#include "game/ui/main/settings/OptionSwitches.h"

// The in-level pause pop-up: sound, music and vibration switches (each a
// slider with a fill mask that slides between off and on), resume, replay
// and home.
class GamePauseUI : public GameFrame::BaseUI {
 public:
  GamePauseUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  Wbj_MineGameModel gameMode = Wbj_MineGameModel::None;
  OptionSwitches switches{*this};

 private:
  void OnHome();
  void OnReplay();
};
