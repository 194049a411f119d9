/*
 * Declares the steps of a login as states that wait for messages, events or a timeout and then
 * change to the next one. LoginStateBase gives them their shared frame: entering sets up the error
 * listeners and the clock, leaving removes what was subscribed, and FailLogin ends a run. The
 * normal path is idle, server check, platform user, server login, save sync, success; binding a
 * guest takes CutoverLoginSynData in place of the sync. The states reach the procedure through
 * Owner() and share one static success flag. An override of OnEnter or OnLeave has to call the
 * base version.
 */
#pragma once
// The login's states, as the procedure builds its machine from them; for the
// login's own source files only.
#include "game/online/LoginProcedure.h"

#include <limits>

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
#include "game/online/LoginReport.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/SDKToolManager.h"

namespace CommonGameModule::Login {

using GameFrame::CLog;
using GameFrame::IFsm;
using GameFrame::LogTAG;
using GameFrame::MsgArgs;
using GameFrame::MsgDispatcher;
using detail::DeviceId;
using detail::HasNetwork;
using detail::Progress;
using detail::Transmitter;

class LoginSuccess;

class LoginStateBase : public GameFrame::FsmState<LoginProcedureBase> {
 public:
  // Shared by all states and read when LoginSuccess is entered: set to true just before a finished
  // login goes there, and to false when a failed switch returns there.
  static inline bool LoginSuccess = false;
  // In the unit of OnUpdate's elapsed time. States set it again on entry where an earlier pass may
  // have changed it.
  int32_t LoginTimeOut = 10;
  float timer = 0;

  void OnEnter(IFsm<LoginProcedureBase>& fsm) override {
    // Owner, Go and the failure road all go through this pointer, so nothing of the state may use
    // them before this line.
    fsm_ = &fsm;
    timer = 0;
    Report::login_enterfsm(Name());
    CLog::LogProcedure("Enter '" + Name() + "' procedure.");
    // Failures are heard only while the state is current and only for the state's own request.
    Listen("GF_HttpWebRequestError", [this](const MsgArgs* a) {
      if (a && a->size() >= 4) NetError(*a, std::any_cast<std::string>((*a)[0]));
    });
    // Here the error code comes first and the text second, while a web request error has its text
    // first. Protocol and serial are items 2 and 3 in both.
    Listen("GF_HttpServerErrorCode", [this](const MsgArgs* a) {
      if (a && a->size() >= 4) NetError(*a, std::any_cast<std::string>((*a)[1]));
    });
  }
  void OnLeave(IFsm<LoginProcedureBase>& fsm, bool isShutdown) override {
    (void)fsm;
    (void)isShutdown;
    // Once the state is left, late answers no longer reach it. Clearing the lists also lets the
    // same object be entered again without double subscriptions.
    for (auto& [name, token] : listeners_) MsgDispatcher::RemoveEventListener(name, token);
    listeners_.clear();
    for (auto& [id, token] : events_) UnsubscribeEvent(id, token);
    events_.clear();
    Report::login_leavefsm(Name());
    CLog::LogProcedure("Leave '" + Name() + "' procedure.");
  }
  void OnUpdate(IFsm<LoginProcedureBase>& fsm, float elapsed, float realElapsed) override {
    (void)fsm;
    // A held clock skips both the count and the timeout test for this update.
    if (!CountsTime(realElapsed)) return;
    timer += elapsed;
    // With a limit of 10, a timer at 9.9 and a step of 0.2 gives 10.1 and fires. The timer is not
    // reset here, so a handler that stays in the state is called again on the next update.
    if (timer >= static_cast<float>(LoginTimeOut)) OnTimeOut();
  }
  std::string Name() const { return GameFrame::FullTypeName(typeid(*this)); }

 protected:
  LoginProcedureBase& Owner() { return *fsm_->Owner(); }
  IFsm<LoginProcedureBase>& Machine() { return *fsm_; }
  template <class S>
  void Go() {
    // Leaves the current state, so code after a Go should use locals taken before it and not count
    // on the state's subscriptions.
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
  // Empty for states that may wait without limit, such as IdelState and ServerConnectionOver.
  virtual void OnTimeOut() {}
  virtual void OnNetError(int32_t protocol, const std::string& errorMsg) {
    // Logs only; a state for which the error is final overrides this and fails.
    CLog::NetLog("登录网络异常：协议号[" + std::to_string(protocol) + "] errorMsg[" + errorMsg + "]");
  }
  // The common failure road of the states.
  void FailLogin(LoginFailCode code, const std::string& message) {
    Progress(User_LoginProgress::E_LoginSDK_Failed);
    auto& owner = Owner();
    // A first login falls back to idle. A switch returns to the success state, where the former
    // user goes on, and reports SDKCutoverLogin to the owner whatever step failed; the log line
    // keeps the precise code.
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
    // Called after the state change, so the owner's hooks run with this state already left.
    owner.LoginFail(code, message);
  }
  void GoIdle();
  void GoSuccess();

  // The serial of the state's own request, or -1 before one is sent.
  int32_t ownSerial_ = -1;

 private:
  void NetError(const MsgArgs& a, const std::string& text) {
    int32_t protocol = std::any_cast<int32_t>(a[2]);
    int32_t serial = std::any_cast<int32_t>(a[3]);
    // Both messages are global, so errors of other requests arrive too: with ownSerial_ 7, an
    // error for serial 5 stops here.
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
    // Errors under other protocol numbers are logged and the wait goes on. The empty text keeps
    // LoginComplete from sending a login_fail record.
    if (protocol == 2) Fail("");
  }

 private:
  void Fail(const std::string& msg) {
    Progress(User_LoginProgress::E_CheckServerConnection_Failed);
    // ServerConnection is the code that makes the procedure block new checks for
    // kCheckBlockSeconds.
    FailLogin(LoginFailCode::ServerConnection, msg);
  }
};
class ServerConnectionOver final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;
};
// Gets the platform user, holding the game and its own clock while the platform login is open.
class LoginSDK final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;
  void OnLeave(IFsm<LoginProcedureBase>& fsm, bool isShutdown) override {
    // Whatever ends the state, the game must not stay paused after it.
    EndPause();
    LoginStateBase::OnLeave(fsm, isShutdown);
  }
  SdkLoginType sdkLoginType = SdkLoginType::Login;
  bool isPauseGame = false;
  float pauseCountdown = 0;

 protected:
  bool CountsTime(float realElapsed) override {
    // The pause is counted in real time and the timeout in elapsed time, one after the other: up
    // to 60 of pause, then the usual limit of 10 starts from zero.
    if (!isPauseGame) return true;
    pauseCountdown -= realElapsed;
    if (pauseCountdown <= 0) EndPause();
    // Also returned by the update that ends the pause, so the timeout starts counting with the
    // next one.
    return false;
  }
  void OnTimeOut() override {
    FailLogin(sdkLoginType == SdkLoginType::Login ? LoginFailCode::LoginSDK : LoginFailCode::SDKCutoverLogin,
              "登录或者切换登录超时");
  }

 private:
  void StartPause() {
    // A second start is ignored, so each PauseGame(true) gets exactly one PauseGame(false) and a
    // running countdown is not extended.
    if (isPauseGame) return;
    CLog::Log(LogTAG::Login, "StartPauseGameStatus GamePauseStatus=: " + std::to_string(isPauseGame));
    pauseCountdown = 60;
    isPauseGame = true;
    GameFrame::GlobalData::PauseGame(true);
  }
  void EndPause() {
    // Called from several places, including each exit of the state; only the first call after a
    // start resumes the game.
    if (!isPauseGame) return;
    isPauseGame = false;
    pauseCountdown = 0;
    GameFrame::GlobalData::PauseGame(false);
  }
  void OnSdkResult(const SdkLoginCallBackInfo& info);
  void Continue(const LoginUserData& user);
  void ContinueAsGuest() {
    LoginUserData guest;
    // "0" is the guest mark that LoginServer tests for. The device id stands in as the user id, so
    // the same device gives the same guest; an empty one makes Continue fail the login.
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
    // Only protocol 3 ends the login here; other errors are just logged and leave the decision to
    // the timeout.
    if (protocol == 3) Fail("网络异常");
  }

 private:
  void OnReply(const MsgArgs* a);
  void GoOn();
  void Fail(const std::string& msg) {
    Progress(User_LoginProgress::E_LoginServer_Failed);
    // Sent before FailLogin, whose LoginComplete may add the general login_fail record.
    Report::login_server_fail();
    FailLogin(LoginFailCode::LoginServer, msg);
  }
};
class LoginSynData final : public LoginStateBase {
 public:
  void OnEnter(IFsm<LoginProcedureBase>& fsm) override;
  // The user id from before the sync, put back if the sync times out.
  std::string lastLoginUserId;

 protected:
  void OnTimeOut() override;

 private:
  void Finish();
};
// Asks the server to bind the former guest's data to the new account and waits for its answer.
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
  // The clock never runs here, so a finished login stays in this state until a switch, idle or
  // invalid event.
  bool CountsTime(float) override { return false; }
};

}  // namespace CommonGameModule::Login
