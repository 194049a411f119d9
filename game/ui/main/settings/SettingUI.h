#pragma once
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/settings/OptionSwitches.h"

// The settings pop-up of the home screens: the sound, music and vibration
// switches, restore purchases, and the platform's share, feedback, privacy,
// data-protection and user-agreement functions.
class SettingUI : public GameFrame::BaseUI {
 public:
  SettingUI();
  void Awake() override;
  void Dispose() override;

  OptionSwitches switches{*this};

 private:
  void OnRestore();
};
