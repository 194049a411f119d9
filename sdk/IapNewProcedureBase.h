#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/tween/Tween.h"
#include "sdk/AdsIapInterfaces.h"
#include "sdk/Util.h"

// One row of the purchase product list ("IapProductConfig").
struct IapProductConfig {
  int32_t id = 0;
  std::string GameKey;   // the game's purchase key (a product's `price`)
  std::string iapPrice;  // the store key of the price text, also its language key
  std::string storeId;   // the product id at the store
  bool consumable = true;
};

// What the store reports of one product.
struct IapProductInfo {
  std::string price;
  std::string currencyCode;
  std::string countryCurrencyType;
};

// The purchase flow: starts store orders, keeps them in the pending list
// (Util's commodity file) and hands each paid order up to the game exactly
// once. The platform's word alone never grants goods: an order is delivered
// only when the flow started it or a restore the flow asked for sends it, and
// an order id already delivered on this player record is confirmed again but
// never paid twice. While an order it started is at the store the wait
// panel covers the screen; after kAnswerTimeout real seconds without an
// answer the player is told the order is being processed.
class IapNewProcedureBase : public IIapDelivery {
 public:
  ~IapNewProcedureBase() override;

  // Reads the product list and the pending list, asks the store for prices,
  // becomes the purchase manager's procedure and asks the store for paid
  // orders not yet confirmed.
  void InitIap();
  bool IsInitialized() const { return initialized_; }

  void RequestBuyProduct(const std::string& gameKey, const std::string& extra, int32_t count, int32_t flag);
  void RequestRestoreBuy();
  // The price text of the product with that store key; the key's language text when unknown.
  std::string GetProductPrice(std::string_view iapPrice) const;

  // From the purchase manager's callbacks.
  void OnPayResult(const CallbackData& fields);
  void OnRestoreFinish(int32_t count);

  const IapProductConfig* FindByGameKey(std::string_view gameKey) const;
  const std::vector<Commodity>& Commodities() const { return commodities_; }
  const std::vector<IapProductConfig>& Products() const { return products_; }

  // Real seconds a purchase waits for the store before the player is asked.
  static constexpr float kAnswerTimeout = 30.0f;

  static constexpr int32_t kOrdered = 0;
  static constexpr int32_t kPending = 1;
  static constexpr int32_t kDelivered = 2;

 protected:
  // The language text of a key (the key itself without the language module).
  static std::string LangText(std::string_view key);

 private:
  void LoadProducts();
  void LoadProductInfo();
  const IapProductConfig* FindByStoreId(std::string_view storeId) const;
  // The open order of that product started by this flow (no order id yet, or that id).
  Commodity* FindOpen(const std::string& gameKey, const std::string& orderId);
  bool IsDelivered(const std::string& orderId) const;
  void DropOpen(const std::string& gameKey, const std::string& orderId);
  void Save() const;
  // The wait panel while an order of this flow is at the store; the question after the time-out.
  void StartWaiting(const std::string& gameKey);
  void EndWaiting(const std::string& gameKey);
  void WaitedTooLong();

  std::vector<IapProductConfig> products_;
  std::unordered_map<std::string, size_t> byGameKey_, byStoreKey_, byStoreId_;
  std::unordered_map<std::string, IapProductInfo> info_;  // by store id
  std::vector<Commodity> commodities_;
  bool initialized_ = false;
  bool restoring_ = false;
  std::string waitingFor_;  // the game key whose order the wait panel is up for
  engine::TweenerPtr<float> timeout_;
};
