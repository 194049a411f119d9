#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

// The running application: platform, folders, version, frame rate, focus and quit.
class Application {
 public:
  static const std::string& Platform();  // "Android" unless set
  static void SetPlatform(std::string name);
  static bool IsMobilePlatform();
  static bool IsEditor() { return false; }

  static const std::string& DataPath();
  static const std::string& PersistentDataPath();
  static const std::string& StreamingAssetsPath();
  static const std::string& TemporaryCachePath();
  static void SetDataPath(std::string p);
  static void SetPersistentDataPath(std::string p);
  static void SetStreamingAssetsPath(std::string p);
  static void SetTemporaryCachePath(std::string p);

  static const std::string& Version();
  static void SetVersion(std::string v);
  static const std::string& Identifier();
  static void SetIdentifier(std::string id);

  static int TargetFrameRate();  // -1: as fast as the platform allows
  static void SetTargetFrameRate(int fps);
  static bool IsFocused();
  static bool IsPaused();
  static bool IsPlaying();
  static bool RunInBackground();
  static void SetRunInBackground(bool v);

  // Asks the application to quit after this frame.
  static void Quit();
  static bool IsQuitting();

  static Event<bool>& FocusChanged();
  static Event<bool>& PauseChanged();
  static Event<>& Quitting();
};

// The screen (or window) the application draws to.
class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();  // 0 when unknown
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static int SleepTimeout();  // -1: never sleep
  static void SetSleepTimeout(int seconds);
  static constexpr int NeverSleep = -1;
};

}  // namespace engine
