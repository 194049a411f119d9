// The login's states: check the server, log in on the platform and on the
// game server, sync the saves, succeed or go idle.
#include "game/online/LoginStates.h"

#include <nlohmann/json.hpp>

namespace CommonGameModule::Login {

// Defined here because the base class comes before the states it changes to, and a template that
// creates the change needs their full types. LoginSuccess has to be qualified: inside the base the
// plain name means the static flag.
void LoginStateBase::GoIdle() { Go<IdelState>(); }
void LoginStateBase::GoSuccess() { Go<Login::LoginSuccess>(); }

void IdelState::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  // The base call comes first in each state's OnEnter: it stores the machine that Go and Owner use
  // and restarts the clock.
  LoginStateBase::OnEnter(fsm);
  Subscribe(LoginProcedureBase::kEvtCheck, [this](auto&, auto&, auto&) { Go<CheckServerConnection>(); });
}

void CheckServerConnection::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  LoginTimeOut = 10;
  // State objects are reused, so the serial of an earlier pass is dropped; otherwise a late error
  // of that request would count for this one.
  ownSerial_ = -1;
  Listen("GF_ReceiveServerTime", [this](const MsgArgs*) {
    Progress(User_LoginProgress::E_CheckServerConnection_Success);
    // Taken before the change, because leaving the state removes this very listener; after Go only
    // the local is used.
    auto& owner = Owner();
    Go<ServerConnectionOver>();
    // Called after the change, so that a hook which calls Login() at once finds
    // ServerConnectionOver subscribed to kEvtLogin.
    owner.SuccessToConnectionServer();
  });
  auto* t = Transmitter();
  // Checked after the listener is in place but before a request. Fail leaves the state, so the
  // return must follow it.
  if (!HasNetwork() || !t) {
    // No network, or no server to ask: nothing is sent and the check fails now, saying which.
    CLog::Log(LogTAG::Login, "Login:App没网");
    Fail(!HasNetwork() ? "no network" : "no game server configured: the game plays offline");
    return;
  }
  // The serial ties a later network error to this request.
  ownSerial_ = t->RequestServerTime();
}

void ServerConnectionOver::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  // Login and switch lead to the same state; LoginSDK tells them apart by the owner's login type.
  Subscribe(LoginProcedureBase::kEvtLogin, [this](auto&, auto&, auto&) { Go<LoginSDK>(); });
  Subscribe(LoginProcedureBase::kEvtSwitch, [this](auto&, auto&, auto&) { Go<LoginSDK>(); });
}

void LoginSDK::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  // Finds the platform user in this order: a switch always asks the platform; a first login takes
  // the stored user, then the guest if that is the default, then the platform login, and the guest
  // again if there is none.
  LoginStateBase::OnEnter(fsm);
  Progress(User_LoginProgress::E_LoginSDK_Begin);
  isPauseGame = false;
  Subscribe(LoginProcedureBase::kEvtSdkResult, [this](auto&, auto&, const std::any& data) {
    if (auto* info = std::any_cast<SdkLoginCallBackInfo>(&data)) OnSdkResult(*info);
  });
  auto& owner = Owner();
  // Copied once on entry, so the failure code chosen later matches the login that started this
  // pass.
  sdkLoginType = owner.GetSdkLoginType();
  auto* users = AppUserManager::Instance();
  if (sdkLoginType == SdkLoginType::CutoverLogin) {
    if (users) users->LoginComStatic(0);
    // The pause starts before the message goes out. The state then waits for kEvtSdkResult or the
    // timeout.
    StartPause();
    MsgDispatcher::SendMessage("CutOverLogin");
    return;
  }
  // A stored record without a user id is treated as no record.
  if (auto stored = Util::ReadLoginUserInfo(); stored && stored->userId && !stored->userId->empty()) {
    CLog::Log(LogTAG::Login, "Login:本地保存了用户信息，跳过SDK登陆 UserID=" + MaskedId(*stored->userId));
    Continue(*stored);
    return;
  }
  CLog::Log(LogTAG::Login, "Login:用户本地信息为null，主动拉起登陆");
  // True only when `users` is not null, which is why the call to users->Login below has no test of
  // its own.
  const bool channelLogin = users && users->ShowLogin_Override();
  if (!channelLogin) CLog::Log(LogTAG::Login, "Login:渠道没有登陆，采用默认游客登陆");
  // Outside native mode the guest default wins even if the channel has a login; in native mode the
  // flag is ignored.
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
  // The result ends the wait, so the game resumes whatever the code says.
  EndPause();
  if (info.Code == 1) {
    Report::login_sdk(true, "");
    auto user = Util::ResolveUserInfo(info.UserData);
    if (user && user->userId && !user->userId->empty()) {
      Continue(*user);
      return;
    }
    // A success without a usable account record gives no user.
    CLog::Error("Login:SDK登录结果无用户");
  }
  // A switch has a user to fall back to, so it fails here. On a first login a refused or unusable
  // result does not end the login; it goes on as a guest.
  if (sdkLoginType == SdkLoginType::CutoverLogin) {
    Report::login_sdk(false, "");
    FailLogin(LoginFailCode::LoginSDK, "SDK登录失败：" + std::to_string(info.Code));
    return;
  }
  ContinueAsGuest();
}

void LoginSDK::Continue(const LoginUserData& user) {
  // Does nothing when no pause is running, as with a stored user.
  EndPause();
  if (!user.userId || user.userId->empty()) {
    // The user id is the login's credential: an empty one is never sent.
    FailLogin(sdkLoginType == SdkLoginType::Login ? LoginFailCode::LoginSDK : LoginFailCode::SDKCutoverLogin,
              "用户ID为空");
    return;
  }
  auto& owner = Owner();
  // The whole record is replaced, so nothing of the former user remains. `user` must therefore not
  // refer to owner.useInfo.sdkUserData, which this line empties before it is copied.
  owner.useInfo = LoginUseInfo{};
  owner.useInfo.sdkUserData = user;
  Go<LoginServer>();
}

void LoginServer::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  // Sends the login request and then waits for the reply, an error on its own serial, or the
  // timeout. The listeners are set before the request, so that a fast answer finds them.
  LoginStateBase::OnEnter(fsm);
  LoginTimeOut = 10;  // a pass after a return to idle has its limit again
  ownSerial_ = -1;
  Listen("GF_ReceiveLogin", [this](const MsgArgs* a) { OnReply(a); });
  Subscribe(LoginProcedureBase::kEvtBindAnswer, [this](auto&, auto&, const std::any& data) {
    const bool* bind = std::any_cast<bool>(&data);
    // Only a bool that is true binds the accounts; false or data of another type goes on without
    // binding.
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
  Report::login_startserver(r.userId);
  auto* t = Transmitter();
  // Tested after the begin message, so listeners see a begin followed by a failure.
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
  // The bind question may wait for the player as long as it takes: the clock keeps running but
  // cannot reach this limit in practice.
  LoginTimeOut = std::numeric_limits<int32_t>::max();
  auto& u = Owner().useInfo;
  u.Uid = d->uid;
  u.shortId = d->shortId;
  // Means that the player's data has not been uploaded yet, which is not the reply's own
  // isNewPlayer. An old player without an upload has true here, while the report below sends 0.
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
  Report::login_server_success(u.Uid, u.IsNewDevice, d->isNewPlayer);
  if (d->isNewPlayer) Report::login_register();
  auto& owner = Owner();
  // A missing type reads as "" and so does not count as a guest. Going from type "0" to another
  // type enters the branch; guest to guest, or no earlier user, skips it.
  if (owner.LastUseInfo && owner.LastUseInfo->sdkUserData.type.value_or("") == "0" &&
      owner.SdkUser().type.value_or("") != "0") {
    // A guest switched to a real account: the bind question; the game answers with the bind event.
    ILoginProcedure::accountType = !owner.NeedSynData()                       ? AccountType::OnlyLogin
                                   : owner.SdkUser().type.value_or("") == "0" ? AccountType::Tourist
                                                                              : AccountType::Account;
    // For a new player the flow always stops here until kEvtBindAnswer arrives; for an old one
    // only if the procedure allows the binding. The account type is set above because GoOn has not
    // run yet.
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
  // Without save sync the type is OnlyLogin whatever the user is. With it, type "0" gives Tourist
  // and everything else, a missing type included, gives Account.
  ILoginProcedure::accountType = !owner.NeedSynData()                       ? AccountType::OnlyLogin
                                 : owner.SdkUser().type.value_or("") == "0" ? AccountType::Tourist
                                                                            : AccountType::Account;
  if (ILoginProcedure::accountType != AccountType::OnlyLogin) {
    Go<LoginSynData>();
    return;
  }
  // This road skips LoginSynData, so the user id is set here.
  GameFrame::GlobalData::SetLoginUserID(std::to_string(owner.Uid()));
  // Must be set before the change: LoginSuccess reads the flag on entry and completes the login
  // only if it is true.
  LoginStateBase::LoginSuccess = true;
  Go<Login::LoginSuccess>();
}

void LoginSynData::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  LoginTimeOut = 30;
  ownSerial_ = -1;
  // Read before UserLogin starts the sync, so that a timeout can put this user back.
  lastLoginUserId = GameFrame::GlobalData::LoginUserID();
  Listen("GF_LoginSynDataOver", [this](const MsgArgs*) {
    Report::login_syndata_fsmsuccess();
    // A new player needs one more round: the server is told of the upload and Finish waits for its
    // answer. Without a transmitter the login finishes at once.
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
  // Last, with both listeners in place. This state does not override OnNetError, so a network
  // error is only logged and the timeout decides.
  GameFrame::GameDataVersionMgr::Instance().UserLogin(u.Uid, u.IsNewDevice, u.IsNewPlayer);
}

void LoginSynData::Finish() {
  LoginStateBase::LoginSuccess = true;
  Go<Login::LoginSuccess>();
}

void LoginSynData::OnTimeOut() {
  // Goes back to the former user in order: the id, the data path, the end of the sync, then the
  // reread. FailLogin comes last because it leads to LoginComplete, which turns saving on again.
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
    Report::login_bind();
    // A wrong argument type, broken JSON or a missing "data" throws and leaves the state waiting
    // for its timeout. {"data":{}} is accepted and gives two empty strings, while {} fails at
    // at("data").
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
  // With no transmitter or no former user nothing is sent, and the limit of 10 ends the state with
  // ServerCutoverLogin.
  if (auto* t = Transmitter(); t && owner.LastUseInfo)
    ownSerial_ = t->RequestCutoverLoginData(owner.SdkUser().userId.value_or(""),
                                            owner.LastUseInfo->sdkUserData.userId.value_or(""), owner.LastUid);
}

void LoginSuccess::OnEnter(IFsm<LoginProcedureBase>& fsm) {
  LoginStateBase::OnEnter(fsm);
  Subscribe(LoginProcedureBase::kEvtSwitch, [this](auto&, auto&, auto&) { Go<LoginSDK>(); });
  Subscribe(LoginProcedureBase::kEvtIdle, [this](auto&, auto&, auto&) { Go<IdelState>(); });
  Subscribe(LoginProcedureBase::kEvtInvalid, [this](auto&, auto&, auto&) { Go<IdelState>(); });
  // A failed switch also comes back to this state, with the flag false, so the old login is not
  // announced as a new success.
  if (LoginStateBase::LoginSuccess) Owner().LoginComplete(true, "");
}


}  // namespace CommonGameModule::Login
