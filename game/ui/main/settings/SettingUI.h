#pragma once
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/settings/OptionSwitches.h"

// The settings pop-up of the home screens: the sound, music and vibration
// switches, restore purchases, and the platform's share, feedback, privacy,
// data-protection and user-agreement functions, and the account deregistration.
class SettingUI : public GameFrame::BaseUI {
 public:
  SettingUI();
  void Awake() override;
  void Dispose() override;

  OptionSwitches switches{*this};
  // The account deregistration window, with its agreement shown.
  static void OpenDeregistration();

 private:
  void OnRestore();
};
