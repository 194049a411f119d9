#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/ServiceRegistration.h"

namespace engine {
class GameObject;
}

// What the ad pacing and the purchase control call in the parts of the game
// built beside them. Each part registers its implementation at start-up;
// an absent part answers as a switched-off feature.

// The game's timer control: ad-free time, the interstitial count, the newcomer pack.
class ITimerAdService {
 public:
  virtual ~ITimerAdService() = default;
  // TimerControl.noAD: the player's ad-free time is running.
  virtual bool noAD() = 0;
  virtual void AddPopInertCount() = 0;
  virtual void SetBuyNewComerPack() = 0;
};

// The level flow (LevelControl).
class ILevelAdService {
 public:
  virtual ~ILevelAdService() = default;
  // The player's current level id.
  virtual int32_t CurrentLevelId() = 0;
  // LevelControl.IsPopInserted, saved by the level record.
  virtual void SetIsPopInserted(bool on) = 0;
};

// The game's settings table (ConfigMgr.settingConfig).
class ISettingAdService {
 public:
  virtual ~ISettingAdService() = default;
  // The level after which the rating prompt is offered; 0 none.
  virtual int32_t EvaluateLevel() = 0;
};

// The rating prompt: its object template ("UI/EvaluateUI") and the login layer's gate.
class IEvaluateService {
 public:
  virtual ~IEvaluateService() = default;
  // An object made from the template; null when it cannot be loaded.
  virtual engine::GameObject* InstantiateEvaluateUI() = 0;
  // AppUserManager.ShowEvaluate_M: asks its gate and opens the prompt with `window`; false when the gate says no.
  virtual bool ShowEvaluate_M(engine::GameObject* window, std::function<void()> closeBack) = 0;
};

class AdsGameServices {
 public:
  static ITimerAdService* Timer() { return GameFrame::ServiceSlotOf<ITimerAdService>().Get(); }
  static ILevelAdService* Level() { return GameFrame::ServiceSlotOf<ILevelAdService>().Get(); }
  static ISettingAdService* Setting() { return GameFrame::ServiceSlotOf<ISettingAdService>().Get(); }
  static IEvaluateService* Evaluate() { return GameFrame::ServiceSlotOf<IEvaluateService>().Get(); }

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
};
