#pragma once
#include "framework/ServiceRegistration.h"

// The timed offers' answers that the shop, relive and item-buy windows read
// (TimerControl's no-ads and newcomer-pack queries). The offers register
// their implementation; while none is registered every answer is the
// feature's "off": no banner, no pack bought, no permanent no-ads.
class IOfferQueries {
 public:
  virtual ~IOfferQueries() = default;
  // The newcomer pack is offered: not bought and the player past level 1.
  virtual bool ShowNewComerPackBanner() { return false; }
  virtual bool HasBuyNewComerPack() { return false; }
  virtual bool CheckShowCoinAndPropPack() { return true; }
  // No ads are ever shown to this player (bought, or ads not active yet).
  virtual bool GetForeverNoADActive() { return false; }
};

class OfferQueries {
 public:
  // The registered answers, or the switched-off defaults.
  static IOfferQueries& Get() {
    static IOfferQueries off;
    IOfferQueries* q = GameFrame::ServiceSlotOf<IOfferQueries>().Get();
    return q ? *q : off;
  }
  [[nodiscard]] static GameFrame::ServiceRegistration Register(IOfferQueries& impl) {
    return GameFrame::ServiceSlotOf<IOfferQueries>().Register(impl);
  }
};
