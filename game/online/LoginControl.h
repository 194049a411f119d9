#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/online/LoginProcedure.h"

namespace Proj_zelk {

// What the game does once the first login of a run has ended: the
// controllers that load what depends on the saved data, the level's input
// gate and the pop-ups that wait for the home screen. The game's start-up
// supplies it; tests double it.
class ILoginFanOut {
 public:
  virtual ~ILoginFanOut() = default;
  // Each controller's login-complete step, in the game's order (activities,
  // level set-up, skins, items, rank, timers, lucky draw).
  virtual void RunControllers() = 0;
  // The level's input gate; none while no level owner exists.
  struct Gate {
    bool canInput = true;
    bool isPause = false;
  };
  virtual std::optional<Gate> GetGate() = 0;
  virtual void SetGate(const Gate& gate) = 0;
  // Opens the pop-ups queued for the home screen.
  virtual void CheckReadyPopUps() = 0;
};

namespace Net {

// Where the game server is: scheme and port of the release domain, and the
// plain-http host allowed for tests (loopback only).
struct NetToolSettings {
  std::string scheme = "https";
  int32_t port = 20191;
};

class NetTool {
 public:
  // (domain key, kind, business) -> the domain; empty when the platform has none.
  using DomainLookup = std::function<std::string(const std::string& key, int32_t kind, const std::string& biz)>;
  static std::string BaseURL();
  static NetToolSettings& Settings();
  static void SetDomainLookup(DomainLookup lookup);
  // Forgets the cached URL and the settings; for tests.
  static void ResetForTests();
  // True when `url` names a host the client may reach with its scheme.
  static bool HasServerHost(const std::string& url);

 private:
  static inline std::string baseUrl;
};

}  // namespace Net

// The game's login: finds the server, starts the login at start-up and runs
// the login-complete fan-out once per run.
class LoginControl : public CommonGameModule::Login::LoginProcedureBase {
 public:
  static LoginControl* Instance();
  void OnInit();
  void SuccessToConnectionServer() override;
  void FailToConnectionServer(CommonGameModule::Login::LoginFailCode code) override;
  void LoginSuccess() override;
  void LoginFail(CommonGameModule::Login::LoginFailCode code, const std::string& errorMsg) override;
  void LoginComplete(bool success, const std::string& errorMsg) override;
  void Dispose() override;

  void SetFanOut(ILoginFanOut* fanOut) { fanOut_ = fanOut; }
  bool LoginCompleteHandled() const { return loginCompleteHandled; }

 private:
  engine::Routine RunReadyPopUps(std::optional<ILoginFanOut::Gate> previous);
  bool loginCompleteHandled = false;
  engine::RoutineHost routines_;
  ILoginFanOut* fanOut_ = nullptr;
  static inline std::unique_ptr<LoginControl> instance_;
};

}  // namespace Proj_zelk
