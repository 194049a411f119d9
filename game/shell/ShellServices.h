#pragma once
#include <cstdint>
#include <string>

#include "framework/ServiceRegistration.h"

namespace engine {
class Transform;
}

// What the game shell calls in the parts of the game built beside it: the
// analytics mediator, level control, the skins and the home window. The shell
// declares each interface; the part that implements it
// registers itself at start-up. An absent part answers as for a switched-off SDK.

// The analytics mediator (ReportMediator): item changes.
class IShellReportService {
 public:
  virtual ~IShellReportService() = default;
  // `count` spent of the item; `nowCount` is what is left.
  virtual void ReportItemCost(int32_t itemId, int64_t count, int64_t nowCount) = 0;
  virtual void ReportItemGet(int32_t itemId, int64_t count, int64_t nowCount) = 0;
  // A feature is unlocked for the player ("islandBuild").
  virtual void ReportActivityUnlock(const std::string& name) {}
  // A step of a feature is done: the level reached, the feature's index and percent.
  virtual void ReportActivitySuccess(const std::string& name, int32_t levelId, int32_t index, int32_t percent) {}
  // A feature's rewards were granted: the level reached and the feature's index.
  virtual void ReportActivityReward(const std::string& name, int32_t levelId, int32_t index) {}
  // The pop-up queue holds the game at the level, and lets it go on.
  virtual void ReportGamePuase(int32_t levelId) {}
  virtual void ReportGameContinue(int32_t levelId) {}
  // A skin became the player's: its item and the skin.
  virtual void ReportItemUse(int32_t itemId, int32_t skinId) {}
};

// Level control (LevelControl).
class IShellLevelService {
 public:
  virtual ~IShellLevelService() = default;
  // The level the player has reached.
  virtual int32_t GetlevelID() = 0;
  // At home, ready to start the next level.
  virtual bool IsReadyState() { return false; }
};

// The skins (SkinControl).
class IShellSkinService {
 public:
  virtual ~IShellSkinService() = default;
  // Puts the default skins of the current process back on.
  virtual void GM_SetDefaultSkin() = 0;
  // A normal level was won: the skins it grants, then the environment's rotation.
  virtual void FinishNormalLevelUnlockSkins() {}
};

// The home window (HomeUI).
class IHomeWindowService {
 public:
  virtual ~IHomeWindowService() = default;
  // Plays the level-up show effect chosen by the transform's grandparent's name.
  virtual void ShowResEffect(engine::Transform& at) = 0;
};

// The floating tips (TipControl): every screen and controller shows its
// short messages through them.
class ITipService {
 public:
  virtual ~ITipService() = default;
  // A tip of that text; dropped while the level is paused unless `showWhilePaused`.
  virtual void ShowTip(const std::string& text, bool showWhilePaused) = 0;
  // Removes every tip on screen at once.
  virtual void HideTip() = 0;
  // The one-off "hard level" banner.
  virtual void ShowGameDifficultTip() = 0;
};

//   registration_ = ShellServices::Register<IShellSkinService>(*this);
class ShellServices {
 public:
  static IShellReportService* Report() { return GameFrame::ServiceSlotOf<IShellReportService>().Get(); }
  static IShellSkinService* Skin() { return GameFrame::ServiceSlotOf<IShellSkinService>().Get(); }
  static IShellLevelService* Level() { return GameFrame::ServiceSlotOf<IShellLevelService>().Get(); }
  static IHomeWindowService* HomeWindow() { return GameFrame::ServiceSlotOf<IHomeWindowService>().Get(); }
  static ITipService* Tips() { return GameFrame::ServiceSlotOf<ITipService>().Get(); }

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
};
