#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/ServiceRegistration.h"
#include "framework/Services.h"
#include "sdk/AdsIapInterfaces.h"

class IapNewProcedureBase;

// Purchase requests and their callbacks, on the SDK object. The platform's
// answers arrive as messages to the SDK object with one JSON text:
//   "payResultCallBack"      {"code", "orderId", "productId" (store id), "ext", "restore": "True"/"False"}
//                            code "0" paid, "1" cancelled by the player, "2" failed, "3" pending,
//                            "4" refused (the product has an order still open)
//   "restoreFinishCallBack"  {"count": orders the restore sent}
// Both go to the running purchase procedure; without one they are logged and dropped.
class IapManager : public engine::Behaviour, public IIapManager, public GameFrame::IIapService {
 public:
  static IapManager* Instance() { return instance_; }

  // The running purchase procedure; may be none. Not owned.
  IapNewProcedureBase* IapImp = nullptr;
  void CloseIapProcedure() override { IapImp = nullptr; }

  bool IsSupportPayStatic() override;
  bool IsNeedResotreStatic() override;
  void StartRestoreStatic() override;

  // The platform operations.
  bool HasUnFinishOrderStatic(const std::string& productID);
  void NewOrderInfoByGameStatic(const std::string& productID, const std::string& ext);
  void BuySuccessCallBackFormUserStatic(const std::string& orderId);
  void GetFailedOrdersByPlatStatic();
  void GetFixOrdersByPlatStatic();
  void FixOrderResultByPlatStatic(const std::string& orderId, const std::string& orderStats, const std::string& msg);
  int32_t GetZhifuCheckIntervalStatic();
  void GetSubscriptionResultStatic(const std::string& pProductID, const std::string& pProductKey);
  int32_t GetMarketTypeStatic();
  void LoadProductInfoStatic(const std::string& skus);
  std::optional<std::string> GetProductInfoStatic(const std::string& skus);
  void ManageAllSubscriptionStatic();
  void ManageSubscriptionStatic(const std::string& sku);
  void GetRefundProductStatic();
  void RefundProductFinishStatic(const std::string& orderNo);
  void GetQryGivenGiftStatic();
  void UpSendGivenGiftResultStatic(const std::string& orderNo);
  void ShowPayFailToastStatic(bool isShow);

  void payResultCallBack(const std::optional<std::string>& data);
  void restoreFinishCallBack(const std::optional<std::string>& data);

  void Awake() override;
  void OnDestroy() override;
  ~IapManager() override;

 private:
  static inline IapManager* instance_ = nullptr;
  GameFrame::ServiceRegistration serviceRegistration_;
};

// The Java side of IapManager.
struct IapAndroid {
  static bool HasUnFinishOrderStatic(const std::string& productID);
  static void NewOrderInfoByGameStatic(const std::string& productID, const std::string& ext);
  static void BuySuccessCallBackFormUserStatic(const std::string& orderId);
  static void GetFailedOrdersByPlatStatic();
  static void GetFixOrdersByPlatStatic();
  static void FixOrderResultByPlatStatic(const std::string& orderId, const std::string& orderStats, const std::string& msg);
  static bool IsNeedResotreStatic();
  static void StartRestoreStatic();
  static int32_t GetZhifuCheckIntervalStatic();
  static void GetSubscriptionResultStatic(const std::string& pProductID, const std::string& pProductKey);
  static int32_t GetMarketTypeStatic();
  static void LoadProductInfoStatic(const std::string& skus);
  static std::optional<std::string> GetProductInfoStatic(const std::string& skus);
  static void ManageAllSubscriptionStatic();
  static void ManageSubscriptionStatic(const std::string& sku);
  static void GetRefundProductStatic();
  static void RefundProductFinishStatic(const std::string& orderNo);
  static void GetQryGivenGiftStatic();
  static void UpSendGivenGiftResultStatic(const std::string& orderNo);
  static void ShowPayFailToastStatic(bool isShow);
};
