#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/ServiceRegistration.h"
#include "game/items/ItemServices.h"
#include "sdk/IapNewProcedureBase.h"

// The game's purchase procedure: the item system's purchase flow, and the
// delivery of paid orders through the item API.
class IapControl : public IapNewProcedureBase, public IPurchaseService {
 public:
  static IapControl* Instance();
  static void Reset();

  // Sets the flow up and offers it to the item system.
  void Init();

  void RequestBuyProduct(const std::string& priceKey, const std::string& text, int32_t count, int32_t flag) override {
    IapNewProcedureBase::RequestBuyProduct(priceKey, text, count, flag);
  }

  // Grants every product whose purchase key is the order's game key, then
  // sends "ReceiveCommodity" with the delivered product rows.
  bool DeliverOrder(const IapOrder& order) override;

  // The product id of the newcomer pack (its purchase tells the timer control).
  static constexpr int32_t kNewComerPackId = 900001;

 private:
  GameFrame::ServiceRegistration purchaseRegistration_;
};
