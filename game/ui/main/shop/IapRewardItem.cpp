/*
 * Adapts the shared reward row to purchase packs, where a skin is drawn differently from a counted
 * item. Ownership is asked of the skin service at each refresh and not stored, so calling
 * RefreshItem again is enough after a purchase.
 */
#include "game/ui/main/shop/IapRewardItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/main/ScreenKit.h"

void IapRewardItem::Awake() {
  RewardItem::Awake();
}

void IapRewardItem::ShowItem(bool refresh) {
  if (auto* go = GetGameObject()) go->SetActive(true);
  Show();
  if (refresh) RefreshItem();
}

// Without a skin service a skin counts as not owned, so it stays on offer.
bool IapRewardItem::SkinOwned() const {
  ISkinService* skins = ItemServices::Skin();
  return IsSkin() && skins && skins->IsSkinOwned(SkinId());
}

void IapRewardItem::SetIcon() {
  if (!icon_) return;
  if (IsSkin()) {
    // The skin table's icon when it has the skin, else the item's.
    auto skin = FindRow(ConfigMgr::Instance().dicSkinMall, SkinId());
    GameFrame::UIExtension::SetSprite(icon_, skin ? skin->skin_icon : gameItemConfig->icon, "ProductIcon", AutoSetIconSize);
    return;
  }
  gameItemConfig = ItemConfigMgr::Instance().GetGameItemConfig(Data.itemId);
  if (gameItemConfig) GameFrame::UIExtension::SetSprite(icon_, gameItemConfig->icon, kIconAtlas, AutoSetIconSize);
}

// An ordinary item shows background, icon and count. A skin not yet owned shows background, icon
// and the new mark but no count, and an owned skin hides all four.
void IapRewardItem::RefreshItem() {
  const bool skin = IsSkin();
  const bool owned = SkinOwned();
  const bool shown = !skin || !owned;
  if (auto* go = Get("bg")) go->SetActive(shown);
  if (icon_) icon_->gameObject()->SetActive(shown);
  if (count_) count_->gameObject()->SetActive(!skin);
  if (auto* go = Get("img_new")) go->SetActive(skin && !owned);
}
