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
#include "sdk/SdkHooks.h"
#include "sdk/Util.h"

using GameFrame::AppSetting;
using GameFrame::CLog;
using GameFrame::LogTAG;
using SdkCall::Bridge;
using SdkCall::BridgeVoid;
using SdkCall::Named;
using SdkCall::Shape;
using Text = std::optional<std::string>;

namespace {

const engine::AndroidJavaClass& H() { return AndroidClass::GameActHelper(); }
const engine::AndroidJavaClass& Base() { return AndroidClass::BaseActivityHelper(); }

// A Java method with a result, through the call shape.
template <class R, class... A>
R Java(R (ISDK::*other)(const A&...), const char* method, const A&... args) {
  return Shape<R>([&](ISDK& o) { return (o.*other)(args...); }, [&] { return Bridge<R>(H(), {}, method, args...); });
}
template <class R>
R Java(R (ISDK::*other)(), const char* method) {
  return Shape<R>([&](ISDK& o) { return (o.*other)(); }, [&] { return Bridge<R>(H(), {}, method); });
}
void JavaVoid(void (ISDK::*other)(), const char* method) {
  Shape<void>([&](ISDK& o) { (o.*other)(); }, [&] { BridgeVoid(H(), {}, method); });
}

// A whole decimal number of 32 bits; none otherwise.
std::optional<int32_t> WholeNumber(const std::string& s) {
  int32_t v = 0;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (b != e && *b == '+') ++b;
  auto [end, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || end != e || b == e) return std::nullopt;
  return v;
}
std::optional<int64_t> WholeNumber64(const std::string& s) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// A text member as the object mapper reads it: a text, or a number in decimal; absent stays as it is.
void ReadText(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (it->is_string()) out = it->get<std::string>();
  else if (it->is_number()) out = it->dump();
  else throw std::runtime_error(std::string("member ") + key + " is no text");
}

SDKToolManager::SensitiveInfo ReadSensitiveInfo(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text);
  if (!j.is_object()) throw std::runtime_error("no JSON object");
  SDKToolManager::SensitiveInfo info;
  ReadText(j, "code", info.code);
  if (auto d = j.find("data"); d != j.end() && !d->is_null()) {
    if (!d->is_object()) throw std::runtime_error("member data is no object");
    ReadText(*d, "riskDescription", info.data.riskDescription);
    ReadText(*d, "riskresult", info.data.riskresult);
    if (auto f = d->find("levelFlag"); f != d->end() && !f->is_null()) {
      if (!f->is_boolean()) throw std::runtime_error("member levelFlag is no bool");
      info.data.levelFlag = f->get<bool>();
    }
  }
  return info;
}

}  // namespace

// --- FpsCounter ---

FpsCounter::FpsCounter(float updateInterval) {
  if (updateInterval <= 0) {
    CLog::Error("FpsCounter:Update interval is invalid.");
    return;
  }
  m_UpdateInterval = updateInterval;
}

void FpsCounter::Update(float, float realElapseSeconds) {
  ++m_Frames;
  m_Accumulator += realElapseSeconds;
  m_TimeLeft -= realElapseSeconds;
  if (m_TimeLeft > 0) return;
  m_CurrentFps = m_Accumulator > 0 ? static_cast<float>(m_Frames) / m_Accumulator : 0;
  m_Frames = 0;
  m_Accumulator = 0;
  m_TimeLeft += m_UpdateInterval;
}

// --- lifecycle ---

void SDKToolManager::Awake() {
  instance_ = this;
  IsDebugVer = IsDebugVersion();
  if (AppSetting::IsIgnoreSDK) IsDebugVer = true;
  GameFrame::VersionMondule::SetAssetPackService(this);
  using engine::JavaBridge;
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
}

void SDKToolManager::Start() {
  if (!AppSetting::IsVersionPackage && IsDebugVer) ShowToast("请注意，这个包是测试包！！！！");
  if (ITestDomainConfig* domains = SdkHooks::TestDomainConfig())
    domains->InitConfig();
  else
    InitConfig();
  StartRoutine(LoadGameInfo());
  m_fpsCounter = std::make_unique<FpsCounter>(1.0f);
}

void SDKToolManager::Update() {
  if (m_fpsCounter) {
    float d = engine::Time::UnscaledDeltaTime();
    m_fpsCounter->Update(d, d);
  }
  DebugGameProInfo();
}

void SDKToolManager::DebugGameProInfo() {
  double now = engine::Time::UnscaledTime();
  if (now <= debugWeekTime) return;
  debugWeekTime = now + debugInterval;
  char fps[32];
  std::snprintf(fps, sizeof fps, "%.2f", m_fpsCounter ? m_fpsCounter->CurrentFps() : 0.0f);
  engine::Log::Info(std::string("gameInfo: FPS:") + fps + " 游戏内存:" +
                    std::to_string(engine::Profiler::GetTotalAllocatedMemoryLong()) + " /" +
                    std::to_string(engine::Profiler::GetTotalReservedMemoryLong()));
}

void SDKToolManager::OnDestroy() {
  engine::JavaBridge::UnregisterReceiver(this);
  if (GameFrame::VersionMondule::AssetPackService() == this) GameFrame::VersionMondule::SetAssetPackService(nullptr);
  if (instance_ == this) instance_ = nullptr;
}

SDKToolManager::~SDKToolManager() {
  if (GameFrame::VersionMondule::AssetPackService() == this) GameFrame::VersionMondule::SetAssetPackService(nullptr);
  if (instance_ == this) instance_ = nullptr;
}

// --- messages, pages and switches ---

void SDKToolManager::ShowToast(const std::string& msg) {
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
  return Shape<bool>([&](ISDK& o) { return o.IsAppInstalled(id); }, [&] { return Bridge<bool>(H(), {}, "isAppInstalled", id); });
}
bool SDKToolManager::OpenJumpAppActionStatic(const std::string& packageName, const std::string& appleUrl) {
  return Java(&ISDK::OpenJumpAppActionStatic, "openJumpAppActionStatic", packageName, appleUrl);
}
bool SDKToolManager::CheckCanOpenAppStatic(const std::string& packageName, const std::string& appleUrl) {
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
bool SDKToolManager::IsDebugVersion() { return Java(&ISDK::IsDebugVersion, "isDebugVersion"); }
bool SDKToolManager::IsSupportLogStatic() { return Java(&ISDK::IsSupportLogStatic, "isSupportLogStatic"); }
void SDKToolManager::SetAppDebugStatic(int32_t debug) {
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
  Shape<void>([&](ISDK& o) { o.PauseEffect(soundId); }, [&] { BridgeVoid(H(), {}, "pauseEffect", Named{"soundId", soundId}); });
}
void SDKToolManager::ResumeEffect(int32_t soundId) {
  Shape<void>([&](ISDK& o) { o.ResumeEffect(soundId); },
              [&] { BridgeVoid(H(), {}, "resumeEffect", Named{"soundId", soundId}); });
}
float SDKToolManager::GetEffectsVolume() {
  float v = Java(&ISDK::GetEffectsVolume, "getEffectsVolume");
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
  Shape<void>([&](ISDK& o) { o.VibrateStatic(milliseconds, shakeLevel); },
              [&] {
                BridgeVoid(H(), {}, "vibrateStatic", Named{"milliseconds", milliseconds}, Named{"shakeLevel", shakeLevel});
              });
}
void SDKToolManager::VibrateStatic_Override(int64_t milliseconds, int32_t shakeLevel) {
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
NotifyParams SDKToolManager::GetNotifyParams() {
  std::optional<CallbackData> data = Util::DataParse(GetGlobeIntent(), "getGlobeIntent");
  return {Util::Field(data, "CM_TYPE"), Util::Field(data, "CM_ACTION"), Util::Field(data, "CM_DATAFIELD")};
}
void SDKToolManager::CheckAllowedUserNotification() {
  int32_t r = IsAllowedUserNotificationStatic();
  CLog::SDKLog("检查APP是否拥有消息权限结果=" + std::to_string(r));
  if (r != 0) return;
  CLog::SDKLog("请求开启通知权限");
  ShowAllowedUserNotificationStatic();
}
void SDKToolManager::CreateUserNotificationInfoStatic_Override(const std::string& title, const std::string& content,
                                                               const std::string& dateStr, int32_t type) {
  if (IsAllowedUserNotificationStatic() != 0) CreateUserNotificationInfoStatic(title, content, dateStr, type);
}
void SDKToolManager::CreateBadgeNumberNotificationInfoStatic_Override(const std::string& dateStr) {
  if (IsAllowedUserNotificationStatic() != 0) CreateBadgeNumberNotificationInfoStatic(dateStr);
}

// --- QR codes ---

Text SDKToolManager::CreateQRcodeSyncStatic(const std::string& content, int32_t widthPix, int32_t heightPix,
                                            int32_t padding) {
  return Shape<Text>([&](ISDK& o) { return o.CreateQRcodeSyncStatic(content, widthPix, heightPix, padding); },
                     [&] { return Bridge<Text>(H(), {}, "createQRcodeSyncStatic", content, widthPix, heightPix, padding); });
}
void SDKToolManager::CreateQRcodeAsyncStatic(const std::string& content, int32_t widthPix, int32_t heightPix,
                                             int32_t padding) {
  Shape<void>([&](ISDK& o) { o.CreateQRcodeAsyncStatic(content, widthPix, heightPix, padding); },
              [&] {
                BridgeVoid(H(), {}, "createQRcodeAsyncStatic", Named{"content", content}, Named{"widthPix", widthPix},
                           Named{"heightPix", heightPix}, Named{"padding", padding});
              });
}
void SDKToolManager::createQRcodeAsyncStatic_Override(const std::string& content, int32_t widthPix, int32_t heightPix,
                                                      int32_t padding, std::function<void(const std::string&)> callback) {
  QRcodeCallback = std::move(callback);
  CreateQRcodeAsyncStatic(content, widthPix, heightPix, padding);
}

// --- content checks and identity verification ---

Text SDKToolManager::CheckSensitiveWord(const std::string& content) {
  return Shape<Text>([&](ISDK& o) { return o.CheckSensitiveWord(content); },
                     [&] { return Bridge<Text>(H(), {}, "checkSensitiveWord", content); });
}
void SDKToolManager::CheckSensitiveWordByUrlStatic(const std::string& value) {
  Shape<void>([&](ISDK& o) { o.CheckSensitiveWordByUrlStatic(value); },
              [&] { BridgeVoid(H(), {}, "checkSensitiveWordByUrlStatic", Named{"value", value}); });
}
void SDKToolManager::CheckThirdSensitiveInfoStatic(int32_t etype, const std::string& checkInfo,
                                                   const std::string& scenestr) {
  Shape<void>([&](ISDK& o) { o.CheckThirdSensitiveInfoStatic(etype, checkInfo, scenestr); },
              [&] {
                BridgeVoid(H(), {}, "checkThirdSensitiveInfoStatic", Named{"etype", etype},
                           Named{"checkInfo", checkInfo}, Named{"scenestr", scenestr});
              });
}
void SDKToolManager::CheckThirdSensitiveInfo_M(const std::string& checkInfo,
                                               std::function<void(const CheckSensitiveReult&)> callBack, int32_t etype,
                                               const std::string& scenestr) {
  CheckThirdSensitiveInfoCallBack = std::move(callBack);
  CheckThirdSensitiveInfoStatic(etype, checkInfo, scenestr);
}
std::string SDKToolManager::GetSensitiveImp() {
  std::string key;
  if (AppInfoManager* info = AppInfoManager::Instance()) key = info->GetUmengAppKey().value_or("");
  return "{ \"nuvId\": \"" + key + "\" }";
}
Text SDKToolManager::GetSensitiveConfig() {
  Text r;
  if (!AppSetting::IsIgnoreSDK) {
    NUVSDKManager* m = NUVSDKManager::Existing();
    ISDK* other = AppSetting::IsXYXNativeMode() && m ? m->OtherPlatformSdk() : nullptr;
    r = other ? other->GetSensitiveConfig() : Text(GetSensitiveImp());
  }
  CLog::FrameworkLog("获取实名认证配置：" + r.value_or(""));
  return r;
}

// --- photo and camera permission, file picker ---

int32_t SDKToolManager::GetPhotoCameraAuthorizationStateStatic(int32_t ptype) {
  return Shape<int32_t>([&](ISDK& o) { return o.GetPhotoCameraAuthorizationStateStatic(ptype); },
                        [&] { return Bridge<int32_t>(H(), {}, "getPhotoCameraAuthorizationStateStatic", ptype); });
}
void SDKToolManager::ShowPhotoCameraAuthorizationStatic(int32_t ptype) {
  Shape<void>([&](ISDK& o) { o.ShowPhotoCameraAuthorizationStatic(ptype); },
              [&] { BridgeVoid(H(), {}, "showPhotoCameraAuthorizationStatic", Named{"ptype", ptype}); });
}
void SDKToolManager::ShowPhotoCameraAuthorizationStatic_Override(int32_t type, std::function<void(int32_t, int32_t)> Result) {
  ShowPhotoCameraAuthorizationCallback = std::move(Result);
  ShowPhotoCameraAuthorizationStatic(type);
}
void SDKToolManager::FileSelectorStatic(const std::string& fileFormat) {
  Shape<void>([&](ISDK& o) { o.FileSelectorStatic(fileFormat); },
              [&] { BridgeVoid(H(), {}, "fileSelectorStatic", Named{"fileFormat", fileFormat}); });
}
void SDKToolManager::FileSelector(const std::string& fileFormat, std::function<void(const std::string&)> callBack) {
  fileSelectorCallBack = std::move(callBack);
  FileSelectorStatic(fileFormat);
}

// --- other ---

void SDKToolManager::CleanAllFileCache() {
  CLog::FrameworkLog("CleanAllFileCache清除缓存");
  if (NUVSDKManager* m = NUVSDKManager::Existing())
    if (ISDK* other = m->OtherPlatformSdk()) other->CleanAllFileCache();
}
void SDKToolManager::AppQuit() { engine::Application::Quit(); }

// --- callbacks ---

void SDKToolManager::createQRcodeCallback(const Text& data) {
  if (QRcodeCallback) QRcodeCallback(data.value_or(""));
}

void SDKToolManager::checkThirdSensitiveInfoCallback(const Text& data) {
  CLog::SDKLog("checkThirdSensitiveInfoCallback回调：" + data.value_or(""));
  CheckSensitiveReult r;
  try {
    nlohmann::json outer = nlohmann::json::parse(data.value_or(""));
    if (!outer.is_object()) throw std::runtime_error("no JSON object");
    auto result = outer.find("result");
    if (result == outer.end() || !result->is_string()) throw std::runtime_error("no text under result");
    SensitiveInfo info = ReadSensitiveInfo(result->get<std::string>());
    r.IsOk = info.code == "200" && info.data.levelFlag;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("解析checkThirdSensitiveInfoCallback回调数据异常：") + e.what());
  }
  if (CheckThirdSensitiveInfoCallBack) CheckThirdSensitiveInfoCallBack(r);
}

void SDKToolManager::checkThirdSensitiveInfoCallback_XYX(const Text& data) {
  CLog::SDKLog("checkThirdSensitiveInfoCallback_XYX回调：" + data.value_or(""));
  CheckSensitiveReult r;
  try {
    SensitiveInfo info = ReadSensitiveInfo(data.value_or(""));
    r.IsOk = info.code == "200" && info.data.levelFlag;
    r.riskDescription = info.data.riskDescription;
    r.riskresult = info.data.riskresult;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("解析checkThirdSensitiveInfoCallback回调数据异常：") + e.what());
  }
  if (CheckThirdSensitiveInfoCallBack) CheckThirdSensitiveInfoCallBack(r);
}

void SDKToolManager::checkThirdSensitiveInfoCallback_XYX(const std::string& code, const std::string&, bool levelFlag) {
  CLog::SDKLog("checkThirdSensitiveInfoCallback_XYX：code[" + code + "] levelFlag[" + (levelFlag ? "True" : "False") + "]");
  CheckSensitiveReult r;
  r.IsOk = levelFlag && code == "200";
  if (CheckThirdSensitiveInfoCallBack) CheckThirdSensitiveInfoCallBack(r);
}

void SDKToolManager::showPhotoCameraAuthorizationCallback(const Text& data) {
  std::optional<CallbackData> d = Util::DataParse(data, "showPhotoCameraAuthorizationCallback");
  int32_t type = WholeNumber(Util::Field(d, "type")).value_or(0);
  int32_t result = WholeNumber(Util::Field(d, "result")).value_or(0);
  if (ShowPhotoCameraAuthorizationCallback) ShowPhotoCameraAuthorizationCallback(type, result);
}

void SDKToolManager::serverFileSelectorCallBack(const Text& data) {
  CLog::SDKLog("serverFileSelectorCallBack：" + data.value_or(""));
  std::string path = Util::Field(Util::DataParse(data, "serverFileSelectorCallBack"), "path");
  if (fileSelectorCallBack) fileSelectorCallBack(path);
}

void SDKToolManager::certificationCallback(const Text& data) {
  CLog::SDKLog("certificationCallback：" + data.value_or(""));
  try {
    std::string result = Util::Field(Util::DataParse(data, "certificationCallback"), "result");
    if (std::optional<int32_t> n = WholeNumber(result))
      GameFrame::MsgDispatcher::SendMessage("GF_CertificationCallback", *n);
    else
      CLog::Error("实名认证结果解析失败，原始值：" + result);
  } catch (const std::exception& e) {
    CLog::Error(std::string("实名认证发生异常:") + e.what());
  }
}

void SDKToolManager::downloadGoogleAssetSuccessCallBack(const Text& data) {
  CLog::SDKLog("downloadGoogleAssetSuccessCallBack回调" + data.value_or(""));
  std::string name = Util::Field(Util::DataParse(data, "downloadGoogleAssetSuccessCallBack"), "moduleName");
  if (!DownloadGoogleAssetResultCallBack.Empty()) DownloadGoogleAssetResultCallBack.Invoke(name, 0);
}

void SDKToolManager::downloadGoogleAssetFailCallBack(const Text& data) {
  CLog::SDKLog("downloadGoogleAssetFailCallBack回调" + data.value_or(""));
  std::optional<CallbackData> d = Util::DataParse(data, "downloadGoogleAssetFailCallBack");
  std::string name = Util::Field(d, "moduleName");
  int32_t code = WholeNumber(Util::Field(d, "errorCode")).value_or(2);
  // A failed download is no longer running: a later DownGameAsset starts it afresh.
  downingGameAssets.erase(name);
  if (!DownloadGoogleAssetResultCallBack.Empty()) DownloadGoogleAssetResultCallBack.Invoke(name, code);
}

void SDKToolManager::downloadGoogleAssetScheduleCallBack(const Text& data) {
  CLog::SDKLog("downloadGoogleAssetScheduleCallBack回调" + data.value_or(""));
  std::optional<CallbackData> d = Util::DataParse(data, "downloadGoogleAssetScheduleCallBack");
  std::string name = Util::Field(d, "moduleName");
  int64_t done = WholeNumber64(Util::Field(d, "downloadSize")).value_or(0);
  int64_t total = WholeNumber64(Util::Field(d, "totalSize")).value_or(0);
  if (!DownloadGoogleAssetProgressEvent.Empty()) DownloadGoogleAssetProgressEvent.Invoke(name, done, total);
}

// --- asset packs ---

void from_json(const nlohmann::json& j, GameInfo& g) {
  g.GameIndex = j.value("GameIndex", 0);
  g.GameName = j.value("GameName", std::string());
  g.GPAssetPackType = static_cast<GameFrame::GPAssetPackType>(j.value("GPAssetPackType", 0));
  g.GPAssetPackName = j.value("GPAssetPackName", std::string());
}

engine::Routine SDKToolManager::LoadGameInfo() {
  const std::string path = (std::filesystem::absolute(engine::Application::StreamingAssetsPath()) / "GADConfig").string();
  auto request = engine::WebRequest::Get("file://" + path);
  co_await request->Send();
  if (request->Result() == engine::WebRequestResult::Success) {
    std::vector<GameInfo> rows;
    bool parsed = true;
    try {
      rows = nlohmann::json::parse(request->Text()).get<std::vector<GameInfo>>();
    } catch (const std::exception& e) {
      // A body that does not parse reads as an empty table: every game then loads without packs.
      CLog::Error(std::string("多玩法信息表解析失败：") + e.what());
      rows.clear();
      parsed = false;
    }
    dicGameInfo.emplace();
    for (GameInfo& row : rows) {
      if (dicGameInfo->count(row.GameName)) {
        CLog::Warning("多玩法信息表中有重复的GameName=[" + row.GameName + "]");
        continue;
      }
      std::string name = row.GameName;
      dicGameInfo->emplace(std::move(name), std::move(row));
    }
    if (parsed) {
      if (!GameFrame::GlobalData::IsReleaseVersion()) ShowToast("警告：，请确认是否开启谷歌资源分包");
      CLog::FrameworkLog("加载多玩法信息配置表成功" + request->Text());
    }
  }
  m_gameInfoReadOver = true;
  CLog::FrameworkLog("加载玩法信息文件完成");
}

engine::Routine SDKToolManager::AwaitLoadGameInfo() {
  while (!m_gameInfoReadOver) co_await engine::NextFrame{};
}

const GameInfo* SDKToolManager::FindGameInfo(const std::string& GameName) const {
  if (!dicGameInfo) return nullptr;
  auto it = dicGameInfo->find(GameName);
  return it == dicGameInfo->end() ? nullptr : &it->second;
}

SDKToolManager::GPAssetPackType SDKToolManager::GetGameAssetType(const std::string& GameName) {
  const GameInfo* row = FindGameInfo(GameName);
  return row ? row->GPAssetPackType : GPAssetPackType::Disable;
}

int32_t SDKToolManager::GetGameAssetState(const std::string& GameName) {
  if (!dicGameInfo) {
    CLog::Warning("GameInfo集合未null");
    return 0;
  }
  if (GetGameAssetType(GameName) == GPAssetPackType::Disable) {
    CLog::FrameworkLog("[" + GameName + "]不进行资源分包");
    return 1;
  }
  if (GetGoogleAssetPath(GameName).empty()) return downingGameAssets.count(GameName) ? 2 : 0;
  downingGameAssets.erase(GameName);
  return 1;
}

void SDKToolManager::DownGameAsset(const std::string& GameName) {
  if (GetGameAssetType(GameName) == GPAssetPackType::Disable) {
    CLog::FrameworkLog("[" + GameName + "]不进行资源分包,不触发下载");
    return;
  }
  if (!GetGoogleAssetPath(GameName).empty()) {
    CLog::FrameworkLog("本地拥有[" + GameName + "]资源包,不进行重复下载");
    return;
  }
  CLog::FrameworkLog("本地未拥有[" + GameName + "]资源包");
  if (auto it = downingGameAssets.find(GameName); it != downingGameAssets.end()) {
    it->second = 2;
    CLog::FrameworkLog("[" + GameName + "] 重新下载");
  } else {
    downingGameAssets[GameName] = 2;
    CLog::FrameworkLog("开始下载[" + GameName + "]资源");
  }
  DownloadGoogleAsset(GameName);
}

void SDKToolManager::DownloadGoogleAsset(const std::string& moduleName) {
  Shape<void>([&](ISDK& o) { o.DownloadGoogleAsset(moduleName); },
              [&] { BridgeVoid(H(), {}, "downloadGoogleAsset", Named{"moduleName", moduleName}); });
}
std::string SDKToolManager::GetGoogleAssetPath(const std::string& moduleName) {
  return Java(&ISDK::GetGoogleAssetPath, "getGoogleAssetPath", moduleName).value_or("");
}
int64_t SDKToolManager::GetGoogleAssetTotalSize(const std::string& moduleName) {
  return Java(&ISDK::GetGoogleAssetTotalSize, "getGoogleAssetTotalSize", moduleName);
}
int64_t SDKToolManager::GetGoogleAssetDownloadSize(const std::string& moduleName) {
  return Java(&ISDK::GetGoogleAssetDownloadSize, "getGoogleAssetDownloadSize", moduleName);
}

// --- server time and run time ---

int64_t SDKToolManager::GetServerTimeByServerTimeZoneStatic() {
  return Shape<int64_t>([](ISDK& o) { return o.GetServerTimeByServerTimeZoneStatic(); },
                        [] { return Bridge<int64_t>(H(), SdkCall::BridgeLog::Quiet(), "getServerTimeByServerTimeZoneStatic"); });
}
int64_t SDKToolManager::GetServerTimeStatic() { return Java(&ISDK::GetServerTimeStatic, "getServerTimeStatic"); }
int32_t SDKToolManager::GetDurationTimeStatic() { return Java(&ISDK::GetDurationTimeStatic, "getDurationTimeStatic"); }
int32_t SDKToolManager::GetDaysByFirstLaunch() { return Java(&ISDK::GetDaysByFirstLaunch, "getDaysByFirstLaunch"); }
int64_t SDKToolManager::GetServerTimeByServerTimeZone() {
  int64_t t = GetServerTimeByServerTimeZoneStatic();
  return t == 0 ? 0 : t - 28'800'000;
}

// ---- domains and the GM gate ----

void SDKToolManager::InitConfig() {
  const std::string p = AppInfoManager::Instance() ? AppInfoManager::Instance()->GetOnlineConfigParams("NetDType").value_or("") : "";
  IsActiveD = !p.empty() && p != "1";
  if (!IsDebugVer && IsActiveD) {
    ShowToast("错误!，非法的域名获取模式");
    if (auto* reports = ReportManager::Instance()) reports->ReportGetDType();
    // An online parameter must not send a release build's login and token to another host.
    IsActiveD = false;
  }
  if (IsActiveD) {
    CLog::SDKLog("准备加载域名配置");
    if (auto* mono = GameFrame::GameFrameMono::GetInstance()) mono->StartStoredRequest();
  }
}

Text SDKToolManager::GetGameBizDomainStatic(const std::string& gamename, const std::string& businessName) {
  return Bridge<Text>(H(), {}, "getGameBizDomainStatic", gamename, businessName);
}

std::string SDKToolManager::GetGameBizDomainStatic_Override(const std::string& gamename, int32_t dType,
                                                            const std::string& businessName) {
  if (dType == static_cast<int32_t>(GameFrame::DType::RD)) {
    if (AppSetting::IsXYXNativeMode()) {
      // The mini-game domain table is not on this platform: no domain.
      CLog::Log(GameFrame::LogTAG::GFDefault, "使用框架接口获取域名");
      return {};
    }
    CLog::Log(GameFrame::LogTAG::GFDefault, "使用平台接口获取域名");
    return GetGameBizDomainStatic(gamename, businessName).value_or("");
  }
  if (IsActiveD) {
    auto* mono = GameFrame::GameFrameMono::GetInstance();
    return mono ? mono->GetDomainValue(gamename, static_cast<GameFrame::DType>(dType), businessName) : std::string();
  }
  CLog::SDKLog("要获取测试域名，请打开[NetDType]在线参数");
  return {};
}

void SDKToolManager::IsIntranet() {
  IntranetResult = false;
  IsIntranetCheckOver = false;
  checkTestModeCallback(R"({"code":1})");
}

void SDKToolManager::checkTestModeCallback(const std::string& text) {
  if (AppSetting::IsXYXEnvironment()) {
    CLog::Log("获取内网情况：" + text);
    if (WholeNumber(Util::Field(Util::DataParse(text, "checkTestModeCallback"), "code")).value_or(0) == 1)
      IntranetResult = true;
  } else if (IsSupportLogStatic()) {
    IntranetResult = true;
  }
  IsIntranetCheckOver = true;
}

void SDKToolManager::IsCanShowGM(std::function<void(bool)> answer) {
  if (IsDebugVer) {
    answer(true);
    return;
  }
  // The in-house check of this platform answers at once.
  IsIntranet();
  const bool intranet = IntranetResult;
  const std::string p =
      AppInfoManager::Instance() ? AppInfoManager::Instance()->GetOnlineConfigParams("gm_tool_param").value_or("") : "";
  if (!p.empty()) {
    const int32_t n = WholeNumber(p).value_or(0);
    CLog::ReleaseLog("GM在线参数值为" + std::to_string(n));
    // In a release build the online switch alone does not open the tools for every player.
    if (n == 1 && (!GameFrame::GlobalData::IsReleaseVersion() || intranet)) {
      ShowToast("警告！，GM在线参数为1");
      OpenGMModules();
      answer(true);
      return;
    }
    answer(false);
    return;
  }
  if (intranet) {
    OpenGMModules();
    answer(true);
    return;
  }
  answer(false);
}

void SDKToolManager::OpenGMModules() {
  CLog::SetIsShowLog(true);
  if (GameFrame::GlobalData::IsReleaseVersion()) {
    ShowToast("警告：正式包开启GM模块");
    if (auto* reports = ReportManager::Instance()) reports->ReportGMLogOpen();
  }
}
