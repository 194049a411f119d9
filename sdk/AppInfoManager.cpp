#include "sdk/AppInfoManager.h"

#include "sdk/AndroidClass.h"
#include "sdk/SdkCall.h"

using SdkCall::Bridge;
using SdkCall::BridgeVoid;
using SdkCall::Shape;
using Text = std::optional<std::string>;

bool AppInfoManager::IsInstallVersion() {
  return Shape<bool>([](ISDK& o) { return o.IsInstallVersion(); }, [] { return AppInfoAndroid::IsInstallVersion(); });
}
bool AppInfoManager::IsFirstStartVer() {
  return Shape<bool>([](ISDK& o) { return o.IsFirstStartVer(); }, [] { return AppInfoAndroid::IsFirstStartVer(); });
}
bool AppInfoManager::IsWifi() {
  return Shape<bool>([](ISDK& o) { return o.IsWifi(); }, [] { return AppInfoAndroid::IsWifi(); });
}
bool AppInfoManager::IsRootSystem() {
  return Shape<bool>([](ISDK& o) { return o.IsRootSystem(); }, [] { return AppInfoAndroid::IsRootSystem(); });
}
bool AppInfoManager::ShowMoreGameStatic() {
  return Shape<bool>([](ISDK& o) { return o.ShowMoreGameStatic(); }, [] { return AppInfoAndroid::ShowMoreGameStatic(); });
}
int32_t AppInfoManager::GetDesignModeStatic() {
  return Shape<int32_t>([](ISDK& o) { return o.GetDesignModeStatic(); },
                        [] { return AppInfoAndroid::GetDesignModeStatic(); });
}
bool AppInfoManager::ShowPrivacyRecallStatic() {
  return Shape<bool>([](ISDK& o) { return o.ShowPrivacyRecallStatic(); },
                     [] { return AppInfoAndroid::ShowPrivacyRecallStatic(); });
}
void AppInfoManager::OpenPrivacyRecallActStatic() {
  Shape<void>([](ISDK& o) { o.OpenPrivacyRecallActStatic(); }, [] { AppInfoAndroid::OpenPrivacyRecallActStatic(); });
}
Text AppInfoManager::GetOnlineConfigParams(const std::string& param) {
  return Shape<Text>([&](ISDK& o) { return o.GetOnlineConfigParams(param); },
                     [&] { return AppInfoAndroid::GetOnlineConfigParams(param); });
}

bool AppInfoAndroid::IsInstallVersion() { return Bridge<bool>(AndroidClass::GameActHelper(), {}, "isInstallVersion"); }
bool AppInfoAndroid::IsFirstStartVer() { return Bridge<bool>(AndroidClass::GameActHelper(), {}, "isFirstStartVer"); }
bool AppInfoAndroid::IsWifi() { return Bridge<bool>(AndroidClass::GameActHelper(), {}, "isWifi"); }
bool AppInfoAndroid::IsRootSystem() { return Bridge<bool>(AndroidClass::GameActHelper(), {}, "isRootSystem"); }
bool AppInfoAndroid::ShowMoreGameStatic() {
  return Bridge<bool>(AndroidClass::GameActHelper(), {}, "showMoreGameStatic");
}
int32_t AppInfoAndroid::GetDesignModeStatic() {
  return Bridge<int32_t>(AndroidClass::GameActHelper(), {}, "getDesignModeStatic");
}
bool AppInfoAndroid::ShowPrivacyRecallStatic() {
  return Bridge<bool>(AndroidClass::GameActHelper(), {}, "showPrivacyRecallStatic");
}
void AppInfoAndroid::OpenPrivacyRecallActStatic() {
  BridgeVoid(AndroidClass::GameActHelper(), {}, "openPrivacyRecallActStatic");
}
Text AppInfoAndroid::GetOnlineConfigParams(const std::string& param) {
  return Bridge<Text>(AndroidClass::BaseActivityHelper(), {}, "getOnlineConfigParams", param);
}
