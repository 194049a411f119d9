#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/play/level/GameModeController.h"

namespace engine {
class Tween;
}

// The in-level pause pop-up: sound, music and vibration switches (each a
// slider with a fill mask that slides between off and on), resume, replay
// and home.
class GamePauseUI : public GameFrame::BaseUI {
 public:
  static constexpr float kSwitchSeconds = 0.3f;

  GamePauseUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  Wbj_MineGameModel gameMode = Wbj_MineGameModel::None;
  // The full size of a switch's fill mask, read from "mask_audioRect" when the window opened.
  engine::Vector2 maskFullSize;

  struct Switch {
    std::string button, slider, mask;
    std::shared_ptr<engine::Tween> onTween, offTween;
  };
  Switch audio{"btn_audio", "Slider_audio", "mask_audioRect", {}, {}};
  Switch music{"btn_music", "Slider_music", "mask_musicRect", {}, {}};
  Switch vibration{"btn_vibration", "Slider_vibration", "mask_vibrationRect", {}, {}};

 private:
  void OnVolume(Switch& sw, bool music);
  void OnVibration();
  void OnHome();
  void OnReplay();
  // Sets the slider and the mask's width to `value` of the full width.
  void ShowValue(const Switch& sw, float value);
  void SetState(const Switch& sw, const std::string& state);
  // Tweens the switch between `from` and `to`; the state is set at the end when `stateAtEnd` is given.
  std::shared_ptr<engine::Tween> Slide(const Switch& sw, float from, float to, const std::string& stateAtEnd);
};
