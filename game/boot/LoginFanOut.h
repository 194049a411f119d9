#pragma once
#include <optional>

#include "game/online/LoginControl.h"

// What the game runs once the first login of a run has ended, success or not.
class LoginFanOut : public Proj_zelk::ILoginFanOut {
 public:
  void RunControllers() override;
  // The level owner's input gate; none without a level owner.
  std::optional<Gate> GetGate() override;
  void SetGate(const Gate& gate) override;
  void CheckReadyPopUps() override;
};
