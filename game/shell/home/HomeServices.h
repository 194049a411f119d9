#pragma once
#include <cstdint>

#include "framework/ServiceRegistration.h"

// What the home diorama asks of the screens built beside it: the reward tips
// still to show (TipControl). Absent, there is nothing to wait for.

class IHomeRewardTips {
 public:
  virtual ~IHomeRewardTips() = default;
  virtual int32_t raceRewardShowNum() = 0;
  virtual int32_t levelDuelRewardShowNum() = 0;
};

class HomeServices {
 public:
  static IHomeRewardTips* RewardTips() { return GameFrame::ServiceSlotOf<IHomeRewardTips>().Get(); }

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
};
