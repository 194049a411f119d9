#pragma once
#include <functional>

#include "framework/storage/AppSetting.h"

namespace GameFrame {

// A hook raised once at application load; empty unless other code sets it.
class EventBridgeForInit {
 public:
  static inline std::function<void()> OnInitializeRequested;
  static void DisPatch() {
    if (OnInitializeRequested) OnInitializeRequested();
  }
};

// The application's load-time entry.
class APPInfo {
 public:
  static constexpr EReleasePlatform releasePlatform = EReleasePlatform::RPGoogle;

  // Run once by the host when the application loads, before the start
  // scene's components exist: platform settings, the load hook, the
  // domain-isolation list, the platform SDK and the framework host object.
  static void InitializeApp();
  // The build's platform settings.
  static void ScriptingDefineSymbols();
};

}  // namespace GameFrame
