#pragma once

// The button-click sound and haptic feedback of the game's windows.
class AudioMediator {
 public:
  static constexpr int kClickAudioId = 1005;
  static void PlayClickAudio();
  // Plays the haptic pattern of `type` (4 light, 5 medium impact). The
  // player's vibration switch is the caller's to check.
  static void Vibrate(int type);
};
