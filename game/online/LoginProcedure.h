#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/DataServices.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/FsmManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/Util.h"

namespace CommonGameModule::Login {

enum class AccountType : int32_t { TryGame = 1, OnlyLogin = 2, None = 10, Tourist = 11, Account = 12 };
// The name inside the procedures, where AccountType() is the service's query.
using EAccountType = AccountType;
enum class SdkLoginType : int32_t { CutoverLogin = 0, Login = 1 };
enum class LoginFailCode : int32_t {
  unknown = 0,
  ServerConnection = 1,
  LoginSDK = 2,
  LoginServer = 3,
  SynData = 4,
  SDKCutoverLogin = 5,
  ServerCutoverLogin = 6,
  CheckConnectionOften = 7,
  FSMStateError = 8,
};
const char* LoginFailCodeName(LoginFailCode code);

enum class User_LoginProgress : int32_t {
  E_CheckServerConnection_Begin = 0,
  E_CheckServerConnection_Failed = 1,
  E_CheckServerConnection_Success = 2,
  E_LoginSDK_Begin = 3,
  E_LoginSDK_Failed = 4,
  E_LoginSDK_Success = 5,
  E_LoginServer_Begin = 6,
  E_LoginServer_Failed = 7,
  E_LoginServer_Success = 8,
};

// The result of the server login for the chosen platform user.
struct LoginUseInfo {
  int64_t Uid = 0;
  std::string shortId;
  bool IsNewPlayer = false;
  bool IsNewDevice = false;
  std::string UserId, Attachment, Token, userExt, OpenId;
  std::vector<int32_t> haroute;
  int32_t Lobby = 0;
  std::string LobbyHost, Param;
  LoginUserData sdkUserData;
};

// The login environment sent with the login request.
struct LoginExt {
  std::string os, network, device, deviceModel, platform, channel, country;
  int32_t selectLobby = 0;
  // Field order as the server reads it; `userChannel` is never set and goes as null.
  std::string ToJson() const;
};

struct LoginHelper {
  static inline std::string appVersion = "1.15.0";
  static void SetAppVersion(const std::string& v) {
    if (!v.empty()) appVersion = v;
  }
};

struct SdkLoginCallBackInfo {
  int32_t Code = 0;
  std::string UserData;
};

class LoginProcedureBase;
class LoginOutWindow;

// Base of every login procedure: the account type and the invalid-login flag
// that decide whether saved records go to the game server, and the SDK hooks.
// Registered as the framework's login service while it lives.
class ILoginProcedure : public GameFrame::ILoginService, public IAppLoginReceiver {
 public:
  static inline EAccountType accountType = EAccountType::None;
  static inline bool isLoginInvalid = false;

  ILoginProcedure();
  ~ILoginProcedure() override;

  // Also switches the data pool's saving: off while a login runs.
  void SetIsLogining(bool on);

  bool HasLoginProcedure() override { return true; }
  bool IsLogining() override { return logining_; }
  bool IsLoginInvalid() override { return isLoginInvalid; }
  int AccountType() override { return static_cast<int>(accountType); }

  virtual void LoginInvalid() {}
  void SdkLinginExitCallBack() override {}
  void LoginInvalid(int32_t code) override {
    (void)code;
    LoginInvalid();
  }
  virtual void Init(const std::string& url, const std::string& appVersion) = 0;
  void loginCallback(int32_t code, const std::string& userData) override = 0;

 private:
  bool logining_ = false;
  GameFrame::ServiceRegistration registration_;
};

// The window told about a deregistration result.
class LoginOutWindow {
 public:
  virtual ~LoginOutWindow() = default;
  virtual void LoginOutComplete(bool success) = 0;
};

class LoginStateBase;

// The reusable login: server check, platform user, server login, save sync,
// completion, driven by a state machine of eight states.
class LoginProcedureBase : public ILoginProcedure {
 public:
  // Event ids of the machine.
  static constexpr int kEvtCheck = 1, kEvtLogin = 2, kEvtSwitch = 3, kEvtSdkResult = 4, kEvtIdle = 5,
                       kEvtBindAnswer = 6, kEvtInvalid = 7;
  static constexpr float kCheckBlockSeconds = 10;

  LoginProcedureBase();
  ~LoginProcedureBase() override;

  void Init(const std::string& url, const std::string& appVersion) override;
  bool CheckServerConnection();
  void Login();
  void loginCallback(int32_t code, const std::string& userData) override;
  using ILoginProcedure::LoginInvalid;
  void LoginInvalid(int32_t code) override;
  virtual void Dispose();

  virtual bool NeedSynData() const { return true; }
  virtual bool AllowOldPlayerBindTourist() const { return false; }
  virtual void LoginFail(LoginFailCode code, const std::string& errorMsg);
  virtual void LoginComplete(bool success, const std::string& errorMsg);
  virtual void SuccessToConnectionServer() = 0;
  virtual void FailToConnectionServer(LoginFailCode code) { (void)code; }
  virtual void LoginSuccess() = 0;

  bool IsDefaultTouristLogin = false;
  bool IsSucssLogin = false;
  LoginOutWindow* loginOutUI = nullptr;

  const LoginUserData& SdkUser() const { return useInfo.sdkUserData; }
  int64_t Uid() const { return useInfo.Uid; }
  bool IsNewDevice() const { return useInfo.IsNewDevice; }
  const LoginExt& loginServerExt() const { return m_loginExt; }
  SdkLoginType GetSdkLoginType() const { return sdkLoginType_; }
  GameFrame::IFsm<LoginProcedureBase>* Fsm() const { return m_Fsm; }
  // The full type name of the current state, empty without a machine.
  std::string CurrentStateName() const;

  LoginUseInfo useInfo;
  std::optional<LoginUseInfo> LastUseInfo;
  int64_t LastUid = -1;
  // Game time at which a new check is allowed again.
  double checkBlockedUntil = 0;

 protected:
  LoginExt m_loginExt;

 private:
  friend class LoginStateBase;
  void OnLoginOut(const GameFrame::MsgArgs* args);
  GameFrame::IFsmManager* fsmManager_ = nullptr;
  GameFrame::IFsm<LoginProcedureBase>* m_Fsm = nullptr;
  SdkLoginType sdkLoginType_ = SdkLoginType::Login;
  std::vector<std::pair<std::string, GameFrame::MsgDispatcher::Token>> listeners_;
};

// The user id as logs may show it: it is the login's only credential.
std::string MaskedId(const std::string& id);

}  // namespace CommonGameModule::Login
