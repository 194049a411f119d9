#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

// The platform user: share, login, feedback, consent and the rating prompt.
// Only the operations the facade's switches and the framework use are here;
// the login layer completes it.
// Who hears the SDK's login results and the server's invalid-login codes.
class IAppLoginReceiver {
 public:
  virtual ~IAppLoginReceiver() = default;
  virtual void loginCallback(int32_t code, const std::string& userData) = 0;
  virtual void LoginInvalid(int32_t code) = 0;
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
  // The SDK's login answer: {"code":…, "userData":…} or a bare code.
  void loginCallback(const std::string& text);
  // The code of a login answer; 0 when it has none.
  static int32_t ParseLoginCode(const std::string& text);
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

  // The running rating procedure; every game start after the first forgets it.
  std::function<void()> driveEvaluate;

  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }
  ~AppUserManager() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline AppUserManager* instance_ = nullptr;
  IAppLoginReceiver* loginReceiver_ = nullptr;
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
};
