// AppUserManager's plain calls to the platform's account system.
#include "framework/boot/CLog.h"
#include "sdk/AndroidClass.h"
#include "sdk/AppUserManager.h"
#include "sdk/SdkCall.h"

using GameFrame::CLog;
using SdkCall::Bridge;
using SdkCall::BridgeVoid;
using SdkCall::Named;
using SdkCall::Shape;
using Text = std::optional<std::string>;

namespace {

const engine::AndroidJavaClass& Act() { return AndroidClass::GameActHelper(); }

// The two bridges that carry a union password: the call takes it, the log line never does.
void NoUiLoginBridge(const char* method, const std::string& atype, const std::string& openId,
                     const std::string& unionPassword) {
  Act().CallStatic<void>(method, atype, openId, unionPassword);
  if (CLog::IsShowLog) CLog::SDKLog(std::string("调用安卓") + method + ": atype[" + atype + "] openId[" + openId + "]");
}

}  // namespace

int32_t AppUserManager::LoginServerStateStatic() {
  return Shape<int32_t>([](ISDK& o) { return o.LoginServerStateStatic(); },
                        [] { return Bridge<int32_t>(Act(), {}, "loginServerStateStatic"); });
}
void AppUserManager::LoginAppServerStatic() {
  Shape<void>([](ISDK& o) { o.LoginAppServerStatic(); }, [] { BridgeVoid(Act(), {}, "loginAppServerStatic"); });
}
void AppUserManager::LoginUploadUserDataStatic(const std::string& keyInfo, const std::string& valueInfo) {
  Shape<void>([&](ISDK& o) { o.LoginUploadUserDataStatic(keyInfo, valueInfo); },
              [&] {
                BridgeVoid(Act(), {}, "loginUploadUserDataStatic", Named{"keyInfo", keyInfo},
                           Named{"valueInfo", valueInfo});
              });
}
void AppUserManager::LoginGetUserDataStatic(const std::string& keyInfo) {
  Shape<void>([&](ISDK& o) { o.LoginGetUserDataStatic(keyInfo); },
              [&] { BridgeVoid(Act(), {}, "loginGetUserDataStatic", Named{"keyInfo", keyInfo}); });
}
Text AppUserManager::LoginGetCurrentUserInfo() {
  return Shape<Text>([](ISDK& o) { return o.LoginGetCurrentUserInfo(); },
                     [] { return Bridge<Text>(Act(), {}, "loginGetCurrentUserInfo"); });
}
void AppUserManager::LoginDismissDialog() {
  Shape<void>([](ISDK& o) { o.LoginDismissDialog(); }, [] { BridgeVoid(Act(), {}, "loginDismissDialog"); });
}
void AppUserManager::ServerLoginShowUserCenterStatic() {
  Shape<void>([](ISDK& o) { o.ServerLoginShowUserCenterStatic(); },
              [] { BridgeVoid(Act(), {}, "serverLoginShowUserCenterStatic"); });
}
void AppUserManager::ServerLoginAppStatic() {
  Shape<void>([](ISDK& o) { o.ServerLoginAppStatic(); }, [] { BridgeVoid(Act(), {}, "serverLoginAppStatic"); });
}
void AppUserManager::ServerLoginAppOtherTypeStatic(int32_t atype) {
  Shape<void>([&](ISDK& o) { o.ServerLoginAppOtherTypeStatic(atype); },
              [&] { BridgeVoid(Act(), {}, "serverLoginAppOtherTypeStatic", Named{"atype", atype}); });
}
Text AppUserManager::ServerLoginSupportItemInfoStatic() {
  return Shape<Text>([](ISDK& o) { return o.ServerLoginSupportItemInfoStatic(); },
                     [] { return Bridge<Text>(Act(), {}, "serverLoginSupportItemInfoStatic"); });
}
void AppUserManager::ServerNoUiLoginAppStatic(const std::string& atype, const std::string& openId,
                                              const std::string& unionPassword) {
  Shape<void>([&](ISDK& o) { o.ServerNoUiLoginAppStatic(atype, openId, unionPassword); },
              [&] { NoUiLoginBridge("serverNoUiLoginAppStatic", atype, openId, unionPassword); });
}
void AppUserManager::ServerNoUiLoginSwitchAccount(const std::string& atype, const std::string& openId,
                                                  const std::string& unionPassword) {
  Shape<void>([&](ISDK& o) { o.ServerNoUiLoginSwitchAccount(atype, openId, unionPassword); },
              [&] { NoUiLoginBridge("serverNoUiLoginSwitchAccount", atype, openId, unionPassword); });
}
void AppUserManager::ServerLoginGetUnionCodeStatic(const std::string& atype, const std::string& enumber) {
  Shape<void>([&](ISDK& o) { o.ServerLoginGetUnionCodeStatic(atype, enumber); },
              [&] {
                BridgeVoid(Act(), {}, "serverLoginGetUnionCodeStatic", Named{"atype", atype}, Named{"enumber", enumber});
              });
}
int32_t AppUserManager::ServerLoginStateStatic() {
  return Shape<int32_t>([](ISDK& o) { return o.ServerLoginStateStatic(); },
                        [] { return Bridge<int32_t>(Act(), {}, "serverLoginStateStatic"); });
}
void AppUserManager::ServerLoginClearInfoStatic() {
  Shape<void>([](ISDK& o) { o.ServerLoginClearInfoStatic(); }, [] { BridgeVoid(Act(), {}, "serverLoginClearInfoStatic"); });
}
void AppUserManager::SetUserPropertyStatic(const std::string& ekey, const std::string& evalue) {
  Shape<void>([&](ISDK& o) { o.SetUserPropertyStatic(ekey, evalue); },
              [&] { BridgeVoid(Act(), {}, "setUserPropertyStatic", Named{"ekey", ekey}, Named{"evalue", evalue}); });
}
void AppUserManager::SetFirebaseUserPropertyStatic(const std::string& key, const std::string& value) {
  SdkCall::OtherOnly<void>([&](ISDK& o) { o.SetFirebaseUserPropertyStatic(key, value); });
}
