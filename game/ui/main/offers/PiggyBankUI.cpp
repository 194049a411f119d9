/*
 * Shows the savings bank of the player's current level, with its pictures, price and fill, and
 * starts the purchase that empties it into the player's hands. TakeLevel must run first, since it
 * finds the two config rows that the price, progress and purchase code read. Buying changes
 * nothing on screen by itself: the ItemUI_RefreshStore message for this product makes the window
 * take the level again and redraw.
 */
#include "game/ui/main/offers/PiggyBankUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/ads/IapControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "game/ui/main/ScreenKit.h"

using GameFrame::CLog;

namespace {

// A sprite over the whole texture, pivot at the centre, with a nine-slice border (left, bottom, right, top).
std::shared_ptr<engine::Sprite> SlicedSprite(const std::shared_ptr<engine::Texture2D>& tex, engine::Vector4 border) {
  const float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
  auto sprite = engine::Sprite::Create(tex, {0, 0, w, h}, {0.5f, 0.5f}, 100.0f, border);
  sprite->name = tex->Name();
  return sprite;
}

void SetSlicedPicture(engine::Image* image, const std::string& path, engine::Vector4 border) {
  if (!image) return;
  // The texture arrives through a callback, by which time the image may be gone, so a Ref is
  // captured and checked. If loading fails, the old picture stays.
  engine::Ref<engine::Image> ref(image);
  SkinLoadHelper::I()->LoadTexture(path, [ref, border](SkinLoadHelper::TexturePtr tex) {
    engine::Image* img = ref.Get();
    if (!img || !tex) return;
    img->SetSprite(SlicedSprite(tex, border));
    // The border has an effect just in the sliced type: corners keep their size while the middle
    // stretches.
    img->SetType(engine::Image::Type::Sliced);
  });
}

}  // namespace

PiggyBankUI::PiggyBankUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

PiggyBankUI::~PiggyBankUI() = default;

// The text colour, in 0 to 255 parts, and the title's font material for levels 1 to 5; other
// levels get a default LevelLook.
PiggyBankUI::LevelLook PiggyBankUI::LookOf(int32_t level) {
  switch (level) {
    case 1: return {true, 90, 167, 104, "green4"};
    case 2: return {true, 189, 123, 90, "blue9"};
    case 3: return {true, 151, 90, 189, "purple6"};
    case 4: return {true, 189, 123, 90, "brown2"};
    case 5: return {true, 207, 93, 75, "red6"};
    default: return {};
  }
}

// Gives x relative to the bar's centre, hence the 0.5. For 300 of 1000 on a bar 400 wide it is
// (0.3 - 0.5) * 400 = -80. Without a capacity the marker sits at the centre.
float PiggyBankUI::MarkerX(int32_t canBuyPoint, int32_t maxSavePoint, float barWidth) {
  if (maxSavePoint <= 0) return 0;
  return (static_cast<float>(canBuyPoint) / static_cast<float>(maxSavePoint) - 0.5f) * barWidth;
}

void PiggyBankUI::Awake() {
  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
  ScreenParts::OnClick(Get("Btn_Buy"), [this] { Buy(); });
  // Without a valid level the window closes before anything is drawn or the store listener is
  // added.
  if (!TimerControl::I()->CheckPiggyBankLevelValid()) {
    CloseSelf();
    return;
  }
  TakeLevel();
  RefreshLevelVisuals();
  RefreshPrice();
  RefreshProgress();
  listeners_.Global("ItemUI_RefreshStore", [this](const GameFrame::MsgArgs* args) {
    const std::optional<int64_t> uid = ScreenKit::SingleIntArg(args);
    if (!uid || m_isDispose || !gameProductConfig) return;
    const auto record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
    // Compared with the product held from before the delivery; TakeLevel below may replace it with
    // the next level's.
    if (!record || record->productId != gameProductConfig->id) return;
    if (!TimerControl::I()->CheckPiggyBankLevelValid()) return CloseSelf();
    TakeLevel();
    RefreshLevelVisuals();
    RefreshPrice();
    RefreshProgress();
  });
}

// Loads the config rows of the current level and tells whether both were found. Callers here
// ignore the result, because the other methods check the pointers themselves.
bool PiggyBankUI::TakeLevel() {
  TimerControl& timer = *TimerControl::I();
  piggyBankConfig = timer.CurPiggyBankRow();
  // Cleared first, so that a missing level row cannot leave the product of the previous level in
  // place.
  gameProductConfig = nullptr;
  if (!piggyBankConfig) {
    CLog::Error("存钱罐等级没有配置:", timer.CurPiggyBankSaveLevel());
    return false;
  }
  gameProductConfig = ItemConfigMgr::Instance().GetGameProductConfig(piggyBankConfig->productID);
  if (!gameProductConfig) CLog::Error("存钱罐礼包没有配置:", piggyBankConfig->productID);
  return gameProductConfig != nullptr;
}

void PiggyBankUI::RefreshLevelVisuals() {
  TimerControl& timer = *TimerControl::I();
  if (!timer.CheckPiggyBankLevelValid()) return CloseSelf();
  const std::string level = std::to_string(timer.CurPiggyBankSaveLevel());
  GameFrame::UIExtension::SetTexturesSprite(Get<engine::Image>("img_TitleBg"), "UI/PiggyBank/Money_PopTitle_0" + level, false);
  GameFrame::UIExtension::SetTexturesSprite(Get<engine::Image>("img_Piggy"), "UI/PiggyBank/" + level, true);
  SetSlicedPicture(Get<engine::Image>("img_UIBg"), "Textures/UI/PiggyBank/Money_PopPanel_0" + level, {110, 110, 110, 110});
  // The bar's border is set on the left and right alone, so its ends keep their shape as it
  // widens.
  SetSlicedPicture(Get<engine::Image>("Img_ProBG"), "Textures/UI/PiggyBank/Money_JdtBg_0" + level, {52, 0, 52, 0});
  const LevelLook look = LookOf(timer.CurPiggyBankSaveLevel());
  if (auto* des = Get<engine::Text>("txt_Des"); des && look.hasColour)
    des->SetColor({look.r / 255.0f, look.g / 255.0f, look.b / 255.0f, 1});
  // The material also comes by callback, so the text is held by a Ref like the pictures above.
  engine::Ref<engine::Text> title(Get<engine::Text>("txt_Title"));
  SkinLoadHelper::I()->GetTMPMaterial("Font SDF_" + look.material, [title](SkinLoadHelper::MaterialPtr m) {
    if (engine::Text* t = title.Get(); t && m) t->SetMaterial(std::move(m));
  });
}

void PiggyBankUI::RefreshPrice() {
  if (!piggyBankConfig) return;
  ScreenParts::SetText(Get<engine::Text>("txt_price"),
                       gameProductConfig ? IapControl::Instance()->GetProductPrice(gameProductConfig->iapPrice) : "");
  const int32_t canBuy = piggyBankConfig->canBuyPoint, max = piggyBankConfig->maxSavePoint;
  if (max <= 0) CLog::Error("存钱罐容量配置错误:", piggyBankConfig->id, max);
  auto* bar = Get("Img_Fill");
  auto* barRect = bar ? dynamic_cast<engine::RectTransform*>(bar->transform()) : nullptr;
  if (engine::GameObject* marker = Get("img_CanBuyPoint"))
    marker->transform()->SetLocalPosition({MarkerX(canBuy, max, barRect ? barRect->GetRect().width : 0), 4, 0});
  ScreenParts::SetText(Get<engine::Text>("txt_CanBuyPoint"), std::to_string(canBuy));
  ScreenParts::SetText(Get<engine::Text>("txt_MaxSavePoint"), std::to_string(max));
  ScreenParts::SetText(Get<engine::Text>("txt_ProNum"), std::to_string(TimerControl::I()->CurPiggyBankSaveGoldCount()));
}

// Shows the saved gold against the capacity: 250 of 1000 gives "250/1000" and a fill of 0.25.
void PiggyBankUI::RefreshProgress() {
  const int32_t saved = TimerControl::I()->CurPiggyBankSaveGoldCount();
  const int32_t max = piggyBankConfig ? piggyBankConfig->maxSavePoint : 0;
  ScreenParts::SetText(Get<engine::Text>("txt_Progress"), std::to_string(saved) + "/" + std::to_string(max));
  // No capacity: an empty bar, not a division by zero.
  if (auto* fill = Get<engine::Image>("Img_Fill")) fill->SetFillAmount(max > 0 ? static_cast<float>(saved) / max : 0.0f);
  // Greying is the visible sign; Buy asks CanBuy again on a click.
  GameFrame::UIExtension::SetGrayByUIMark(Get("Btn_Buy"), !CanBuy());
}

// The pointer checks come first, so after a true result Buy can use gameProductConfig without
// testing it.
bool PiggyBankUI::CanBuy() const {
  return piggyBankConfig && piggyBankConfig->maxSavePoint > 0 && gameProductConfig &&
         TimerControl::I()->CheckPiggyBankIsCanBuy();
}

void PiggyBankUI::Buy() {
  TimerControl& timer = *TimerControl::I();
  if (!CanBuy()) return;
  // The product's item carries its level in paramInt. If the saved level has changed since
  // TakeLevel, or the tables disagree, the purchase stops here before the store is asked.
  const GameItemConfig* item = ItemConfigMgr::Instance().GetGameItemConfig(gameProductConfig->itemId);
  if (!item || item->paramInt != timer.CurPiggyBankSaveLevel()) {
    CLog::Error("要购买的礼包等级与当前记录等级不同，无法购买");
    return;
  }
  if (ItemManager* items = ItemManager::Instance()) {
    items->isRecoverPurchase = false;
    items->BuyProductByPurchase(*gameProductConfig);
  }
}

void PiggyBankUI::Dispose() {
  BaseUI::Dispose();
  listeners_.RemoveAll();
  PopUIManger::Instance().CloseRegisteredUI();
}
