#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/play/level/GameModeController.h"

enum class ConfirmPopUIType : int32_t { Quit = 0, Restart = 1, Relive = 2 };

// The question before competition progress is lost: quit, restart or (after a
// loss) revive by video, with one progress row per competition at stake.
class ConfirmUI : public GameFrame::BaseUI {
 public:
  ConfirmUI();
  void Awake() override;

  ConfirmPopUIType type = ConfirmPopUIType::Quit;
  Wbj_MineGameModel gameMode = Wbj_MineGameModel::None;
  std::vector<engine::Ref<engine::GameObject>> progressRows;

 private:
  void AddProgressRow(const std::string& iconName, const std::string& text);
  void OnContinue();
  void OnQuit();
  void OnRestart();
  void OnVideoEnd(bool success);
  bool handled_ = false;
};
