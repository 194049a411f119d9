#pragma once
#include <cstdint>
#include <string>

#include "framework/ServiceRegistration.h"

// What the offers ask of the screens built above them: the floating tip
// (TipControl) and the clock text of the countdowns (MathDefine). The
// screens register it; while it is absent no tip shows and the no-ads
// countdown reads empty.
class IOfferScreens {
 public:
  virtual ~IOfferScreens() = default;
  virtual void ShowTip(const std::string& text) = 0;
  // "H:MM:SS" of a span in milliseconds.
  virtual std::string ToHHMMSS(int64_t milliseconds) = 0;
};

class OfferServices {
 public:
  static IOfferScreens* Screens() { return GameFrame::ServiceSlotOf<IOfferScreens>().Get(); }

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
};
