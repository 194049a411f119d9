#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "framework/storage/AppSetting.h"
#include "sdk/EvaluateVersion.h"
#include "sdk/Util.h"

namespace engine {
class GameObject;
class Transform;
}

// The platform user: share, login, feedback, consent and the rating prompt.
// Only the operations the facade's switches and the framework use are here;
// the login layer completes it.
// Who hears the SDK's login results and the server's invalid-login codes.
class IAppLoginReceiver {
 public:
  virtual ~IAppLoginReceiver() = default;
  virtual void loginCallback(int32_t code, const std::string& userData) = 0;
  virtual void LoginInvalid(int32_t code) = 0;
  // The SDK 3.0 login result; the user only with code 1 and a readable account record.
  virtual void loginCallback3p0(int32_t code, const std::optional<LoginUserData>& user) {}
  // The platform ended the account (cancellation) or logged it out.
  virtual void SdkLinginOutCallBack() {}
  virtual void SdkLinginExitCallBack() {}
};

// The rewarded rating ("pingjia2020" "3.4" or "3.5"): the game supplies the window and
// the reward; this base counts the stars, opens the store page for a good rating and
// grants the reward five seconds of real time later. Held shared, so the wait keeps it
// alive when a game start forgets it.
class IDriveEvaluateProcedure : public std::enable_shared_from_this<IDriveEvaluateProcedure> {
 public:
  virtual ~IDriveEvaluateProcedure() = default;
  EvaluateVersion version = EvaluateVersion::Close;
  int32_t passStars = 0;
  bool answered = false;

  // "3.4" asks four stars, "3.5" five; another text changes neither. Then opens the window.
  void StartDriveEvaluate(const std::string& versionText);
  // The player's answer; only the first counts.
  void OnUserChoice(int32_t stars);

  virtual void OpenDirveEvaluateUI() = 0;
  virtual void SendReward() = 0;
  virtual void CloseDirveEvaluateUI() = 0;
};

// The rating window, owned by the window layer; absent until that layer registers it,
// and then nothing opens (registered with GameFrame::ServiceSlotOf<IEvaluateWindow>().Register).
class IEvaluateWindow {
 public:
  virtual ~IEvaluateWindow() = default;
  // An object made from the named object template; null when there is none.
  virtual engine::GameObject* MakeFromTemplate(const std::string& name) = 0;
  // Opens the prompt with `window` (null: its own template); false when it was not opened.
  virtual bool Show(const std::optional<std::string>& pingjia, engine::GameObject* window,
                    std::function<void()> closeBack) = 0;
};

// The play notice: a strip of text over the windows, made from the object template
// "AntiAddiction" (a component of the compliance windows implements it).
class IAntiAddiction {
 public:
  virtual ~IAntiAddiction() = default;
  // Places the notice under `parent` within `rect`, at the top or the bottom, moved by offsetY.
  virtual void InitAntiAddiction(engine::Transform* parent, engine::Rect rect, bool isTop, float offsetY) = 0;
  virtual void ShowAntiAddiction(const std::string& contentColor, const std::string& text) = 0;
  virtual void CloseAntiAddiction() = 0;
};

// The share-link request, written as {"title","content","urlparam"} in this order.
struct DynamicLinksData {
  std::optional<std::string> title, content, urlparam;
  std::string ToJson() const;
};

// The SDK's account record ("serverLoginGetUserInfoStatic").
struct SDKLoginInfo {
  struct AccountInfo {
    int32_t subType = 0;
    int32_t type = 0;
  };
  struct UserInfo {
    std::string deviceId;
  };
  std::vector<AccountInfo> accountInfo;
  std::string userId;
  UserInfo userInfo;
  // None when the text is no JSON object of this shape.
  static std::optional<SDKLoginInfo> Parse(const std::string& text);
};

class AppUserManager : public engine::Behaviour {
 public:
  static AppUserManager* Instance() { return instance_; }

  bool IsShowShare();
  // False in a version-package build.
  bool IsShowShare_Override();
  bool ShowLogin();
  bool ShowLogin_Override();
  void LoginComStatic(int32_t inOrOut);
  // Opens the channel's login; the answer comes through loginCallback.
  void Login(int32_t sdkLoginType) { LoginComStatic(sdkLoginType); }
  // Opens the channel's login; the next loginCallback also goes to `callback`, once.
  void LoginComStatic_Override(int32_t inOrOut, std::function<void(int32_t, const std::string&)> callback);
  // The SDK's login answer: {"code":…, "userInfo":…} or a bare code.
  void loginCallback(const std::string& text);
  // The code of a login answer; 0 when it has none.
  static int32_t ParseLoginCode(const std::string& text);
  // The whole number under `key` of a JSON text; 0 (logged) when there is none.
  static int32_t ParseLoginCode(const std::string& data, const std::string& key);
  // The SDK 3.0 login results: the code under "type" or "state".
  void serverLoginResultCallBack(const std::string& data);
  void serverNoUiLoginCallBack(const std::string& data);
  // Code 1 reads the account record into a platform user.
  void loginCallBack(int32_t IntCode);
  // The user of an account record; its type from the first account entry (none for an unknown kind).
  static LoginUserData UserFromAccount(const SDKLoginInfo& info);
  std::optional<std::string> ServerLoginGetUserInfoStatic();
  void DoAccountLoginOffStatic();
  void DoAccountLoginOffSuccessStatic();
  void ServerLoginExitStatic();
  // The platform logged out: the local saves go and the application quits.
  void serverLoginStateExitCallBack();
  // The account was cancelled: listeners and the procedure hear it, then the local saves go.
  void serverLoginUserOverCallBack();
  // The account logged out without UI: the stored user goes, so the next start asks the SDK.
  void serverNoUiLoginAccountExitCallBack();
  engine::Event<> SDKLoginOutUserOver;
  void SetLoginReceiver(IAppLoginReceiver* r) { loginReceiver_ = r; }
  IAppLoginReceiver* LoginReceiver() const { return loginReceiver_; }
  // A server code that ends the login: 1004, 1006, 1019, 3302.
  static bool IsLoginInvalidCode(int32_t code);
  bool IsShowFeedback();
  void ShowFeedback();
  bool IsRequestLocationInEeaOrUnknownStatic();
  void ShowGDPRDialogStatic();
  bool IsShowEvaluate();
  void ShowUpdateDalogStatic();

  // Sharing.
  int32_t GetShareMode();
  std::optional<std::string> GetShareUrl();
  void ShareText(const std::string& title, const std::string& content, const std::string& url);
  void ShareImage(const std::string& title, const std::string& content, const std::string& url, const std::string& imgFile);
  void ShareApp(int32_t Sharetype, const std::string& title, const std::string& content, const std::string& imgFile,
                const std::vector<std::string>& Args, int32_t count);
  void GameShareDynamicLinks(const std::string& aJson);
  std::optional<std::string> GameGetCurDynamicLinks();
  // The title from the online parameter "EnShare" (else DefaultTitle) joined with the SDK's share link.
  void ShowShare(const std::string& DefaultTitle, const std::string& Url);
  void ShowShareApp(int32_t ShareType, const std::string& Title, const std::string& DefaulContent);
  void ShowShareApp(int32_t ShareType, const std::string& Title, const std::string& DefaulContent,
                    const std::optional<std::vector<std::string>>& Args);
  void ShowShareApp(int32_t ShareType, const std::string& Title, const std::string& DefaulContent,
                    const std::string& ShareImg, const std::optional<std::vector<std::string>>& Args);
  void WXShareAppMessage(const std::string& title, const std::string& imgURL);
  void FirebaseDynamicLinks(const std::string& Title, const std::string& DefaulContent, const std::string& urlparam);
  std::optional<std::string> FirebaseGetDynamicLinks() { return GameGetCurDynamicLinks(); }

  // Achievements and the overseas policy pages.
  void GameServiceUnlockAchievements(int32_t atype, const std::string& achievementId, int32_t increment);
  void GameServiceShowAchievements();
  bool GameServiceIsShowAchievements();
  bool IsShowForeignPolicy();
  void GotoPrivacyPolicyForeignStatic();
  void GotoTermsServiceForeignStatic();

  // The platform's account system.
  int32_t LoginServerStateStatic();
  void LoginAppServerStatic();
  void LoginUploadUserDataStatic(const std::string& keyInfo, const std::string& valueInfo);
  void LoginGetUserDataStatic(const std::string& keyInfo);
  std::optional<std::string> LoginGetCurrentUserInfo();
  void LoginDismissDialog();
  void ServerLoginShowUserCenterStatic();
  void ServerLoginAppStatic();
  void ServerLoginAppOtherTypeStatic(int32_t atype);
  std::optional<std::string> ServerLoginSupportItemInfoStatic();
  // The password goes to the platform but never into the log.
  void ServerNoUiLoginAppStatic(const std::string& atype, const std::string& openId, const std::string& unionPassword);
  void ServerNoUiLoginSwitchAccount(const std::string& atype, const std::string& openId, const std::string& unionPassword);
  void ServerLoginGetUnionCodeStatic(const std::string& atype, const std::string& enumber);
  int32_t ServerLoginStateStatic();
  void ServerLoginClearInfoStatic();
  void SetUserPropertyStatic(const std::string& ekey, const std::string& evalue);
  // Only another platform has it.
  void SetFirebaseUserPropertyStatic(const std::string& key, const std::string& value);

  // The rating prompt.
  int32_t GetEvaluateMode();
  void ShowEvaluate();
  // Whether the rating prompt may show now; the first failing test is logged.
  bool IsCanShowEvaluate();
  void SetFirstEvaluateTimes(float tiems) { FirstEvaluateTimes = tiems; }
  void SetDriveEvaluateProcedure(std::shared_ptr<IDriveEvaluateProcedure> procedure) { driveEvaluate = std::move(procedure); }
  void DriveEvaluateUserChoise(int32_t StarNum);
  // Each true when the rating window was opened.
  bool ShowEvaluate_M(GameFrame::DomainGroup domainGroup, std::function<void()> CloseBackCall);
  bool ShowEvaluate_M(std::function<void()> CloseBackCall);
  bool ShowEvaluate_M(engine::GameObject* EvaluatePrefab, std::function<void()> CloseBackCall);

  // Real-name certification and age limits.
  void CheckNeedCertification();
  void ShowCertification();
  void ShowCertificationDialog();
  void SetCertification(int32_t status);
  int32_t GetUnderAgeLimitLevelStatic();
  void ShowEligibleAgeAlertStatic();
  // The certification dialog; its answers go to `callback` until another one replaces it.
  void ShowCertificationDialog_M(std::function<void(int32_t type, int32_t status)> callback);
  // The dialog's answer: {"type":…, "status":…}; a missing or non-integer member reads 0.
  void certificationDialogCallback(const std::string& data);
  bool IsShowGameCollection();

  // The play notice; nothing while the platform's shared information page is used.
  void ShowAntiAddiction(bool IsTop, float OffsetY, const std::string& ContentCorlor, const std::string& txtContent);
  void CloseAntiAddiction();
  // The notice object made at creation and its component; empty without the template.
  engine::Ref<engine::GameObject> AntiAddictionPrefab;
  engine::Ref<IAntiAddiction> antiAddiction;

  float FirstEvaluateTimes = 0;
  // The running rating procedure; every game start after the first forgets it.
  std::shared_ptr<IDriveEvaluateProcedure> driveEvaluate;

  void Awake() override;
  void OnDestroy() override;
  ~AppUserManager() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline AppUserManager* instance_ = nullptr;
  IAppLoginReceiver* loginReceiver_ = nullptr;
  std::function<void(int32_t, const std::string&)> LoginCallBack;
  std::function<void(int32_t, int32_t)> m_certificationDialogCallback;
  bool noticeShown_ = false, noticeClosed_ = false;
  void CreateAntiAddiction();
};

// The Java side of AppUserManager.
struct AppUserAndroid {
  static bool IsShowShare();
  static bool ShowLogin();
  static void LoginComStatic(int32_t inOrOut);
  static bool IsShowFeedback();
  static void ShowFeedback();
  static bool IsRequestLocationInEeaOrUnknownStatic();
  static void ShowGDPRDialogStatic();
  static bool IsShowEvaluate();
  static void ShowUpdateDalogStatic();
  static std::optional<std::string> ServerLoginGetUserInfoStatic();
};

// The share helper's Java side.
struct ShareAndroid {
  static void ShareApp(int32_t Sharetype, const std::string& title, const std::string& content, const std::string& imgFile,
                       const std::vector<std::string>& Args, int32_t count);
};
