#pragma once
#include <string>
#include <vector>

#include "framework/boot/GameFrameModule.h"
#include "framework/data/IControl.h"

namespace GameFrame {

// Keeps the game's controllers in registration order, initialises them after
// the data managers, updates them each frame and disposes of them at shutdown.
// The module does not own the controllers (they are singletons).
class MineGameLogicModule : public GameFrameModule {
 public:
  int Priority() const override { return 12; }
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

  // Appends the controller (a second registration is refused with a warning);
  // `initNow` runs its OnInit at once.
  void RegisterLogicCtr(IControl* ctrl, bool initNow);
  // Creates and loads the data managers, then (when `full`) initialises every
  // controller in registration order; fast mode initialises none.
  void InitCtrl(bool full);

  const std::vector<IControl*>& Controllers() const { return controllers_; }

  // The class name a controller is reported under ("LevelControl").
  static std::string ControllerName(const IControl& ctrl);

 private:
  std::vector<IControl*> controllers_;
};

}  // namespace GameFrame
