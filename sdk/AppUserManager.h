#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

// The platform user: share, login, feedback, consent and the rating prompt.
// Only the operations the facade's switches and the framework use are here;
// the login layer completes it.
class AppUserManager : public engine::Behaviour {
 public:
  static AppUserManager* Instance() { return instance_; }

  bool IsShowShare();
  // False in a version-package build.
  bool IsShowShare_Override();
  bool ShowLogin();
  bool ShowLogin_Override();
  void LoginComStatic(int32_t inOrOut);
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
