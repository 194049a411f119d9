#include "sdk/AppInfoManager.h"

#include <cctype>
#include <charconv>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/bridge/JavaBridge.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/GlobalData.h"
#include "sdk/AndroidClass.h"
#include "sdk/CacheDataUtility.h"
#include "sdk/SDKToolManager.h"
#include "sdk/SdkCall.h"
#include "sdk/SdkHooks.h"
#include "sdk/Util.h"

using GameFrame::CLog;
using GameFrame::LogTAG;
using SdkCall::Bridge;
using SdkCall::BridgeVoid;
using SdkCall::Named;
using SdkCall::Shape;
using Text = std::optional<std::string>;

namespace {

template <class R>
R Op(R (ISDK::*other)(), R (*java)()) {
  return Shape<R>([&](ISDK& o) { return (o.*other)(); }, java);
}

// Device identifiers are logged shortened: the device id doubles as a guest's login id.
Text Identifier(Text value, const char* proxyMethod) {
  if (proxyMethod) SdkCall::ProxyLog(LogTAG::SDK, proxyMethod, ":", SdkCall::Shortened(value));
  return value;
}

const engine::AndroidJavaClass& H() { return AndroidClass::GameActHelper(); }

// Bridge of an identifier: the usual line, with the value shortened.
Text IdBridge(const char* method) {
  Text r = Bridge<Text>(H(), SdkCall::BridgeLog::Quiet(), method);
  if (CLog::IsShowLog && CLog::TagPasses(LogTAG::SDK))
    CLog::SDKLog(std::string("调用安卓") + method + "::  返回值为：[" + SdkCall::Shortened(r) + "]");
  return r;
}

}  // namespace

void AppInfoManager::Awake() {
  instance_ = this;
  localeRegistration_ = GameFrame::DataServices::Register<GameFrame::ILocaleService>(*this);
  GameFrame::GlobalData::SetInstallDaySource([] {
    SDKToolManager* t = SDKToolManager::Instance();
    return t ? t->GetDaysByFirstLaunch() : 0;
  });
  using engine::JavaBridge;
  JavaBridge::RegisterReceiver(this, "OnlineIsoCountryCodeCallback", [this](const Text& t) { OnlineIsoCountryCodeCallback(t); });
  JavaBridge::RegisterReceiver(this, "onlineParamLoadStateCallBack", [this](const Text& t) { onlineParamLoadStateCallBack(t); });
}

void AppInfoManager::OnDestroy() {
  engine::JavaBridge::UnregisterReceiver(this);
  localeRegistration_.Reset();
  if (instance_ == this) {
    GameFrame::GlobalData::SetInstallDaySource({});
    instance_ = nullptr;
  }
}

AppInfoManager::~AppInfoManager() {
  if (instance_ == this) instance_ = nullptr;
}

Text AppInfoManager::GetPackageName() { return Op(&ISDK::GetPackageName, &AppInfoAndroid::GetPackageName); }
Text AppInfoManager::GetVersionName() { return Op(&ISDK::GetVersionName, &AppInfoAndroid::GetVersionName); }
Text AppInfoManager::GetInstallVersion() { return Op(&ISDK::GetInstallVersion, &AppInfoAndroid::GetInstallVersion); }
bool AppInfoManager::IsInstallVersion() { return Op(&ISDK::IsInstallVersion, &AppInfoAndroid::IsInstallVersion); }
bool AppInfoManager::IsFirstStartVer() { return Op(&ISDK::IsFirstStartVer, &AppInfoAndroid::IsFirstStartVer); }
int32_t AppInfoManager::GetStartNum() { return Op(&ISDK::GetStartNum, &AppInfoAndroid::GetStartNum); }
int64_t AppInfoManager::GetFirstInstallTime() { return Op(&ISDK::GetFirstInstallTime, &AppInfoAndroid::GetFirstInstallTime); }
int64_t AppInfoManager::GetAppBuildTime() { return Op(&ISDK::GetAppBuildTime, &AppInfoAndroid::GetAppBuildTime); }
int64_t AppInfoManager::GetAppLastLaunchTimeStatic() {
  return Op(&ISDK::GetAppLastLaunchTimeStatic, &AppInfoAndroid::GetAppLastLaunchTimeStatic);
}
Text AppInfoManager::GetAppChannel() { return Op(&ISDK::GetAppChannel, &AppInfoAndroid::GetAppChannel); }
int32_t AppInfoManager::GetAppChannelId() { return Op(&ISDK::GetAppChannelId, &AppInfoAndroid::GetAppChannelId); }
void AppInfoManager::SetAppChannelId(int32_t channelId) {
  Shape<void>([&](ISDK& o) { o.SetAppChannelId(channelId); }, [&] { AppInfoAndroid::SetAppChannelId(channelId); });
}
Text AppInfoManager::GetAppChannelGroup() { return Op(&ISDK::GetAppChannelGroup, &AppInfoAndroid::GetAppChannelGroup); }
Text AppInfoManager::GetChannelInfoStatic() { return Op(&ISDK::GetChannelInfoStatic, &AppInfoAndroid::GetChannelInfoStatic); }
int32_t AppInfoManager::GetScreenWidth() { return Op(&ISDK::GetScreenWidth, &AppInfoAndroid::GetScreenWidth); }
int32_t AppInfoManager::GetScreenHeight() { return Op(&ISDK::GetScreenHeight, &AppInfoAndroid::GetScreenHeight); }
int32_t AppInfoManager::GetSystemLanguage() { return Op(&ISDK::GetSystemLanguage, &AppInfoAndroid::GetSystemLanguage); }
int32_t AppInfoManager::GetLocaleLanguageCode() {
  return Op(&ISDK::GetLocaleLanguageCode, &AppInfoAndroid::GetLocaleLanguageCode);
}
int32_t AppInfoManager::GetLocaleCountryCode() { return Op(&ISDK::GetLocaleCountryCode, &AppInfoAndroid::GetLocaleCountryCode); }
int32_t AppInfoManager::GetPublishCountryCode() {
  return Op(&ISDK::GetPublishCountryCode, &AppInfoAndroid::GetPublishCountryCode);
}
Text AppInfoManager::GetOsCountryCode() { return Op(&ISDK::GetOsCountryCode, &AppInfoAndroid::GetOsCountryCode); }
int32_t AppInfoManager::GetDeviceLocalStatic() { return Op(&ISDK::GetDeviceLocalStatic, &AppInfoAndroid::GetDeviceLocalStatic); }
Text AppInfoManager::GetDeviceId() { return Op(&ISDK::GetDeviceId, &AppInfoAndroid::GetDeviceId); }
Text AppInfoManager::GetUUID() { return Op(&ISDK::GetUUID, &AppInfoAndroid::GetUUID); }
Text AppInfoManager::GetPhoneInfo() { return Op(&ISDK::GetPhoneInfo, &AppInfoAndroid::GetPhoneInfo); }
Text AppInfoManager::GetLocalMacAddress() { return Op(&ISDK::GetLocalMacAddress, &AppInfoAndroid::GetLocalMacAddress); }
Text AppInfoManager::GetAndroidId() {
  return Identifier(Op(&ISDK::GetAndroidId, &AppInfoAndroid::GetAndroidId), "getAndroidId");
}
Text AppInfoManager::GetIMEI() { return Identifier(Op(&ISDK::GetIMEI, &AppInfoAndroid::GetIMEI), "getIMEI"); }
Text AppInfoManager::GetIMSI() { return Identifier(Op(&ISDK::GetIMSI, &AppInfoAndroid::GetIMSI), "getIMSI"); }
bool AppInfoManager::IsWifi() { return Op(&ISDK::IsWifi, &AppInfoAndroid::IsWifi); }
bool AppInfoManager::IsRootSystem() { return Op(&ISDK::IsRootSystem, &AppInfoAndroid::IsRootSystem); }
int32_t AppInfoManager::GetSDAvailableSizeStatic() {
  return Op(&ISDK::GetSDAvailableSizeStatic, &AppInfoAndroid::GetSDAvailableSizeStatic);
}
int32_t AppInfoManager::GetDesignModeStatic() { return Op(&ISDK::GetDesignModeStatic, &AppInfoAndroid::GetDesignModeStatic); }
Text AppInfoManager::GetUmengAppKey() { return Op(&ISDK::GetUmengAppKey, &AppInfoAndroid::GetUmengAppKey); }
Text AppInfoManager::GetNuvId() {
  CLog::SDKLog("获取设备ID：");
  return Op(&ISDK::GetNuvId, &AppInfoAndroid::GetUmengAppKey);
}
bool AppInfoManager::ShowMoreGameStatic() { return Op(&ISDK::ShowMoreGameStatic, &AppInfoAndroid::ShowMoreGameStatic); }
void AppInfoManager::ShowPreferences() { Op(&ISDK::ShowPreferences, &AppInfoAndroid::ShowPreferences); }
void AppInfoManager::JumpToAppSetting() { Op(&ISDK::JumpToAppSetting, &AppInfoAndroid::JumpToAppSetting); }
void AppInfoManager::JumpToPermissionSettingStatic() {
  Op(&ISDK::JumpToPermissionSettingStatic, &AppInfoAndroid::JumpToPermissionSettingStatic);
}
void AppInfoManager::OpenPrivacyRecallActStatic() {
  Op(&ISDK::OpenPrivacyRecallActStatic, &AppInfoAndroid::OpenPrivacyRecallActStatic);
}
bool AppInfoManager::ShowPrivacyRecallStatic() {
  return Op(&ISDK::ShowPrivacyRecallStatic, &AppInfoAndroid::ShowPrivacyRecallStatic);
}
bool AppInfoManager::LinkToWeiboProfileInfo(const std::string& eurl) {
  return Shape<bool>([&](ISDK& o) { return o.LinkToWeiboProfileInfo(eurl); },
                     [&] { return AppInfoAndroid::LinkToWeiboProfileInfo(eurl); });
}

Text AppInfoManager::GetOnlineConfigParams(const std::string& param) {
  Text value = Shape<Text>([&](ISDK& o) { return o.GetOnlineConfigParams(param); },
                           [&] { return AppInfoAndroid::GetOnlineConfigParams(param); });
  if (IOnlineConfigReport* report = SdkHooks::OnlineConfigReport()) {
    try {
      report->ReportOnlineConfigParams(param, value && !value->empty() ? "1" : "0", "");
    } catch (const std::exception&) {
      CLog::Error("上报在线参数异常[" + param + "]");
    }
  }
  return value;
}
Text AppInfoManager::GetOnlineConfigParamsByAppVer(const std::string& param) {
  return Shape<Text>([&](ISDK& o) { return o.GetOnlineConfigParamsByAppVer(param); },
                     [&] { return AppInfoAndroid::GetOnlineConfigParamsByAppVer(param); });
}
Text AppInfoManager::GetAllOnlineConfigParamsStatic() {
  return Op(&ISDK::GetAllOnlineConfigParamsStatic, &AppInfoAndroid::GetAllOnlineConfigParamsStatic);
}
Text AppInfoManager::GetAllOnlineConfigJsonParamsStatic() {
  return Op(&ISDK::GetAllOnlineConfigJsonParamsStatic, &AppInfoAndroid::GetAllOnlineConfigJsonParamsStatic);
}
bool AppInfoManager::IsOnlineParamReady() { return Op(&ISDK::IsOnlineParamReady, &AppInfoAndroid::IsOnlineParamReady); }
void AppInfoManager::GetOnlineOsCountryCode() {
  Op(&ISDK::GetOnlineOsCountryCode, &AppInfoAndroid::GetOnlineOsCountryCode);
}

Text AppInfoManager::GetIDFA() {
  Text r = SdkCall::OtherOnly<Text>([](ISDK& o) { return o.GetIDFA(); });
  SdkCall::ProxyLog(LogTAG::SDK, "getIDFA", ":", r);
  return r;
}
int32_t AppInfoManager::GetATTrackStateStatic() {
  int32_t r = SdkCall::OtherOnly<int32_t>([](ISDK& o) { return o.GetATTrackStateStatic(); });
  SdkCall::ProxyLog(LogTAG::SDK, "getATTrackStateStatic", ":", r);
  return r;
}
void AppInfoManager::ShowAllowedUserATTrackStatic() {
  SdkCall::OtherOnly<void>([](ISDK& o) { o.ShowAllowedUserATTrackStatic(); });
  CLog::SDKLog("调用代理层showAllowedUserATTrackStatic:");
}

std::string AppInfoManager::Dev_ID() const { return CacheDataUtility::SDKGlobalCacheData().dev_id.value_or(""); }

void AppInfoManager::GetOnlineOsCountryCode_Override(std::function<void(const std::string&)> handler) {
  OsCountryCodeCallBack = std::move(handler);
  GetOnlineOsCountryCode();
}

AppInfoManager::ChannelKind AppInfoManager::GetAppChannel_Override() {
  Text channel = GetAppChannel();
  if (!channel || channel->empty()) {
    CLog::SDKLog("AppInfo:APPChannel为空");
    return {0, 0};
  }
  const char* keys[] = {oppo, vivo, xiaomi, huawei, google, toutiao};
  for (int i = 0; i < 6; ++i)
    if (channel->find(keys[i]) != std::string::npos) return {i + 1, GetAppChannelChild(*channel, keys[i])};
  return {0, 0};
}

int32_t AppInfoManager::GetAppChannelChild(const std::string& channel, const std::string& key) {
  std::string rest = channel;
  if (!key.empty())
    for (size_t at = rest.find(key); at != std::string::npos; at = rest.find(key, at)) rest.erase(at, key.size());
  size_t b = 0, e = rest.size();
  while (b < e && std::isspace(static_cast<unsigned char>(rest[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(rest[e - 1]))) --e;
  if (b < e && rest[b] == '+') ++b;
  int32_t v = 0;
  auto [end, ec] = std::from_chars(rest.data() + b, rest.data() + e, v);
  return ec == std::errc() && end == rest.data() + e && b < e ? v : 0;
}

const ChannelInfo& AppInfoManager::GetChannelInfoStatic_Override() {
  if (channelInfo) return *channelInfo;
  // Not an object: every member reads empty, and that is kept too.
  std::optional<CallbackData> data = Util::DataParse(GetChannelInfoStatic(), "getChannelInfoStatic");
  channelInfo = ChannelInfo{Util::Field(data, "chnlAzb"), Util::Field(data, "chnlAb"), Util::Field(data, "chnlFlag"),
                            Util::Field(data, "chnlCountry")};
  return *channelInfo;
}

void AppInfoManager::OnlineIsoCountryCodeCallback(const Text& data) {
  CLog::SDKLog("AppInfo:收到设备地区回调：" + data.value_or(""));
  std::string code = Util::Field(Util::DataParse(data, "OnlineIsoCountryCodeCallback"), "result");
  if (code.empty()) {
    CLog::SDKLog("AppInfo:通过在线参数获取的设备地区为null，调用本地的：");
    code = GetOsCountryCode().value_or("");
  }
  if (OsCountryCodeCallBack) OsCountryCodeCallBack(code);
}

void AppInfoManager::onlineParamLoadStateCallBack(const Text& data) {
  CLog::SDKLog("onlineParamLoadStateCallBack：" + data.value_or(""));
  if (Util::Field(Util::DataParse(data, "onlineParamLoadStateCallBack"), "code") != "1") return;
  CLog::SDKLog("获取在线参数成功，发送消息给业务层");
  GameFrame::MsgDispatcher::SendMessage("OnOnlineParamBack");
}

// --- Java side ---

Text AppInfoAndroid::GetPackageName() { return Bridge<Text>(H(), {}, "getPackageName"); }
Text AppInfoAndroid::GetVersionName() { return Bridge<Text>(H(), {}, "getVersionName"); }
Text AppInfoAndroid::GetInstallVersion() { return Bridge<Text>(H(), {}, "getInstallVersion"); }
bool AppInfoAndroid::IsInstallVersion() { return Bridge<bool>(H(), {}, "isInstallVersion"); }
bool AppInfoAndroid::IsFirstStartVer() { return Bridge<bool>(H(), {}, "isFirstStartVer"); }
int32_t AppInfoAndroid::GetStartNum() { return Bridge<int32_t>(H(), {}, "getStartNum"); }
int64_t AppInfoAndroid::GetFirstInstallTime() { return Bridge<int64_t>(H(), {}, "getFirstInstallTime"); }
int64_t AppInfoAndroid::GetAppBuildTime() { return Bridge<int64_t>(H(), {}, "getAppBuildTime"); }
int64_t AppInfoAndroid::GetAppLastLaunchTimeStatic() { return Bridge<int64_t>(H(), {}, "getAppLastLaunchTimeStatic"); }
Text AppInfoAndroid::GetAppChannel() { return Bridge<Text>(H(), {}, "getAppChannel"); }
int32_t AppInfoAndroid::GetAppChannelId() { return Bridge<int32_t>(H(), {}, "getAppChannelId"); }
void AppInfoAndroid::SetAppChannelId(int32_t channelId) {
  BridgeVoid(H(), {}, "setAppChannelId", Named{"channelId", channelId});
}
Text AppInfoAndroid::GetAppChannelGroup() { return Bridge<Text>(H(), {}, "getAppChannelGroup"); }
Text AppInfoAndroid::GetChannelInfoStatic() { return Bridge<Text>(H(), {}, "getChannelInfoStatic"); }
int32_t AppInfoAndroid::GetScreenWidth() { return Bridge<int32_t>(H(), {}, "getScreenWidth"); }
int32_t AppInfoAndroid::GetScreenHeight() { return Bridge<int32_t>(H(), {}, "getScreenHeight"); }
int32_t AppInfoAndroid::GetSystemLanguage() { return Bridge<int32_t>(H(), {}, "getSystemLanguage"); }
int32_t AppInfoAndroid::GetLocaleLanguageCode() { return Bridge<int32_t>(H(), {}, "getLocaleLanguageCode"); }
int32_t AppInfoAndroid::GetLocaleCountryCode() { return Bridge<int32_t>(H(), {}, "getLocaleCountryCode"); }
int32_t AppInfoAndroid::GetPublishCountryCode() { return Bridge<int32_t>(H(), {}, "getPublishCountryCode"); }
Text AppInfoAndroid::GetOsCountryCode() { return Bridge<Text>(H(), {}, "getOsCountryCode"); }
int32_t AppInfoAndroid::GetDeviceLocalStatic() { return Bridge<int32_t>(H(), {}, "getDeviceLocalStatic"); }
Text AppInfoAndroid::GetDeviceId() { return IdBridge("getDeviceId"); }
Text AppInfoAndroid::GetUUID() { return Bridge<Text>(H(), {}, "getUUID"); }
Text AppInfoAndroid::GetPhoneInfo() { return Bridge<Text>(H(), {}, "getPhoneInfo"); }
Text AppInfoAndroid::GetLocalMacAddress() { return IdBridge("getLocalMacAddress"); }
Text AppInfoAndroid::GetAndroidId() { return IdBridge("getAndroidId"); }
Text AppInfoAndroid::GetIMEI() { return IdBridge("getIMEI"); }
Text AppInfoAndroid::GetIMSI() { return IdBridge("getIMSI"); }
bool AppInfoAndroid::IsWifi() { return Bridge<bool>(H(), {}, "isWifi"); }
bool AppInfoAndroid::IsRootSystem() { return Bridge<bool>(H(), {}, "isRootSystem"); }
int32_t AppInfoAndroid::GetSDAvailableSizeStatic() { return Bridge<int32_t>(H(), {}, "getSDAvailableSizeStatic"); }
int32_t AppInfoAndroid::GetDesignModeStatic() { return Bridge<int32_t>(H(), {}, "getDesignModeStatic"); }
Text AppInfoAndroid::GetUmengAppKey() { return Bridge<Text>(AndroidClass::UserAppHelper(), {}, "getUmengAppKey"); }
bool AppInfoAndroid::ShowMoreGameStatic() { return Bridge<bool>(H(), {}, "showMoreGameStatic"); }
void AppInfoAndroid::ShowPreferences() { BridgeVoid(H(), {}, "showPreferences"); }
void AppInfoAndroid::JumpToAppSetting() { BridgeVoid(H(), {}, "jumpToAppSetting"); }
void AppInfoAndroid::JumpToPermissionSettingStatic() { BridgeVoid(H(), {}, "jumpToPermissionSettingStatic"); }
void AppInfoAndroid::OpenPrivacyRecallActStatic() { BridgeVoid(H(), {}, "openPrivacyRecallActStatic"); }
bool AppInfoAndroid::ShowPrivacyRecallStatic() { return Bridge<bool>(H(), {}, "showPrivacyRecallStatic"); }
bool AppInfoAndroid::LinkToWeiboProfileInfo(const std::string& eurl) {
  bool r = Bridge<bool>(H(), SdkCall::BridgeLog::Quiet(), "linkToWeiboProfileInfo", eurl);
  CLog::SDKLog("调用安卓linkToWeiboProfileInfo:: eurl[" + eurl + "] 返回值为：[" + (r ? "True" : "False") + "]");
  return r;
}
Text AppInfoAndroid::GetOnlineConfigParams(const std::string& param) {
  Text r = Bridge<Text>(AndroidClass::BaseActivityHelper(), SdkCall::BridgeLog::Quiet(), "getOnlineConfigParams", param);
  CLog::SDKLog("调用安卓getOnlineConfigParams:: param[" + param + "] 返回值为：[" + r.value_or("") + "]");
  return r;
}
Text AppInfoAndroid::GetOnlineConfigParamsByAppVer(const std::string& param) {
  Text r = Bridge<Text>(AndroidClass::BaseActivityHelper(), SdkCall::BridgeLog::Quiet(), "getOnlineConfigParamsByAppVer",
                        param);
  CLog::SDKLog("调用安卓getOnlineConfigParamsByAppVer:: param[" + param + "] 返回值为：[" + r.value_or("") + "]");
  return r;
}
Text AppInfoAndroid::GetAllOnlineConfigParamsStatic() { return Bridge<Text>(H(), {}, "getAllOnlineConfigParamsStatic"); }
Text AppInfoAndroid::GetAllOnlineConfigJsonParamsStatic() {
  return Bridge<Text>(H(), {}, "getAllOnlineConfigJsonParamsStatic");
}
bool AppInfoAndroid::IsOnlineParamReady() { return Bridge<bool>(H(), {}, "isOnlineParamReady"); }
void AppInfoAndroid::GetOnlineOsCountryCode() { BridgeVoid(H(), {}, "getOnlineOsCountryCode"); }
