/*
 * Shows the prices of the pass's paid tiers and starts the purchase of the one tapped. Awake fixes
 * the layout once, from whether ads can be removed at that moment, and then listens for the
 * delivery, the end of the pass and the clock. Buy only hands the product over; the window stays
 * open until a delivered pass product closes it, so a purchase that brings no delivery leaves it
 * on screen.
 */
#include "game/ui/main/pass/PremiumPassBuyUI.h"

#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/data/LangModule.h"
#include "game/ads/IapControl.h"
#include "game/ads/InsertControl.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/offers/TimerControl.h"
#include "game/ui/main/pass/PassUI.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/TipControl.h"

PremiumPassBuyUI::PremiumPassBuyUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void PremiumPassBuyUI::Awake() {
  // Both conditions are needed for the super pack: its offer must be open and the player must
  // still have ads. Otherwise the background takes the short height and keeps its width.
  const bool both = TimerControl::I()->IsOpenRemoveADgift() && InsertControl::I()->HasAD();
  if (auto* bg = Get("Img_BgBK") ? dynamic_cast<engine::RectTransform*>(Get("Img_BgBK")->transform()) : nullptr)
    bg->SetSizeDelta({bg->SizeDelta().x, both ? kTallHeight : kShortHeight});
  ScreenParts::Show(Get("Img_SuperPack"), both);

  // A product without a config row gives an empty price text instead of a failure.
  auto price = [](int32_t id) {
    const GameProductConfig* row = ItemConfigMgr::Instance().GetGameProductConfig(id);
    return row ? IapControl::Instance()->GetProductPrice(row->iapPrice) : std::string();
  };
  ScreenParts::SetText(Get<engine::Text>("txt_BuyNormalPack"), price(kNormalProduct));
  ScreenParts::SetText(Get<engine::Text>("txt_BuySuperPack"), price(kSuperProduct));
  RefreshRemainTime();

  ScreenParts::OnClick(Get("btn_Close"), [this] { CloseSelf(); });
  ScreenParts::OnClick(Get("Btn_BuyNormalPack"), [this] { Buy(kNormalProduct); });
  ScreenParts::OnClick(Get("Btn_BuySuperPack"), [this] { Buy(kSuperProduct); });

  // Every delivered product is looked at: a pass product need not come first, and none may come at all.
  listeners_.Global("ReceiveCommodity", [this](const GameFrame::MsgArgs* args) {
    const auto* delivered = PassUI::DeliveredProducts(args);
    if (!delivered) return;
    // Returns at the first match, so a delivery holding both tiers closes the window only once.
    for (const GameProductConfig* p : *delivered)
      if (PassUI::IsPassProduct(p)) return CloseSelf();
  });
  listeners_.Global("UpdatePass", [this](const GameFrame::MsgArgs*) {
    if (!TimerControl::I()->CheckPassIsActive()) CloseSelf();
  });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { RefreshRemainTime(); });
}

void PremiumPassBuyUI::RefreshRemainTime() {
  ScreenParts::SetText(Get<engine::Text>("txt_RemainTime"), TimerControl::I()->GetPassCountDown(true));
}

void PremiumPassBuyUI::Buy(int32_t productId) {
  // Checked again at the tap, since the pass can run out while the window is open; the player then
  // gets a tip and no purchase begins.
  if (!TimerControl::I()->CheckPassIsActive()) {
    GameFrame::LangModule* lang = ModuleHelp::LangModule();
    if (TipControl* tips = TipControl::I())
      tips->ShowTip(lang ? lang->Get("Activity_TimeCountEnd") : "Activity_TimeCountEnd", false, TipAnima::TipAnima_Alpha,
                    TipAnima::TipAnima_Alpha);
    CloseSelf();
    return;
  }
  const GameProductConfig* row = ItemConfigMgr::Instance().GetGameProductConfig(productId);
  ItemManager* items = ItemManager::Instance();
  if (!row || !items) {
    GameFrame::CLog::Error("通行证商品不存在:", productId);
    return;
  }
  // Cleared before the call so that a value left from earlier use does not carry into this
  // purchase.
  items->isRecoverPurchase = false;
  items->BuyProductByPurchase(*row);
}

void PremiumPassBuyUI::Dispose() {
  BaseUI::Dispose();
  listeners_.RemoveAll();
}
