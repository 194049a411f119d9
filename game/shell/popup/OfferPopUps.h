#pragma once
#include "framework/ServiceRegistration.h"

// What the pop-up rules ask of the timed offers (TimerControl): the
// newcomer pack, the great-value gift, the no-ads gift, the sign-in and the
// pass. The offers register it; absent, none of these windows is due.
class IOfferPopUps {
 public:
  virtual ~IOfferPopUps() = default;
  virtual bool ShowNewComerPack() = 0;
  virtual bool IsFirstLoginPopNewComerPack() = 0;
  virtual void SetLoginPopNewComerPackDT() = 0;
  virtual bool CheckPopGVGiftUI() = 0;
  virtual bool CheckShouldLoginPopADGiftUI() = 0;
  virtual void SetLoginPopADGiftDT() = 0;
  virtual bool isFirstUnlockSign() = 0;
  virtual bool CheckCanSignUp() = 0;
  virtual void SetLoginPopSignUIDT() = 0;
  virtual bool CheckPopPassUI() = 0;

  static IOfferPopUps* Get() { return GameFrame::ServiceSlotOf<IOfferPopUps>().Get(); }
  [[nodiscard]] static GameFrame::ServiceRegistration Register(IOfferPopUps& impl) {
    return GameFrame::ServiceSlotOf<IOfferPopUps>().Register(impl);
  }
};
