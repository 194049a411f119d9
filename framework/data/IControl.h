#pragma once

namespace GameFrame {

// A game logic controller, driven by MineGameLogicModule.
class IControl {
 public:
  virtual ~IControl() = default;
  // After the player data has been loaded.
  virtual void OnInit() = 0;
  // Each frame; scaled and unscaled frame time in seconds.
  virtual void Updata(float elapsed, float realElapsed) = 0;
  // At shutdown.
  virtual void OnDispose() = 0;
};

}  // namespace GameFrame
