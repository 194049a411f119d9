#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/bridge/JavaBridge.h"

// The simulated store behind the purchase bridge. Settings, under "store" of
// the simulated SDK's settings:
//   "products": [{"productId", "price", "currencyCode", "countryCurrencyType", "consumable"}]
//   "outcome":  "paid" | "cancelled" | "failed" | "pending" for the next orders
//   "pendingSeconds": a pending order is paid after this time (0: only when CompletePending says)
//   "repeatDelivery": true sends every confirmed order's delivery once more
// Orders live in "SimStoreOrders.json" under the persistent path, so a
// pending order outlives a restart.
class SimulatedStore {
 public:
  struct Order {
    std::string orderId;
    std::string productId;
    std::string ext;
    // "paid" (not yet confirmed), "confirmed", "pending", "cancelled", "failed"
    std::string state;
  };

  static bool Handle(const std::string& method, std::span<const engine::JavaValue> args, engine::JavaValue& result);
  // Pays every pending order (or the one of that id) now.
  static void CompletePending(const std::string& orderId = {});
  static std::vector<Order> Orders();
  static std::string OrdersFile();
  // Forgets the memory; the orders file is read again on next use (a restart).
  static void Reset();
};
