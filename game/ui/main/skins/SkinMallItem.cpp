/*
 * Draws one skin as owned, locked or in use, and turns taps on its two buttons into requests.
 * OnRenderer picks the look from the row's unlock type and the player's record; OnSelect and
 * OnDeSelect then lay the "using" mark over it or take it off. The card never puts a skin on
 * itself: UseSkin and a finished BuySkin both send "SkinMallUI_OnSelectUnlockSkinID" with the skin
 * id. Awake has to run before the first OnRenderer, since it caches the icon's rect.
 */
#include "game/ui/main/skins/SkinMallItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/widgets/DynamicListItems.h"
#include "framework/ui/widgets/StateComponent.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/items/ItemConst.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ItemControl.h"
#include "game/shell/config/ISkin.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "game/ui/widgets/ScreenServices.h"

namespace {

// Values of a row's unlock type. The type also decides how the unlock condition is read: as a
// price in gold for kGold, as a level to reach for kLevel.
constexpr int32_t kDefault = -1, kGold = 0, kLevel = 1, kPack = 2, kActivity = 4, kLuckyBag = 5, kAutoSwitch = 6;

engine::Button* ButtonOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

}  // namespace

void SkinMallItem::Awake() {
  // A pooled object may still carry the handlers of the card it was before.
  if (engine::Button* use = ButtonOf(Get("btn_useSkin")))
    GameFrame::ButtonExtension::AddRemoveListener(use->onClick, [this] { UseSkin(); });
  if (engine::Button* buy = ButtonOf(Get("btn_buySkin"))) {
    GameFrame::ButtonExtension::AddRemoveListener(buy->onClick, [this] { BuySkin(); });
    buyImage_ = buy->gameObject()->GetComponent<engine::Image>();
  }
  engine::GameObject* icon = Get("skin_Icon");
  iconRect_ = icon ? dynamic_cast<engine::RectTransform*>(icon->transform()) : nullptr;
}

int32_t SkinMallItem::SkinId() const { return data.config ? data.config->Interface_skin_id() : 0; }
// A card without a config answers 0, which equals kGold, so code that acts on a gold card must
// check `data.config` too, as BuySkin does.
int32_t SkinMallItem::UnlockType() const { return data.config ? data.config->Interface_skin_unlock_tp() : 0; }

void SkinMallItem::SetFrame(bool unlocked) {
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("bg"), unlocked ? "Pfsd_frame01" : "Pfsd_frame02", "SkinUI");
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("bg2"), unlocked ? "Pfsd_frame03" : "Pfsd_frame04", "SkinUI");
  GameFrame::UIExtension::SetGrayByUIMark(Get<engine::Image>("skin_Icon"), !unlocked);
}

void SkinMallItem::UnlockedLook() {
  if (auto* state = Get<GameFrame::StateComponent>("State")) state->SetState("unlocked");
  SetFrame(true);
}

void SkinMallItem::LockedLook() {
  if (auto* state = Get<GameFrame::StateComponent>("State")) state->SetState("locked");
  SetFrame(false);
}

// The window redraws a card by passing the card's own `data`, so `row` may refer to the very
// member assigned here. Clearing `data` before this copy would lose the row.
void SkinMallItem::OnRenderer(const Data& row) {
  data = row;
  gameSkinData = {};
  if (!data.config) return;
  const ISkin& skin = *data.config;
  // The record is a copy and goes stale when the player's data changes; drawing again refreshes
  // it. Without a record the skin id is still filled in, because UseSkin sends it from here.
  if (GameSkinData* record = SkinControl::I()->GetGameSkinDataWithID(skin.Interface_skin_id())) gameSkinData = *record;
  else gameSkinData.skin_id = skin.Interface_skin_id();
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("skin_Icon"), skin.Interface_skin_icon(), skin.Interface_skin_iconAtlas());
  if (engine::RectTransform* rt = iconRect_) {
    rt->SetAnchoredPosition({0, 57});
    const bool car = skin.Interface_skin_tp() == static_cast<int32_t>(SkinTP::Car);
    rt->SetSizeDelta(car ? engine::Vector2{365, 365} : engine::Vector2{400, 370});
  }
  // Nothing of the skin the object showed before: both lock panels start hidden.
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_goldCount"), "");
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_levelLocked"), "");
  // Shows exactly one of the two lock panels: the level panel for true, the gold panel for false.
  auto lockedBy = [this](bool level) {
    LockedLook();
    ScreenParts::Show(Get("levelLocked"), level);
    ScreenParts::Show(Get("goldLocked"), !level);
  };
  const int32_t status = gameSkinData.get_status;
  const int32_t condition = skin.Interface_skin_unlock_condition();
  switch (skin.Interface_skin_unlock_tp()) {
    case kDefault:
    case kAutoSwitch: UnlockedLook(); break;
    case kGold:
      if (status != 0) return UnlockedLook();
      lockedBy(false);
      ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_goldCount"), std::to_string(condition));
      break;
    case kLevel:
      // A level skin counts as owned only at status 1, whereas the gold, pack, activity and lucky
      // bag cases accept any status but 0.
      if (status == 1) return UnlockedLook();
      lockedBy(true);
      // Progress reads as current level over required level: level 12 with a condition of 30 gives
      // "12/30".
      ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_levelLocked"),
                           std::to_string(LevelControl::I()->GetlevelID()) + "/" + std::to_string(condition));
      break;
    case kPack:
    case kActivity:
    case kLuckyBag:
      if (status != 0) return UnlockedLook();
      lockedBy(true);
      ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_levelLocked"), "???");
      break;
    default: break;
  }
}

void SkinMallItem::OnSelect() {
  if (auto* state = Get<GameFrame::StateComponent>("State")) state->SetState("using");
  ScreenParts::SetLangText(ScreenParts::TextOf(*this, "txt_using"),
                           UnlockType() == kAutoSwitch ? "SkinMallUI_AutoSwitch" : "SkinMallUI.Using");
  SetFrame(true);
}

// Goes straight to the owned look without asking for the status again, so it suits only a card
// that was selected before.
void SkinMallItem::OnDeSelect() { UnlockedLook(); }

void SkinMallItem::UseSkin() {
  AudioMediator::PlayClickAudio();
  if (!data.config) return;
  // The window listens for this message, moves the mark to this card and uses the skin's item.
  GameFrame::MsgDispatcher::SendMessage("SkinMallUI_OnSelectUnlockSkinID", gameSkinData.skin_id);
  ReportMediator::Instance().ReportItemUse(data.config->Interface_itemID(), gameSkinData.skin_id);
}

void SkinMallItem::BuySkin() {
  AudioMediator::PlayClickAudio();
  if (!data.config) return;
  const ISkin& skin = *data.config;
  const int32_t id = skin.Interface_skin_id(), price = skin.Interface_skin_unlock_condition();
  // An owned skin is not sold again.
  if (skin.Interface_skin_unlock_tp() != kGold || SkinControl::I()->GetSkinUnlockState(id)) return;
  ItemControl& items = *ItemControl::I();
  // This check exists to show the tip when gold is short. UseItem below has its own result, and
  // the purchase stops there too if the gold cannot be taken. A price of 0 skips the spending.
  if (!items.CheckItemCount(ItemConst::ItemId_Gold, price)) {
    ScreenServices::Tips().ShowTip(ScreenKit::LangText("GameUI.CoinLimit"), true);
    return;
  }
  // Spent first: a grant never goes out for gold that was not taken.
  if (price > 0 && !items.UseItem(ItemConst::ItemId_Gold, price)) return;
  items.AddItem(skin.Interface_itemID(), id);
  ReportMediator::Instance().ReportItemUse(skin.Interface_itemID(), id);
  // Sent after the item is added, so the listener selects a skin the player has already been
  // given, and a bought skin is put on at once.
  GameFrame::MsgDispatcher::SendMessage("SkinMallUI_OnSelectUnlockSkinID", id);
}

void SkinMallItem::Dispose() {
  // The handlers capture this card, but the pooled object outlives it. Left in place, a later tap
  // would call into a destroyed card.
  for (const char* name : {"btn_useSkin", "btn_buySkin"})
    if (engine::Button* b = ButtonOf(Get(name))) b->onClick.Clear();
  data = {};
  buyImage_ = nullptr;
  iconRect_ = nullptr;
  UIObject::Dispose();
}
