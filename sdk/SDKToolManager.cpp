/*
 * Ties the game to the platform layer and runs the tool manager's lifecycle. Awake publishes the
 * instance, settles the debug flag and registers the Java callbacks; Start relies on that flag,
 * chooses the domain setup and begins reading the game table; Update feeds the frame counter and
 * the periodic performance line. The methods after that mainly forward their arguments through
 * Shape, Java or JavaVoid, which are given both an ISDK call and a Java call. Those ending in
 * _Override here check a setting or permission before making the plain call of the same name.
 */
#include "sdk/SDKToolManager.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "framework/storage/AppSetting.h"
#include "sdk/AndroidClass.h"
#include "sdk/AppInfoManager.h"
#include "sdk/ReportManager.h"
#include "framework/runtime/GameFrameMono.h"
#include "framework/boot/CLog.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/SdkCall.h"
#include "sdk/SDKToolCall.h"
#include "sdk/SdkHooks.h"
#include "sdk/Util.h"

// --- FpsCounter ---

FpsCounter::FpsCounter(float updateInterval) {
  // An interval of zero or less is logged and ignored, leaving m_UpdateInterval at the value the
  // class gives it; the counter remains usable.
  if (updateInterval <= 0) {
    CLog::Error("FpsCounter:Update interval is invalid.");
    return;
  }
  m_UpdateInterval = updateInterval;
}

// Averages over a window instead of judging single frames: 50 frames of 0.02 s add up to 1 s and
// give about 50. CurrentFps keeps the previous window's result until the next one closes. Only the
// real elapsed time is used; the first argument is ignored.
void FpsCounter::Update(float, float realElapseSeconds) {
  ++m_Frames;
  m_Accumulator += realElapseSeconds;
  m_TimeLeft -= realElapseSeconds;
  if (m_TimeLeft > 0) return;
  // Frames without any duration would leave the sum at 0, so the division is guarded.
  m_CurrentFps = m_Accumulator > 0 ? static_cast<float>(m_Frames) / m_Accumulator : 0;
  m_Frames = 0;
  m_Accumulator = 0;
  // Added rather than assigned, so an overshoot is carried over: if a 1 s window ends 0.01 s late,
  // the next one lasts 0.99 s and the average window length stays right.
  m_TimeLeft += m_UpdateInterval;
}

// --- lifecycle ---

void SDKToolManager::Awake() {
  instance_ = this;
  // Has to be settled here, because Start and InitConfig read it. With IsIgnoreSDK set, the
  // platform's answer is overruled and the build counts as debug.
  IsDebugVer = IsDebugVersion();
  if (AppSetting::IsIgnoreSDK) IsDebugVer = true;
  // Hands out a raw pointer to this object, which OnDestroy and the destructor have to take back.
  GameFrame::VersionMondule::SetAssetPackService(this);
  using engine::JavaBridge;
  // Registers a member function under the name the Java side calls, so the strings below are part
  // of that contract and renaming a method must not change them. The inner lambda copies op, since
  // it outlives this function, and holds this, so the registration has to be dropped in OnDestroy.
  auto bind = [this](const char* name, void (SDKToolManager::*op)(const Text&)) {
    JavaBridge::RegisterReceiver(this, name, [this, op](const Text& t) { (this->*op)(t); });
  };
  bind("createQRcodeCallback", &SDKToolManager::createQRcodeCallback);
  bind("checkThirdSensitiveInfoCallback", &SDKToolManager::checkThirdSensitiveInfoCallback);
  bind("checkThirdSensitiveInfoCallback_XYX", &SDKToolManager::checkThirdSensitiveInfoCallback_XYX);
  bind("showPhotoCameraAuthorizationCallback", &SDKToolManager::showPhotoCameraAuthorizationCallback);
  bind("serverFileSelectorCallBack", &SDKToolManager::serverFileSelectorCallBack);
  bind("certificationCallback", &SDKToolManager::certificationCallback);
  bind("downloadGoogleAssetSuccessCallBack", &SDKToolManager::downloadGoogleAssetSuccessCallBack);
  bind("downloadGoogleAssetFailCallBack", &SDKToolManager::downloadGoogleAssetFailCallBack);
  bind("downloadGoogleAssetScheduleCallBack", &SDKToolManager::downloadGoogleAssetScheduleCallBack);
  bind("redeemGetAllInfoCallback", &SDKToolManager::redeemGetAllInfoCallback);
  bind("redeemGetCodeCallback", &SDKToolManager::redeemGetCodeCallback);
  bind("redeemVerifyCodeCallback", &SDKToolManager::redeemVerifyCodeCallback);
  bind("redeemOffCodeCallback", &SDKToolManager::redeemOffCodeCallback);
  bind("uploadCloudArchiveCallback", &SDKToolManager::uploadCloudArchiveCallback);
  bind("pullCloudArchiveCallback", &SDKToolManager::pullCloudArchiveCallback);
  // Takes a plain string instead of Text, so it does not fit bind; a null message becomes an empty
  // one.
  JavaBridge::RegisterReceiver(this, "checkTestModeCallback", [this](const Text& t) { checkTestModeCallback(t.value_or("")); });
}

void SDKToolManager::Start() {
  if (!AppSetting::IsVersionPackage && IsDebugVer) ShowToast("请注意，这个包是测试包！！！！");
  // A registered test configuration replaces the manager's own InitConfig entirely; the two never
  // both run, so in that case IsActiveD is not set from the online parameter here.
  if (ITestDomainConfig* domains = SdkHooks::TestDomainConfig())
    domains->InitConfig();
  else
    InitConfig();
  // The table arrives over later frames. Code that needs it should wait on AwaitLoadGameInfo
  // instead of assuming it is there after Start.
  StartRoutine(LoadGameInfo());
  m_fpsCounter = std::make_unique<FpsCounter>(1.0f);
}

void SDKToolManager::Update() {
  if (m_fpsCounter) {
    // Unscaled time keeps the frame rate true when the game is paused or slowed through the time
    // scale.
    float d = engine::Time::UnscaledDeltaTime();
    m_fpsCounter->Update(d, d);
  }
  DebugGameProInfo();
}

// debugWeekTime holds the earliest time of the next line, so the string building and memory
// queries below run once per debugInterval and not on each frame.
void SDKToolManager::DebugGameProInfo() {
  double now = engine::Time::UnscaledTime();
  if (now <= debugWeekTime) return;
  // Counted from now and not from the old deadline, so a long stall is followed by one line
  // instead of a burst catching up.
  debugWeekTime = now + debugInterval;
  char fps[32];
  std::snprintf(fps, sizeof fps, "%.2f", m_fpsCounter ? m_fpsCounter->CurrentFps() : 0.0f);
  engine::Log::Info(std::string("gameInfo: FPS:") + fps + " 游戏内存:" +
                    std::to_string(engine::Profiler::GetTotalAllocatedMemoryLong()) + " /" +
                    std::to_string(engine::Profiler::GetTotalReservedMemoryLong()));
}

// Dropping the receivers first stops Java messages from reaching an object that is going away. The
// two pointers are cleared only if they still name this object, so a newer manager that has
// already taken over stays registered.
void SDKToolManager::OnDestroy() {
  engine::JavaBridge::UnregisterReceiver(this);
  if (GameFrame::VersionMondule::AssetPackService() == this) GameFrame::VersionMondule::SetAssetPackService(nullptr);
  if (instance_ == this) instance_ = nullptr;
}

// Repeats the pointer cleanup for an object destroyed without OnDestroy. After a normal OnDestroy
// both tests fail and nothing happens.
SDKToolManager::~SDKToolManager() {
  if (GameFrame::VersionMondule::AssetPackService() == this) GameFrame::VersionMondule::SetAssetPackService(nullptr);
  if (instance_ == this) instance_ = nullptr;
}

// --- messages, pages and switches ---

void SDKToolManager::ShowToast(const std::string& msg) {
  // The pattern for forwarded calls with arguments: the first lambda is the call on an ISDK
  // object, the second the matching Java call. Both capture by reference, so they are valid only
  // until this function returns.
  Shape<void>([&](ISDK& o) { o.ShowToast(msg); }, [&] { BridgeVoid(H(), {}, "showToast", Named{"msg", msg}); });
}
void SDKToolManager::ShowExitDialog() { JavaVoid(&ISDK::ShowExitDialog, "showExitDialog"); }
bool SDKToolManager::IsShowPolicy() { return Java(&ISDK::IsShowPolicy, "isShowPolicy"); }
void SDKToolManager::GotoPrivacyPolicyStatic() { JavaVoid(&ISDK::GotoPrivacyPolicyStatic, "gotoPrivacyPolicyStatic"); }
void SDKToolManager::GotoTermsServiceStatic() { JavaVoid(&ISDK::GotoTermsServiceStatic, "gotoTermsServiceStatic"); }
bool SDKToolManager::IsShowRealNameRegistration() {
  return Java(&ISDK::IsShowRealNameRegistration, "isShowRealNameRegistration");
}
bool SDKToolManager::IsShowContactInformation() {
  return Java(&ISDK::IsShowContactInformation, "isShowContactInformation");
}
int32_t SDKToolManager::GetGameBanHaoType() { return Java(&ISDK::GetGameBanHaoType, "getGameBanHaoType"); }
void SDKToolManager::ShowGameBanHao() { JavaVoid(&ISDK::ShowGameBanHao, "showGameBanHao"); }
Text SDKToolManager::GetShiLingTiShiStatic() { return Java(&ISDK::GetShiLingTiShiStatic, "getShiLingTiShiStatic"); }
bool SDKToolManager::IsShowMoreSettingStatic() { return Java(&ISDK::IsShowMoreSettingStatic, "isShowMoreSettingStatic"); }
void SDKToolManager::StartSettingStatic(const std::string& pageTitle) {
  Shape<void>([&](ISDK& o) { o.StartSettingStatic(pageTitle); },
              [&] { BridgeVoid(H(), {}, "startSettingStatic", Named{"pageTitle", pageTitle}); });
}
void SDKToolManager::StartSettingStatic_M(const std::string& pageTitle) {
  // The && binds tighter than the ?:, so both conditions together select the default title. An
  // empty title on a China phone becomes "更多设置"; elsewhere an empty title is passed on empty, and
  // a given title is kept everywhere.
  StartSettingStatic(GameFrame::LangModule::IsChinaPhone && pageTitle.empty() ? "更多设置" : pageTitle);
}
bool SDKToolManager::CanShowOppoGameCenterStatic() {
  bool r = Java(&ISDK::CanShowOppoGameCenterStatic, "canShowOppoGameCenterStatic");
  CLog::SDKLog(std::string("调用代理层canShowOppoGameCenterStatic: 结果为:[") + (r ? "True" : "False") + "]");
  return r;
}
void SDKToolManager::OpenOppoGameCenterStatic() { JavaVoid(&ISDK::OpenOppoGameCenterStatic, "openOppoGameCenterStatic"); }
int32_t SDKToolManager::GetAppInfoPageVersion() { return Java(&ISDK::GetAppInfoPageVersion, "getAppInfoPageVersion"); }

// --- links, apps and the store ---

void SDKToolManager::OpenUrl(const std::string& url) {
  Shape<void>([&](ISDK& o) { o.OpenUrl(url); }, [&] { BridgeVoid(H(), {}, "openUrl", Named{"url", url}); });
}
void SDKToolManager::GotoAppStore(const std::string& packageName) {
  Shape<void>([&](ISDK& o) { o.GotoAppStore(packageName); },
              [&] { BridgeVoid(H(), {}, "gotoAppStore", Named{"packageName", packageName}); });
}
void SDKToolManager::OpenApp(int32_t id) {
  Shape<void>([&](ISDK& o) { o.OpenApp(id); }, [&] { BridgeVoid(H(), {}, "openApp", Named{"id", id}); });
}
bool SDKToolManager::IsAppInstalled(int32_t id) {
  // Java() matches only ISDK methods that take their parameters by const reference, so this call
  // with a plain number goes to Shape directly.
  return Shape<bool>([&](ISDK& o) { return o.IsAppInstalled(id); }, [&] { return Bridge<bool>(H(), {}, "isAppInstalled", id); });
}
bool SDKToolManager::OpenJumpAppActionStatic(const std::string& packageName, const std::string& appleUrl) {
  return Java(&ISDK::OpenJumpAppActionStatic, "openJumpAppActionStatic", packageName, appleUrl);
}
bool SDKToolManager::CheckCanOpenAppStatic(const std::string& packageName, const std::string& appleUrl) {
  // OtherOnly is given just the ISDK call, so there is no Java method to keep in step with this
  // one. The same holds for its other uses in this file.
  return SdkCall::OtherOnly<bool>([&](ISDK& o) { return o.CheckCanOpenAppStatic(packageName, appleUrl); });
}
Text SDKToolManager::GetOpenAppUserInfoStatic() {
  return SdkCall::OtherOnly<Text>([](ISDK& o) { return o.GetOpenAppUserInfoStatic(); });
}

// --- clipboard and photo album ---

void SDKToolManager::CopyMsgToClipboard(const std::string& msg) {
  Shape<void>([&](ISDK& o) { o.CopyMsgToClipboard(msg); },
              [&] { BridgeVoid(H(), {}, "copyMsgToClipboard", Named{"msg", msg}); });
}
Text SDKToolManager::GetClipboardMsg() { return Java(&ISDK::GetClipboardMsg, "getClipboardMsg"); }
void SDKToolManager::Copy2SystemDCIM(const std::string& copyFile) {
  Shape<void>([&](ISDK& o) { o.Copy2SystemDCIM(copyFile); },
              [&] { BridgeVoid(H(), {}, "copy2SystemDCIM", Named{"copyFile", copyFile}); });
}

// --- device, network and build ---

int32_t SDKToolManager::GetNetworkingStateStatic() { return Java(&ISDK::GetNetworkingStateStatic, "getNetworkingStateStatic"); }
Text SDKToolManager::GetNetworkTypeStatic() { return Java(&ISDK::GetNetworkTypeStatic, "getNetworkTypeStatic"); }
int32_t SDKToolManager::GetKeyboardHeightStatic() { return Java(&ISDK::GetKeyboardHeightStatic, "getKeyboardHeightStatic"); }
int32_t SDKToolManager::GameGetDevicePerformanceScore() {
  return Java(&ISDK::GameGetDevicePerformanceScore, "gameGetDevicePerformanceScore");
}
Text SDKToolManager::GameGetDevicePerformanceJson() {
  return Java(&ISDK::GameGetDevicePerformanceJson, "gameGetDevicePerformanceJson");
}
Text SDKToolManager::GetPreviousVersion() { return Java(&ISDK::GetPreviousVersion, "getPreviousVersion"); }
bool SDKToolManager::IsCurrentVersionOnlineParam() {
  return Java(&ISDK::IsCurrentVersionOnlineParam, "isCurrentVersionOnlineParam");
}
bool SDKToolManager::OnlineResStatic() { return Java(&ISDK::OnlineResStatic, "onlineResStatic"); }
void SDKToolManager::SetForbiddenBackPressStatic(bool forbidden) {
  Shape<void>([&](ISDK& o) { o.SetForbiddenBackPressStatic(forbidden); },
              [&] { BridgeVoid(H(), {}, "setForbiddenBackPressStatic", Named{"forbidden", forbidden}); });
}
void SDKToolManager::SetUserProperty(const std::string& jsonString, bool isSaveToLocal) {
  Shape<void>([&](ISDK& o) { o.SetUserProperty(jsonString, isSaveToLocal); },
              [&] {
                BridgeVoid(H(), {}, "setUserProperty", Named{"jsonString", jsonString},
                           Named{"isSaveToLocal", isSaveToLocal});
              });
}
// The platform's own answer. IsDebugVer is the value cached by Awake, which IsIgnoreSDK can force
// to true, so the two may differ.
bool SDKToolManager::IsDebugVersion() { return Java(&ISDK::IsDebugVersion, "isDebugVersion"); }
// Controls more than logging: outside the XYX environment checkTestModeCallback takes this answer
// as the intranet result, which can open the GM tools.
bool SDKToolManager::IsSupportLogStatic() { return Java(&ISDK::IsSupportLogStatic, "isSupportLogStatic"); }
void SDKToolManager::SetAppDebugStatic(int32_t debug) {
  // Goes to the Base() class and not to H(), as does the getter below. The Java() helper is tied
  // to H(), so both calls are written out.
  Shape<void>([&](ISDK& o) { o.SetAppDebugStatic(debug); },
              [&] { BridgeVoid(Base(), {}, "setAppDebugStatic", Named{"debug", debug}); });
}
int32_t SDKToolManager::GetAppDebugStatic(int32_t debugLevel) {
  return Shape<int32_t>([&](ISDK& o) { return o.GetAppDebugStatic(debugLevel); },
                        [&] { return Bridge<int32_t>(Base(), {}, "getAppDebugStatic", debugLevel); });
}
bool SDKToolManager::IsAutoTestStatic() { return Java(&ISDK::IsAutoTestStatic, "IsAutoTestStatic"); }
Text SDKToolManager::GetGameNetGroup() { return Java(&ISDK::GetGameNetGroup, "getGameNetGroup"); }

// --- union games, start and reports ---

void SDKToolManager::ShowUnionGameStatic(int32_t gameType, const std::string& gameName) {
  Shape<void>([&](ISDK& o) { o.ShowUnionGameStatic(gameType, gameName); },
              [&] { BridgeVoid(H(), {}, "showUnionGameStatic", Named{"gameType", gameType}, Named{"gameName", gameName}); });
}
void SDKToolManager::GoUnionGameHomeStatic() { JavaVoid(&ISDK::GoUnionGameHomeStatic, "goUnionGameHomeStatic"); }
int32_t SDKToolManager::GetGameHomePageEngineStatic() {
  return Java(&ISDK::GetGameHomePageEngineStatic, "getGameHomePageEngineStatic");
}
void SDKToolManager::EngineGameStart() { JavaVoid(&ISDK::EngineGameStart, "engineGameStart"); }
void SDKToolManager::ReportException(int32_t etype, const std::string& ename, const std::string& message,
                                     const std::string& stackTrace, bool quitProgram) {
  // quitProgram is only passed along; nothing in this method ends the program, so callers must not
  // count on it not returning.
  Shape<void>([&](ISDK& o) { o.ReportException(etype, ename, message, stackTrace, quitProgram); },
              [&] {
                BridgeVoid(H(), {}, "reportException", Named{"etype", etype}, Named{"ename", ename},
                           Named{"message", message}, Named{"stackTrace", stackTrace}, Named{"quitProgram", quitProgram});
              });
}
void SDKToolManager::SetGameLoginAccountId(const std::string& accountId, const std::string& serverGroupId,
                                           const std::string& serverId) {
  Shape<void>([&](ISDK& o) { o.SetGameLoginAccountId(accountId, serverGroupId, serverId); },
              [&] {
                BridgeVoid(H(), {}, "setGameLoginAccountId", Named{"accountId", accountId},
                           Named{"serverGroupId", serverGroupId}, Named{"serverId", serverId});
              });
}

// --- sounds ---

void SDKToolManager::PreloadEffect(const std::string& paths) {
  Shape<void>([&](ISDK& o) { o.PreloadEffect(paths); }, [&] { BridgeVoid(H(), {}, "preloadEffect", Named{"path", paths}); });
}
// Plays and stops run for every click: no bridge line for them.
int32_t SDKToolManager::PlayEffect(const std::string& path, bool isLoop) {
  return Shape<int32_t>([&](ISDK& o) { return o.PlayEffect(path, isLoop); },
                        [&] { return Bridge<int32_t>(H(), SdkCall::BridgeLog::Quiet(), "playEffect", path, isLoop); });
}
// Uses the same Java name as the shorter form. Java tells overloads apart by parameter types, so
// changing the number or type of these arguments would aim at a different method.
int32_t SDKToolManager::PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain) {
  return Shape<int32_t>([&](ISDK& o) { return o.PlayEffect(path, isLoop, pitch, pan, gain); },
                        [&] {
                          return Bridge<int32_t>(H(), SdkCall::BridgeLog::Quiet(), "playEffect", path, isLoop, pitch, pan,
                                                 gain);
                        });
}
void SDKToolManager::StopEffect(int32_t soundId) {
  Shape<void>([&](ISDK& o) { o.StopEffect(soundId); },
              [&] { BridgeVoid(H(), SdkCall::BridgeLog::Quiet(), "stopEffect", Named{"soundId", soundId}); });
}
void SDKToolManager::SetEffectsVolume(float volume) {
  Shape<void>([&](ISDK& o) { o.SetEffectsVolume(volume); },
              [&] { BridgeVoid(H(), {}, "setEffectsVolume", Named{"volume", volume}); });
}
void SDKToolManager::End() { JavaVoid(&ISDK::End, "end"); }

void SDKToolManager::PauseEffect(int32_t soundId) {
  // Unlike play and stop, pausing and resuming a sound keep the default bridge logging.
  Shape<void>([&](ISDK& o) { o.PauseEffect(soundId); }, [&] { BridgeVoid(H(), {}, "pauseEffect", Named{"soundId", soundId}); });
}
void SDKToolManager::ResumeEffect(int32_t soundId) {
  Shape<void>([&](ISDK& o) { o.ResumeEffect(soundId); },
              [&] { BridgeVoid(H(), {}, "resumeEffect", Named{"soundId", soundId}); });
}
float SDKToolManager::GetEffectsVolume() {
  float v = Java(&ISDK::GetEffectsVolume, "getEffectsVolume");
  // Logs the value as well as the call, so a volume that differs from the one last set can be seen
  // in the log.
  SdkCall::ProxyLog(LogTAG::SDK, "getEffectsVolume", ":", v);
  return v;
}
void SDKToolManager::UnloadEffect(const std::string& path) {
  Shape<void>([&](ISDK& o) { o.UnloadEffect(path); }, [&] { BridgeVoid(H(), {}, "unloadEffect", Named{"path", path}); });
}
void SDKToolManager::PauseAllEffects() { JavaVoid(&ISDK::PauseAllEffects, "pauseAllEffects"); }
void SDKToolManager::ResumeAllEffects() { JavaVoid(&ISDK::ResumeAllEffects, "resumeAllEffects"); }
void SDKToolManager::StopAllEffects() { JavaVoid(&ISDK::StopAllEffects, "stopAllEffects"); }
void SDKToolManager::SetAudioFocus(bool isAudioFocus) {
  Shape<void>([&](ISDK& o) { o.SetAudioFocus(isAudioFocus); },
              [&] { BridgeVoid(H(), {}, "setAudioFocus", Named{"isAudioFocus", isAudioFocus}); });
}

// --- vibration ---

void SDKToolManager::VibrateStatic(int64_t milliseconds, int32_t shakeLevel) {
  // Vibrates without looking at the player's setting; VibrateStatic_Override is the entry point
  // that respects it.
  Shape<void>([&](ISDK& o) { o.VibrateStatic(milliseconds, shakeLevel); },
              [&] {
                BridgeVoid(H(), {}, "vibrateStatic", Named{"milliseconds", milliseconds}, Named{"shakeLevel", shakeLevel});
              });
}
void SDKToolManager::VibrateStatic_Override(int64_t milliseconds, int32_t shakeLevel) {
  // A Vibration value of 0 drops the request silently; any other value lets it through with both
  // arguments unchanged.
  if (GameFrame::GlobalData::Vibration() != 0) VibrateStatic(milliseconds, shakeLevel);
}

// --- local notifications ---

void SDKToolManager::GameShowDelayNotify(const std::string& jsonStr) {
  Shape<void>([&](ISDK& o) { o.GameShowDelayNotify(jsonStr); },
              [&] { BridgeVoid(H(), {}, "gameShowDelayNotify", Named{"jsonStr", jsonStr}); });
}
void SDKToolManager::GameClearLocalNotify(const std::string& notifyId) {
  Shape<void>([&](ISDK& o) { o.GameClearLocalNotify(notifyId); },
              [&] { BridgeVoid(H(), {}, "gameClearLocalNotify", Named{"notifyId", notifyId}); });
}
bool SDKToolManager::GameGetNotificationOpenState() {
  return Java(&ISDK::GameGetNotificationOpenState, "gameGetNotificationOpenState");
}
Text SDKToolManager::GetGlobeIntent() { return Java(&ISDK::GetGlobeIntent, "getGlobeIntent"); }
void SDKToolManager::SetGlobeIntent(const std::string& value) {
  Shape<void>([&](ISDK& o) { o.SetGlobeIntent(value); }, [&] { BridgeVoid(H(), {}, "setGlobeIntent", Named{"value", value}); });
}
int32_t SDKToolManager::IsAllowedUserNotificationStatic() {
  // The callers below treat 0 as "not allowed" and any other number as allowed.
  return SdkCall::OtherOnly<int32_t>([](ISDK& o) { return o.IsAllowedUserNotificationStatic(); });
}
void SDKToolManager::ShowAllowedUserNotificationStatic() {
  SdkCall::OtherOnly<void>([](ISDK& o) { o.ShowAllowedUserNotificationStatic(); });
}
void SDKToolManager::CreateUserNotificationInfoStatic(const std::string& title, const std::string& content,
                                                      const std::string& dateStr, int32_t type) {
  SdkCall::OtherOnly<void>([&](ISDK& o) { o.CreateUserNotificationInfoStatic(title, content, dateStr, type); });
}
void SDKToolManager::CreateBadgeNumberNotificationInfoStatic(const std::string& dateStr) {
  SdkCall::OtherOnly<void>([&](ISDK& o) { o.CreateBadgeNumberNotificationInfoStatic(dateStr); });
}
void SDKToolManager::CancelUserNotificationInfoStatic() {
  SdkCall::OtherOnly<void>([](ISDK& o) { o.CancelUserNotificationInfoStatic(); });
}
void SDKToolManager::CreateNotify(const NotifyData&) { GameShowDelayNotify(nlohmann::json::object().dump()); }
// Reads the launch data stored as the globe intent and picks out three of its fields. The braces
// fill NotifyParams by position, so the order here has to follow the order of its members.
NotifyParams SDKToolManager::GetNotifyParams() {
  std::optional<CallbackData> data = Util::DataParse(GetGlobeIntent(), "getGlobeIntent");
  return {Util::Field(data, "CM_TYPE"), Util::Field(data, "CM_ACTION"), Util::Field(data, "CM_DATAFIELD")};
}
void SDKToolManager::CheckAllowedUserNotification() {
  int32_t r = IsAllowedUserNotificationStatic();
  CLog::SDKLog("检查APP是否拥有消息权限结果=" + std::to_string(r));
  // Only 0 leads to a request. The method does not wait for the player's reply, so a notification
  // created straight afterwards may still be dropped by the _Override methods.
  if (r != 0) return;
  CLog::SDKLog("请求开启通知权限");
  ShowAllowedUserNotificationStatic();
}
void SDKToolManager::CreateUserNotificationInfoStatic_Override(const std::string& title, const std::string& content,
                                                               const std::string& dateStr, int32_t type) {
  // Without permission the notification is dropped and the caller is not told. The permission is
  // asked for on each call rather than cached, so a change made while the game runs takes effect
  // at the next one.
  if (IsAllowedUserNotificationStatic() != 0) CreateUserNotificationInfoStatic(title, content, dateStr, type);
}
void SDKToolManager::CreateBadgeNumberNotificationInfoStatic_Override(const std::string& dateStr) {
  // Applies the same permission test to badge numbers, so a refused badge also disappears without
  // a sign to the caller.
  if (IsAllowedUserNotificationStatic() != 0) CreateBadgeNumberNotificationInfoStatic(dateStr);
}
