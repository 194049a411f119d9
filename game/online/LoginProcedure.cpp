#include "game/online/LoginProcedure.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/net/GameDataVersionMgr.h"
#include "framework/net/HttpManager.h"
#include "framework/net/LoginTransmitter.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/SDKToolManager.h"

namespace CommonGameModule::Login {

namespace {
// Set once the process is exiting: the framework's own statics may already be
// gone then, so a login destroyed at exit leaves them alone.
std::atomic<bool> g_processExiting{false};
void WatchProcessExit() {
  static const bool registered = [] {
    std::atexit([] { g_processExiting = true; });
    return true;
  }();
  (void)registered;
}
}  // namespace

using GameFrame::CLog;
using GameFrame::IFsm;
using GameFrame::LogTAG;
using GameFrame::MsgArgs;
using GameFrame::MsgDispatcher;

const char* LoginFailCodeName(LoginFailCode code) {
  switch (code) {
    case LoginFailCode::unknown: return "unknown";
    case LoginFailCode::ServerConnection: return "ServerConnection";
    case LoginFailCode::LoginSDK: return "LoginSDK";
    case LoginFailCode::LoginServer: return "LoginServer";
    case LoginFailCode::SynData: return "SynData";
    case LoginFailCode::SDKCutoverLogin: return "SDKCutoverLogin";
    case LoginFailCode::ServerCutoverLogin: return "ServerCutoverLogin";
    case LoginFailCode::CheckConnectionOften: return "CheckConnectionOften";
    case LoginFailCode::FSMStateError: return "FSMStateError";
  }
  return "unknown";
}

std::string MaskedId(const std::string& id) {
  if (id.size() <= 4) return std::string(id.size(), '*');
  return id.substr(0, 2) + std::string(id.size() - 4, '*') + id.substr(id.size() - 2);
}

std::string LoginExt::ToJson() const {
  nlohmann::ordered_json j;
  j["os"] = os;
  j["network"] = network;
  j["device"] = device;
  j["deviceModel"] = deviceModel;
  j["platform"] = platform;
  j["channel"] = channel;
  j["country"] = country;
  j["userChannel"] = nullptr;
  j["selectLobby"] = selectLobby;
  return j.dump();
}

namespace {

void Progress(User_LoginProgress p) { MsgDispatcher::SendMessage("LoginProgress", p); }

std::string DeviceId() {
  auto* info = AppInfoManager::Instance();
  return (info ? info->GetDeviceId() : std::optional<std::string>()).value_or("");
}

bool HasNetwork() {
  auto* tool = SDKToolManager::Instance();
  // Without the platform's tool manager (desktop, headless) the network is assumed.
  return !tool || tool->GetNetworkingStateStatic() != 0;
}

GameFrame::LoginTransmitter* Transmitter() {
  auto* http = GameFrame::HttpManager::Current();
  return http ? http->GetLoginTransmitter() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- states

class LoginSuccess;

class LoginStateBase : public GameFrame::FsmState<LoginProcedureBase> {
 public:
  static inline bool LoginSuccess = false;
  int32_t LoginTimeOut = 10;
  float timer = 0;

  void OnEnter(IFsm<LoginProcedureBase>& fsm) override {
    fsm_ = &fsm;
    timer = 0;
    CLog::LogProcedure("Enter '" + Name() + "' procedure.");
    // Failures are heard only while the state is current and only for the state's own request.
    Listen("GF_HttpWebRequestError", [this](const MsgArgs* a) {
      if (a && a->size() >= 4) NetError(*a, std::any_cast<std::string>((*a)[0]));
    });
    Listen("GF_HttpServerErrorCode", [this](const MsgArgs* a) {
      if (a && a->size() >= 4) NetError(*a, std::any_cast<std::string>((*a)[1]));
    });
  }
  void OnLeave(IFsm<LoginProcedureBase>& fsm, bool isShutdown) override {
    (void)fsm;
    (void)isShutdown;
    for (auto& [name, token] : listeners_) MsgDispatcher::RemoveEventListener(name, token);
    listeners_.clear();
    for (auto& [id, token] : events_) UnsubscribeEvent(id, token);
    events_.clear();
    CLog::LogProcedure("Leave '" + Name() + "' procedure.");
  }
  void OnUpdate(IFsm<LoginProcedureBase>& fsm, float elapsed, float realElapsed) override {
    (void)fsm;
    if (!CountsTime(realElapsed)) return;
    timer += elapsed;
    if (timer >= static_cast<float>(LoginTimeOut)) OnTimeOut();
  }
  std::string Name() const { return GameFrame::FullTypeName(typeid(*this)); }

 protected:
  LoginProcedureBase& Owner() { return *fsm_->Owner(); }
  IFsm<LoginProcedureBase>& Machine() { return *fsm_; }
  template <class S>
  void Go() {
    ChangeState<S>(fsm_);
  }
  void Listen(const std::string& name, MsgDispatcher::EventHandler h) {
    listeners_.emplace_back(name, MsgDispatcher::AddEventListener(name, std::move(h)));
  }
  void Subscribe(int id, GameFrame::FsmEventHandler<LoginProcedureBase> h) {
    events_.emplace_back(id, SubscribeEvent(id, std::move(h)));
  }
  // False while the state's clock is held (the SDK pause).
  virtual bool CountsTime(float realElapsed) {
    (void)realElapsed;
    return true;
  }
  virtual void OnTimeOut() {}
  virtual void OnNetError(int32_t protocol, const std::string& errorMsg) {
    CLog::NetLog("登录网络异常：协议号[" + std::to_string(protocol) + "] errorMsg[" + errorMsg + "]");
  }
  // The common failure road of the states.
  void FailLogin(LoginFailCode code, const std::string& message) {
    Progress(User_LoginProgress::E_LoginSDK_Failed);
    auto& owner = Owner();
    if (owner.GetSdkLoginType() == SdkLoginType::Login) {
      CLog::Log(LogTAG::Login, std::string("Login:登陆流程失败：") + LoginFailCodeName(code));
      timer = 0;
      GoIdle();
    } else {
      CLog::Log(LogTAG::Login, std::string("Login:切换登陆流程失败：") + LoginFailCodeName(code));
      LoginStateBase::LoginSuccess = false;
      GoSuccess();
      code = LoginFailCode::SDKCutoverLogin;
    }
    owner.LoginFail(code, message);
  }
  void GoIdle();
  void GoSuccess();

  int32_t ownSerial_ = -1;

 private:
  void NetError(const MsgArgs& a, const std::string& text) {
    int32_t protocol = std::any_cast<int32_t>(a[2]);
    int32_t serial = std::any_cast<int32_t>(a[3]);
    if (serial != ownSerial_) return;
    OnNetError(protocol, text);
  }
  IFsm<LoginProcedureBase>* fsm_ = nullptr;
  std::vector<std::pair<std::string, MsgDispatcher::Token>> listeners_;
  std::vector<std::pair<int, Token>> events_;
};

class IdelState final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;
};
class CheckServerConnection final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;

 protected:
  void OnTimeOut() override { Fail("检查服务器连接超时"); }
  void OnNetError(int32_t protocol, const std::string& errorMsg) override {
    LoginStateBase::OnNetError(protocol, errorMsg);
    if (protocol == 2) Fail("");
  }

 private:
  void Fail(const std::string& msg) {
    Progress(User_LoginProgress::E_CheckServerConnection_Failed);
    FailLogin(LoginFailCode::ServerConnection, msg);
  }
};
class ServerConnectionOver final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;
};
class LoginSDK final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;
  void OnLeave(IFsm<LoginProcedureBase>& fsm, bool isShutdown) override {
    EndPause();
    LoginStateBase::OnLeave(fsm, isShutdown);
  }
  SdkLoginType sdkLoginType = SdkLoginType::Login;
  bool isPauseGame = false;
  float pauseCountdown = 0;

 protected:
  bool CountsTime(float realElapsed) override {
    if (!isPauseGame) return true;
    pauseCountdown -= realElapsed;
    if (pauseCountdown <= 0) EndPause();
    return false;
  }
  void OnTimeOut() override {
    FailLogin(sdkLoginType == SdkLoginType::Login ? LoginFailCode::LoginSDK : LoginFailCode::SDKCutoverLogin,
              "登录或者切换登录超时");
  }

 private:
  void StartPause() {
    if (isPauseGame) return;
    CLog::Log(LogTAG::Login, "StartPauseGameStatus GamePauseStatus=: " + std::to_string(isPauseGame));
    pauseCountdown = 60;
    isPauseGame = true;
    GameFrame::GlobalData::PauseGame(true);
  }
  void EndPause() {
    if (!isPauseGame) return;
    isPauseGame = false;
    pauseCountdown = 0;
    GameFrame::GlobalData::PauseGame(false);
  }
  void OnSdkResult(const SdkLoginCallBackInfo& info);
  void Continue(const LoginUserData& user);
  void ContinueAsGuest() {
    LoginUserData guest;
    guest.type = "0";
    guest.userId = DeviceId();
    Continue(guest);
  }
};
class LoginServer final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;

 protected:
  void OnTimeOut() override { Fail("登录服务器超时"); }
  void OnNetError(int32_t protocol, const std::string& errorMsg) override {
    LoginStateBase::OnNetError(protocol, errorMsg);
    if (protocol == 3) Fail("网络异常");
  }

 private:
  void OnReply(const MsgArgs* a);
  void GoOn();
  void Fail(const std::string& msg) {
    Progress(User_LoginProgress::E_LoginServer_Failed);
    FailLogin(LoginFailCode::LoginServer, msg);
  }
};
class LoginSynData final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;
  std::string lastLoginUserId;

 protected:
  void OnTimeOut() override;

 private:
  void Finish();
};
class CutoverLoginSynData final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;

 protected:
  void OnTimeOut() override { FailLogin(LoginFailCode::ServerCutoverLogin, "绑定数据超时"); }
};
class LoginSuccess final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;

 protected:
  bool CountsTime(float) override { return false; }
};

void LoginStateBase::GoIdle() { Go<IdelState>(); }
void LoginStateBase::GoSuccess() { Go<Login::LoginSuccess>(); }

void IdelState::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  Subscribe(LoginProcedureBase::kEvtCheck, [this](auto&, auto&, auto&) { Go<CheckServerConnection>(); });
}

void CheckServerConnection::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  LoginTimeOut = 10;
  ownSerial_ = -1;
  Listen("GF_ReceiveServerTime", [this](const MsgArgs*) {
    Progress(User_LoginProgress::E_CheckServerConnection_Success);
    auto& owner = Owner();
    Go<ServerConnectionOver>();
    owner.SuccessToConnectionServer();
  });
  auto* t = Transmitter();
  if (!HasNetwork() || !t) {
    // No network, or no server to ask: nothing is sent and the check fails now.
    CLog::Log(LogTAG::Login, "Login:App没网");
    Fail("");
    return;
  }
  ownSerial_ = t->RequestServerTime();
}

void ServerConnectionOver::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  Subscribe(LoginProcedureBase::kEvtLogin, [this](auto&, auto&, auto&) { Go<LoginSDK>(); });
  Subscribe(LoginProcedureBase::kEvtSwitch, [this](auto&, auto&, auto&) { Go<LoginSDK>(); });
}

void LoginSDK::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  Progress(User_LoginProgress::E_LoginSDK_Begin);
  isPauseGame = false;
  Subscribe(LoginProcedureBase::kEvtSdkResult, [this](auto&, auto&, const std::any& data) {
    if (auto* info = std::any_cast<SdkLoginCallBackInfo>(&data)) OnSdkResult(*info);
  });
  auto& owner = Owner();
  sdkLoginType = owner.GetSdkLoginType();
  auto* users = AppUserManager::Instance();
  if (sdkLoginType == SdkLoginType::CutoverLogin) {
    if (users) users->LoginComStatic(0);
    StartPause();
    MsgDispatcher::SendMessage("CutOverLogin");
    return;
  }
  if (auto stored = Util::ReadLoginUserInfo(); stored && stored->userId && !stored->userId->empty()) {
    CLog::Log(LogTAG::Login, "Login:本地保存了用户信息，跳过SDK登陆 UserID=" + MaskedId(*stored->userId));
    Continue(*stored);
    return;
  }
  CLog::Log(LogTAG::Login, "Login:用户本地信息为null，主动拉起登陆");
  const bool channelLogin = users && users->ShowLogin_Override();
  if (!channelLogin) CLog::Log(LogTAG::Login, "Login:渠道没有登陆，采用默认游客登陆");
  if (!GameFrame::AppSetting::IsXYXNativeMode() && owner.IsDefaultTouristLogin) {
    CLog::Log(LogTAG::Login, "Login:默认的登陆方式是游客");
    ContinueAsGuest();
  } else if (channelLogin) {
    users->Login(static_cast<int32_t>(sdkLoginType));
    StartPause();
  } else {
    ContinueAsGuest();
  }
}

void LoginSDK::OnSdkResult(const SdkLoginCallBackInfo& info) {
  EndPause();
  if (info.Code == 1) {
    auto user = Util::ResolveUserInfo(info.UserData);
    if (user && user->userId && !user->userId->empty()) {
      Continue(*user);
      return;
    }
    // A success without a usable account record gives no user.
    CLog::Error("Login:SDK登录结果无用户");
  }
  if (sdkLoginType == SdkLoginType::CutoverLogin) {
    FailLogin(LoginFailCode::LoginSDK, "SDK登录失败：" + std::to_string(info.Code));
    return;
  }
  ContinueAsGuest();
}

void LoginSDK::Continue(const LoginUserData& user) {
  EndPause();
  if (!user.userId || user.userId->empty()) {
    // The user id is the login's credential: an empty one is never sent.
    FailLogin(sdkLoginType == SdkLoginType::Login ? LoginFailCode::LoginSDK : LoginFailCode::SDKCutoverLogin,
              "用户ID为空");
    return;
  }
  auto& owner = Owner();
  owner.useInfo = LoginUseInfo{};
  owner.useInfo.sdkUserData = user;
  Go<LoginServer>();
}

void LoginServer::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  LoginTimeOut = 10;  // a pass after a return to idle has its limit again
  ownSerial_ = -1;
  Listen("GF_ReceiveLogin", [this](const MsgArgs* a) { OnReply(a); });
  Subscribe(LoginProcedureBase::kEvtBindAnswer, [this](auto&, auto&, const std::any& data) {
    const bool* bind = std::any_cast<bool>(&data);
    if (bind && *bind)
      Go<CutoverLoginSynData>();
    else
      GoOn();
  });
  auto& owner = Owner();
  const auto& ext = owner.loginServerExt();
  CLog::Log(LogTAG::Login, "platform: " + ext.platform);
  if (!ext.channel.empty()) CLog::Log(LogTAG::Login, "channel: " + ext.channel);
  if (!ext.country.empty()) CLog::Log(LogTAG::Login, "country: " + ext.country);
  GameFrame::RequestLogin r;
  r.userId = owner.SdkUser().userId.value_or("");
  r.channel = owner.SdkUser().type.value_or("");
  r.env = ext.ToJson();
  r.packVersion = LoginHelper::appVersion;
  r.deviceID = DeviceId();
  r.packId = ext.channel;
  r.os = "Android";
  CLog::Log(LogTAG::Login, "Login:发送登陆请求：" + MaskedId(r.userId));
  Progress(User_LoginProgress::E_LoginServer_Begin);
  auto* t = Transmitter();
  if (!t) {
    Fail("网络异常");
    return;
  }
  ownSerial_ = t->RequestLogin(r);
}

void LoginServer::OnReply(const MsgArgs* a) {
  const GameFrame::LoginInfoData* d =
      (a && !a->empty()) ? std::any_cast<GameFrame::LoginInfoData>(&(*a)[0]) : nullptr;
  // A reply without the user's uid or token is no login.
  if (!d || d->uid == 0 || d->token.empty()) {
    CLog::Error("Login:ReceiveLogin参数错误");
    Fail("ReceiveLogin参数错误");
    return;
  }
  Progress(User_LoginProgress::E_LoginServer_Success);
  LoginTimeOut = std::numeric_limits<int32_t>::max();
  auto& u = Owner().useInfo;
  u.Uid = d->uid;
  u.shortId = d->shortId;
  u.IsNewPlayer = !d->isDataUploaded;
  u.IsNewDevice = d->isNewDevice;
  u.UserId = d->userId;
  u.Attachment = d->attachment;
  u.Token = d->token;
  u.userExt = d->userExt;
  u.OpenId = d->openId;
  u.haroute = d->haroute;
  u.Lobby = d->lobby;
  u.LobbyHost = d->lobbyHost;
  u.Param = d->param;
  auto& owner = Owner();
  if (owner.LastUseInfo && owner.LastUseInfo->sdkUserData.type.value_or("") == "0" &&
      owner.SdkUser().type.value_or("") != "0") {
    // A guest switched to a real account: the bind question; the game answers with the bind event.
    ILoginProcedure::accountType = !owner.NeedSynData()                       ? AccountType::OnlyLogin
                                   : owner.SdkUser().type.value_or("") == "0" ? AccountType::Tourist
                                                                              : AccountType::Account;
    if (d->isNewPlayer) {
      CLog::Warning("Login:触发了游客绑定新账号逻辑，登录流程中断，请用户进行是否绑定选择");
      return;
    }
    if (owner.AllowOldPlayerBindTourist()) {
      CLog::Warning("Login:触发了游客绑定已有数据账号逻辑，登录流程中断，请用户进行是否绑定选择");
      return;
    }
  }
  GoOn();
}

void LoginServer::GoOn() {
  auto& owner = Owner();
  ILoginProcedure::accountType = !owner.NeedSynData()                       ? AccountType::OnlyLogin
                                 : owner.SdkUser().type.value_or("") == "0" ? AccountType::Tourist
                                                                            : AccountType::Account;
  if (ILoginProcedure::accountType != AccountType::OnlyLogin) {
    Go<LoginSynData>();
    return;
  }
  GameFrame::GlobalData::SetLoginUserID(std::to_string(owner.Uid()));
  LoginStateBase::LoginSuccess = true;
  Go<Login::LoginSuccess>();
}

void LoginSynData::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  LoginTimeOut = 30;
  ownSerial_ = -1;
  lastLoginUserId = GameFrame::GlobalData::LoginUserID();
  Listen("GF_LoginSynDataOver", [this](const MsgArgs*) {
    if (Owner().useInfo.IsNewPlayer) {
      if (auto* t = Transmitter()) {
        ownSerial_ = t->RequestDataUploaded();
        return;
      }
    }
    Finish();
  });
  Listen("GF_ReceiveDataUploaded", [this](const MsgArgs*) { Finish(); });
  auto& u = Owner().useInfo;
  GameFrame::GameDataVersionMgr::Instance().UserLogin(u.Uid, u.IsNewDevice, u.IsNewPlayer);
}

void LoginSynData::Finish() {
  LoginStateBase::LoginSuccess = true;
  Go<Login::LoginSuccess>();
}

void LoginSynData::OnTimeOut() {
  GameFrame::GlobalData::SetLoginUserID(lastLoginUserId);
  GameFrame::GamePath::Instance().ReshMineGameDataPath();
  GameFrame::GameDataVersionMgr::Instance().CloseSynData();
  // Records in memory may be the new user's by now: read the restored user's before anything saves them.
  for (auto& [type, manager] : GameFrame::DataManagerPool::Instance().Managers()) manager->UpdataData(false);
  FailLogin(LoginFailCode::SynData, "同步数据超时");
}

void CutoverLoginSynData::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  LoginTimeOut = 10;
  auto& owner = Owner();
  Listen("GF_ServerBindOver", [this](const MsgArgs* a) {
    if (!a || a->empty()) {
      CLog::Error("Login:ReceiveLogin参数错误");
      return;
    }
    try {
      auto j = nlohmann::json::parse(std::any_cast<std::string>((*a)[0]));
      auto& u = Owner().useInfo;
      u.Param = j.at("data").value("param", "");
      u.LobbyHost = j.at("data").value("lobbyHost", "");
    } catch (const std::exception& e) {
      CLog::Error(std::string("Login:绑定数据错误 ") + e.what());
      return;
    }
    LoginStateBase::LoginSuccess = true;
    Go<Login::LoginSuccess>();
  });
  if (auto* t = Transmitter(); t && owner.LastUseInfo)
    ownSerial_ = t->RequestCutoverLoginData(owner.SdkUser().userId.value_or(""),
                                            owner.LastUseInfo->sdkUserData.userId.value_or(""), owner.LastUid);
}

void LoginSuccess::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  Subscribe(LoginProcedureBase::kEvtSwitch, [this](auto&, auto&, auto&) { Go<LoginSDK>(); });
  Subscribe(LoginProcedureBase::kEvtIdle, [this](auto&, auto&, auto&) { Go<IdelState>(); });
  Subscribe(LoginProcedureBase::kEvtInvalid, [this](auto&, auto&, auto&) { Go<IdelState>(); });
  if (LoginStateBase::LoginSuccess) Owner().LoginComplete(true, "");
}

// ---------------------------------------------------------------- procedure

ILoginProcedure::ILoginProcedure() : registration_(GameFrame::DataServices::Register<GameFrame::ILoginService>(*this)) {}
ILoginProcedure::~ILoginProcedure() = default;

void ILoginProcedure::SetIsLogining(bool on) {
  logining_ = on;
  GameFrame::DataManagerPool::SetStorageDisabled(on);
}

LoginProcedureBase::LoginProcedureBase() {
  WatchProcessExit();
  auto* info = AppInfoManager::Instance();
  auto* tool = SDKToolManager::Instance();
  m_loginExt.network = (tool ? tool->GetNetworkTypeStatic() : std::nullopt).value_or("");
  m_loginExt.device = DeviceId();
  m_loginExt.channel = (info ? info->GetAppChannel() : std::nullopt).value_or("");
  m_loginExt.country = (info ? info->GetOsCountryCode() : std::nullopt).value_or("");
}

LoginProcedureBase::~LoginProcedureBase() { Dispose(); }

void LoginProcedureBase::Init(const std::string& url, const std::string& appVersion) {
  if (!url.empty()) GameFrame::HttpManager::Instance()->Init(url);
  LoginHelper::SetAppVersion(appVersion);
  if (auto* users = AppUserManager::Instance()) users->SetLoginReceiver(this);
  useInfo = LoginUseInfo{};
  fsmManager_ = GameFrame::GameFrameEntry::GetModule<GameFrame::FsmManager>();
  GameFrame::Fsm<LoginProcedureBase>::StateList states;
  states.push_back(std::make_unique<IdelState>());
  states.push_back(std::make_unique<Login::CheckServerConnection>());
  states.push_back(std::make_unique<ServerConnectionOver>());
  states.push_back(std::make_unique<LoginSDK>());
  states.push_back(std::make_unique<LoginServer>());
  states.push_back(std::make_unique<LoginSynData>());
  states.push_back(std::make_unique<CutoverLoginSynData>());
  states.push_back(std::make_unique<Login::LoginSuccess>());
  m_Fsm = fsmManager_->CreateFsm<LoginProcedureBase>(std::to_string(reinterpret_cast<uintptr_t>(this)), this,
                                                     std::move(states));
  m_Fsm->Start<IdelState>();
  // A server code that ends the login, on any request.
  listeners_.emplace_back("GF_HttpServerErrorCode", MsgDispatcher::AddEventListener("GF_HttpServerErrorCode", [this](const MsgArgs* a) {
                            // Only a whole answer (code, message, protocol, serial) counts.
                            const int32_t* code = (a && a->size() >= 4) ? std::any_cast<int32_t>(&(*a)[0]) : nullptr;
                            if (!code || !AppUserManager::IsLoginInvalidCode(*code)) return;
                            isLoginInvalid = true;
                            LoginInvalid(*code);
                          }));
  listeners_.emplace_back("GF_ReceiveLoginOut",
                          MsgDispatcher::AddEventListener("GF_ReceiveLoginOut", [this](const MsgArgs* a) { OnLoginOut(a); }));
}

void LoginProcedureBase::Dispose() {
  if (g_processExiting) {
    m_Fsm = nullptr;
    fsmManager_ = nullptr;
    listeners_.clear();
    return;
  }
  // The framework may have shut its modules down first; their machines went with them.
  auto* live = GameFrame::GameFrameEntry::HaveModule<GameFrame::FsmManager>();
  if (m_Fsm && fsmManager_ && live && static_cast<GameFrame::IFsmManager*>(live) == fsmManager_)
    fsmManager_->DestroyFsm<LoginProcedureBase>(m_Fsm);
  m_Fsm = nullptr;
  fsmManager_ = nullptr;
  for (auto& [name, token] : listeners_) MsgDispatcher::RemoveEventListener(name, token);
  listeners_.clear();
  if (auto* users = AppUserManager::Instance(); users && users->LoginReceiver() == this) users->SetLoginReceiver(nullptr);
}

std::string LoginProcedureBase::CurrentStateName() const {
  auto* s = m_Fsm ? m_Fsm->CurrentState() : nullptr;
  return s ? GameFrame::FullTypeName(typeid(*s)) : std::string();
}

bool LoginProcedureBase::CheckServerConnection() {
  CLog::Log(LogTAG::Login, "检查服务器连接时得状态：" + CurrentStateName());
  if (checkBlockedUntil > 0 && engine::Time::ScaledTime() <= checkBlockedUntil) {
    FailToConnectionServer(LoginFailCode::CheckConnectionOften);
    return false;
  }
  if (!m_Fsm || !dynamic_cast<IdelState*>(m_Fsm->CurrentState())) {
    FailToConnectionServer(LoginFailCode::FSMStateError);
    return false;
  }
  Progress(User_LoginProgress::E_CheckServerConnection_Begin);
  m_Fsm->FireEvent(this, kEvtCheck);
  return true;
}

void LoginProcedureBase::Login() {
  SetIsLogining(true);
  sdkLoginType_ = SdkLoginType::Login;
  if (m_Fsm) m_Fsm->FireEvent(this, kEvtLogin);
}

void LoginProcedureBase::loginCallback(int32_t code, const std::string& userData) {
  if (m_Fsm) m_Fsm->FireEvent(this, kEvtSdkResult, SdkLoginCallBackInfo{code, userData});
}

void LoginProcedureBase::LoginInvalid(int32_t code) {
  ILoginProcedure::LoginInvalid(code);
  if (m_Fsm) m_Fsm->FireEvent(this, kEvtInvalid);
}

void LoginProcedureBase::LoginFail(LoginFailCode code, const std::string& errorMsg) {
  LoginComplete(false, errorMsg);
  if (code == LoginFailCode::ServerConnection) {
    checkBlockedUntil = engine::Time::ScaledTime() + kCheckBlockSeconds;
    FailToConnectionServer(LoginFailCode::ServerConnection);
  }
}

void LoginProcedureBase::LoginComplete(bool success, const std::string& errorMsg) {
  (void)errorMsg;
  SetIsLogining(false);
  if (success) {
    IsSucssLogin = true;
    isLoginInvalid = false;
    Util::SaveLoginUserInfo(useInfo.sdkUserData);
    GameFrame::UserDataPrefs::OnSave();
    LoginSuccess();
    return;
  }
  if (sdkLoginType_ == SdkLoginType::Login) {
    accountType = EAccountType::None;
  } else if (LastUseInfo) {
    useInfo = *LastUseInfo;
    GameFrame::GlobalData::SetLoginUserID(std::to_string(useInfo.Uid));
    GameFrame::GamePath::Instance().ReshMineGameDataPath();
    GameFrame::UserDataPrefs::OnSave();
  }
}

void LoginProcedureBase::OnLoginOut(const MsgArgs* a) {
  if (!a || a->empty()) {
    CLog::Error("Login:ReceiveLoginOut参数错误");
    return;
  }
  const int32_t* state = std::any_cast<int32_t>(&(*a)[0]);
  if (!state) return;
  if (*state == -1) {
    if (loginOutUI) loginOutUI->LoginOutComplete(false);
  } else if (*state == 2) {
    GameFrame::GlobalData::SetLoginUserID("");
    useInfo = LoginUseInfo{};
    LastUseInfo.reset();
    LastUid = -1;
    Util::DeleteLoginInfo();
    // The account is gone: its token goes, and records stop going to it.
    GameFrame::HttpManager::ClearLoginToken();
    accountType = EAccountType::None;
    GameFrame::UserDataPrefs::OnSave();
    if (loginOutUI) loginOutUI->LoginOutComplete(true);
  }
}

}  // namespace CommonGameModule::Login
