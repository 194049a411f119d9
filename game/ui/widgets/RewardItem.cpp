/*
 * Fills a reward row from an item id and a count, and builds whole lists of such rows from a
 * template. SetData stores the reward, Show looks up its configuration and writes icon and count,
 * and RefreshItem then decides which of the two are visible. The looked-up configuration also
 * tells skins from ordinary items, so it has to be set before the later steps.
 */
#include "game/ui/widgets/RewardItem.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/ui/widgets/ScreenHelpers.h"

void RewardItem::InitializeComponent() {
  if (auto* g = ScreenParts::Find(*this, "img_Icon")) icon_ = g->GetComponent<engine::Image>();
  if (auto* g = ScreenParts::Find(*this, "txt_count")) count_ = g->GetComponent<engine::Text>();
}

void RewardItem::Awake() {
  // The handler reads `onClick` when the click comes, so the callback can be set or replaced after
  // Awake.
  GameFrame::UIExtension::AddClick(gameObject.Get(), [this] {
    if (onClick) onClick(*this);
  });
}

void RewardItem::Dispose() {
  BaseItem::Dispose();
  onClick = nullptr;
}

void RewardItem::FillRows(std::vector<std::unique_ptr<RewardItem>>& rows, engine::GameObject* tpl,
                          engine::GameObject* content, const std::vector<RewardData>& rewards) {
  // The old rows go first, even when the template or content is missing, so a failed fill leaves
  // an empty list and not stale rows.
  for (auto& r : rows) r->Dispose();
  rows.clear();
  if (!tpl || !content) return;
  for (const RewardData& reward : rewards) {
    engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, content->transform());
    if (!copy) continue;
    // A copy of a hidden template would otherwise stay hidden.
    copy->SetActive(true);
    auto item = std::make_unique<RewardItem>();
    // The row needs its object before SetData, which writes to the parts found on it.
    item->InstantiateNoNewItem(copy);
    item->SetData(reward, false);
    rows.push_back(std::move(item));
  }
}

void RewardItem::SetData(const RewardData& data, bool autoSetIconSize) {
  Data = data;
  AutoSetIconSize = autoSetIconSize;
  // Show must come first: RefreshItem asks SkinId, which reads the configuration that Show looks
  // up.
  Show();
  RefreshItem();
}

void RewardItem::Show() {
  gameItemConfig = ItemConfigMgr::Instance().GetGameItemConfig(Data.itemId);
  SetIcon();
  // Rows write counts "x" + count, as every other screen's rows do (the claim windows write their own "X").
  if (SkinId() == 0) ScreenParts::SetText(count_, "x" + std::to_string(Data.itemCount));
}

// Other items use the parameter too (hours of a no-ads day): only a skin item's names a skin.
int32_t RewardItem::SkinId() const {
  // A row with type2 of 3 and paramInt 12 gives skin 12; the same paramInt under another type2
  // gives 0, as does an unknown item.
  return gameItemConfig && gameItemConfig->type2 == kSkinType2 ? gameItemConfig->paramInt : 0;
}

void RewardItem::SetIcon() {
  if (!icon_ || !gameItemConfig) return;
  if (const int32_t skin = SkinId(); skin != 0) {
    // A skin without a row in the table leaves the sprite as it was.
    if (auto row = FindRow(ConfigMgr::Instance().dicSkinMall, skin))
      GameFrame::UIExtension::SetSprite(icon_, row->skin_icon, row->skin_iconAtlas, AutoSetIconSize);
  } else {
    GameFrame::UIExtension::SetSprite(icon_, gameItemConfig->icon, kIconAtlas, AutoSetIconSize);
  }
  if (auto* rt = icon_->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void RewardItem::RefreshItem() {
  if (const int32_t skin = SkinId(); skin != 0) {
    ISkinService* skins = ItemServices::Skin();
    // Without a skin service the skin counts as not owned, so its icon stays visible.
    const bool owned = skins && skins->IsSkinOwned(skin);
    ScreenParts::Show(icon_ ? icon_->gameObject() : nullptr, !owned);
    ScreenParts::Show(count_ ? count_->gameObject() : nullptr, false);
    return;
  }
  ScreenParts::Show(icon_ ? icon_->gameObject() : nullptr, true);
  ScreenParts::Show(count_ ? count_->gameObject() : nullptr, true);
}

void RewardItem::SetTextColor(float r, float g, float b, float a) {
  if (count_) count_->SetColor({r, g, b, a});
}
