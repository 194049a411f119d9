/*
 * Lights or hides the red dots on home's entries and reacts when a store product's record changes.
 * The dot methods keep no result of their own: each asks a controller, a config or the bound tasks
 * afresh and writes the answer to an object looked up by name, so calling one again is harmless.
 * OnRefreshStore leads from the changed record to the one entry its product affects, and in the
 * valentine case also drops bindings and a member pointer.
 */
#include "game/ui/main/home/HomeEntries.h"

// The entries' red dots, and what a store refresh changes on them.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/activity/ActivityExtend.h"
#include "game/activity/TaskActivity.h"
#include "game/events/ActControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/home/HomeEntriesIds.h"

using home_entries::kNewComerProduct;
using home_entries::kShopFreeProduct;
using home_entries::kValentineProduct;

void HomeEntries::UpdateRP_Pass() {
  TimerControl* timer = TimerControl::I();
  ScreenParts::Show(Find("Pass_Rp"), timer->CheckPassIsActive() && timer->CheckPassHasRewardCanClaim());
}

void HomeEntries::RefreshSkinDot() { ScreenParts::Show(Find("skin_Rp"), SkinControl::I()->HaveRP()); }

void HomeEntries::RefreshShopDot() {
  const GameProductConfig* product = ItemConfigMgr::Instance().GetGameProductConfig(kShopFreeProduct);
  ItemManager* items = ItemManager::Instance();
  // Without the config row or the item manager there is no record, and the dot goes off.
  ProductUserData* record = product && items ? items->GetUserProductData(*product) : nullptr;
  int index = 0;
  ScreenParts::Show(Find("shop2_Rp"), record && record->CurrentBuyType(index) == ProductBuyType::Free);
}

void HomeEntries::RefreshLuckyDot() { ScreenParts::Show(Find("LuckyDraw_Rp"), IHomeEntryStates::Current().LuckySpins() > 0); }

void HomeEntries::RefreshHundredRaceDot() {
  // Lit while the player is not racing. The gate's unlocked and open are not consulted, so this
  // dot says nothing about whether the entry is available.
  ScreenParts::Show(Find("HundredRace_Rp"), !IHomeEntryStates::Current().Gate(HomeFeature::HundredRace).racing);
}

void HomeEntries::RefreshDailyDot() {
  IHomeEntryStates& states = IHomeEntryStates::Current();
  ScreenParts::Show(Find("rp_DailyChallenge"),
                    states.Gate(HomeFeature::DailyChallenge).unlocked && !states.DailyChallengePassedToday());
}

void HomeEntries::RefreshWeeklyDot() {
  bool dot = false;
  if (weeklyTasks_) {
    TaskModuleData& data = weeklyTasks_->taskData();
    // One completable task is enough. Chests count too: with 60 liveness points a chest at 50 in
    // state 0 lights the dot, but one at 80 does not, nor does one at 50 in another state.
    for (const TaskItemData& task : data.tasks) dot = dot || task.CanComplete();
    for (const LivenessItemData& chest : Ext::GetLivenessItems(data.ext))
      dot = dot || (chest.livenessValue <= data.ext.livenessValue && chest.state == 0);
  }
  // The dot's object stays; only its picture comes and goes.
  if (engine::GameObject* g = Find("weeklyTask_Rp"))
    if (auto* image = g->GetComponent<engine::Image>()) image->SetEnabled(dot);
}

void HomeEntries::OnRefreshStore(const GameFrame::MsgArgs* args) {
  const std::optional<int64_t> uid = ScreenKit::SingleIntArg(args);
  if (!uid) return;
  const std::optional<ProductUserData> record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
  // A record whose product has no config row changes nothing on home.
  if (!record || !ItemConfigMgr::Instance().GetGameProductConfig(record->productId)) return;
  switch (record->productId) {
    case kValentineProduct:
      // The activity binding shows its button while the activity runs: it goes for good.
      if (valentineButton_) {
        // Unbinding needs the pointer, so it comes before the pointer is cleared; the null then
        // keeps a second refresh from unbinding again.
        ActivityExtend::RemoveBindActivity(ActControl::ValentineActivityId, valentineButton_);
        ActivityExtend::RemoveBindPopUI(ActControl::ValentineActivityId);
        valentineButton_ = nullptr;
      }
      ScreenParts::Show(Find("Btn_Valentine"), false);
      break;
    case kNewComerProduct: RefreshNewComer(); break;
    case kShopFreeProduct: RefreshShopDot(); break;
    default: break;
  }
}

void HomeEntries::RefreshNewComer() {
  ScreenParts::Show(Find("Btn_BuyNewComerPack"), TimerControl::I()->ShowNewComerPackBanner());
}
