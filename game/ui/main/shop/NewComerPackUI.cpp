/*
 * Shows the newcomer offer and closes itself once the product is delivered. Awake wires the
 * buttons, finds the product and listens for store messages; OpenLater then uses that product to
 * fill the slots and the price. The close button and the delivery both end in CloseWithAnimation,
 * which starts a single tween.
 */
#include "game/ui/main/shop/NewComerPackUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIOutlet.h"
#include "game/ads/IapControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/main/ScreenKit.h"
#include "game/shell/popup/PopUIManger.h"

NewComerPackUI::NewComerPackUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void NewComerPackUI::Awake() {
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btnClose"), [this] {
    AudioMediator::PlayClickAudio();
    CloseWithAnimation();
  });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_BuyNewComerPack"), [this] {
    AudioMediator::PlayClickAudio();
    // Reads the product field at the moment of the press, so it does not matter that the lookup
    // comes after this wiring.
    if (product && ItemManager::Instance()) ItemManager::Instance()->BuyProductByPurchase(*product);
  });
  product = ItemConfigMgr::Instance().GetGameProductConfig(kProduct);
  listeners_.Global("ItemUI_RefreshStore", [this](const GameFrame::MsgArgs* args) {
    const std::optional<int64_t> uid = ScreenKit::SingleIntArg(args);
    if (!uid) return;
    const auto record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
    // Compares the product id in the record, because the message carries a record id and not a
    // product id.
    if (record && record->productId == kProduct) CloseWithAnimation();
  });
}

void NewComerPackUI::OpenLater() {
  rewardOutlets.clear();
  if (engine::GameObject* holder = Get("rewardContent"))
    for (int i = 0; i < holder->transform()->ChildCount(); ++i) {
      engine::GameObject* child = holder->transform()->GetChild(i)->gameObject();
      // Children without an outlet component are not slots, so they are neither filled nor hidden.
      if (child->GetComponent<GameFrame::IUIoutlet>()) rewardOutlets.emplace_back(child);
    }
  size_t index = 0;
  const ItemConfigMgr& items = ItemConfigMgr::Instance();
  // The product's item id leads to package entries, and their reward ids lead to the single
  // rewards. One index runs across all entries, so slots fill without gaps: 3 rewards in 4 slots
  // use indexes 0 to 2, and the loop below hides slot 3.
  if (product)
    for (const GamePackageConfig* entry : items.GetPackageRewards(product->itemId))
      for (const GameRewardConfig* reward : items.GetRewardItems(entry->rewardId)) {
        // Rewards beyond the slots are not shown.
        if (index >= rewardOutlets.size()) break;
        // The index moves on even if the slot object is gone, so that reward is dropped and not
        // shifted to the next slot.
        engine::GameObject* slot = rewardOutlets[index++].Get();
        if (!slot) continue;
        auto line = std::make_unique<IapRewardItem>();
        line->InstantiateNoNewItem(slot);
        line->SetData(RewardData(reward->itemId, reward->itemCountMin), false);
        line->ShowItem(false);
        line->RefreshItem();
        rewardItems.push_back(std::move(line));
      }
  // Slots without a reward stay empty.
  for (size_t i = index; i < rewardOutlets.size(); ++i)
    if (auto* slot = rewardOutlets[i].Get()) slot->SetActive(false);
  if (auto* t = Get<engine::Text>("txt_NewComerPrice"); t && product)
    t->SetText(IapControl::Instance()->GetProductPrice(product->iapPrice));
}

void NewComerPackUI::CloseWithAnimation() {
  // The stored tween doubles as the "already closing" mark, so a delivery that arrives after the
  // close button was pressed does not start a second one.
  if (closeTween || m_isDispose) return;
  closeTween = ScreenKit::PlayCloseTween(*this, Get("MainArea"));
}

void NewComerPackUI::Dispose() {
  rewardItems.clear();
  BaseUI::Dispose();
  // The listener goes before CloseRegisteredUI, so a store message sent from that call no longer
  // reaches this window.
  listeners_.RemoveAll();
  PopUIManger::Instance().CloseRegisteredUI();
}
