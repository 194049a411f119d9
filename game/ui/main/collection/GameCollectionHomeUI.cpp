/*
 * Wires the home window's buttons to named windows and keeps its gold, no-ads countdown and offer
 * buttons current. Awake binds the clicks, subscribes to messages, then paints each part once;
 * after that the messages call refresh methods that read the item, timer and product singletons
 * again instead of keeping copies. Two buttons leave the window: one starts this game's next
 * level, the other stores the shared values and switches to the second game.
 */
#include "game/ui/main/collection/GameCollectionHomeUI.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/events/EventTime.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/online/GameStatisticsControl.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ItemControl.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/ScreenServices.h"

using GameFrame::CLog;

namespace {
// The gold message is keyed on this statistic. Its arguments are ignored: the listener rereads the
// balance from ItemControl.
constexpr int32_t kGoldStatistic = 100003;
}  // namespace

GameCollectionHomeUI::GameCollectionHomeUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void GameCollectionHomeUI::Awake() {
  ScreenParts::OnClick(Get("btnSetting"), [] { UIModuleHelp::OpenByName("SettingUI"); });
  for (const char* shop : {"Btn_Shop", "Btn_Coin"}) ScreenParts::OnClick(Get(shop), [] { UIModuleHelp::OpenByName("MainShopUI"); });
  ScreenParts::OnClick(Get("Btn_NoAD"), [] { UIModuleHelp::OpenByName("NoADGiftUI"); });
  ScreenParts::OnClick(Get("Btn_BuyNewComerPack"), [] { UIModuleHelp::OpenByName("NewComerPackUI"); });
  ScreenParts::OnClick(Get("Btn_GreateValueGift"), [] {
    TimerControl::I()->CheckUnlockGVGift();
    UIModuleHelp::OpenByName("GreateValueGiftUI");
  });
  ScreenParts::OnClick(Get("Btn_qbmy"), [this] {
    LevelControl::I()->SetLastPlayLevelID();
    LevelControl::I()->StartLevel();
    CloseSelf();
  });
  ScreenParts::OnClick(Get("Btn_vorn"), [this] { HandOver(); });

  listeners_.Common(CommonGameModule::GameStatistics::GameStatisticsExpansion::MessageKey(kGoldStatistic),
                    [this](const GameFrame::MsgArgs*) { RefreshGold(); });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { RefreshNoAD(); });
  listeners_.Global("ItemUI_RefreshStore", [this](const GameFrame::MsgArgs* args) { OnRefreshStore(args); });
  listeners_.Global("ItemGet_PrivilegeNoAD", [this](const GameFrame::MsgArgs*) {
    ScreenParts::Show(Get("Btn_NoAD"), !ScreenServices::Timers().GetForeverNoADActive());
  });
  listeners_.Global("Act_DateUpdate", [this](const GameFrame::MsgArgs* args) { OnDateUpdate(args); });

  RefreshGold();
  RefreshNewComer();
  RefreshNoAD();
  ScreenParts::Show(Get("Btn_NoAD"), !ScreenServices::Timers().GetForeverNoADActive());
  RefreshValentine();
}

void GameCollectionHomeUI::Dispose() {
  // The listeners capture this window, so they go before the base class disposes it; a clock
  // message arriving later would otherwise call into a dead window.
  listeners_.RemoveAll();
  BaseUI::Dispose();
}

void GameCollectionHomeUI::RefreshGold() {
  ScreenParts::SetText(Get<engine::Text>("txt_Coin"), std::to_string(ItemControl::I()->GoldCount()));
}

void GameCollectionHomeUI::RefreshNewComer() {
  ScreenParts::Show(Get("Btn_BuyNewComerPack"), !ScreenServices::Timers().HasBuyNewComerPack());
}

void GameCollectionHomeUI::RefreshNoAD() {
  ScreenParts::SetText(Get<engine::Text>("ADCountDownTxt"), ScreenServices::Timers().GetADCountDown());
}

// A missing product config or item manager counts as nothing left to buy, so the button is hidden.
// The click is bound only while the count is above zero.
void GameCollectionHomeUI::RefreshValentine() {
  const GameProductConfig* product = ItemConfigMgr::Instance().GetGameProductConfig(kValentineProduct);
  ItemManager* items = ItemManager::Instance();
  const int32_t left = product && items
                           ? GlobalItemManager::Instance().GetProductLastBuyCount(items->GetProductUID(*product),
                                                                                  ProductBuyType::Purchasing, 0)
                           : 0;
  if (left <= 0) {
    ScreenParts::Show(Get("Btn_Valentine"), false);
    return;
  }
  ScreenParts::OnClick(Get("Btn_Valentine"), [] { UIModuleHelp::OpenByName("ValentineGiftUI"); });
}

// The message carries just a product uid; the stored record maps it to the product id compared
// below. Without a single integer argument or a record for it, no button changes.
void GameCollectionHomeUI::OnRefreshStore(const GameFrame::MsgArgs* args) {
  const auto uid = ScreenKit::SingleIntArg(args);
  if (!uid) return;
  const std::optional<ProductUserData> record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
  if (!record) return;
  if (record->productId == kValentineProduct) ScreenParts::Show(Get("Btn_Valentine"), false);
  else if (record->productId == kNewComerProduct) RefreshNewComer();
}

void GameCollectionHomeUI::OnDateUpdate(const GameFrame::MsgArgs* args) {
  // (activity id, days, hours, minutes, seconds): the text of that split, whatever the activity.
  int64_t split[4] = {};
  // Argument 0 is the activity id, so the split starts at i + 1. One absent or non-integer
  // argument leaves the old text standing.
  for (size_t i = 0; i < 4; ++i) {
    const auto v = ScreenKit::IntArg(args, i + 1);
    if (!v) return;
    split[i] = *v;
  }
  // For 1 day, 2 hours, 3 minutes and 4 seconds: 26 hours, then 1563 minutes, then 93784 seconds,
  // giving 93784000 ms.
  const int64_t ms = (((split[0] * 24 + split[1]) * 60 + split[2]) * 60 + split[3]) * 1000;
  ScreenParts::SetText(Get<engine::Text>("ActTimeCountText"), RemainingTimeText(ms));
}

// Both values are set and the save is requested before the windows close and the config is
// cleared, because control then passes to the other game.
void GameCollectionHomeUI::HandOver() {
  GameFrame::UserDataPrefs::SetString("noADEndTime", std::to_string(TimerControl::I()->GetNoADEndTime()));
  const int64_t gold = ItemControl::I()->GoldCount();
  // The shared option is 32-bit: a larger balance is handed over as the most it holds.
  const int64_t limit = std::numeric_limits<int32_t>::max();
  if (gold > limit) CLog::Warning("金币超出共享上限,按上限交给另一游戏:", gold);
  // Clamped at both ends before the narrowing cast: 3000000000 becomes 2147483647 and a negative
  // balance becomes 0.
  GameFrame::GlobalData::SetCommonGold(static_cast<int32_t>(std::clamp<int64_t>(gold, 0, limit)));
  GameFrame::UserDataPrefs::OnSave();
  CLog::Log("GF_CommonGold:", GameFrame::GlobalData::CommonGold());
  UIModuleHelp::CloseAllWithUIWindow("");
  ConfigMgr::ConfigClear();
  ScreenLinks::StartGame("Proj_qadr", "CollectionMenu");
}
