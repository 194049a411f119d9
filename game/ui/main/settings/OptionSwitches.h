#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Tween;
}
namespace GameFrame {
class BaseUI;
}

// The sound, music and vibration switches that the pause and settings
// pop-ups both show: each a button with "on"/"off" states over a slider and
// a fill mask that slides between the two in 0.3 s of unscaled time.
class OptionSwitches {
 public:
  static constexpr float kSwitchSeconds = 0.3f;

  struct Switch {
    std::string button, slider, mask;
    std::shared_ptr<engine::Tween> onTween, offTween;
  };

  explicit OptionSwitches(GameFrame::BaseUI& window) : window_(window) {}
  OptionSwitches(const OptionSwitches&) = delete;
  OptionSwitches& operator=(const OptionSwitches&) = delete;

  // Wires the three buttons (each press starts with the click sound).
  void Bind();
  // Reads the full mask size from "mask_audioRect" and shows the stored options.
  void Show();
  // Stops the running slides; the window is going.
  void Kill();

  // The full size of a fill mask, read from "mask_audioRect" by Show.
  engine::Vector2 maskFullSize;
  Switch audio{"btn_audio", "Slider_audio", "mask_audioRect", {}, {}};
  Switch music{"btn_music", "Slider_music", "mask_musicRect", {}, {}};
  Switch vibration{"btn_vibration", "Slider_vibration", "mask_vibrationRect", {}, {}};

 private:
  void OnVolume(Switch& sw, bool music);
  void OnVibration();
  void ShowValue(const Switch& sw, float value);
  void SetState(const Switch& sw, const std::string& state);
  // Tweens the switch from `from` to `to`; the state is set at the end when `stateAtEnd` is given.
  std::shared_ptr<engine::Tween> Slide(const Switch& sw, float from, float to, const std::string& stateAtEnd);

  GameFrame::BaseUI& window_;
};
