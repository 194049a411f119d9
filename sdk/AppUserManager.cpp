#include "sdk/AppUserManager.h"

#include "framework/storage/AppSetting.h"
#include "sdk/AndroidClass.h"
#include "sdk/SdkCall.h"
#include <nlohmann/json.hpp>

#include "sdk/Util.h"

using SdkCall::Bridge;
using SdkCall::BridgeVoid;
using SdkCall::Named;
using SdkCall::Shape;

bool AppUserManager::IsShowShare() {
  return Shape<bool>([](ISDK& o) { return o.IsShowShare(); }, [] { return AppUserAndroid::IsShowShare(); });
}
bool AppUserManager::IsShowShare_Override() { return !GameFrame::AppSetting::IsVersionPackage && IsShowShare(); }
bool AppUserManager::ShowLogin() {
  return Shape<bool>([](ISDK& o) { return o.ShowLogin(); }, [] { return AppUserAndroid::ShowLogin(); });
}
bool AppUserManager::ShowLogin_Override() { return !GameFrame::AppSetting::IsVersionPackage && ShowLogin(); }
void AppUserManager::LoginComStatic(int32_t inOrOut) {
  Shape<void>([&](ISDK& o) { o.LoginComStatic(inOrOut); }, [&] { AppUserAndroid::LoginComStatic(inOrOut); });
}
bool AppUserManager::IsShowFeedback() {
  return Shape<bool>([](ISDK& o) { return o.IsShowFeedback(); }, [] { return AppUserAndroid::IsShowFeedback(); });
}
void AppUserManager::ShowFeedback() {
  Shape<void>([](ISDK& o) { o.ShowFeedback(); }, [] { AppUserAndroid::ShowFeedback(); });
}
bool AppUserManager::IsRequestLocationInEeaOrUnknownStatic() {
  return Shape<bool>([](ISDK& o) { return o.IsRequestLocationInEeaOrUnknownStatic(); },
                     [] { return AppUserAndroid::IsRequestLocationInEeaOrUnknownStatic(); });
}
void AppUserManager::ShowGDPRDialogStatic() {
  Shape<void>([](ISDK& o) { o.ShowGDPRDialogStatic(); }, [] { AppUserAndroid::ShowGDPRDialogStatic(); });
}
bool AppUserManager::IsShowEvaluate() {
  return Shape<bool>([](ISDK& o) { return o.IsShowEvaluate(); }, [] { return AppUserAndroid::IsShowEvaluate(); });
}
void AppUserManager::ShowUpdateDalogStatic() {
  Shape<void>([](ISDK& o) { o.ShowUpdateDalogStatic(); }, [] { AppUserAndroid::ShowUpdateDalogStatic(); });
}

bool AppUserAndroid::IsShowShare() { return Bridge<bool>(AndroidClass::GameActHelper(), {}, "isShowShare"); }
bool AppUserAndroid::ShowLogin() { return Bridge<bool>(AndroidClass::GameActHelper(), {}, "showLogin"); }
void AppUserAndroid::LoginComStatic(int32_t inOrOut) {
  BridgeVoid(AndroidClass::GameActHelper(), {}, "loginComStatic", Named{"inOrOut", inOrOut});
}
bool AppUserAndroid::IsShowFeedback() { return Bridge<bool>(AndroidClass::GameActHelper(), {}, "isShowFeedback"); }
void AppUserAndroid::ShowFeedback() { BridgeVoid(AndroidClass::GameActHelper(), {}, "showFeedback"); }
bool AppUserAndroid::IsRequestLocationInEeaOrUnknownStatic() {
  return Bridge<bool>(AndroidClass::GameActHelper(), {}, "isRequestLocationInEeaOrUnknownStatic");
}
void AppUserAndroid::ShowGDPRDialogStatic() { BridgeVoid(AndroidClass::GameActHelper(), {}, "showGDPRDialogStatic"); }
bool AppUserAndroid::IsShowEvaluate() { return Bridge<bool>(AndroidClass::GameActHelper(), {}, "isShowEvaluate"); }
void AppUserAndroid::ShowUpdateDalogStatic() {
  BridgeVoid(AndroidClass::GameActHelper(), {}, "showUpdateDalogStatic");
}

int32_t AppUserManager::ParseLoginCode(const std::string& text) {
  auto data = Util::DataParse(text, "loginCallback");
  std::string code = data ? Util::Field(data, "code") : text;
  try {
    size_t used = 0;
    int32_t v = std::stoi(code, &used);
    return used == code.size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

void AppUserManager::loginCallback(const std::string& text) {
  const int32_t code = ParseLoginCode(text);
  auto data = Util::DataParse(text, "loginCallback");
  std::string user = data ? Util::Field(data, "userData") : std::string();
  if (loginReceiver_) loginReceiver_->loginCallback(code, user);
}

bool AppUserManager::IsLoginInvalidCode(int32_t code) {
  return code == 1004 || code == 1006 || code == 1019 || code == 3302;
}
