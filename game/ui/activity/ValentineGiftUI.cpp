/*
 * Sells one holiday gift pack. Awake looks up the product, fills the reward slots already present
 * in the template, and shows the price and the time left. The buy button only starts the purchase;
 * the window closes when a store refresh message names a record of this product. Disposing it
 * reports back to the pop-up manager.
 */
#include "game/ui/activity/ValentineGiftUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/activity/ActivityDates.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/shop/IapRewardItem.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ads/IapControl.h"

using GameFrame::CLog;

ValentineGiftUI::ValentineGiftUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void ValentineGiftUI::Awake() {
  ScreenParts::OnClick(Get("btnClose"), [this] { CloseSelf(); });
  const ItemConfigMgr& items = ItemConfigMgr::Instance();
  product = items.GetGameProductConfig(kProduct);
  // Without the product there is nothing to sell, so the window closes before it binds the
  // purchase or subscribes to messages. The product stays null and the end date empty.
  if (!product) {
    CLog::Error("节日礼包商品不存在:", kProduct);
    CloseSelf();
    return;
  }
  ScreenParts::OnClick(Get("btnBuy"), [this] {
    if (ItemManager* manager = ItemManager::Instance(); manager && product) manager->BuyProductByPurchase(*product);
  });
  listeners_.Global("ItemUI_RefreshStore", [this](const GameFrame::MsgArgs* args) { OnRefreshStore(args); });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { UpdateDate(); });

  engine::GameObject* reward = Get("Reward");
  const int count = reward ? reward->transform()->ChildCount() : 0;
  // `next` counts filled slots and `wanted` counts reward rows. With 5 rows and 3 slots they end
  // at 3 and 5, and the shortage is logged.
  size_t next = 0;
  size_t wanted = 0;
  for (const GamePackageConfig* package : items.GetPackageRewards(product->itemId))
    for (const GameRewardConfig* row : items.GetRewardItems(package->rewardId)) {
      ++wanted;
      if (static_cast<int>(next) >= count) continue;
      auto slot = std::make_unique<IapRewardItem>();
      slot->InstantiateNoNewItem(reward->transform()->GetChild(static_cast<int>(next++))->gameObject());
      // The slot shows the lower bound of the row's item count.
      slot->SetData(RewardData(row->itemId, row->itemCountMin), false);
      slot->ShowItem(true);
      slots.push_back(std::move(slot));
    }
  if (wanted > next) CLog::Error("节日礼包奖励格子不足", wanted, count);
  ScreenParts::SetText(Get<engine::Text>("txt_price"), IapControl::Instance()->GetProductPrice(product->iapPrice));
  endMs = ActivityDates::End(kActivityId);
  UpdateDate();
}

void ValentineGiftUI::Dispose() {
  listeners_.RemoveAll();
  // The slots are the template's own children: the window takes them with it.
  slots.clear();
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}

void ValentineGiftUI::UpdateDate() {
  if (!endMs) return;
  ScreenParts::SetText(Get<engine::Text>("timeCountText"), ActivityDates::CountDown(*endMs, "Activity_TimeCountEnd"));
}

void ValentineGiftUI::OnRefreshStore(const GameFrame::MsgArgs* args) {
  const auto uid = ScreenKit::SingleIntArg(args);
  if (!uid) return;
  // The message carries the id of a user's product record, not a product id, so the record is
  // looked up first. Refreshes for other products leave the window open.
  const std::optional<ProductUserData> record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
  if (record && record->productId == kProduct) CloseSelf();
}
