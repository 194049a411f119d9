#pragma once
#include <queue>

#include "engine/core/Component.h"
#include "framework/boot/GameFrameModule.h"

namespace GameFrame {

// The component of the switch scene "GameFrameLoad": shuts the previous
// game's framework down, builds the next game's modules one per frame and
// loads that game's main scene "MineGameMain".
class GameFrameLoad : public engine::Behaviour {
 public:
  // Cleared the first time the switch scene is entered with no game chosen.
  static inline bool IsFirstEnterLoadScene = true;

  // Registers the switch scene: one object "GameFrameLoad" holding this component.
  static void RegisterSwitchScene();

  bool IsStartInitialize = false;
  bool InitializeNextGameFrameModule = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartEngineGame();
  void OneGameFrameModuleInitializeOver() { InitializeNextGameFrameModule = true; }
  void GameFrameInitOver();
  void StartMineGame();

  size_t QueuedModules() const { return queue_.size(); }

 private:
  void InitializeModule(GameFrameModule* module);

  std::queue<GameFrameModule*> queue_;
  int64_t lastInitFrame_ = -1;
};

}  // namespace GameFrame
