/*
 * Shows one product row and sends its purchase to ItemManager. RefreshItem supplies the product
 * that the button handler later buys, while Awake and Dispose start and close the star effect as a
 * pair.
 */
#include "game/ui/main/shop/CoinProductItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/ads/IapControl.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/main/ScreenKit.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/main/shop/MainShopUI.h"

namespace {
constexpr int kStarEffect = 8;
}

void CoinProductItem::Awake() {
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_Purchase"), [this] { OnPurchase(); });
  if (auto* effects = ModuleHelp::EffectModule(); effects && Get("img_Star"))
    effectId_ = effects->Show(kStarEffect, Get("img_Star")->transform());
}

void CoinProductItem::Dispose() {
  // A zero effectId_ means there is no effect to close; it is reset so that a repeated Dispose
  // does not close the same id again.
  if (auto* effects = ModuleHelp::EffectModule(); effects && effectId_) effects->Close(effectId_);
  effectId_ = 0;
  BaseItem::Dispose();
}

void CoinProductItem::RefreshItem(const GameProductConfig& row) {
  // The row is kept by address and not copied, so it has to outlive this item or be replaced by
  // another RefreshItem.
  product = &row;
  if (auto* t = Get<engine::Text>("txt_RewardNum")) t->SetText(std::to_string(row.itemCount));
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("img_Icon"), row.icon, "ProductIcon", false);
  if (auto* t = Get<engine::Text>("txt_PurchasePrice")) t->SetText(IapControl::Instance()->GetProductPrice(row.iapPrice));
}

void CoinProductItem::OnPurchase() {
  AudioMediator::PlayClickAudio();
  if (!product) return;
  // The shop gets the button's transform before the purchase starts. With no shop window the step
  // is skipped and the purchase still goes ahead.
  if (auto* ui = ModuleHelp::UIModule())
    if (auto* shop = ui->GetUI<MainShopUI>())
      if (auto* button = Get("Btn_Purchase")) shop->SetFlyCurrencyStartPos(button->transform());
  if (ItemManager* items = ItemManager::Instance()) items->BuyProductByPurchase(*product);
}
