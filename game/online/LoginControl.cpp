/*
 * Finds the game server's address, starts the login with it and, when the first login has ended,
 * sets off the rest of the game's loading. NetTool builds and caches the address from the online
 * configuration and a domain lookup. LoginComplete closes the level's input gate, runs the
 * controllers and starts a short routine that opens the waiting pop-ups and gives the gate back.
 * This happens once until Dispose clears the flag.
 */
#include "game/online/LoginControl.h"

#include "framework/boot/CoreRegistration.h"

#include "framework/boot/CLog.h"
#include "framework/storage/NumberField.h"
#include "framework/net/HttpManager.h"
#include "game/activity/StoreActivity.h"
#include "game/activity/TaskActivity.h"
#include "sdk/AppInfoManager.h"
#include "sdk/SDKToolManager.h"

namespace Proj_zelk {

using CommonGameModule::Login::EAccountType;
using CommonGameModule::Login::LoginFailCode;
using CommonGameModule::Login::LoginFailCodeName;
using GameFrame::CLog;

namespace Net {

namespace {
// Empty by default, in which case BaseURL asks the SDK tool; a lookup that has been set takes its
// place.
NetTool::DomainLookup& Lookup() {
  static NetTool::DomainLookup lookup;
  return lookup;
}
// Text that is not a whole number gives 0, which BaseURL treats like any kind other than 1.
int32_t ParseKind(const std::string& text) { return GameFrame::numberfield::WholeFromText<int32_t>(text).value_or(0); }
bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }
}  // namespace

NetToolSettings& NetTool::Settings() {
  static NetToolSettings settings;
  return settings;
}

void NetTool::SetDomainLookup(DomainLookup lookup) {
  Lookup() = std::move(lookup);
  // The cached URL came from the previous lookup; without clearing it the new one would not be
  // asked.
  baseUrl.clear();
}

void NetTool::ResetForTests() {
  baseUrl.clear();
  Settings() = NetToolSettings{};
  Lookup() = nullptr;
}

bool NetTool::HasServerHost(const std::string& url) {
  const auto sep = url.find("://");
  if (sep == std::string::npos) return false;
  const std::string scheme = url.substr(0, sep);
  const auto hostStart = sep + 3;
  // For a bracketed host the search starts at the closing bracket, so in [::1]:8080 the colons
  // inside do not end the host. The brackets stay part of it, as IsLoopback expects.
  auto hostEnd = url.find_first_of(":/", url[hostStart] == '[' ? url.find(']', hostStart) : hostStart);
  const std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  if (host.empty()) return false;
  if (scheme == "https") return true;
  // Plain http carries the login token in the clear: loopback only.
  return scheme == "http" && IsLoopback(host);
}

std::string NetTool::BaseURL() {
  if (!baseUrl.empty()) return baseUrl;
  int32_t kind = 1;
  std::string param;
  if (auto* info = AppInfoManager::Instance()) param = info->GetOnlineConfigParams("NetDtype").value_or("");
  // An empty parameter or "0" keeps kind 1; other text is parsed and logged.
  if (!param.empty() && param != "0") {
    kind = ParseKind(param);
    CLog::Warning("NetDtype", kind);
  }
  std::string domain;
  if (Lookup())
    domain = Lookup()("qbmy-u-na", kind, "default");
  else if (auto* tool = SDKToolManager::Instance())
    domain = tool->GetGameBizDomainStatic_Override("qbmy-u-na", kind, "default");
  std::string url;
  // Only kind 1 gets scheme and port from the settings, by default https and 20191. For other
  // kinds the domain is used as it is and must carry its own scheme, or HasServerHost refuses it.
  if (kind == 1) {
    const auto& s = Settings();
    url = s.scheme + "://" + domain + ":" + std::to_string(s.port);
  } else {
    url = domain;
  }
  // Without a domain there is no game server to name: the login says so once it fails.
  if (!domain.empty()) CLog::Warning("NetTool URL", url);
  // An empty answer is not kept: the next read asks again.
  if (!domain.empty()) baseUrl = url;
  // Without a domain, kind 1 still gives a scheme and port around an empty host. Callers therefore
  // need HasServerHost; testing for empty text is not enough.
  return url;
}

}  // namespace Net

// Made on first use. After Dispose the next call makes a new object, whose fan-out is null until
// SetFanOut is called again.
LoginControl* LoginControl::Instance() {
  if (!instance_) {
    instance_ = std::make_unique<LoginControl>();
    // A restart of the program starts a fresh login.
    GameFrame::AddInstanceReset([] { instance_.reset(); });
  }
  return instance_.get();
}

void LoginControl::OnInit() {
  GameFrame::HttpManager::xxxqqweew();
  const std::string base = Net::NetTool::BaseURL();
  // Without a server host the check sends nothing and fails at once.
  const std::string url = Net::NetTool::HasServerHost(base) ? base + "/mini-data" : std::string();
  Init(url, "");
  CLog::Log(GameFrame::LogTAG::Login, "初始化用户网络模块，登录服务器地址", url);
}

void LoginControl::SuccessToConnectionServer() {
  Login();
  CLog::Log(GameFrame::LogTAG::Login, "SuccessToConnectionServer:");
}

void LoginControl::FailToConnectionServer(LoginFailCode code) {
  LoginProcedureBase::FailToConnectionServer(code);
  CLog::Log(GameFrame::LogTAG::Login, std::string("FailToConnectionServer:") + LoginFailCodeName(code));
}

// Only logs; the work after a login is in LoginComplete, which also covers a failed one.
void LoginControl::LoginSuccess() { CLog::Warning("LoginSuccess"); }

void LoginControl::LoginFail(LoginFailCode code, const std::string& errorMsg) {
  LoginProcedureBase::LoginFail(code, errorMsg);
  CLog::Warning(std::string("LoginFail:") + LoginFailCodeName(code) + ",ErrorMsg:" + errorMsg);
}

void LoginControl::LoginComplete(bool success, const std::string& errorMsg) {
  LoginProcedureBase::LoginComplete(success, errorMsg);
  // The base class hears of every completion, but the steps below run only for the first, whether
  // it succeeded or not.
  if (loginCompleteHandled) return;
  // The gate is closed only when a level owner exists, and given back as it was.
  std::optional<ILoginFanOut::Gate> previous = fanOut_ ? fanOut_->GetGate() : std::nullopt;
  if (previous) fanOut_->SetGate({false, true});
  // Set before the controllers run, so a completion raised by one of them stops at the check
  // above. The two activity flags are likewise already true when the controllers start.
  loginCompleteHandled = true;
  StoreActivity::loginComplete = true;
  TaskActivity::loginComplete = true;
  if (fanOut_) fanOut_->RunControllers();
  CLog::Log(GameFrame::LogTAG::Login, std::string("LoginComplete:") + (success ? "True" : "False") +
                                          ",ErrorMsg:" + errorMsg);
  routines_.StartRoutine(RunReadyPopUps(previous));
}

// Takes the gate by value, because the routine goes on after LoginComplete has returned and its
// local variable is gone.
engine::Routine LoginControl::RunReadyPopUps(std::optional<ILoginFanOut::Gate> previous) {
  co_await engine::WaitSeconds{0.1f};
  CLog::Log(GameFrame::LogTAG::Login, "活动----CheckPopReadyUI");
  // Checked again after the wait, since SetFanOut may have changed the pointer meanwhile.
  if (fanOut_) {
    fanOut_->CheckReadyPopUps();
    if (previous) fanOut_->SetGate(*previous);
  }
}

// Ends the login and allows a new fan-out. If this object is the singleton it is destroyed on
// return, so a caller must not use its pointer afterwards.
void LoginControl::Dispose() {
  accountType = EAccountType::None;
  CLog::Log(GameFrame::LogTAG::Login, "LoginDispose");
  loginCompleteHandled = false;
  routines_.StopAllRoutines();
  LoginProcedureBase::Dispose();
  // The singleton goes last, and this object with it when it is the singleton.
  std::unique_ptr<LoginControl> self = instance_.get() == this ? std::move(instance_) : nullptr;
}

}  // namespace Proj_zelk
