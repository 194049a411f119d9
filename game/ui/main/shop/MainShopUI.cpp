/*
 * Builds the shop window in Awake: it looks up the products and their record ids, copies rows from
 * templates for packs and coin products, wires the buttons and then starts listening. A buy button
 * stores its transform in coinFlyStart and passes the product on, and the press itself redraws
 * nothing. OnRefreshStore later turns a purchase record id back into a product and redraws the
 * part that shows it. OnCoin updates the gold counter and starts the flight from coinFlyStart.
 * Rows are given up in CloseBefore, the newcomer banner in Dispose.
 */
#include "game/ui/main/shop/MainShopUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/assets/Asset.h"
#include "framework/boot/CLog.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/ads/IapControl.h"
#include "game/items/GameProductBase.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/main/ScreenKit.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/widgets/CoinsDisplay.h"
#include "game/ui/widgets/ScreenServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "sdk/UIVideoBtn.h"

using GameFrame::MsgArgs;

MainShopUI::MainShopUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

// Sums n rows, the 30-unit gaps between them and 95 more. Two rows give 912.0542 + 30 + 95 =
// 1037.0542. With n = 0 the gap term is -30, so the result is 65 and not 95.
float MainShopUI::PacksPanelHeight(int n) {
  return static_cast<float>(n) * kPackRowHeight + (static_cast<float>(n) * 30.0f - 30.0f) + 95.0f;
}

void MainShopUI::SetFlyCurrencyStartPos(engine::Transform* from) { coinFlyStart = from; }

void MainShopUI::Awake() {
  // Without arguments the close button keeps its default and is shown.
  if (!_args.empty()) showCloseBtn = GetArg<bool>(0);
  GameFrame::UIExtension::AddClick(Get<engine::Button>("CloseBtn"), [this] {
    AudioMediator::PlayClickAudio();
    CloseSelf();
  });
  if (auto* close = Get("CloseBtn")) close->SetActive(showCloseBtn);

  const ItemConfigMgr& table = ItemConfigMgr::Instance();
  dailyCoinProduct = table.GetGameProductConfig(kDailyCoinProduct);
  dayNoADProduct = table.GetGameProductConfig(kDayNoADProduct);
  foreverNoADProduct = table.GetGameProductConfig(kForeverNoADProduct);
  newComerProduct = table.GetGameProductConfig(kNewComerProduct);

  coinProducts = ScreenKit::StoreProducts(kCoinStore);
  packProducts = ScreenKit::StoreProducts(kPackStore);

  // The ids need the configs found above. An id stays 0 when its product or the item manager is
  // missing.
  if (ItemManager* items = ItemManager::Instance()) {
    if (dailyCoinProduct) dailyCoinUserData = items->GetProductUID(*dailyCoinProduct);
    if (dayNoADProduct) dayNoADUserData = items->GetProductUID(*dayNoADProduct);
    if (foreverNoADProduct) foreverNoADUserData = items->GetProductUID(*foreverNoADProduct);
  }

  // These refreshes must follow the lookups: the daily one finds its record through
  // dailyCoinUserData, and the remove-ads one takes its prices from the two configs.
  ShowGold();
  RefreshDailyCoin();
  RefreshRemoveADs();

  engine::GameObject* packTemplate = Get("IapPacksItem2");
  engine::GameObject* packParent = Get("PacksContent");
  // A missing template or parent ends the loop, while a failed copy skips just that product. Rows
  // are keyed by product id so that OnRefreshStore can find a single pack.
  for (const GameProductConfig* product : packProducts) {
    if (!packTemplate || !packParent) break;
    engine::GameObject* copy = engine::ObjectTemplate::Copy(*packTemplate, packParent->transform());
    if (!copy) continue;
    auto row = std::make_unique<IapPacksItem>();
    row->InstantiateNoNewItem(copy);
    row->SetData(*product);
    packItems[product->id] = std::move(row);
  }

  // The banner takes one row of the same panel, so it counts toward the height. Four packs plus
  // the banner make 5 rows: 2280.1355 + 120 + 95 = 2495.1355.
  int rows = static_cast<int>(packProducts.size()) + (ScreenServices::Timers().ShowNewComerPackBanner() ? 1 : 0);
  const float height = PacksPanelHeight(rows);
  auto* panel = dynamic_cast<engine::RectTransform*>(Get("PropPacks") ? Get("PropPacks")->transform() : nullptr);
  if (panel) {
    // The width stays as laid out and the height alone is replaced. The content below gets the
    // panel's width and the same height.
    panel->SetSizeDelta({panel->SizeDelta().x, height});
    if (auto* content = dynamic_cast<engine::RectTransform*>(packParent ? packParent->transform() : nullptr))
      content->SetSizeDelta({panel->SizeDelta().x, height});
  }

  engine::GameObject* coinTemplate = Get("CoinProductItem");
  engine::GameObject* coinParent = Get("CoinContent");
  for (const GameProductConfig* product : coinProducts) {
    if (!coinTemplate || !coinParent) break;
    engine::GameObject* copy = engine::ObjectTemplate::Copy(*coinTemplate, coinParent->transform());
    if (!copy) continue;
    copy->SetActive(true);
    auto row = std::make_unique<CoinProductItem>();
    row->InstantiateNoNewItem(copy);
    row->RefreshItem(*product);
    coinItems.push_back(std::move(row));
  }

  // The banner is an object already in the window, not a copy, so it gets one row object here.
  // Whether it is visible is decided separately by RefreshNewComerBanner.
  if (engine::GameObject* banner = Get("IapPacksItem"); banner && newComerProduct) {
    newComerItem = std::make_unique<IapPacksItem>();
    newComerItem->InstantiateNoNewItem(banner);
    newComerItem->SetData(*newComerProduct);
  }
  RefreshNewComerBanner();

  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_FreeBuyDailyCoin"), [this] {
    AudioMediator::PlayClickAudio();
    BuyDailyCoin(ProductBuyType::Free);
  });
  // The video button works in two stages: the press just marks where the gold will fly from, and
  // the purchase waits for the playback result.
  if (auto* video = Get<UIVideoBtn>("Btn_ADBuyDailyCoin")) {
    video->AddVideoBtnEvent([this](bool) {
      AudioMediator::PlayClickAudio();
      if (auto* go = Get("Btn_ADBuyDailyCoin")) coinFlyStart = go->transform();
    });
    video->AddVideoPlayCallBack([this](bool success) {
      // Playback can end after the window was disposed, so a late success is dropped here along
      // with failed videos.
      if (!success || m_isDispose) return;
      BuyDailyCoin(ProductBuyType::Ad);
    });
  }
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_BuyDayNoAD"),
                                   [this] { BuyNoAD(dayNoADProduct, Get("Btn_BuyDayNoAD")); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_BuyForeverNoAD"),
                                   [this] { BuyNoAD(foreverNoADProduct, Get("Btn_BuyForeverNoAD")); });

  listeners_.Global("ItemUI_RefreshStore", [this](const MsgArgs* a) { OnRefreshStore(a); });
  listeners_.Global("ItemGet_Coin", [this](const MsgArgs* a) { OnCoin(a); });
}

// Pairs with "OnMainShopUIClose", which Dispose sends as its last step.
void MainShopUI::OpenLater() { GameFrame::MsgDispatcher::SendMessage("OnMainShopUIOpen"); }

void MainShopUI::CloseBefore() { DisposeRows(); }

// Calls Dispose on the rows before the containers destroy them. It runs from both CloseBefore and
// Dispose; the second run finds empty containers and does nothing.
void MainShopUI::DisposeRows() {
  for (auto& [id, row] : packItems) row->Dispose();
  packItems.clear();
  for (auto& row : coinItems) row->Dispose();
  coinItems.clear();
}

void MainShopUI::Dispose() {
  DisposeRows();
  // CloseBefore leaves the banner row alone, so it is released here, and it may be null if the
  // banner object or its product was not found.
  if (newComerItem) newComerItem->Dispose();
  newComerItem.reset();
  BaseUI::Dispose();
  listeners_.RemoveAll();
  GameFrame::MsgDispatcher::SendMessage("OnMainShopUIClose");
}

// Shows the current total instead of adding an amount, so repeated calls cannot make the counter
// drift.
void MainShopUI::ShowGold() {
  if (auto* coins = Get<CoinsDisplay>("CoinsDisplay")) coins->SetAmount(ItemControl::I()->GoldCount());
}

// Picks the free or the video button from the record's current buy type. Without a record the
// amount text is still set but the buttons keep their state, and the same holds for a type other
// than Ad or Free.
void MainShopUI::RefreshDailyCoin() {
  if (!dailyCoinProduct) return;
  if (auto* t = Get<engine::Text>("txt_DailyCoinNum"))
    t->SetText(std::to_string(dailyCoinProduct->itemCount) + ModuleHelp::LangModule()->Get("GameUI.Coin"));
  ItemManager* items = ItemManager::Instance();
  const ProductUserData* record = items ? items->FindProductData(dailyCoinUserData) : nullptr;
  if (!record) return;
  int index = 0;
  const ProductBuyType kind = record->CurrentBuyType(index);
  engine::GameObject* free = Get("Btn_FreeBuyDailyCoin");
  engine::GameObject* video = Get("Btn_ADBuyDailyCoin");
  if (kind == ProductBuyType::Ad) {
    if (video) video->SetActive(true);
    if (free) free->SetActive(false);
  } else if (kind == ProductBuyType::Free) {
    if (free) free->SetActive(true);
    if (video) video->SetActive(false);
  }
}

void MainShopUI::RefreshRemoveADs() {
  engine::GameObject* group = Get("RemoveADs");
  // Once the forever product is active the whole group is hidden, and its texts need no update.
  if (ScreenServices::Timers().GetForeverNoADActive()) {
    if (group) group->SetActive(false);
    return;
  }
  if (group) group->SetActive(true);
  ShowNoADOffers(*this, dayNoADProduct, foreverNoADProduct);
}

// Static because NoADGiftUI fills its own texts through it. Texts the window lacks are skipped,
// missing settings read as "X 0", and a null product leaves its price text unchanged.
void MainShopUI::ShowNoADOffers(const GameFrame::UIObject& ui, const GameProductConfig* day, const GameProductConfig* forever) {
  const auto& setting = ConfigMgr::Instance().settingConfig;
  if (auto* t = ui.Get<engine::Text>("txt_DayCoinNum")) t->SetText("X " + std::to_string(setting ? setting->DayNoADGiveCoin : 0));
  if (auto* t = ui.Get<engine::Text>("txt_ForeverCoinNum"))
    t->SetText("X " + std::to_string(setting ? setting->ForeverNoADGiveCoin : 0));
  if (auto* t = ui.Get<engine::Text>("txt_DayNoADPrice"); t && day)
    t->SetText(IapControl::Instance()->GetProductPrice(day->iapPrice));
  if (auto* t = ui.Get<engine::Text>("txt_ForeverNoADPrice"); t && forever)
    t->SetText(IapControl::Instance()->GetProductPrice(forever->iapPrice));
}

void MainShopUI::RefreshNewComerBanner() {
  if (auto* banner = Get("IapPacksItem")) banner->SetActive(ScreenServices::Timers().ShowNewComerPackBanner());
}

void MainShopUI::BuyDailyCoin(ProductBuyType kind) {
  if (!dailyCoinProduct || !ItemManager::Instance()) return;
  const int32_t uid = ItemManager::Instance()->GetProductUID(*dailyCoinProduct);
  if (kind == ProductBuyType::Free) {
    // A free claim stops here when the count is zero or less, before coinFlyStart changes. The
    // video path has no such check in this method.
    if (GlobalItemManager::Instance().GetProductLastBuyCount(uid, ProductBuyType::Free, 0) <= 0) return;
    if (auto* go = Get("Btn_FreeBuyDailyCoin")) coinFlyStart = go->transform();
  } else if (auto* go = Get("Btn_ADBuyDailyCoin")) {
    coinFlyStart = go->transform();
  }
  // The buy type travels as a plain integer, so the item code can tell a free claim from a video
  // one.
  GameProductBase(*dailyCoinProduct, uid, 1).Buy(0, nullptr, 1, static_cast<int32_t>(kind), 0);
}

void MainShopUI::BuyNoAD(const GameProductConfig* product, engine::GameObject* button) {
  AudioMediator::PlayClickAudio();
  // The sound has already played, so a refused press is still heard. With the forever product
  // active neither offer can be bought, the day one included.
  if (!product || ScreenServices::Timers().GetForeverNoADActive()) return;
  ItemManager* items = ItemManager::Instance();
  if (!items) return;
  // Cleared before the purchase starts, so that this buy is not taken for a recovered one.
  items->isRecoverPurchase = false;
  if (button) coinFlyStart = button->transform();
  items->BuyProductByPurchase(*product);
}

// Goes from record id to record to product, and gives up silently if a step finds nothing. A
// record with productId 50102, for example, ends in RefreshRemoveADs.
void MainShopUI::OnRefreshStore(const MsgArgs* args) {
  const std::optional<int64_t> uid = ScreenKit::SingleIntArg(args);
  if (!uid) return;
  const std::optional<ProductUserData> record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
  if (!record) return;
  const GameProductConfig* product = ItemConfigMgr::Instance().dicGameProduct.Find(record->productId);
  if (!product) return;
  switch (product->id) {
    case kDailyCoinProduct: RefreshDailyCoin(); return;
    case kDayNoADProduct:
    case kForeverNoADProduct: RefreshRemoveADs(); return;
    case kNewComerProduct: RefreshNewComerBanner(); return;
    default: break;
  }
  // Both ends are included. The newcomer product 900001 sits just below the range and was handled
  // in the switch. The row may be missing if its copy failed, hence the lookup.
  if (product->id >= 900002 && product->id <= 900005) {
    if (auto it = packItems.find(product->id); it != packItems.end()) it->second->RefreshItems();
    return;
  }
  // Products not matched above end up here, and the coin rows are refreshed together instead of
  // being picked by id.
  for (size_t i = 0; i < coinItems.size() && i < coinProducts.size(); ++i) coinItems[i]->RefreshItem(*coinProducts[i]);
}

void MainShopUI::OnCoin(const MsgArgs* args) {
  // Runs before the checks below, so the counter is updated even when the message has no amount or
  // the start object is gone.
  ShowGold();
  const std::optional<int64_t> amount = ScreenKit::IntArg(args, 0);
  // The start is read but not cleared: later gold flies from the same button until another press
  // replaces it or the object goes away.
  engine::Transform* from = coinFlyStart.Get();
  if (!amount || !from) return;
  ScreenLinks::FlyCurrency(ScreenKit::FlightCount(*amount), from, Get("GoldFlyEffect"));
}
