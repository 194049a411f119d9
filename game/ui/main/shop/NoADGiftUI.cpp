/*
 * Offers the two remove-ads products in a pop-up, sharing its text filling with the shop window.
 * Awake looks up both products, draws them through RefreshOffers and listens for store messages.
 * Buy only starts a purchase; the window closes when a message names the record of either product.
 */
#include "game/ui/main/shop/NoADGiftUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/ads/IapControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/shop/MainShopUI.h"

NoADGiftUI::NoADGiftUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void NoADGiftUI::Awake() {
  dayProduct = ItemConfigMgr::Instance().GetGameProductConfig(kDayProduct);
  foreverProduct = ItemConfigMgr::Instance().GetGameProductConfig(kForeverProduct);
  // The record ids stay 0 for a product that was not found.
  if (ItemManager* items = ItemManager::Instance()) {
    if (dayProduct) dayUserData = items->GetProductUID(*dayProduct);
    if (foreverProduct) foreverUserData = items->GetProductUID(*foreverProduct);
  }
  if (auto* mask = Get<engine::Canvas>("imgMask")) mask->SetSortingLayerName("UIPopup");
  // Must follow the product lookup, since the prices come from those configs.
  RefreshOffers();
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_Close"), [this] {
    AudioMediator::PlayClickAudio();
    CloseSelf();
  });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_BuyDayNoAD"), [this] { Buy(dayProduct); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_BuyForeverNoAD"), [this] { Buy(foreverProduct); });
  listeners_.Global("ItemUI_RefreshStore", [this](const GameFrame::MsgArgs* args) {
    const std::optional<int64_t> uid = ScreenKit::SingleIntArg(args);
    // The listener is removed after BaseUI::Dispose, so a message can still arrive in between;
    // m_isDispose filters it out.
    if (!uid || m_isDispose) return;
    const auto record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
    if (!record || (record->productId != kDayProduct && record->productId != kForeverProduct)) return;
    RefreshOffers();
    CloseSelf();
  });
}

// With the forever product active both buy buttons are hidden and the texts are left alone.
// Nothing here shows the buttons again, so hiding lasts for the life of the window.
void NoADGiftUI::RefreshOffers() {
  if (ScreenServices::Timers().GetForeverNoADActive()) {
    if (auto* b = Get("Btn_BuyDayNoAD")) b->SetActive(false);
    if (auto* b = Get("Btn_BuyForeverNoAD")) b->SetActive(false);
    return;
  }
  MainShopUI::ShowNoADOffers(*this, dayProduct, foreverProduct);
}

void NoADGiftUI::Buy(const GameProductConfig* product) {
  AudioMediator::PlayClickAudio();
  // Also covers a press made while the buttons are still visible although the forever product has
  // become active. The click sound comes first, so it plays even then.
  if (!product || ScreenServices::Timers().GetForeverNoADActive()) return;
  if (ItemManager* items = ItemManager::Instance()) {
    // Must be reset before the call below, so this purchase does not run with a recover mark left
    // from earlier.
    items->isRecoverPurchase = false;
    items->BuyProductByPurchase(*product);
  }
}

void NoADGiftUI::Dispose() {
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
  listeners_.RemoveAll();
}
