#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "framework/Services.h"

// The platform's tool services. Only the operations the facade's switches
// and the framework use are here; the device-information layer completes it.
class SDKToolManager : public engine::Behaviour {
 public:
  static SDKToolManager* Instance() { return instance_; }

  // A test build: the platform's answer when the component was made; always true with the SDK ignored.
  bool IsDebugVer = false;

  static void ShowToast(const std::string& msg);
  static void ShowExitDialog();
  bool IsShowPolicy();
  void GotoTermsServiceStatic();
  void GotoPrivacyPolicyStatic();
  bool IsShowRealNameRegistration();
  bool IsShowContactInformation();
  int32_t GetGameBanHaoType();
  void ShowGameBanHao();
  bool CanShowOppoGameCenterStatic();
  void OpenOppoGameCenterStatic();
  bool IsDebugVersion();
  bool IsSupportLogStatic();
  void EngineGameStart();
  void EngineGameStart_Override() { EngineGameStart(); }
  std::optional<std::string> GetGameNetGroup();
  void GoUnionGameHomeStatic();
  void ShowUnionGameStatic(int32_t gameType, const std::string& gameName);
  void SetGameLoginAccountId(const std::string& accountId, const std::string& serverGroupId,
                             const std::string& serverId);

  // The platform's sound pool: 0 and nothing while the SDK is switched off.
  static void PreloadEffect(const std::string& paths);
  static int32_t PlayEffect(const std::string& path, bool isLoop);
  static int32_t PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain);
  static void StopEffect(int32_t soundId);
  static void SetEffectsVolume(float volume);
  static void End();

  void Awake() override;
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }
  ~SDKToolManager() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline SDKToolManager* instance_ = nullptr;
};

// SDKToolManager's sound pool as the framework's sound-pool service.
class SDKToolSoundPool : public GameFrame::ISoundPoolService {
 public:
  void PreloadEffect(const std::string& paths) override { SDKToolManager::PreloadEffect(paths); }
  int PlayEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
    return SDKToolManager::PlayEffect(path, loop, pitch, pan, gain);
  }
  void StopEffect(int soundId) override { SDKToolManager::StopEffect(soundId); }
  void SetEffectsVolume(float volume) override { SDKToolManager::SetEffectsVolume(volume); }
  void End() override { SDKToolManager::End(); }
};

// The Java side of SDKToolManager.
struct SDKToolAndroid {
  static void ShowToast(const std::string& msg);
  static void ShowExitDialog();
  static bool IsShowPolicy();
  static void GotoTermsServiceStatic();
  static void GotoPrivacyPolicyStatic();
  static bool IsShowRealNameRegistration();
  static bool IsShowContactInformation();
  static int32_t GetGameBanHaoType();
  static void ShowGameBanHao();
  static bool CanShowOppoGameCenterStatic();
  static void OpenOppoGameCenterStatic();
  static bool IsDebugVersion();
  static bool IsSupportLogStatic();
  static void EngineGameStart();
  static std::optional<std::string> GetGameNetGroup();
  static void GoUnionGameHomeStatic();
  static void ShowUnionGameStatic(int32_t gameType, const std::string& gameName);
  static void SetGameLoginAccountId(const std::string& accountId, const std::string& serverGroupId,
                                    const std::string& serverId);
  static void PreloadEffect(const std::string& path);
  static int32_t PlayEffect(const std::string& path, bool isLoop);
  static int32_t PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain);
  static void StopEffect(int32_t soundId);
  static void SetEffectsVolume(float volume);
  static void End();
};
