/*
 * Runs a login from the server check to its completion by firing events into a state machine and
 * acting on what the states report back. Init builds the machine, subscribes to two global
 * messages and takes the SDK's login results; after it come CheckServerConnection and then, once
 * SuccessToConnectionServer has been called, Login. The states do the work between those calls and
 * end a run in LoginFail or LoginComplete. Procedure and states share useInfo and LastUseInfo, and
 * the static accountType and isLoginInvalid. Dispose undoes Init and also runs from the
 * destructor.
 */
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
#include "game/online/LoginDetail.h"
#include "game/online/LoginStates.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/SDKToolManager.h"

#include "game/online/LoginDetail.h"

namespace CommonGameModule::Login {

namespace {
// Set once the process is exiting: the framework's own statics may already be
// gone then, so a login destroyed at exit leaves them alone.
std::atomic<bool> g_processExiting{false};
void WatchProcessExit() {
  // The initializer of a local static runs once, so the exit handler is registered a single time
  // however many logins are built.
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
using detail::DeviceId;
using detail::Progress;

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
  // Reached by a value outside the enumeration, such as an integer cast to the type. The switch
  // has no default label, so a compiler can warn when a new code lacks its name.
  return "unknown";
}

std::string MaskedId(const std::string& id) { return Util::MaskedUserId(id); }

std::string LoginExt::ToJson() const {
  // An ordered_json keeps the order of insertion, where the plain json type sorts its keys, so the
  // order of these assignments is the order sent. dump() throws if a string is not valid UTF-8.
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

namespace detail {

void Progress(User_LoginProgress p) { MsgDispatcher::SendMessage("LoginProgress", p); }

std::string DeviceId() {
  auto* info = AppInfoManager::Instance();
  // Gives "" both without an info manager and without an id. A guest login uses this value as its
  // user id, and LoginSDK::Continue refuses an empty one.
  return (info ? info->GetDeviceId() : std::optional<std::string>()).value_or("");
}

bool HasNetwork() {
  auto* tool = SDKToolManager::Instance();
  return !tool || tool->GetNetworkingStateStatic() != 0;
}

GameFrame::LoginTransmitter* Transmitter() {
  // The result can be null, so callers test it at each use and do not keep it.
  auto* http = GameFrame::HttpManager::Current();
  return http ? http->GetLoginTransmitter() : nullptr;
}

}  // namespace detail

// ---------------------------------------------------------------- procedure

ILoginProcedure::ILoginProcedure() : registration_(GameFrame::DataServices::Register<GameFrame::ILoginService>(*this)) {}
// registration_ is the last member and so is destroyed first, while logining_ still exists.
ILoginProcedure::~ILoginProcedure() = default;

void ILoginProcedure::SetIsLogining(bool on) {
  // Needs a matching call with false: Login turns it on and LoginComplete turns it off on both of
  // its roads. Without the second call the data pool's saving would stay off.
  logining_ = on;
  GameFrame::DataManagerPool::SetStorageDisabled(on);
}

LoginProcedureBase::LoginProcedureBase() {
  WatchProcessExit();
  auto* info = AppInfoManager::Instance();
  auto* tool = SDKToolManager::Instance();
  // Each value falls back to "" when its manager or the value itself is absent. os, deviceModel,
  // platform and selectLobby are not filled here; a derived class can set them through the
  // protected m_loginExt.
  m_loginExt.network = (tool ? tool->GetNetworkTypeStatic() : std::nullopt).value_or("");
  m_loginExt.device = DeviceId();
  m_loginExt.channel = (info ? info->GetAppChannel() : std::nullopt).value_or("");
  m_loginExt.country = (info ? info->GetOsCountryCode() : std::nullopt).value_or("");
}

// A virtual call from a destructor does not reach a derived override, so a derived class with
// cleanup of its own must run it itself.
LoginProcedureBase::~LoginProcedureBase() { Dispose(); }

// Run Dispose before another Init, since the listeners are appended to the list and not replaced.
// An empty url skips the HTTP setup, and an empty version keeps the one already set.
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
  // The object's address serves as the machine's name, which keeps two procedures alive at the
  // same time apart.
  m_Fsm = fsmManager_->CreateFsm<LoginProcedureBase>(std::to_string(reinterpret_cast<uintptr_t>(this)), this,
                                                     std::move(states));
  // The machine starts in IdelState, the one state that takes kEvtCheck.
  m_Fsm->Start<IdelState>();
  // A server code that ends the login, on any request.
  listeners_.emplace_back("GF_HttpServerErrorCode", MsgDispatcher::AddEventListener("GF_HttpServerErrorCode", [this](const MsgArgs* a) {
                            // Only a whole answer (code, message, protocol, serial) counts.
                            const int32_t* code = (a && a->size() >= 4) ? std::any_cast<int32_t>(&(*a)[0]) : nullptr;
                            if (!code || !AppUserManager::IsLoginInvalidCode(*code)) return;
                            // Set before the call, so that the LoginInvalid hook already sees the
                            // flag.
                            isLoginInvalid = true;
                            LoginInvalid(*code);
                          }));
  listeners_.emplace_back("GF_ReceiveLoginOut",
                          MsgDispatcher::AddEventListener("GF_ReceiveLoginOut", [this](const MsgArgs* a) { OnLoginOut(a); }));
}

void LoginProcedureBase::Dispose() {
  // At exit the pointers and tokens are just forgotten, with no call into the framework.
  if (g_processExiting) {
    m_Fsm = nullptr;
    fsmManager_ = nullptr;
    listeners_.clear();
    return;
  }
  // The framework may have shut its modules down first; their machines went with them.
  auto* live = GameFrame::GameFrameEntry::HaveModule<GameFrame::FsmManager>();
  // The machine is destroyed only through the manager that made it. The cast brings both pointers
  // to the interface type for the comparison; a null or different manager means that the machine
  // is no longer ours to destroy.
  if (m_Fsm && fsmManager_ && live && static_cast<GameFrame::IFsmManager*>(live) == fsmManager_)
    fsmManager_->DestroyFsm<LoginProcedureBase>(m_Fsm);
  m_Fsm = nullptr;
  fsmManager_ = nullptr;
  for (auto& [name, token] : listeners_) MsgDispatcher::RemoveEventListener(name, token);
  listeners_.clear();
  // The receiver is cleared only if it is still this login; one that registered later keeps its
  // place.
  if (auto* users = AppUserManager::Instance(); users && users->LoginReceiver() == this) users->SetLoginReceiver(nullptr);
}

std::string LoginProcedureBase::CurrentStateName() const {
  auto* s = m_Fsm ? m_Fsm->CurrentState() : nullptr;
  // typeid on the dereferenced pointer gives the state's actual class, not the base type.
  return s ? GameFrame::FullTypeName(typeid(*s)) : std::string();
}

bool LoginProcedureBase::CheckServerConnection() {
  CLog::Log(LogTAG::Login, "检查服务器连接时得状态：" + CurrentStateName());
  // The end point itself is still blocked: after a failure at game time 50 the limit is 60, so a
  // check at 60 is refused and one at 60.1 passes. Zero means that no block was ever set.
  if (checkBlockedUntil > 0 && engine::Time::ScaledTime() <= checkBlockedUntil) {
    FailToConnectionServer(LoginFailCode::CheckConnectionOften);
    return false;
  }
  // Only the idle state listens for the check, so a call during a running login or after a
  // finished one is refused here and the caller hears FSMStateError.
  if (!m_Fsm || !dynamic_cast<IdelState*>(m_Fsm->CurrentState())) {
    FailToConnectionServer(LoginFailCode::FSMStateError);
    return false;
  }
  Progress(User_LoginProgress::E_CheckServerConnection_Begin);
  m_Fsm->FireEvent(this, kEvtCheck);
  // True says that the check was started; its result comes through SuccessToConnectionServer or
  // FailToConnectionServer.
  return true;
}

void LoginProcedureBase::Login() {
  // Saving goes off before the event moves the machine. Only ServerConnectionOver takes kEvtLogin,
  // so the server check must have succeeded first.
  SetIsLogining(true);
  sdkLoginType_ = SdkLoginType::Login;
  Report::login_request(1);
  if (m_Fsm) m_Fsm->FireEvent(this, kEvtLogin);
}

void LoginProcedureBase::loginCallback(int32_t code, const std::string& userData) {
  // Only LoginSDK subscribes to this event, so a result that arrives in another state moves
  // nothing.
  if (m_Fsm) m_Fsm->FireEvent(this, kEvtSdkResult, SdkLoginCallBackInfo{code, userData});
}

void LoginProcedureBase::LoginInvalid(int32_t code) {
  // The hook runs first, then the machine is told. Only the LoginSuccess state answers
  // kEvtInvalid, by going idle.
  ILoginProcedure::LoginInvalid(code);
  if (m_Fsm) m_Fsm->FireEvent(this, kEvtInvalid);
}

void LoginProcedureBase::LoginFail(LoginFailCode code, const std::string& errorMsg) {
  LoginComplete(false, errorMsg);
  if (code == LoginFailCode::ServerConnection) {
    // The block is set before the hook runs, so a retry made from inside the hook is answered with
    // CheckConnectionOften.
    checkBlockedUntil = engine::Time::ScaledTime() + kCheckBlockSeconds;
    FailToConnectionServer(LoginFailCode::ServerConnection);
  }
}

void LoginProcedureBase::LoginComplete(bool success, const std::string& errorMsg) {
  // Comes first on both roads, so the LoginSuccess hook already finds the login ended and the
  // pool's saving on.
  SetIsLogining(false);
  if (success) {
    IsSucssLogin = true;
    isLoginInvalid = false;
    // Written on success alone; LoginSDK looks for a stored user before it opens the platform
    // login.
    Util::SaveLoginUserInfo(useInfo.sdkUserData);
    GameFrame::UserDataPrefs::OnSave();
    LoginSuccess();
    Report::login_success();
    return;
  }
  // A failed first login leaves no account. A failed switch goes back to the user kept in
  // LastUseInfo: the record, the login user id and the data path, followed by a save.
  if (sdkLoginType_ == SdkLoginType::Login) {
    accountType = EAccountType::None;
  } else if (LastUseInfo) {
    useInfo = *LastUseInfo;
    GameFrame::GlobalData::SetLoginUserID(std::to_string(useInfo.Uid));
    GameFrame::GamePath::Instance().ReshMineGameDataPath();
    GameFrame::UserDataPrefs::OnSave();
  }
  // An empty message means no login_fail record; a network error during the server check comes
  // this way.
  if (!errorMsg.empty()) Report::login_fail(errorMsg);
}

void LoginProcedureBase::OnLoginOut(const MsgArgs* a) {
  if (!a || a->empty()) {
    CLog::Error("Login:ReceiveLoginOut参数错误");
    return;
  }
  // The pointer form of any_cast gives null for another type instead of throwing, so such a
  // message is ignored.
  const int32_t* state = std::any_cast<int32_t>(&(*a)[0]);
  if (!state) return;
  // -1 tells the window of a failure and 2 clears the account; other values do nothing.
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
    // The window is told last, when the account's data here has been cleared.
    if (loginOutUI) loginOutUI->LoginOutComplete(true);
  }
}

}  // namespace CommonGameModule::Login
