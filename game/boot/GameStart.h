#pragma once
#include <string>
#include <vector>

#include "framework/ServiceRegistration.h"
#include "framework/boot/IGameStart.h"
#include "game/boot/EventWindows.h"
#include "game/boot/ShellWindows.h"

namespace GameFrame {
class IControl;
}

// The game's start hooks on the start scene's object, beside the start-up
// entry that calls them: tables, procedures, controllers, project settings.
class GameStart : public GameFrame::IGameStart {
 public:
  void Awake() override;
  void InitPatchManager() override;
  void InitConfig(GameFrame::ResourcesInfo* configBundle) override;
  void StartGame() override;
  void MnieGameProjectSetting() override;
  void RegisterProcedure() override;
  void RegisterLogicCtr() override;
  void SetLayerCollisionMatrix() override;

  struct Controller {
    const char* name;
    GameFrame::IControl* control;  // null: that controller is not built yet
  };
  // The logic controllers in registration order, which is also the order of
  // their OnInit and per-frame updates.
  static std::vector<Controller> LogicControllers();

 private:
  // The level flow opens its windows through these while the game runs.
  ShellWindows windows_;
  ShellPopUps popUps_;
  // The event controllers open theirs through this.
  EventWindows eventWindows_{windows_};
  GameFrame::ServiceRegistration windowsRegistration_, popUpWindowsRegistration_, popUpsRegistration_,
      eventWindowsRegistration_;
};
