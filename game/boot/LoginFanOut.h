#pragma once
#include <optional>

#include "game/online/LoginControl.h"

// What the game runs once the first login of a run has ended, success or not.
class LoginFanOut : public Proj_zelk::ILoginFanOut {
 public:
  void RunControllers() override;
  // No level owner yet holds an input gate.
  std::optional<Gate> GetGate() override { return std::nullopt; }
  void SetGate(const Gate&) override {}
  void CheckReadyPopUps() override;
};
