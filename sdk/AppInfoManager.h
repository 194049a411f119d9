#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "framework/DataServices.h"

// The channel information the platform gives as JSON; missing members are empty.
struct ChannelInfo {
  std::string chnlAzb, chnlAb, chnlFlag, chnlCountry;
};

// App and device information and the online parameters (key-value texts held
// by the platform SDK that switch and tune the game's features). Every
// operation follows the facade call shape; texts are none with the SDK ignored.
// Also the framework's locale service and its source of the install day.
class AppInfoManager : public engine::Behaviour, public GameFrame::ILocaleService {
 public:
  using Text = std::optional<std::string>;
  // (kind, number): 0 none, 1 oppo, 2 vivo, 3 xiaomi, 4 huawei, 5 google, 6 toutiao.
  using ChannelKind = std::pair<int32_t, int32_t>;

  static AppInfoManager* Instance() { return instance_; }

  // Receives the online country code; each GetOnlineOsCountryCode_Override replaces it.
  std::function<void(const std::string&)> OsCountryCodeCallBack;
  static constexpr const char* oppo = "oppo";
  static constexpr const char* vivo = "vivo";
  static constexpr const char* xiaomi = "xiaomi";
  static constexpr const char* huawei = "huawei";
  static constexpr const char* google = "google";
  static constexpr const char* toutiao = "toutiao";

  Text GetPackageName();
  Text GetVersionName();
  Text GetInstallVersion();
  bool IsInstallVersion();
  bool IsFirstStartVer();
  int32_t GetStartNum();
  int64_t GetFirstInstallTime();
  int64_t GetAppBuildTime();
  int64_t GetAppLastLaunchTimeStatic();
  Text GetAppChannel();
  int32_t GetAppChannelId();
  void SetAppChannelId(int32_t channelId);
  Text GetAppChannelGroup();
  Text GetChannelInfoStatic();
  int32_t GetScreenWidth();
  int32_t GetScreenHeight();
  int32_t GetSystemLanguage() override;
  int32_t GetLocaleLanguageCode() override;
  int32_t GetLocaleCountryCode();
  int32_t GetPublishCountryCode();
  Text GetOsCountryCode();
  int32_t GetDeviceLocalStatic();
  Text GetDeviceId();
  Text GetUUID();
  Text GetPhoneInfo();
  Text GetLocalMacAddress();
  Text GetAndroidId();
  Text GetIMEI();
  Text GetIMSI();
  bool IsWifi();
  bool IsRootSystem();
  int32_t GetSDAvailableSizeStatic();
  int32_t GetDesignModeStatic();
  Text GetUmengAppKey();
  Text GetNuvId();
  bool ShowMoreGameStatic();
  void ShowPreferences();
  void JumpToAppSetting();
  void JumpToPermissionSettingStatic();
  void OpenPrivacyRecallActStatic();
  bool ShowPrivacyRecallStatic();
  bool LinkToWeiboProfileInfo(const std::string& eurl);
  // Reports every read, in every branch (see IOnlineConfigReport).
  Text GetOnlineConfigParams(const std::string& param);
  Text GetOnlineConfigParamsByAppVer(const std::string& param);
  Text GetAllOnlineConfigParamsStatic();
  Text GetAllOnlineConfigJsonParamsStatic();
  bool IsOnlineParamReady();
  // The answer comes later as OnlineIsoCountryCodeCallback.
  void GetOnlineOsCountryCode();

  // Only another platform answers these; each writes its proxy line in every branch.
  Text GetIDFA();
  int32_t GetATTrackStateStatic();
  void ShowAllowedUserATTrackStatic();

  // The device id of the global cached record; no SDK call.
  std::string Dev_ID() const;
  Text GetOnlineConfigParams_Override(const std::string& paramKey) { return GetOnlineConfigParams(paramKey); }
  bool IsOnlineParamReady_Override() { return IsOnlineParamReady(); }
  void GetOnlineOsCountryCode_Override(std::function<void(const std::string&)> handler);
  ChannelKind GetAppChannel_Override();
  // The number left of `channel` once every `key` is removed; 0 when that is no integer.
  static int32_t GetAppChannelChild(const std::string& channel, const std::string& key);
  // Read once per run and kept.
  const ChannelInfo& GetChannelInfoStatic_Override();

  // SDK callbacks.
  void OnlineIsoCountryCodeCallback(const Text& data);
  void onlineParamLoadStateCallBack(const Text& data);

  void Awake() override;
  void OnDestroy() override;
  ~AppInfoManager() override;

 private:
  static inline AppInfoManager* instance_ = nullptr;
  std::optional<ChannelInfo> channelInfo;
  GameFrame::ServiceRegistration localeRegistration_;
};

// The Java side of AppInfoManager.
struct AppInfoAndroid {
  using Text = std::optional<std::string>;
  static Text GetPackageName();
  static Text GetVersionName();
  static Text GetInstallVersion();
  static bool IsInstallVersion();
  static bool IsFirstStartVer();
  static int32_t GetStartNum();
  static int64_t GetFirstInstallTime();
  static int64_t GetAppBuildTime();
  static int64_t GetAppLastLaunchTimeStatic();
  static Text GetAppChannel();
  static int32_t GetAppChannelId();
  static void SetAppChannelId(int32_t channelId);
  static Text GetAppChannelGroup();
  static Text GetChannelInfoStatic();
  static int32_t GetScreenWidth();
  static int32_t GetScreenHeight();
  static int32_t GetSystemLanguage();
  static int32_t GetLocaleLanguageCode();
  static int32_t GetLocaleCountryCode();
  static int32_t GetPublishCountryCode();
  static Text GetOsCountryCode();
  static int32_t GetDeviceLocalStatic();
  static Text GetDeviceId();
  static Text GetUUID();
  static Text GetPhoneInfo();
  static Text GetLocalMacAddress();
  static Text GetAndroidId();
  static Text GetIMEI();
  static Text GetIMSI();
  static bool IsWifi();
  static bool IsRootSystem();
  static int32_t GetSDAvailableSizeStatic();
  static int32_t GetDesignModeStatic();
  static Text GetUmengAppKey();
  static bool ShowMoreGameStatic();
  static void ShowPreferences();
  static void JumpToAppSetting();
  static void JumpToPermissionSettingStatic();
  static void OpenPrivacyRecallActStatic();
  static bool ShowPrivacyRecallStatic();
  static bool LinkToWeiboProfileInfo(const std::string& eurl);
  static Text GetOnlineConfigParams(const std::string& param);
  static Text GetOnlineConfigParamsByAppVer(const std::string& param);
  static Text GetAllOnlineConfigParamsStatic();
  static Text GetAllOnlineConfigJsonParamsStatic();
  static bool IsOnlineParamReady();
  static void GetOnlineOsCountryCode();
};
