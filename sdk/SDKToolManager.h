#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "framework/Services.h"
#include "sdk/RedeemRecords.h"
#include "framework/boot/TeamType.h"
#include "framework/resources/VersionMondule.h"

// Frames per interval, from the real time of the frames.
class FpsCounter {
 public:
  // An interval of 0 or less logs an error and leaves every field 0.
  explicit FpsCounter(float updateInterval);
  // `elapseSeconds` is not used.
  void Update(float elapseSeconds, float realElapseSeconds);
  float CurrentFps() const { return m_CurrentFps; }

 private:
  float m_UpdateInterval = 0;  // seconds
  float m_CurrentFps = 0;
  int32_t m_Frames = 0;
  float m_Accumulator = 0;  // seconds
  float m_TimeLeft = 0;     // seconds
};

// One row of the game table "GADConfig".
struct GameInfo {
  int32_t GameIndex = 0;
  std::string GameName;
  GameFrame::GPAssetPackType GPAssetPackType = GameFrame::GPAssetPackType::Disable;
  std::string GPAssetPackName;
};

// The parameters of the notification that opened the app.
struct NotifyParams {
  std::string CM_TYPE, CM_ACTION, CM_DATAFIELD;
};
// The argument of CreateNotify; written as JSON.
struct NotifyData {};

// The platform's small services (toasts, pages, store, clipboard, sounds,
// vibration, notifications, QR codes, content checks, permissions, file
// picker), the asset packs of the game table and the server time. Every
// platform operation follows the facade call shape. Also the version
// module's asset-pack service.
class SDKToolManager : public engine::Behaviour, public GameFrame::IAssetPackService {
 public:
  using Text = std::optional<std::string>;
  using GPAssetPackType = GameFrame::GPAssetPackType;

  struct CheckSensitiveReult {
    bool IsOk = false;
    std::string riskDescription, riskresult;
  };
  struct SensitiveInfo {
    struct Data {
      std::string riskDescription, riskresult;
      bool levelFlag = false;
    };
    std::string code;
    Data data;
  };

  static SDKToolManager* Instance() { return instance_; }

  // A test build: the platform's answer when the component was made; always true with the SDK ignored.
  bool IsDebugVer = false;
  // Each request with a handler replaces the last; a handler stays after it is called.
  std::function<void(const std::string&)> QRcodeCallback;
  std::function<void(const CheckSensitiveReult&)> CheckThirdSensitiveInfoCallBack;
  std::function<void(int32_t, int32_t)> ShowPhotoCameraAuthorizationCallback;
  std::function<void(const std::string&)> fileSelectorCallBack;
  // (module name, code); code 0 is success.
  engine::Event<const std::string&, int32_t> DownloadGoogleAssetResultCallBack;
  // (module name, downloaded bytes, total bytes).
  engine::Event<const std::string&, int64_t, int64_t> DownloadGoogleAssetProgressEvent;
  // Seconds between two game-info lines.
  float debugInterval = 120;

  // Redeem codes and the cloud archive: each request's answer comes later to
  // whoever listens then. Code 1 is a redeem success; an answer that does not
  // read comes with code -1 and no data.
  engine::Event<int32_t, const std::optional<std::vector<CDKActivity>>&> CDKActivityInfo;
  engine::Event<int32_t, const std::string&> GenerateCdk;
  engine::Event<int32_t, const std::optional<CDKInfo>&> VerifyCdk;
  engine::Event<int32_t, const std::string&> OffCodeCdk;
  engine::Event<const UpLoadCloudArchiveResult&> m_uploadCloudArchiveEventHandler;
  engine::Event<const PullCloudArchiveResult&> m_pullCloudArchiveEventHandler;
  engine::Event<const UpLoadCloudArchiveResult&>& UploadCloudArchiveCallBack() { return m_uploadCloudArchiveEventHandler; }
  engine::Event<const PullCloudArchiveResult&>& PullCloudArchiveCallBack() { return m_pullCloudArchiveEventHandler; }
  void RedeemGetAllInfoStatic();
  void RedeemGetCodeStatic(const std::string& InfoId);
  void RedeemVerifyCodeStatic(const std::string& CdkCode);
  void RedeemOffCodeStatic(const std::string& InfoId, const std::string& CdkCode);
  void UploadCloudArchive(const std::string& key, const std::string& value);
  void PullCloudArchive(const std::string& key);
  void redeemGetAllInfoCallback(const Text& data);
  void redeemGetCodeCallback(const Text& data);
  void redeemVerifyCodeCallback(const Text& data);
  void redeemOffCodeCallback(const Text& data);
  void uploadCloudArchiveCallback(const Text& data);
  void pullCloudArchiveCallback(const Text& data);

  // Messages, pages and switches
  static void ShowToast(const std::string& msg);
  static void ShowExitDialog();
  bool IsShowPolicy();
  void GotoPrivacyPolicyStatic();
  void GotoTermsServiceStatic();
  bool IsShowRealNameRegistration();
  bool IsShowContactInformation();
  int32_t GetGameBanHaoType();
  void ShowGameBanHao();
  Text GetShiLingTiShiStatic();
  bool IsShowMoreSettingStatic();
  void StartSettingStatic(const std::string& pageTitle);
  // On a Chinese phone an empty title becomes "更多设置".
  void StartSettingStatic_M(const std::string& pageTitle);
  bool CanShowOppoGameCenterStatic();
  void OpenOppoGameCenterStatic();
  int32_t GetAppInfoPageVersion();

  // Links, apps and the store
  void OpenUrl(const std::string& url);
  void GotoAppStore(const std::string& packageName);
  void OpenApp(int32_t id);
  bool IsAppInstalled(int32_t id);
  bool OpenJumpAppActionStatic(const std::string& packageName, const std::string& appleUrl);
  bool CheckCanOpenAppStatic(const std::string& packageName, const std::string& appleUrl);
  Text GetOpenAppUserInfoStatic();

  // Clipboard and photo album
  void CopyMsgToClipboard(const std::string& msg);
  Text GetClipboardMsg();
  void Copy2SystemDCIM(const std::string& copyFile);

  // Domains and the GM gate
  // Test-domain mode is on (decided once, at start); never in a release build.
  bool IsActiveD = false;
  bool IntranetResult = false;       // the device is on the in-house network
  bool IsIntranetCheckOver = false;  // the in-house check has answered
  // Decides the test-domain mode from the online parameter "NetDType".
  void InitConfig();
  Text GetGameBizDomainStatic(const std::string& gamename, const std::string& businessName);
  Text GetGameBizIpStatic(const std::string& gamename, const std::string& businessName);
  Text GetGameCDNDomainStatic(const std::string& key);
  // kind 1 release, 2 test, 3 release from the framework's table.
  std::string GetGameBizDomainStatic_Override(const std::string& gamename, int32_t dType,
                                              const std::string& businessName);
  enum class CdnType : int32_t { Old = 0, New = 1 };
  // The CDN domain for the country; none without asking for a kind other than Old or New in mainland China.
  Text GetGameCDNDomainStatic_Override(int32_t cdnType);
  std::pair<std::string, std::string> GetCDNGroupURLByTeam(GameFrame::TeamType teamType, bool IsRelease);
  // The CDN address of the game's bundles: domain/group/environment/game/platform.
  std::string GetGameNewCDNDomainByTeam(GameFrame::TeamType teamType);
  // Answers whether the GM tools may open, once the in-house check is over
  // (at once on Android; on a later frame in the mini-game form).
  void IsCanShowGM(std::function<void(bool)> answer);
  void OpenGMModules();
  void IsIntranet();
  // The mini-game form of the in-house check: a GET of "/devTest.txt" on the developer test host.
  engine::Routine WebGLIsIntranet();
  // Ends on the first frame on which the in-house check is over.
  engine::Routine Await();
  // The developer test host of the mini-game check (scheme, host and port), a deployment setting.
  static inline std::string devTestHost = "https://devtest.invalid:9001";
  void checkTestModeCallback(const std::string& text);

  int32_t GetNetworkingStateStatic();
  Text GetNetworkTypeStatic();
  int32_t GetKeyboardHeightStatic();
  int32_t GameGetDevicePerformanceScore();
  Text GameGetDevicePerformanceJson();
  Text GetPreviousVersion();
  bool IsCurrentVersionOnlineParam();
  bool OnlineResStatic();
  void SetForbiddenBackPressStatic(bool forbidden);
  void SetUserProperty(const std::string& jsonString, bool isSaveToLocal);
  bool IsDebugVersion();
  bool IsSupportLogStatic();
  void SetAppDebugStatic(int32_t debug);
  int32_t GetAppDebugStatic(int32_t debugLevel);
  bool IsAutoTestStatic();
  Text GetGameNetGroup();

  // Union games, start and reports
  void ShowUnionGameStatic(int32_t gameType, const std::string& gameName);
  void GoUnionGameHomeStatic();
  int32_t GetGameHomePageEngineStatic();
  bool IsGameHomeEngine() { return GetGameHomePageEngineStatic() == 1; }
  void EngineGameStart();
  void EngineGameStart_Override() { EngineGameStart(); }
  void ReportException(int32_t etype, const std::string& ename, const std::string& message,
                       const std::string& stackTrace, bool quitProgram);
  void SetGameLoginAccountId(const std::string& accountId, const std::string& serverGroupId,
                             const std::string& serverId);

  // The platform's sound pool: 0 and nothing while the SDK is switched off.
  static void PreloadEffect(const std::string& paths);
  static int32_t PlayEffect(const std::string& path, bool isLoop);
  static int32_t PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain);
  static void StopEffect(int32_t soundId);
  static void SetEffectsVolume(float volume);
  static void End();
  // The pool's other operations.
  void PauseEffect(int32_t soundId);
  void ResumeEffect(int32_t soundId);
  float GetEffectsVolume();
  void UnloadEffect(const std::string& path);
  void PauseAllEffects();
  void ResumeAllEffects();
  void StopAllEffects();
  void SetAudioFocus(bool isAudioFocus);

  // Vibration
  void VibrateStatic(int64_t milliseconds, int32_t shakeLevel);
  // Only while the player's vibration option is on.
  void VibrateStatic_Override(int64_t milliseconds, int32_t shakeLevel);

  // Local notifications
  void GameShowDelayNotify(const std::string& jsonStr);
  void GameClearLocalNotify(const std::string& notifyId);
  bool GameGetNotificationOpenState();
  Text GetGlobeIntent();
  void SetGlobeIntent(const std::string& value);
  int32_t IsAllowedUserNotificationStatic();
  void ShowAllowedUserNotificationStatic();
  void CreateUserNotificationInfoStatic(const std::string& title, const std::string& content,
                                        const std::string& dateStr, int32_t type);
  void CreateBadgeNumberNotificationInfoStatic(const std::string& dateStr);
  void CancelUserNotificationInfoStatic();
  void CreateNotify(const NotifyData& notifyData);
  void ClearNotify(const std::string& notifyId) { GameClearLocalNotify(notifyId); }
  // Empty fields when the intent is missing or no JSON object.
  NotifyParams GetNotifyParams();
  void CheckAllowedUserNotification();
  void CreateUserNotificationInfoStatic_Override(const std::string& title, const std::string& content,
                                                 const std::string& dateStr, int32_t type);
  void CreateBadgeNumberNotificationInfoStatic_Override(const std::string& dateStr);

  // QR codes
  Text CreateQRcodeSyncStatic(const std::string& content, int32_t widthPix, int32_t heightPix, int32_t padding);
  void CreateQRcodeAsyncStatic(const std::string& content, int32_t widthPix, int32_t heightPix, int32_t padding);
  void createQRcodeAsyncStatic_Override(const std::string& content, int32_t widthPix, int32_t heightPix,
                                        int32_t padding, std::function<void(const std::string&)> callback);

  // Content checks and identity verification
  Text CheckSensitiveWord(const std::string& content);
  void CheckSensitiveWordByUrlStatic(const std::string& value);
  void CheckThirdSensitiveInfoStatic(int32_t etype, const std::string& checkInfo, const std::string& scenestr);
  void CheckThirdSensitiveInfo_M(const std::string& checkInfo, std::function<void(const CheckSensitiveReult&)> callBack,
                                 int32_t etype, const std::string& scenestr);
  Text GetSensitiveConfig();
  std::string GetSensitiveImp();

  // Photo and camera permission, file picker
  int32_t GetPhotoCameraAuthorizationStateStatic(int32_t ptype);
  void ShowPhotoCameraAuthorizationStatic(int32_t ptype);
  void ShowPhotoCameraAuthorizationStatic_Override(int32_t type, std::function<void(int32_t, int32_t)> Result);
  void FileSelectorStatic(const std::string& fileFormat);
  void FileSelector(const std::string& fileFormat, std::function<void(const std::string&)> callBack);

  // Other
  void CleanAllFileCache();
  void AppQuit();

  // Asset packs
  // Reads "GADConfig" from the streaming assets; started by the start step.
  engine::Routine LoadGameInfo();
  // Ends at the first frame after the game table has been read.
  static engine::Routine AwaitLoadGameInfo();
  GPAssetPackType GetGameAssetType(const std::string& GameName) override;
  // 0 not available, 1 ready (or no pack needed), 2 downloading.
  int32_t GetGameAssetState(const std::string& GameName);
  void DownGameAsset(const std::string& GameName);
  void DownloadGoogleAsset(const std::string& moduleName);
  std::string GetGoogleAssetPath(const std::string& moduleName) override;
  int64_t GetGoogleAssetTotalSize(const std::string& moduleName);
  int64_t GetGoogleAssetDownloadSize(const std::string& moduleName);
  bool IsGameInfoLoaded() override { return m_gameInfoReadOver; }
  bool IsDownloading(const std::string& GameName) const { return downingGameAssets.count(GameName) != 0; }
  const GameInfo* FindGameInfo(const std::string& GameName) const;

  // Server time and run time
  int64_t GetServerTimeByServerTimeZoneStatic();
  int64_t GetServerTimeStatic();
  int32_t GetDurationTimeStatic();
  int32_t GetDaysByFirstLaunch();
  // Unix milliseconds: the server-zone time less 8 hours; 0 when the platform has none.
  int64_t GetServerTimeByServerTimeZone();
  int64_t GetServerTimestamp() { return GetServerTimeByServerTimeZoneStatic(); }
  int64_t GetServerTimeStaticZeroZone() { return GetServerTimeStatic(); }

  // SDK callbacks
  void createQRcodeCallback(const Text& data);
  void checkThirdSensitiveInfoCallback(const Text& data);
  void checkThirdSensitiveInfoCallback_XYX(const Text& data);
  // The direct form another platform calls; msg is not used.
  void checkThirdSensitiveInfoCallback_XYX(const std::string& code, const std::string& msg, bool levelFlag);
  void showPhotoCameraAuthorizationCallback(const Text& data);
  void serverFileSelectorCallBack(const Text& data);
  void certificationCallback(const Text& data);
  void downloadGoogleAssetSuccessCallBack(const Text& data);
  void downloadGoogleAssetFailCallBack(const Text& data);
  void downloadGoogleAssetScheduleCallBack(const Text& data);

  const FpsCounter* Fps() const { return m_fpsCounter.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  ~SDKToolManager() override;

  // The table-read flag outlives the component, as the game table is read once per run; a new run clears it.
  static void ResetGameInfoRead() { m_gameInfoReadOver = false; }

 private:
  void DebugGameProInfo();

  static inline SDKToolManager* instance_ = nullptr;
  static inline bool m_gameInfoReadOver = false;
  std::unique_ptr<FpsCounter> m_fpsCounter;
  // Games whose pack is being downloaded (value 2).
  std::map<std::string, int32_t> downingGameAssets;
  // None until the table has been read without error.
  std::optional<std::map<std::string, GameInfo>> dicGameInfo;
  // Unscaled seconds after which the next game-info line is written.
  double debugWeekTime = 0;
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
