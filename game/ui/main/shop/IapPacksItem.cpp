/*
 * Builds purchase pack rows and decides which of them a window offers. An IapPacksItem expands its
 * product into reward lines copied from a template, hides a skin the player already owns and
 * centres what is left. PackOffer binds the newcomer pack to a fixed slot, or copies one row for
 * each regular pack, and keeps those rows by product id so that a delivery can refresh the right
 * one. Rows and lines are owned through unique_ptr, and each is disposed before its owner lets go
 * of it.
 */
#include "game/ui/main/shop/IapPacksItem.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/LangModule.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/ads/IapControl.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemConst.h"
#include "game/items/ItemManager.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/main/ScreenKit.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/main/shop/MainShopUI.h"
#include "game/ui/widgets/ScreenServices.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace {
constexpr int kRowEffect = 8;
}

void IapPacksItem::Awake() {
  GameFrame::UIExtension::AddClick(GetGameObject(), [this] {
    if (onClick) onClick(*this);
  });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_Buy"), [this] { OnBuy(); });
  if (auto* effects = ModuleHelp::EffectModule(); effects && Get("eff")) effectId_ = effects->Show(kRowEffect, Get("eff")->transform());
}

void IapPacksItem::Dispose() {
  if (auto* effects = ModuleHelp::EffectModule(); effects && effectId_) effects->Close(effectId_);
  effectId_ = 0;
  onClick = nullptr;
  ClearLines();
  BaseItem::Dispose();
}

// skinItem points into rewardItems without owning anything, so it has to be nulled whenever the
// list is emptied.
void IapPacksItem::ClearLines() {
  for (auto& line : rewardItems) line->Dispose();
  rewardItems.clear();
  skinItem = nullptr;
}

void IapPacksItem::SetData(const GameProductConfig& product) {
  productConfig = &product;
  // The old lines go first, so calling SetData again replaces the contents and does not add to
  // them.
  ClearLines();
  const ItemConfigMgr& items = ItemConfigMgr::Instance();
  packages = items.GetPackageRewards(product.itemId);
  engine::GameObject* lineTemplate = Get("IapRewardItem");
  engine::GameObject* contents = Get("NewComerContents");
  // A product leads to package entries, and each entry to its rewards; both levels are flattened
  // into one row of lines. An entry with two rewards and another with one give three lines.
  for (const GamePackageConfig* entry : packages) {
    for (const GameRewardConfig* reward : items.GetRewardItems(entry->rewardId)) {
      // With no template or contents object no lines are made, but the tag, icon, title and price
      // below are still filled in.
      if (!lineTemplate || !contents) break;
      engine::GameObject* copy = engine::ObjectTemplate::Copy(*lineTemplate, contents->transform());
      if (!copy) continue;
      auto line = std::make_unique<IapRewardItem>();
      line->InstantiateNoNewItem(copy);
      line->SetData(RewardData(reward->itemId, reward->itemCountMin), false);
      line->ShowItem(true);
      // The type test needs gameItemConfig, so it comes after SetData. If a pack held several
      // skins, skinItem would keep the last one.
      if (const GameItemConfig* item = line->gameItemConfig;
          item && item->type1 == ItemConst::Type1_Virtual && item->type2 == ItemConst::Type2_Skin) {
        skinItem = line.get();
        // An owned skin is only deactivated and stays in rewardItems, so RefreshItems can still
        // reach it and LayoutLines passes over it.
        if (line->SkinOwned()) copy->SetActive(false);
      }
      rewardItems.push_back(std::move(line));
    }
  }
  LayoutLines();
  if (auto* tag = Get("Img_Tag")) {
    tag->SetActive(!product.tag.empty());
    if (!product.tag.empty())
      if (auto* t = tag->GetComponentInChildren<engine::Text>(true)) ScreenParts::SetLangText(t, product.tag);
  }
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("icon"), product.icon, "ProductIcon", true);
  ScreenParts::SetLangText(Get<engine::Text>("txt_title"), product.name);
  if (auto* price = Get<engine::Text>("txt_Price")) price->SetText(IapControl::Instance()->GetProductPrice(product.iapPrice));
}

// Updates ownership without rebuilding the lines. Each line refreshes its own parts first, then
// the skin line as a whole is shown or hidden, and the new layout closes the gap it leaves.
void IapPacksItem::RefreshItems() {
  for (auto& line : rewardItems) line->RefreshItem();
  if (skinItem)
    if (auto* go = skinItem->GetGameObject()) go->SetActive(!skinItem->SkinOwned());
  LayoutLines();
}

void IapPacksItem::OnBuy() {
  AudioMediator::PlayClickAudio();
  if (!productConfig) return;
  if (auto* ui = ModuleHelp::UIModule())
    if (auto* shop = ui->GetUI<MainShopUI>()) shop->SetFlyCurrencyStartPos(Get("IapRewardItem") ? Get("IapRewardItem")->transform() : nullptr);
  if (ItemManager* items = ItemManager::Instance()) items->BuyProductByPurchase(*productConfig);
}

void IapPacksItem::LayoutLines() {
  // The shown lines side by side, centred in the contents.
  std::vector<engine::RectTransform*> shown;
  // Inactive lines are left out before positions are worked out, so visibility has to be settled
  // before this method is called.
  for (auto& line : rewardItems)
    if (auto* go = line->GetGameObject(); go && go->ActiveSelf())
      if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) shown.push_back(rect);
  constexpr float kStep = 150;
  // Offsets are symmetric around zero: three shown lines land at -150, 0 and 150, two at -75 and
  // 75, and a single one at 0. The size is cast to float before the subtraction, so the halves are
  // kept and nothing wraps.
  for (size_t i = 0; i < shown.size(); ++i)
    shown[i]->SetAnchoredPosition({(static_cast<float>(i) - (static_cast<float>(shown.size()) - 1) / 2) * kStep, 0});
}

// Ends in one of three states: the newcomer slot with the pack list hidden, the list with the slot
// hidden, or both hidden. The newcomer banner is tested first and returns early, so packs gets no
// rows in that case.
void PackOffer::SetUp(const GameFrame::UIObject& window, engine::Vector3 newComerScale, engine::Vector3 packScale) {
  IScreenTimerControl& offers = ScreenServices::Timers();
  engine::GameObject* slot = window.Get("IapPacksItem");
  engine::GameObject* scroll = window.Get("CoinAndPropPackScrollView");
  if (offers.ShowNewComerPackBanner()) {
    if (scroll) scroll->SetActive(false);
    const GameProductConfig* pack = ItemConfigMgr::Instance().GetGameProductConfig(kNewComerProduct);
    if (slot && pack) {
      newComer = std::make_unique<IapPacksItem>();
      newComer->InstantiateNoNewItem(slot);
      newComer->SetData(*pack);
      slot->transform()->SetLocalScale(newComerScale);
    }
    return;
  }
  if (slot) slot->SetActive(false);
  // The regular packs need both conditions: the newcomer pack has been bought and the timers allow
  // the offer.
  const bool showPacks = offers.HasBuyNewComerPack() && offers.CheckShowCoinAndPropPack();
  if (showPacks) {
    const std::vector<const GameProductConfig*> products = ScreenKit::StoreProducts(kPackStore);
    engine::GameObject* rowTemplate = window.Get("CoinAndPropPack");
    engine::GameObject* content = window.Get("CoinAndPropPackContent");
    // The store's last pack is never offered here.
    for (size_t i = 0; i + 1 < products.size() && rowTemplate && content; ++i) {
      engine::GameObject* copy = engine::ObjectTemplate::Copy(*rowTemplate, content->transform());
      if (!copy) continue;
      auto row = std::make_unique<IapPacksItem>();
      row->InstantiateNoNewItem(copy);
      copy->transform()->SetLocalScale(packScale);
      row->SetData(*products[i]);
      packs[products[i]->id] = std::move(row);
    }
  }
  if (scroll) scroll->SetActive(showPacks);
}

// The slot is updated on every call, whichever product came. An id with no row, such as the 0 that
// ItemBuyUI passes for an unknown product, refreshes no pack.
void PackOffer::OnDelivered(const GameFrame::UIObject& window, int32_t productId) {
  if (auto* slot = window.Get("IapPacksItem")) slot->SetActive(ScreenServices::Timers().ShowNewComerPackBanner());
  if (auto it = packs.find(productId); it != packs.end()) it->second->RefreshItems();
}

// Both holders are emptied, so a second call finds nothing to do; ItemBuyUI relies on this when it
// closes and is then disposed.
void PackOffer::Dispose() {
  for (auto& [id, row] : packs) row->Dispose();
  packs.clear();
  if (newComer) newComer->Dispose();
  newComer.reset();
}
