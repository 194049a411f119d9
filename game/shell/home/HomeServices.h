#pragma once
#include <cstdint>

#include "framework/ServiceRegistration.h"

// What the home diorama asks of the screens built beside it: the reward tips
// still to show (TipControl) and the scene-switch window (SceneSwitchUI).
// Each registers itself; an absent one reads as nothing to wait for and no
// scene-switch window open.

class IHomeRewardTips {
 public:
  virtual ~IHomeRewardTips() = default;
  virtual int32_t raceRewardShowNum() = 0;
  virtual int32_t levelDuelRewardShowNum() = 0;
};

class IHomeSceneSwitch {
 public:
  virtual ~IHomeSceneSwitch() = default;
  virtual bool IsOpen() = 0;
  // Fades the switch background to transparent.
  virtual void DoSceneLight() = 0;
};

class HomeServices {
 public:
  static IHomeRewardTips* RewardTips() { return GameFrame::ServiceSlotOf<IHomeRewardTips>().Get(); }
  static IHomeSceneSwitch* SceneSwitch() { return GameFrame::ServiceSlotOf<IHomeSceneSwitch>().Get(); }

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
};
