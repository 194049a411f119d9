#pragma once
#include "framework/ui/windows/BaseUI.h"
#include "game/play/level/GameModeController.h"

namespace engine {
class Transform;
}

// The end of a lost level: replay, go home, or skip the level by video.
class FailUI : public GameFrame::BaseUI {
 public:
  FailUI();
  void Awake() override;
  void CloseBefore() override;
  void Dispose() override;
  engine::Transform* GetADLocationTransform() const;

 private:
  void OnRestart();
  void OnHome();
  void OnSkip(bool success);
  bool handled_ = false;
};
