/*
 * Keeps the single purchase control and turns a paid order into granted products. Instance()
 * builds the control on first use, Init() then sets the flow up and registers it with the item
 * system, and Reset() destroys it so that a later Instance() starts over.
 */
#include "game/ads/IapControl.h"

#include <memory>
#include <vector>

#include "framework/boot/CLog.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/ads/AdsGameServices.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"

using GameFrame::CLog;

namespace {
std::unique_ptr<IapControl>& Holder() {
  static std::unique_ptr<IapControl> h;
  return h;
}
}  // namespace

IapControl* IapControl::Instance() {
  if (!Holder()) Holder() = std::make_unique<IapControl>();
  return Holder().get();
}

void IapControl::Reset() { Holder().reset(); }

void IapControl::Init() {
  InitIap();
  purchaseRegistration_ = ItemServices::Register<IPurchaseService>(*this);
}

bool IapControl::DeliverOrder(const IapOrder& order) {
  ItemManager* items = ItemManager::Instance();
  if (!items) {
    CLog::IAPLog("IAP:道具数据未加载，无法发货:", order.gameKey);
    return false;
  }
  std::vector<const GameProductConfig*> delivered;
  // Stays set while BuyProduct runs for this order and is cleared after the loop, so that a later
  // ordinary purchase is not taken for a restore.
  items->isRecoverPurchase = order.restore;
  for (const GameProductConfig& row : ItemConfigMgr::Instance().dicGameProduct) {
    // The price column holds the purchase key, so one order is tried on every row that shares its
    // key.
    if (row.price != order.gameKey) continue;
    const int32_t uid = items->GetProductUID(row);
    if (GlobalItemManager::Instance().BuyProduct(uid, 1, 0)) delivered.push_back(&row);
  }
  items->isRecoverPurchase = false;
  if (delivered.empty()) {
    CLog::IAPLog("IAP:商品表中没有可发货的商品:", order.gameKey);
    return false;
  }
  for (const GameProductConfig* row : delivered)
    if (row->id == kNewComerPackId)
      if (ITimerAdService* timer = AdsGameServices::Timer()) timer->SetBuyNewComerPack();
  GameFrame::MsgDispatcher::SendMessage("ReceiveCommodity", delivered);
  return true;
}
