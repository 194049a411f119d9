#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"

// App and device information and online parameters from the platform. Only
// the operations the facade's switches and the framework use are here; the
// device-information layer completes it.
class AppInfoManager : public engine::Behaviour {
 public:
  static AppInfoManager* Instance() { return instance_; }

  bool IsInstallVersion();
  bool IsFirstStartVer();
  bool IsWifi();
  bool IsRootSystem();
  bool ShowMoreGameStatic();
  int32_t GetDesignModeStatic();
  bool ShowPrivacyRecallStatic();
  void OpenPrivacyRecallActStatic();
  std::optional<std::string> GetOnlineConfigParams(const std::string& param);

  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }
  ~AppInfoManager() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline AppInfoManager* instance_ = nullptr;
};

// The Java side of AppInfoManager.
struct AppInfoAndroid {
  static bool IsInstallVersion();
  static bool IsFirstStartVer();
  static bool IsWifi();
  static bool IsRootSystem();
  static bool ShowMoreGameStatic();
  static int32_t GetDesignModeStatic();
  static bool ShowPrivacyRecallStatic();
  static void OpenPrivacyRecallActStatic();
  static std::optional<std::string> GetOnlineConfigParams(const std::string& param);
};
