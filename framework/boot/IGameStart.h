#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/boot/TeamType.h"

namespace GameFrame {

class GameStartEntry;
class ResourcesInfo;

// The game's start hooks: the start-up entry calls them in order and the game
// answers with LoadingUIShow() and InitConfigOver().
class IGameStart : public engine::Behaviour {
 public:
  // The core modules are ready: show the loading screen, then call LoadingUIShow().
  virtual void InitPatchManager() = 0;
  // New resource mode: read the tables, then call InitConfigOver().
  virtual void InitConfig_newRes() {}
  // Old resource mode: read the tables from the loaded "data/config" bundle
  // (may be null when it failed to load), then call InitConfigOver().
  virtual void InitConfig(ResourcesInfo* configBundle) {}
  // Called last: the game starts its first procedure.
  virtual void StartGame() = 0;
  virtual void MnieGameProjectSetting() {}
  virtual void RegisterProcedure() {}
  virtual void RegisterLogicCtr() {}
  virtual void SetLayerCollisionMatrix() {}
  virtual TeamType GetNewResLoadCDNTeamType() { return TeamType::Team3; }
  virtual PackagePlayMode GetNewResLoadAppPlayMode() { return PackagePlayMode::Host; }

  // The loading screen is up.
  void LoadingUIShow();
  // The configuration tables are read.
  void InitConfigOver();

  void SetEntry(GameStartEntry* owner);
  GameStartEntry* Entry() const;

 protected:
  engine::Ref<GameStartEntry> entry;
};

}  // namespace GameFrame
