#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/online/LoginProcedure.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine

// The account deregistration window: the agreement with its 15-second
// countdown and tick, two confirmations, a wait while the request runs, then
// success or failure. The login procedure tells it the result.
class LoginOutUI : public GameFrame::BaseUI, public CommonGameModule::Login::LoginOutWindow {
 public:
  enum Panel : int { Protocol = 0, Confirm1 = 1, Confirm2 = 2, Success = 3, Fail = 4 };
  static constexpr float kCountdownSeconds = 15;

  LoginOutUI();
  void Awake() override;
  void Dispose() override;

  // Shows the agreement and starts the countdown; `confirm` sends the deregistration request.
  void Show(std::function<void()> confirm);
  // Show, now when the window has opened, else as soon as it has.
  void ShowWhenOpened(std::function<void()> confirm);
  void OpenLater() override;
  void LoginOutComplete(bool success) override;
  // Becomes the login procedure's deregistration window (its result comes here) and asks the server to
  // deregister the account.
  void RequestDeregistration();

  void ShowPanel(int index);
  void RefreshLogoutButton();
  void ConfirmLogout();
  // Leaves the game; the local saves are wiped only once the account is gone.
  void QuitGame();
  void Hide();

  bool CountdownRunning() const { return running_; }
  bool CountdownDone() const { return done_; }
  float SecondsLeft() const { return secondsLeft_; }
  // One frame of the countdown.
  void Tick(float deltaSeconds);

 private:
  static engine::Routine Countdown(std::weak_ptr<BaseUI> self);
  std::array<engine::Ref<engine::GameObject>, 5> panels_;
  engine::Ref<engine::GameObject> timer_, logoutButton_, tips_, root_, loading_;
  engine::Ref<engine::Toggle> toggle_;
  engine::Ref<engine::Text> timerText_;
  std::function<void()> confirm_;
  std::optional<std::function<void()>> pendingShow_;
  bool running_ = false, done_ = false;
  bool deregistered_ = false;
  bool attached_ = false;  // the login procedure tells this window the result
  float secondsLeft_ = 0;
};
