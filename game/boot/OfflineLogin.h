#pragma once
#include <string>

#include "engine/core/Component.h"

// What the start-up needs of the login until the login controller is built:
// with no game server configured the login fails, and a failed login still
// completes for the game, so the login-complete fan-out and the ready
// pop-ups run and play goes on with the local saves.
class OfflineLogin {
 public:
  static OfflineLogin& Instance();
  static void Reset();

  void OnInit();
  // The game scene is preloaded: the connection check fails at once.
  void CheckServerConnection();
  void LoginComplete(bool success, const std::string& errorMsg);
  bool LoginCompleteHandled() const { return loginCompleteHandled_; }

 private:
  bool loginCompleteHandled_ = false;
  engine::RoutineHost routines_;
};
