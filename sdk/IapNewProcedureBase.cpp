/*
 * Runs a purchase from the request to the delivery and keeps a saved record of each order in
 * commodities_. InitIap comes first: it loads the products and records, sets itself as IapImp and
 * asks for unconfirmed orders. RequestBuyProduct then adds an open record, shows the waiting panel
 * and sends the order through IapManager. The answer returns in OnPayResult, which drops the
 * record, marks it pending, or delivers and confirms it. Delivered records stay in the list, since
 * they stop a second delivery of one order and a second purchase of a nonconsumable product.
 */
#include "sdk/IapNewProcedureBase.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/GameFrameLang.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WallClock.h"
#include "framework/ui/windows/ConfirmTips.h"
#include "engine/tween/Tweens.h"
#include "sdk/IapManager.h"
#include "sdk/SDKToolManager.h"

using GameFrame::CLog;
using GameFrame::GameFrameLang;
using LangKey = GameFrame::GameFrameLang::GameFrameLangKey;

namespace {

// Gives an empty string for a missing key or a value that is not a string, so a number in a text
// column reads as empty and does not throw.
std::string Text(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

IAdsReportService* Reports() { return AdsServices::Reports(); }

}  // namespace

// The timer's lambda holds this, so it must be killed here. IapImp is cleared only if it still
// points to this object, because a later procedure may have taken its place in InitIap.
IapNewProcedureBase::~IapNewProcedureBase() {
  if (timeout_ && timeout_->IsActive()) timeout_->Kill();
  if (IapManager* m = IapManager::Instance(); m && m->IapImp == this) m->IapImp = nullptr;
}

void IapNewProcedureBase::StartWaiting(const std::string& gameKey) {
  waitingFor_ = gameKey;
  GameFrame::ConfirmTips::ShowLoadingUI();
  // Only one product is waited for at a time. An old timer left running would call WaitedTooLong
  // early for the new product.
  if (timeout_ && timeout_->IsActive()) timeout_->Kill();
  timeout_ = engine::Tweens::DelayedCall(kAnswerTimeout, [this] { WaitedTooLong(); }, true);
}

void IapNewProcedureBase::EndWaiting(const std::string& gameKey) {
  // An answer for another product must not close the panel: while "gold" is awaited, a late result
  // for "gem" changes nothing here.
  if (waitingFor_.empty() || waitingFor_ != gameKey) return;
  waitingFor_.clear();
  if (timeout_ && timeout_->IsActive()) timeout_->Kill();
  timeout_.reset();
  GameFrame::ConfirmTips::CloseLoadingUI();
  GameFrame::ConfirmTips::CloseConfirm();
}

// Either answer just puts the panels away: the order stays with the store,
// which delivers it whenever it is paid.
void IapNewProcedureBase::WaitedTooLong() {
  // waitingFor_ is kept on purpose of the later answer: it still passes the check in EndWaiting,
  // which then closes the loading panel and this confirm window.
  timeout_.reset();
  if (waitingFor_.empty()) return;
  CLog::IAPLog("IAP:订单等待超时:", waitingFor_);
  auto close = [] { GameFrame::ConfirmTips::CloseLoadingUI(); };
  GameFrame::ConfirmTips::ShowConfirm(GameFrameLang::Get(LangKey::TimeOutTipes), close, close);
}

std::string IapNewProcedureBase::LangText(std::string_view key) {
  if (auto* lang = GameFrame::GameFrameEntry::HaveModule<GameFrame::LangModule>()) return lang->Get(key);
  return std::string(key);
}

void IapNewProcedureBase::LoadProducts() {
  products_.clear();
  byGameKey_.clear();
  byStoreKey_.clear();
  byStoreId_.clear();
  auto text = GameFrame::ConfigRead::FindText("IapProductConfig", true);
  if (!text) return;
  // With exceptions switched off, broken JSON gives a discarded value, which fails the is_object
  // test below.
  nlohmann::json root = nlohmann::json::parse(GameFrame::ConfigRead::CutJson(*text, '{'), nullptr, false);
  auto datas = root.is_object() ? root.find("Datas") : root.end();
  if (!root.is_object() || datas == root.end() || !datas->is_array()) {
    CLog::Error("表[IapProductConfig]读取失败");
    return;
  }
  for (const auto& r : *datas) {
    if (!r.is_object()) continue;
    IapProductConfig row;
    row.id = r.value("id", 0);
    row.GameKey = Text(r, "GameKey");
    row.iapPrice = Text(r, "iapPrice");
    row.storeId = Text(r, "storeId");
    row.consumable = r.value("consumable", true);
    // GameKey is the identity of a product in the order records, so a row without one, or with one
    // already seen, is skipped before it enters any index.
    if (row.GameKey.empty() || byGameKey_.count(row.GameKey)) {
      CLog::Error("表[IapProductConfig]GameKey为空或重复:", row.id);
      continue;
    }
    // The indexes store positions in products_. The size before push_back is the position the row
    // will get: the third accepted row is stored under 2. Skipped rows use up no position.
    const size_t i = products_.size();
    byGameKey_.emplace(row.GameKey, i);
    if (!row.iapPrice.empty()) byStoreKey_.emplace(row.iapPrice, i);
    // Empty ids are left out of the index, so a payment answer without a product id finds no
    // product.
    if (!row.storeId.empty()) byStoreId_.emplace(row.storeId, i);
    products_.push_back(std::move(row));
  }
}

void IapNewProcedureBase::LoadProductInfo() {
  info_.clear();
  IapManager* iap = IapManager::Instance();
  if (!iap || products_.empty()) return;
  std::string skus;
  for (const auto& p : products_) {
    // Rows without a store id are skipped before the comma is added, so ids "a", "" and "b" give
    // "a,b".
    if (p.storeId.empty()) continue;
    if (!skus.empty()) skus += ",";
    skus += p.storeId;
  }
  iap->LoadProductInfoStatic(skus);
  // [{"productId", "price", "currencyCode", "countryCurrencyType"}]
  auto text = iap->GetProductInfoStatic(skus);
  if (!text) return;
  nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
  if (!list.is_array()) {
    CLog::IAPLog("IAP:商品信息无法解析");
    return;
  }
  for (const auto& e : list) {
    if (!e.is_object()) continue;
    info_[Text(e, "productId")] = {Text(e, "price"), Text(e, "currencyCode"), Text(e, "countryCurrencyType")};
  }
}

void IapNewProcedureBase::InitIap() {
  // The products must be loaded before LoadProductInfo, which builds its id list from them. The
  // saved records must be read before orders are asked for, because OnPayResult looks up each paid
  // order in them.
  LoadProducts();
  commodities_ = Util::ReadCommodityInfo();
  IapManager* iap = IapManager::Instance();
  if (!iap) {
    CLog::IAPLog("IAP:IapManager不存在，支付未初始化");
    return;
  }
  // Has to come before the request for unconfirmed orders, since IapManager drops payment answers
  // while IapImp is null.
  iap->IapImp = this;
  LoadProductInfo();
  initialized_ = true;
  // The store answers with every paid order it still holds unconfirmed.
  iap->GetFixOrdersByPlatStatic();
}

// The pointer leads into products_ and is valid only until LoadProducts runs again; null means an
// unknown key.
const IapProductConfig* IapNewProcedureBase::FindByGameKey(std::string_view gameKey) const {
  auto it = byGameKey_.find(std::string(gameKey));
  return it == byGameKey_.end() ? nullptr : &products_[it->second];
}

const IapProductConfig* IapNewProcedureBase::FindByStoreId(std::string_view storeId) const {
  auto it = byStoreId_.find(std::string(storeId));
  return it == byStoreId_.end() ? nullptr : &products_[it->second];
}

// Prefers the store's price and falls back to the language text for iapPrice whenever a step of
// the lookup fails. With countryCurrencyType empty, currencyCode "USD" and price "4.99" the result
// is "USD4.99".
std::string IapNewProcedureBase::GetProductPrice(std::string_view iapPrice) const {
  if (!initialized_) return LangText(iapPrice);
  auto p = byStoreKey_.find(std::string(iapPrice));
  if (p == byStoreKey_.end()) return LangText(iapPrice);
  auto info = info_.find(products_[p->second].storeId);
  if (info == info_.end()) return LangText(iapPrice);
  const IapProductInfo& i = info->second;
  const std::string& currency = i.countryCurrencyType.empty() ? i.currencyCode : i.countryCurrencyType;
  if (currency.empty() || i.price.empty()) return LangText(iapPrice);
  return currency + i.price;
}

// A record without an order id matches any order of its product, because RequestBuyProduct cannot
// know the id yet. Once "A1" is stored, the record matches only "A1", and "A2" finds nothing.
Commodity* IapNewProcedureBase::FindOpen(const std::string& gameKey, const std::string& orderId) {
  for (auto& c : commodities_)
    if (c.state != kDelivered && c.GameKey == gameKey && (!c.orderId || c.orderId == orderId)) return &c;
  return nullptr;
}

bool IapNewProcedureBase::IsDelivered(const std::string& orderId) const {
  for (const auto& c : commodities_)
    if (c.state == kDelivered && c.orderId == orderId) return true;
  return false;
}

// Removes at most one record, by the same match as FindOpen. With an empty orderId only a record
// that has no id yet is dropped; a pending "A1" stays.
void IapNewProcedureBase::DropOpen(const std::string& gameKey, const std::string& orderId) {
  for (auto it = commodities_.begin(); it != commodities_.end(); ++it)
    if (it->state != kDelivered && it->GameKey == gameKey && (!it->orderId || *it->orderId == orderId)) {
      commodities_.erase(it);
      return;
    }
}

void IapNewProcedureBase::Save() const { Util::SaveCommodityInfo(commodities_); }

void IapNewProcedureBase::RequestBuyProduct(const std::string& gameKey, const std::string& extra, int32_t count,
                                            int32_t flag) {
  if (IAdsReportService* r = Reports()) r->NewReportPayShow(gameKey);
  IapManager* iap = IapManager::Instance();
  if (!initialized_ || !iap) {
    CLog::IAPLog("IAP:支付未初始化，无法购买:", gameKey);
    SDKToolManager::ShowToast(GameFrameLang::Get(LangKey::BuyFailed));
    return;
  }
  const IapProductConfig* p = FindByGameKey(gameKey);
  if (!p) {
    CLog::IAPLog("IAP:请检查商品配置表，商品配置表未包含GameKey=[" + gameKey + "]");
    return;
  }
  // A nonconsumable product is sold once, and its delivered record is the proof of that.
  if (!p->consumable) {
    for (const auto& c : commodities_)
      if (c.state == kDelivered && c.GameKey == gameKey) {
        SDKToolManager::ShowToast(LangText("Iap.AlreadyBuy"));
        return;
      }
  }
  bool open = false;
  for (const auto& c : commodities_) open |= c.state != kDelivered && c.GameKey == gameKey;
  // The store is asked only when no open record exists here; it may hold an order that the saved
  // list does not know.
  if (open || iap->HasUnFinishOrderStatic(p->storeId)) {
    CLog::IAPLog("IAP:商品有未完成的订单:", gameKey);
    SDKToolManager::ShowToast(GameFrameLang::Get(LangKey::UnFinishOrderTips));
    return;
  }
  Commodity c;
  c.GameKey = gameKey;
  c.productType = p->consumable ? "consumable" : "nonconsumable";
  c.state = kOrdered;
  c.dataTime = std::to_string(GameFrame::TimeHelper::ToTimestampLong(GameFrame::WallClock::Current().LocalNow()));
  commodities_.push_back(std::move(c));
  // Saved before the order goes out, so that a payment arriving after a restart still finds its
  // open record; without one, OnPayResult refuses it.
  Save();
  CLog::IAPLog("IAP:发起订单:", gameKey, " count:", count, " flag:", flag);
  // The wait begins before the request, so that an answer arriving during the call can already end
  // it.
  StartWaiting(gameKey);
  iap->NewOrderInfoByGameStatic(p->storeId, extra);
}

void IapNewProcedureBase::RequestRestoreBuy() {
  if (IAdsReportService* r = Reports()) r->NewReport_resume_request();
  IapManager* iap = IapManager::Instance();
  if (!iap) return;
  // Set before the restore starts, because OnPayResult accepts restored orders without a record
  // only while this flag is true.
  restoring_ = true;
  iap->StartRestoreStatic();
}

void IapNewProcedureBase::OnRestoreFinish(int32_t count) {
  restoring_ = false;
  if (IAdsReportService* r = Reports()) r->NewReport_resume_success(count);
  CLog::IAPLog("IAP:恢复购买完成:", count);
  if (count == 0) SDKToolManager::ShowToast(GameFrameLang::Get(LangKey::IapRestoreSuc));
}

// Handles the refusals first, then requires an order id for the pending and paid results. Unknown
// products and unknown codes change no record.
void IapNewProcedureBase::OnPayResult(const CallbackData& fields) {
  const std::string code = Util::Field(fields, "code");
  const std::string orderId = Util::Field(fields, "orderId");
  const std::string storeId = Util::Field(fields, "productId");
  const bool restore = Util::Field(fields, "restore") == "True";
  const IapProductConfig* p = FindByStoreId(storeId);
  if (!p) {
    CLog::IAPLog("IAP:支付回调的商品不在商品配置表中:", storeId);
    return;
  }
  const std::string& gameKey = p->GameKey;
  IAdsReportService* reports = Reports();
  // These results may come without an order id, so they are handled before the check for one. The
  // open record must go, or the next RequestBuyProduct for this product would be turned away.
  if (code == "1" || code == "2" || code == "4") {
    EndWaiting(gameKey);
    DropOpen(gameKey, orderId);
    Save();
    if (code == "1") {
      CLog::IAPLog("IAP:用户取消支付:", gameKey);
      if (reports) reports->NewReportPayEvent(gameKey, "cancel");
    } else if (code == "2") {
      CLog::IAPLog("IAP:支付失败:", gameKey);
      if (reports) reports->NewReportPayEvent(gameKey, "fail");
      SDKToolManager::ShowToast(GameFrameLang::Get(LangKey::BuyFailed));
    } else {
      CLog::IAPLog("IAP:商品有未完成的订单，商店拒绝下单:", gameKey);
      SDKToolManager::ShowToast(GameFrameLang::Get(LangKey::UnFinishOrderTips));
    }
    return;
  }
  if (orderId.empty()) {
    CLog::IAPLog("IAP:支付回调缺少订单号:", gameKey);
    return;
  }
  if (code == "3") {
    if (Commodity* c = FindOpen(gameKey, orderId)) {
      c->state = kPending;
      // Ties the record to this order, so that the later paid answer with the same id finds it.
      // The waiting panel is not closed here.
      c->orderId = orderId;
      Save();
      CLog::IAPLog("IAP:订单等待支付结果:", gameKey);
      if (reports) reports->NewReportPayEvent(gameKey, "pending");
    }
    return;
  }
  if (code != "0") {
    CLog::IAPLog("IAP:未知的支付结果:", code);
    return;
  }
  IapManager* iap = IapManager::Instance();
  // The store can send an order again if its confirmation did not get through. It is confirmed
  // once more but not delivered twice.
  if (IsDelivered(orderId)) {
    CLog::IAPLog("IAP:订单已发货，不再发货:", gameKey);
    if (iap) iap->BuySuccessCallBackFormUserStatic(orderId);
    return;
  }
  Commodity* c = FindOpen(gameKey, orderId);
  // Without an open record, an order is accepted only if it is marked as restored and a restore is
  // running. A restored order that arrives after OnRestoreFinish is refused.
  if (!c && !(restore && restoring_)) {
    CLog::IAPLog("IAP:订单不是本游戏发起的，拒绝发货:", gameKey);
    return;
  }
  EndWaiting(gameKey);
  // The last value tells DeliverOrder that the order has no open record. If it returns false,
  // nothing is marked or confirmed, so an open record stays open for another try. c points into
  // commodities_, so DeliverOrder must not change that list.
  if (!DeliverOrder({orderId, gameKey, !c})) return;
  if (!c) {
    commodities_.push_back({});
    c = &commodities_.back();
    c->GameKey = gameKey;
    c->productType = p->consumable ? "consumable" : "nonconsumable";
  }
  c->state = kDelivered;
  c->orderId = orderId;
  c->dataTime = std::to_string(GameFrame::TimeHelper::ToTimestampLong(GameFrame::WallClock::Current().LocalNow()));
  // Saving comes before the confirmation: if the game stops between the two, the store's repeat is
  // recognised by IsDelivered and only confirmed.
  Save();
  if (reports) reports->NewReportPayEvent(gameKey, "success");
  CLog::IAPLog("IAP:发货完成:", gameKey);
  if (iap) iap->BuySuccessCallBackFormUserStatic(orderId);
}
