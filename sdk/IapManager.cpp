/*
 * Carries purchase requests from the game to the platform and brings the platform's answers back
 * to the purchase procedure held in IapImp. Apart from IsSupportPayStatic, each request gives
 * Shape two routes: one through an ISDK object, one through IapAndroid, which names the Java class
 * and method to call. Answers travel the other way: JavaBridge hands a text to a receiver
 * registered in Awake, Util::DataParse splits it into fields, and IapImp gets the result. Awake
 * must therefore run before a purchase starts, and IapImp must be set before an answer arrives, or
 * the answer is dropped.
 */
#include "sdk/IapManager.h"

#include <nlohmann/json.hpp>

#include "engine/bridge/JavaBridge.h"
#include "framework/boot/CLog.h"
#include "sdk/AndroidClass.h"
#include "sdk/IapNewProcedureBase.h"
#include "sdk/SdkCall.h"
#include "sdk/Util.h"

using GameFrame::CLog;
using SdkCall::Bridge;
using SdkCall::BridgeVoid;
using SdkCall::Named;
using SdkCall::Shape;

// Makes this object the one that Instance() returns; if a second manager wakes up, the later one
// takes the place.
void IapManager::Awake() {
  instance_ = this;
  serviceRegistration_ = GameFrame::Services::Register<GameFrame::IIapService>(*this);
  // The receiver names are the message names the platform sends, so they must stay exactly as
  // spelled. Both lambdas hold a bare this, which is why OnDestroy has to unregister them before
  // the object goes away.
  engine::JavaBridge::RegisterReceiver(this, "payResultCallBack",
                                       [this](const std::optional<std::string>& t) { payResultCallBack(t); });
  engine::JavaBridge::RegisterReceiver(this, "restoreFinishCallBack",
                                       [this](const std::optional<std::string>& t) { restoreFinishCallBack(t); });
}

void IapManager::OnDestroy() {
  engine::JavaBridge::UnregisterReceiver(this);
  serviceRegistration_ = {};
  // The comparison matters when another manager has already run Awake: its pointer must survive
  // the end of this one.
  if (instance_ == this) instance_ = nullptr;
}

// Repeats the instance_ cleanup for an object destroyed without OnDestroy, so that Instance() does
// not return a dangling pointer.
IapManager::~IapManager() {
  if (instance_ == this) instance_ = nullptr;
}

// Passes a payment answer to OnPayResult of the running procedure. A paid order dropped here is
// not confirmed to the store, so the GetFixOrdersByPlatStatic request at the end of InitIap can
// bring it back later.
void IapManager::payResultCallBack(const std::optional<std::string>& data) {
  auto fields = Util::DataParse(data, "payResultCallBack");
  if (!IapImp) {
    CLog::IAPLog("IAP:支付流程未初始化，忽略支付回调");
    return;
  }
  if (!fields) {
    CLog::IAPLog("IAP:支付回调数据无效");
    return;
  }
  IapImp->OnPayResult(*fields);
}

// Reports the end of a restore even when the count cannot be read, because OnRestoreFinish is what
// clears the procedure's restoring_ flag.
void IapManager::restoreFinishCallBack(const std::optional<std::string>& data) {
  auto fields = Util::DataParse(data, "restoreFinishCallBack");
  if (!IapImp) return;
  int32_t count = 0;
  try {
    // std::stoi throws on text without a leading number and on values outside int, and both become
    // 0. For example "3" gives 3, while "" or "abc" gives 0, which OnRestoreFinish treats as
    // nothing restored.
    count = std::stoi(Util::Field(fields, "count"));
  } catch (...) {
    count = 0;
  }
  IapImp->OnRestoreFinish(count);
}

// Decides in a fixed order: with IsIgnoreSDK set the answer is false whatever the platform, on
// another platform it is true without touching Java, and only then is the Java helper asked.
bool IapManager::IsSupportPayStatic() {
  if (GameFrame::AppSetting::IsIgnoreSDK) return false;
  if (SdkCall::OtherPlatform()) return true;
  return Bridge<bool>(AndroidClass::GameActHelper(), {GameFrame::LogTAG::IAP, false}, "isSupportPayStatic");
}

bool IapManager::IsNeedResotreStatic() {
  // The result is kept in a local so that it can be logged before it is returned. Neither lambda
  // captures anything, since the call has no arguments.
  bool r = Shape<bool>([](ISDK& o) { return o.IsNeedResotreStatic(); }, [] { return IapAndroid::IsNeedResotreStatic(); });
  SdkCall::ProxyLog(GameFrame::LogTAG::IAP, "isNeedResotreStatic", ":", r);
  return r;
}

void IapManager::StartRestoreStatic() {
  Shape<void>([](ISDK& o) { o.StartRestoreStatic(); }, [] { IapAndroid::StartRestoreStatic(); });
  CLog::IAPLog("调用代理层startRestoreStatic:");
}

bool IapManager::HasUnFinishOrderStatic(const std::string& productID) {
  // The lambdas here and in the forwarders below capture the arguments by reference. They are
  // valid only while this call runs, so Shape has to use them before it returns and must not store
  // them.
  return Shape<bool>([&](ISDK& o) { return o.HasUnFinishOrderStatic(productID); }, [&] { return IapAndroid::HasUnFinishOrderStatic(productID); });
}
// Returns nothing about the outcome: the result of the order comes later through
// payResultCallBack. RequestBuyProduct therefore saves its order record before calling this.
void IapManager::NewOrderInfoByGameStatic(const std::string& productID, const std::string& ext) {
  Shape<void>([&](ISDK& o) { o.NewOrderInfoByGameStatic(productID, ext); }, [&] { IapAndroid::NewOrderInfoByGameStatic(productID, ext); });
}
// Tells the platform that the order has been handed to the player. OnPayResult calls it only after
// the delivered record is saved, or when that record already exists.
void IapManager::BuySuccessCallBackFormUserStatic(const std::string& orderId) {
  Shape<void>([&](ISDK& o) { o.BuySuccessCallBackFormUserStatic(orderId); }, [&] { IapAndroid::BuySuccessCallBackFormUserStatic(orderId); });
}
void IapManager::GetFailedOrdersByPlatStatic() {
  Shape<void>([&](ISDK& o) { o.GetFailedOrdersByPlatStatic(); }, [&] { IapAndroid::GetFailedOrdersByPlatStatic(); });
}
// Asks for paid orders that are still unconfirmed. They come back as ordinary payment answers, so
// IapImp must already be set; InitIap does that first.
void IapManager::GetFixOrdersByPlatStatic() {
  Shape<void>([&](ISDK& o) { o.GetFixOrdersByPlatStatic(); }, [&] { IapAndroid::GetFixOrdersByPlatStatic(); });
}
void IapManager::FixOrderResultByPlatStatic(const std::string& orderId, const std::string& orderStats, const std::string& msg) {
  Shape<void>([&](ISDK& o) { o.FixOrderResultByPlatStatic(orderId, orderStats, msg); }, [&] { IapAndroid::FixOrderResultByPlatStatic(orderId, orderStats, msg); });
}
int32_t IapManager::GetZhifuCheckIntervalStatic() {
  return Shape<int32_t>([&](ISDK& o) { return o.GetZhifuCheckIntervalStatic(); }, [&] { return IapAndroid::GetZhifuCheckIntervalStatic(); });
}
void IapManager::GetSubscriptionResultStatic(const std::string& pProductID, const std::string& pProductKey) {
  Shape<void>([&](ISDK& o) { o.GetSubscriptionResultStatic(pProductID, pProductKey); }, [&] { IapAndroid::GetSubscriptionResultStatic(pProductID, pProductKey); });
}
int32_t IapManager::GetMarketTypeStatic() {
  return Shape<int32_t>([&](ISDK& o) { return o.GetMarketTypeStatic(); }, [&] { return IapAndroid::GetMarketTypeStatic(); });
}
// Takes the store ids joined by commas, such as "a,b". LoadProductInfo calls this before
// GetProductInfoStatic, with the same string.
void IapManager::LoadProductInfoStatic(const std::string& skus) {
  Shape<void>([&](ISDK& o) { o.LoadProductInfoStatic(skus); }, [&] { IapAndroid::LoadProductInfoStatic(skus); });
}
// An empty optional means there is no product text; LoadProductInfo then leaves its table empty
// and prices fall back to the language text.
std::optional<std::string> IapManager::GetProductInfoStatic(const std::string& skus) {
  return Shape<std::optional<std::string>>([&](ISDK& o) { return o.GetProductInfoStatic(skus); }, [&] { return IapAndroid::GetProductInfoStatic(skus); });
}
void IapManager::ManageAllSubscriptionStatic() {
  Shape<void>([&](ISDK& o) { o.ManageAllSubscriptionStatic(); }, [&] { IapAndroid::ManageAllSubscriptionStatic(); });
}
void IapManager::ManageSubscriptionStatic(const std::string& sku) {
  Shape<void>([&](ISDK& o) { o.ManageSubscriptionStatic(sku); }, [&] { IapAndroid::ManageSubscriptionStatic(sku); });
}
void IapManager::GetRefundProductStatic() {
  Shape<void>([&](ISDK& o) { o.GetRefundProductStatic(); }, [&] { IapAndroid::GetRefundProductStatic(); });
}
void IapManager::RefundProductFinishStatic(const std::string& orderNo) {
  Shape<void>([&](ISDK& o) { o.RefundProductFinishStatic(orderNo); }, [&] { IapAndroid::RefundProductFinishStatic(orderNo); });
}
void IapManager::GetQryGivenGiftStatic() {
  Shape<void>([&](ISDK& o) { o.GetQryGivenGiftStatic(); }, [&] { IapAndroid::GetQryGivenGiftStatic(); });
}
void IapManager::UpSendGivenGiftResultStatic(const std::string& orderNo) {
  Shape<void>([&](ISDK& o) { o.UpSendGivenGiftResultStatic(orderNo); }, [&] { IapAndroid::UpSendGivenGiftResultStatic(orderNo); });
}
void IapManager::ShowPayFailToastStatic(bool isShow) {
  Shape<void>([&](ISDK& o) { o.ShowPayFailToastStatic(isShow); }, [&] { IapAndroid::ShowPayFailToastStatic(isShow); });
}

namespace {
// Shared by the IapAndroid calls below, except the two order queries that pass BridgeLog::Quiet().
const SdkCall::BridgeLog kLog{GameFrame::LogTAG::IAP, false};
}  // namespace

// The Java method names are plain strings that the compiler cannot check. They begin with a
// lower-case letter, unlike the C++ names, and a rename on one side must be matched on the other,
// including the spelling "Resotre".
bool IapAndroid::HasUnFinishOrderStatic(const std::string& productID) { return Bridge<bool>(AndroidClass::PayManagerTemplate(), kLog, "hasUnFinishOrderStatic", productID); }
void IapAndroid::NewOrderInfoByGameStatic(const std::string& productID, const std::string& ext) { BridgeVoid(AndroidClass::PayManagerTemplate(), kLog, "newOrderInfoByGameStatic", Named{"productID", productID}, Named{"ext", ext}); }
void IapAndroid::BuySuccessCallBackFormUserStatic(const std::string& orderId) { BridgeVoid(AndroidClass::PayManagerTemplate(), kLog, "buySuccessCallBackFormUserStatic", Named{"orderId", orderId}); }
void IapAndroid::GetFailedOrdersByPlatStatic() { BridgeVoid(AndroidClass::PayManagerTemplate(), SdkCall::BridgeLog::Quiet(), "getFailedOrdersByPlatStatic"); }
void IapAndroid::GetFixOrdersByPlatStatic() { BridgeVoid(AndroidClass::PayManagerTemplate(), SdkCall::BridgeLog::Quiet(), "getFixOrdersByPlatStatic"); }
void IapAndroid::FixOrderResultByPlatStatic(const std::string& orderId, const std::string& orderStats, const std::string& msg) { BridgeVoid(AndroidClass::PayManagerTemplate(), kLog, "fixOrderResultByPlatStatic", Named{"orderId", orderId}, Named{"orderStats", orderStats}, Named{"msg", msg}); }
bool IapAndroid::IsNeedResotreStatic() { return Bridge<bool>(AndroidClass::PayManagerTemplate(), kLog, "isNeedResotreStatic"); }
void IapAndroid::StartRestoreStatic() { BridgeVoid(AndroidClass::PayManagerTemplate(), kLog, "startRestoreStatic"); }
int32_t IapAndroid::GetZhifuCheckIntervalStatic() { return Bridge<int32_t>(AndroidClass::PayManagerTemplate(), kLog, "getZhifuCheckIntervalStatic"); }
void IapAndroid::GetSubscriptionResultStatic(const std::string& pProductID, const std::string& pProductKey) { BridgeVoid(AndroidClass::PayManagerTemplate(), kLog, "getSubscriptionResultStatic", Named{"pProductID", pProductID}, Named{"pProductKey", pProductKey}); }
int32_t IapAndroid::GetMarketTypeStatic() { return Bridge<int32_t>(AndroidClass::PayManagerTemplate(), kLog, "getMarketTypeStatic"); }
// From here down the calls go to GameActHelper, while those above go to PayManagerTemplate. A new
// call has to name the class that really holds its Java method.
void IapAndroid::LoadProductInfoStatic(const std::string& skus) { BridgeVoid(AndroidClass::GameActHelper(), kLog, "loadProductInfoStatic", Named{"skus", skus}); }
std::optional<std::string> IapAndroid::GetProductInfoStatic(const std::string& skus) { return Bridge<std::optional<std::string>>(AndroidClass::GameActHelper(), kLog, "getProductInfoStatic", skus); }
void IapAndroid::ManageAllSubscriptionStatic() { BridgeVoid(AndroidClass::GameActHelper(), kLog, "manageAllSubscriptionStatic"); }
void IapAndroid::ManageSubscriptionStatic(const std::string& sku) { BridgeVoid(AndroidClass::GameActHelper(), kLog, "manageSubscriptionStatic", Named{"sku", sku}); }
void IapAndroid::GetRefundProductStatic() { BridgeVoid(AndroidClass::GameActHelper(), kLog, "getRefundProductStatic"); }
void IapAndroid::RefundProductFinishStatic(const std::string& orderNo) { BridgeVoid(AndroidClass::GameActHelper(), kLog, "refundProductFinishStatic", Named{"orderNo", orderNo}); }
void IapAndroid::GetQryGivenGiftStatic() { BridgeVoid(AndroidClass::GameActHelper(), kLog, "getQryGivenGiftStatic"); }
void IapAndroid::UpSendGivenGiftResultStatic(const std::string& orderNo) { BridgeVoid(AndroidClass::GameActHelper(), kLog, "upSendGivenGiftResultStatic", Named{"orderNo", orderNo}); }
void IapAndroid::ShowPayFailToastStatic(bool isShow) { BridgeVoid(AndroidClass::GameActHelper(), kLog, "showPayFailToastStatic", Named{"isShow", isShow}); }
