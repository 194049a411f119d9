/*
 * Sells one prop or a parking spot, for currency or for a watched video, with purchase packs added
 * in level mode. Awake picks the Offer for the requested id, and that row decides the texts, icon,
 * products, video and report name. The two buy paths both branch on IsSpot: a spot is unlocked by
 * a message, a prop is bought through GameProductBase. Closing runs through closeTween, which also
 * blocks further buying once it is set. Store refresh messages pass through OnRefreshStore to the
 * packs.
 */
#include "game/ui/main/shop/ItemBuyUI.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/items/GameProductBase.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemConst.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/main/ScreenKit.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/widgets/ScreenServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/main/shop/MainShopUI.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "sdk/UIVideoBtn.h"

using GameFrame::CLog;
using GameFrame::MsgArgs;

// Both tables are static, so the returned reference stays valid after the call. An id not in the
// list gets the parking spot offer: 1005 finds the second row, while 1007 falls through to spot.
const ItemBuyUI::Offer& ItemBuyUI::OfferFor(int32_t id) {
  static const Offer offers[] = {
      {.itemId = 1004, .titleKey = "ItemBuyUI.Title", .infoKey = "ItemInfo_RefreshCar", .icon = "Qbmy_skill01",
       .coinProductId = 10004, .adProductId = 20004, .videoId = 1005, .videoLabel = "video_refresh",
       .reportName = "BuyRefreshCarPropUI"},
      {.itemId = 1005, .titleKey = "ItemBuyUI.Title", .infoKey = "ItemInfo_RemoveCar", .icon = "Qbmy_skill02",
       .coinProductId = 10005, .adProductId = 20005, .videoId = 1006, .videoLabel = "video_vipMatch",
       .reportName = "VipRemovePropUI"},
      {.itemId = 1006, .titleKey = "ItemBuyUI.Title", .infoKey = "ItemInfo_SortPerson", .icon = "Qbmy_skill03",
       .coinProductId = 10006, .adProductId = 20006, .videoId = 1007, .videoLabel = "video_ sort",
       .reportName = "BuySortPropUI"},
  };
  static const Offer spot{.itemId = kParkingSpot, .titleKey = "ZELK.ItemBuyUI.UnlockParking",
                          .infoKey = "ZELK.ItemBuyUI.UnlockParkingDes", .icon = "Parking_Icon", .coinProductId = 0,
                          .adProductId = 0, .videoId = 1002, .videoLabel = "video_unlockParking", .reportName = ""};
  for (const Offer& o : offers)
    if (o.itemId == id) return o;
  return spot;
}

ItemBuyUI::ItemBuyUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void ItemBuyUI::Awake() {
  // Both arguments are optional; a missing one leaves the member at the value it had.
  if (!_args.empty()) itemId = GetArg<int32_t>(0);
  if (_args.size() >= 2) parkingId = GetArg<int32_t>(1);
  const Offer& offer = OfferFor(itemId);
  if (auto* video = Get<UIVideoBtn>("Btn_VideoBuy")) {
    video->SetVideoBtnData(offer.videoLabel, ScreenKit::PassengerProgress(), "");
    video->ResetVideoBtnData(offer.videoId);
  }
  // An offer with an empty report name is not reported. CloseBefore makes the same test, so each
  // reported opening can be matched by a closing.
  if (*offer.reportName) ReportMediator::Instance().ReportUIOpen(offer.reportName);
  coinProductId = offer.coinProductId;
  adProductId = offer.adProductId;
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("img_ItemIcon"), offer.icon, "PublickIcon", true);
  ScreenParts::SetLangText(Get<engine::Text>("txt_ItemUseInfo"), offer.infoKey);
  ScreenParts::SetLangText(Get<engine::Text>("Title"), offer.titleKey);

  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_ItemBuy"), [this] { OnCurrencyBuy(); });
  if (auto* video = Get<UIVideoBtn>("Btn_VideoBuy")) {
    video->AddVideoBtnEvent([](bool) { AudioMediator::PlayClickAudio(); });
    video->AddVideoPlayCallBack([this](bool success) { OnVideoEnd(success); });
    video->VideoBtnShow(true);
  }
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_Close"), [this] {
    AudioMediator::PlayClickAudio();
    CloseWithAnimation();
  });

  if (IsSpot()) {
    // A spot has its price in the settings row and not in a product; without that row the text
    // shows 0.
    const auto& setting = ConfigMgr::Instance().settingConfig;
    if (auto* t = Get<engine::Text>("txt_ItemCost")) t->SetText(std::to_string(setting ? setting->UnlockParkingGoldCount : 0));
  } else {
    coinProduct = ItemConfigMgr::Instance().GetGameProductConfig(coinProductId);
    adProduct = ItemConfigMgr::Instance().GetGameProductConfig(adProductId);
    // The cost is an item id with an amount, and only the amount is shown. With no product or no
    // cost the text is blank.
    const auto cost = coinProduct ? ScreenKit::FirstCost(*coinProduct) : std::nullopt;
    if (auto* t = Get<engine::Text>("txt_ItemCost")) t->SetText(cost ? std::to_string(cost->second) : "");
  }

  listeners_.Global("ItemUI_RefreshStore", [this](const MsgArgs* a) { OnRefreshStore(a); });
  listeners_.Global("OnMainShopUIOpen", [](const MsgArgs*) {});
  listeners_.Global("OnMainShopUIClose", [](const MsgArgs*) {});
  // In other modes SetUp does not run, so packs holds no rows and its refresh and dispose loops
  // have nothing to visit.
  if (ScreenKit::Mode() == Wbj_MineGameModel::LevelModel) packs.SetUp(*this, {0.85f, 0.85f, 0}, {0.75f, 0.75f, 0});
}

// Each way to pay returns on its own, so reaching the end means the player cannot afford the offer
// or it has no cost, and the shop opens instead.
void ItemBuyUI::OnCurrencyBuy() {
  AudioMediator::PlayClickAudio();
  // While the closing animation runs the button can still be pressed; this stops a second payment.
  if (closeTween) return;
  if (IsSpot()) {
    const auto& setting = ConfigMgr::Instance().settingConfig;
    const int32_t price = setting ? setting->UnlockParkingGoldCount : 0;
    if (GlobalItemManager::Instance().CheckItemCount(ItemConst::ItemId_Gold, price)) {
      // The unlock is sent before the gold is taken, and the price was checked just above. The
      // return keeps the shop from opening afterwards.
      GameFrame::MsgDispatcher::SendMessage("UnlockParking", parkingId);
      ItemControl::I()->UseItem(ItemConst::ItemId_Gold, price);
      CloseWithAnimation();
      return;
    }
  } else if (const auto cost = coinProduct ? ScreenKit::FirstCost(*coinProduct) : std::nullopt;
             cost && GlobalItemManager::Instance().CheckItemCount(cost->first, cost->second)) {
    // coinProduct is not null here, because a cost can only have come from it. The window stays
    // open whether the exchange succeeds or not, so the player can buy again.
    ItemManager* items = ItemManager::Instance();
    const bool bought = items && GameProductBase(*coinProduct, items->GetProductUID(*coinProduct), 1)
                                     .Buy(0, nullptr, 1, static_cast<int32_t>(ProductBuyType::ItemExchange),
                                          ItemManager::GetBuyConsumeItemId(*coinProduct));
    // Only a real buy is told as one.
    if (bought) ScreenServices::Tips().ShowTip(ModuleHelp::LangModule()->Get("GameUI.BuySucc"), false);
    else CLog::Warning("道具购买失败:", coinProduct->id);
    return;
  }
  if (auto* ui = ModuleHelp::UIModule()) ui->Show<MainShopUI>();
}

void ItemBuyUI::OnVideoEnd(bool success) {
  // An unfinished video gives nothing. A finished one is also ignored once the window is disposed
  // or closing, so no reward is handled after the player has left.
  if (!success || m_isDispose || closeTween) return;
  if (IsSpot()) {
    GameFrame::MsgDispatcher::SendMessage("UnlockParking", parkingId);
    CloseWithAnimation();
  } else if (adProduct && ItemManager::Instance()) {
    // The prop id is copied, so the buy callback uses the prop chosen now even if itemId were to
    // change.
    const int32_t prop = itemId;
    GameProductBase(*adProduct, ItemManager::Instance()->GetProductUID(*adProduct), 1)
        .Buy(0,
             [this, prop](int32_t) {
               // The prop is granted first and then used up at once. A count of zero or less means
               // the grant did not arrive, so nothing is used and the window stays open.
               if (GlobalItemManager::Instance().GetItemCount(prop) <= 0) {
                 CLog::Error("看完广告后没有获得对应道具");
                 return;
               }
               ItemControl::I()->UseItem(prop, 1);
               CloseWithAnimation();
             },
             1, static_cast<int32_t>(ProductBuyType::Ad), 0);
  }
  // Counts each video that passes the first check, for spots and props alike, whatever the buy
  // callback later finds.
  LevelControl::I()->AddWatchADCount();
}

// Shared by the close button and both buy paths. The first call sets closeTween and later ones
// return, so the animation starts once.
void ItemBuyUI::CloseWithAnimation() {
  if (closeTween || m_isDispose) return;
  closeTween = ScreenKit::PlayCloseTween(*this, Get("MainArea"));
}

void ItemBuyUI::OnRefreshStore(const MsgArgs* args) {
  // A message without the expected single integer is ignored. The integer is a user product's uid
  // and not a product id, hence the lookup of its record below.
  const std::optional<int64_t> uid = ScreenKit::SingleIntArg(args);
  if (!uid) return;
  const std::optional<ProductUserData> record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
  const bool known = record && ItemConfigMgr::Instance().dicGameProduct.Find(record->productId);
  // An unknown product is passed on as 0, so the newcomer slot is still brought up to date
  // although no pack row matches.
  packs.OnDelivered(*this, known ? record->productId : 0);
}

// The packs are released here already, before Dispose runs its own DisposePacks on what is then an
// empty set.
void ItemBuyUI::CloseBefore() {
  const Offer& offer = OfferFor(itemId);
  if (*offer.reportName) ReportMediator::Instance().ReportUIClose(offer.reportName);
  DisposePacks();
}

void ItemBuyUI::DisposePacks() { packs.Dispose(); }

void ItemBuyUI::Dispose() {
  // Pack rows are bound to objects inside this window, so they are disposed before the base takes
  // the window down.
  DisposePacks();
  BaseUI::Dispose();
  listeners_.RemoveAll();
}
