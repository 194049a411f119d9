#include "game/ui/main/shop/IapRewardItem.h"

#include "engine/core/GameObject.h"
#include "game/ui/main/ScreenKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemServices.h"
#include "game/shell/config/ConfigMgr.h"

void IapRewardItem::Awake() {
  ScreenKit::FillTemplateSprites(GetGameObject());
  GameFrame::UIExtension::AddClick(GetGameObject(), [this] {
    if (onClick) onClick(*this);
  });
}

void IapRewardItem::Dispose() {
  onClick = nullptr;
  BaseItem::Dispose();
}

void IapRewardItem::SetData(const RewardData& data, bool autoSetIconSize) {
  Data = data;
  AutoSetIconSize = autoSetIconSize;
  Show();
  RefreshItem();
}

void IapRewardItem::Show() {
  gameItemConfig = ItemConfigMgr::Instance().GetGameItemConfig(Data.itemId);
  SetIcon();
  if (!IsSkin())
    if (auto* count = Get<engine::Text>("txt_count")) count->SetText("X" + std::to_string(Data.itemCount));
}

void IapRewardItem::ShowItem(bool refresh) {
  if (auto* go = GetGameObject()) go->SetActive(true);
  Show();
  if (refresh) RefreshItem();
}

bool IapRewardItem::IsSkin() const { return gameItemConfig && gameItemConfig->paramInt != 0; }

bool IapRewardItem::SkinOwned() const {
  ISkinService* skins = ItemServices::Skin();
  return IsSkin() && skins && skins->IsSkinOwned(gameItemConfig->paramInt);
}

void IapRewardItem::SetIcon() {
  auto* image = Get<engine::Image>("img_Icon");
  if (!gameItemConfig) return;
  if (IsSkin()) {
    // A skin's own icon when the skin table has it, else the item's.
    auto skin = FindRow(ConfigMgr::Instance().dicSkinMall, gameItemConfig->paramInt);
    GameFrame::UIExtension::SetSprite(image, skin ? skin->skin_icon : gameItemConfig->icon, "ProductIcon",
                                      AutoSetIconSize);
    return;
  }
  GameFrame::UIExtension::SetSprite(image, gameItemConfig->icon, "PublickIcon", AutoSetIconSize);
}

void IapRewardItem::RefreshItem() {
  const bool skin = IsSkin();
  const bool owned = SkinOwned();
  const bool showBack = !skin || !owned;
  if (auto* go = Get("bg")) go->SetActive(showBack);
  if (auto* go = Get("img_Icon")) go->SetActive(showBack);
  if (auto* go = Get("txt_count")) go->SetActive(!skin);
  if (auto* go = Get("img_new")) go->SetActive(skin && !owned);
}
