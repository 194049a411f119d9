#include "sdk/AppUserManager.h"

#include <cstdint>
#include <regex>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/data/LocalDataFile.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/RecordField.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "sdk/AndroidClass.h"
#include "sdk/SDKToolManager.h"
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
  return GameFrame::numberfield::WholeFromText<int32_t>(code).value_or(0);
}

namespace {

using GameFrame::CLog;

// A login text as logs may show it: without the value of a password.
std::string WithoutPassword(const std::string& text) {
  static const std::regex password(R"((password\\?"?\s*[=:]\s*\\?"?)[^,}"\\]*)");
  return std::regex_replace(text, password, "$1");
}

// The type text of an account kind (type x 10 + subType); none for an unknown kind.
std::optional<std::string> AccountKindType(int32_t kind) {
  switch (kind) {
    case 21: return "2";
    case 22: return "1";
    case 23: return "7";
    case 26: return "5";
    case 27: return "8";
    case 28: return "11";
    case 50: return "0";
    default: return std::nullopt;
  }
}

std::optional<int32_t> Int32Of(const nlohmann::json& v) {
  if (v.is_number_integer()) return GameFrame::numberfield::FromJson<int32_t>(v);
  if (!v.is_string()) return std::nullopt;
  return GameFrame::numberfield::WholeFromText<int32_t>(v.get<std::string>());
}

}  // namespace

void AppUserManager::Awake() {
  instance_ = this;
  using engine::JavaBridge;
  auto bind = [this](const char* name, void (AppUserManager::*op)(const std::string&)) {
    JavaBridge::RegisterReceiver(this, name, [this, op](const std::optional<std::string>& t) { (this->*op)(t.value_or("")); });
  };
  auto bindNoData = [this](const char* name, void (AppUserManager::*op)()) {
    JavaBridge::RegisterReceiver(this, name, [this, op](const std::optional<std::string>&) { (this->*op)(); });
  };
  bind("loginCallback", &AppUserManager::loginCallback);
  bind("serverLoginResultCallBack", &AppUserManager::serverLoginResultCallBack);
  bind("serverNoUiLoginCallBack", &AppUserManager::serverNoUiLoginCallBack);
  bindNoData("serverLoginStateExitCallBack", &AppUserManager::serverLoginStateExitCallBack);
  bindNoData("serverLoginUserOverCallBack", &AppUserManager::serverLoginUserOverCallBack);
  bindNoData("serverNoUiLoginAccountExitCallBack", &AppUserManager::serverNoUiLoginAccountExitCallBack);
  bind("certificationDialogCallback", &AppUserManager::certificationDialogCallback);
  CreateAntiAddiction();
}

void AppUserManager::CreateAntiAddiction() {
  // The notice belongs to the game build's resources; a build without it simply has no notice.
  auto templ = engine::BuiltinResources::Instance().FindTemplate("AntiAddiction");
  if (!templ) {
    engine::Log::Warning("防沉迷资源AntiAddiction未找到");
    return;
  }
  engine::GameObject* notice = templ->Instantiate(transform());
  if (!notice) {
    engine::Log::Warning("防沉迷资源AntiAddiction创建失败");
    return;
  }
  AntiAddictionPrefab = notice;
  antiAddiction = notice->GetComponentInChildren<IAntiAddiction>(true);
  if (!antiAddiction) engine::Log::Warning("防沉迷资源AntiAddiction缺少IAntiAddiction组件");
}

namespace {
bool SharedInfoPage() {
  SDKToolManager* tool = SDKToolManager::Instance();
  return tool && tool->GetAppInfoPageVersion() == 2;
}
}  // namespace

void AppUserManager::ShowAntiAddiction(bool IsTop, float OffsetY, const std::string& ContentCorlor,
                                       const std::string& txtContent) {
  if (SharedInfoPage()) {
    CLog::SDKLog("显示防沉迷失败----启用公共信息页");
    return;
  }
  IAntiAddiction* notice = antiAddiction.Get();
  if (!notice) {
    engine::Log::Warning("显示防沉迷失败----没有防沉迷组件");
    return;
  }
  engine::Transform* parent = nullptr;
  engine::Rect area;
  if (auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>()) {
    parent = ui->_GetUINode(GameFrame::ToString(GameFrame::EUINode::UIMessage));
    if (auto* root = ui->UIRoot.Get()) area = root->GetRect();
  }
  notice->InitAntiAddiction(parent, area, IsTop, OffsetY);
  notice->ShowAntiAddiction(ContentCorlor, txtContent);
  noticeShown_ = true;
}

void AppUserManager::CloseAntiAddiction() {
  if (SharedInfoPage()) return;
  if (IAntiAddiction* notice = antiAddiction.Get()) {
    if (noticeShown_) noticeClosed_ = true;
    notice->CloseAntiAddiction();
    return;
  }
  // A shown notice that was destroyed since (with its object or alone): nothing to close.
  if (!noticeShown_ || noticeClosed_) return;
  engine::Log::Warning("CloseAntiAddiction, this = null");
}

void AppUserManager::ShowCertificationDialog_M(std::function<void(int32_t, int32_t)> callback) {
  m_certificationDialogCallback = std::move(callback);
  ShowCertificationDialog();
}

void AppUserManager::certificationDialogCallback(const std::string& data) {
  CLog::SDKLog("收到实名认证回调:certificationDialogCallback" + data);
  // A text that is no JSON object reads as type 0 and status 0.
  const nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
  auto member = [&j](const char* key) {
    if (!j.is_object()) return 0;
    auto it = j.find(key);
    return it != j.end() ? Int32Of(*it).value_or(0) : 0;
  };
  const int32_t type = member("type");
  const int32_t status = member("status");
  if (m_certificationDialogCallback) m_certificationDialogCallback(type, status);
}

void AppUserManager::OnDestroy() {
  engine::JavaBridge::UnregisterReceiver(this);
  if (instance_ == this) instance_ = nullptr;
}

void AppUserManager::LoginComStatic_Override(int32_t inOrOut, std::function<void(int32_t, const std::string&)> callback) {
  LoginCallBack = std::move(callback);
  LoginComStatic(inOrOut);
}

void AppUserManager::loginCallback(const std::string& text) {
  CLog::SDKLog("Login:收到登陆回调" + WithoutPassword(text));
  const int32_t code = ParseLoginCode(text);
  auto data = Util::DataParse(text, "loginCallback");
  if (!data) engine::Log::Warning("登录回调数据解析异常");
  std::string user = data ? Util::Field(data, "userInfo") : std::string();
  if (loginReceiver_)
    loginReceiver_->loginCallback(code, user);
  else
    engine::Log::Warning("登录流程为null");
  // One answer per request: the handler goes whether or not it was set.
  auto once = std::move(LoginCallBack);
  LoginCallBack = nullptr;
  if (once) once(code, user);
}

int32_t AppUserManager::ParseLoginCode(const std::string& data, const std::string& key) {
  if (data.empty() || key.empty()) {
    CLog::Warning("ParseLoginCode: Invalid input data or key");
    return 0;
  }
  const nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
  if (!j.is_object()) {
    CLog::Error("ParseLoginCode: Exception occurred: the data is no JSON object");
    return 0;
  }
  if (auto it = j.find(key); it != j.end() && !it->is_null())
    if (auto n = Int32Of(*it)) return *n;
  CLog::Warning("ParseLoginCode: Failed to parse login code for key: " + key);
  return 0;
}

void AppUserManager::serverLoginResultCallBack(const std::string& data) {
  CLog::SDKLog("Login:收到serverLoginResultCallBack3.0登陆回调" + WithoutPassword(data));
  loginCallBack(ParseLoginCode(data, "type"));
}

void AppUserManager::serverNoUiLoginCallBack(const std::string& data) {
  CLog::SDKLog("Login:收到3.0serverNoUiLoginCallBack登陆回调" + WithoutPassword(data));
  loginCallBack(ParseLoginCode(data, "state"));
}

std::optional<SDKLoginInfo> SDKLoginInfo::Parse(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  try {
    SDKLoginInfo info;
    if (auto a = j.find("accountInfo"); a != j.end() && !a->is_null())
      for (const auto& e : a->get<std::vector<nlohmann::json>>()) {
        GameFrame::RequireRecordObject(e, "accountInfo");
        SDKLoginInfo::AccountInfo account;
        GameFrame::ReadRecordField(e, "subType", account.subType);
        GameFrame::ReadRecordField(e, "type", account.type);
        // The kind (type x 10 + subType) must be a number too: a huge type is no account.
        if (!std::in_range<int32_t>(int64_t{account.type} * 10 + account.subType))
          GameFrame::recordfield::Refuse("accountInfo", "an account kind", e);
        info.accountInfo.push_back(account);
      }
    if (auto u = j.find("userId"); u != j.end() && !u->is_null()) info.userId = u->get<std::string>();
    if (auto u = j.find("userInfo"); u != j.end() && u->is_object()) info.userInfo.deviceId = u->value("deviceId", "");
    return info;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

LoginUserData AppUserManager::UserFromAccount(const SDKLoginInfo& info) {
  LoginUserData user;
  if (!info.accountInfo.empty()) {
    const auto& first = info.accountInfo.front();
    user.type = AccountKindType(static_cast<int32_t>(int64_t{first.type} * 10 + first.subType));
  } else {
    CLog::Error("Login:登录异常，SDK返回的accountInfo账号信息为空");
  }
  user.userId = info.userId;
  user.deviceId = info.userInfo.deviceId;
  if (user.type == "0") {
    CLog::Log("Login:当前账号是游客，设备ID作为userid");
    user.userId = user.deviceId;
  }
  return user;
}

void AppUserManager::loginCallBack(int32_t IntCode) {
  CLog::SDKLog("Login:3.0登陆结果" + std::to_string(IntCode));
  std::optional<LoginUserData> user;
  if (IntCode == 1) {
    // A missing or unreadable record gives no user: the procedure's own limits cover it.
    if (auto info = SDKLoginInfo::Parse(ServerLoginGetUserInfoStatic().value_or(""))) {
      CLog::Log("Login:解析SDK用户信息");
      user = UserFromAccount(*info);
      CLog::Log("Login:登录用户信息 type[" + user->type.value_or("") + "]  userId[" +
                Util::MaskedUserId(user->userId.value_or("")) + "]  deviceId[" + Util::MaskedUserId(user->deviceId.value_or("")) +
                "]");
    } else {
      CLog::Error("Login:解析SDK用户信息失败");
    }
  }
  if (loginReceiver_) loginReceiver_->loginCallback3p0(IntCode, user);
}

std::optional<std::string> AppUserManager::ServerLoginGetUserInfoStatic() {
  return Shape<std::optional<std::string>>([](ISDK& o) { return o.ServerLoginGetUserInfoStatic(); },
                                           [] { return AppUserAndroid::ServerLoginGetUserInfoStatic(); });
}
std::optional<std::string> AppUserAndroid::ServerLoginGetUserInfoStatic() {
  // The record carries the user id, the login's only credential: not logged.
  return Bridge<std::optional<std::string>>(AndroidClass::GameActHelper(), SdkCall::BridgeLog::Quiet(),
                                            "serverLoginGetUserInfoStatic");
}

void AppUserManager::DoAccountLoginOffStatic() {
  Shape<void>([](ISDK& o) { o.DoAccountLoginOffStatic(); },
              [] { BridgeVoid(AndroidClass::GameActHelper(), {}, "doAccountLoginOffStatic"); });
}
void AppUserManager::DoAccountLoginOffSuccessStatic() {
  Shape<void>([](ISDK& o) { o.DoAccountLoginOffSuccessStatic(); },
              [] { BridgeVoid(AndroidClass::GameActHelper(), {}, "doAccountLoginOffSuccessStatic"); });
}
void AppUserManager::ServerLoginExitStatic() {
  Shape<void>([](ISDK& o) { o.ServerLoginExitStatic(); },
              [] { BridgeVoid(AndroidClass::GameActHelper(), {}, "serverLoginExitStatic"); });
}

void AppUserManager::serverLoginStateExitCallBack() {
  CLog::Log(GameFrame::LogTAG::GFDefault, "收到登出回调：serverLoginStateExitCallBack");
  GameFrame::LocalDataFile::ClearAll();
  engine::Application::Quit();
}

void AppUserManager::serverLoginUserOverCallBack() {
  CLog::Log(GameFrame::LogTAG::GFDefault, "收到注销回调：serverLoginUserOverCallBack");
  if (!SDKLoginOutUserOver.Empty()) SDKLoginOutUserOver.Invoke();
  if (loginReceiver_) loginReceiver_->SdkLinginOutCallBack();
  GameFrame::LocalDataFile::ClearAll();
}

void AppUserManager::serverNoUiLoginAccountExitCallBack() {
  CLog::Log(GameFrame::LogTAG::GFDefault, "收到登出回调：serverNoUiLoginAccountExitCallBack");
  Util::DeleteLoginInfo();
  if (loginReceiver_) loginReceiver_->SdkLinginExitCallBack();
}

bool AppUserManager::IsLoginInvalidCode(int32_t code) {
  return code == 1004 || code == 1006 || code == 1019 || code == 3302;
}
