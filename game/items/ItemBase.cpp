/*
 * Defines what happens when each kind of item is added or used. Stocked items change their number
 * through the owner's ChangeCount, while items that act at once call ReportOnly and then a game
 * service. Services may be absent, so each is checked before it is called. Packages and piggy
 * banks pay through GlobalItemManager, which leads back into these AddItem methods, so a package
 * can hold gold, a skin or another package. No method here calls the save itself.
 */
#include "game/items/ItemBase.h"

#include <algorithm>
#include <optional>

#include "framework/boot/CLog.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/runtime/TimeHelper.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemServices.h"

using GameFrame::CLog;
using GameFrame::MsgDispatcher;

int32_t ItemBase::Id() const { return row_.id; }
// The number lives with the owner; the item object keeps none of its own.
int64_t ItemBase::Count() const { return owner_.GetItemCount(row_.id); }

void ItemBase::AddItem(int64_t count) {
  // A negative count would otherwise take items away without checking what is held.
  if (count <= 0) {
    CLog::Warning("道具添加数量无效:", row_.id, count);
    return;
  }
  owner_.ChangeCount(row_.id, count);
}

bool ItemBase::Use(int64_t count) {
  // The sign test is needed: -5 would pass the stock test and then add 5 items.
  if (count <= 0 || Count() < count) {
    CLog::Warning("道具数量不足:", row_.id, count);
    return false;
  }
  owner_.ChangeCount(row_.id, -count);
  return true;
}

void VirtualItem_Gold::AddItem(int64_t count) {
  // Passes on to the base only to get its warning; no coin message or statistic follows.
  if (count <= 0) return ItemBase::AddItem(count);
  ItemBase::AddItem(count);
  if (IGameClockService* statistics = ItemServices::GameClock()) statistics->AddEventCount(kGoldStatistic, count);
  MsgDispatcher::SendMessage("ItemGet_Coin", count);
}

bool VirtualItem_Gold::Use(int64_t count) {
  // The spend comes first, so a refused one never lowers the statistic. A gain of 50 and a use of
  // 20 leave it 30 higher.
  if (!ItemBase::Use(count)) return false;
  if (IGameClockService* statistics = ItemServices::GameClock()) statistics->AddEventCount(kGoldStatistic, -count);
  return true;
}

void VirtualItem_Skin::AddItem(int64_t skinId) {
  ISkinService* skins = ItemServices::Skin();
  if (!skins) {
    CLog::Warning("皮肤功能未开启:", skinId);
    return;
  }
  const auto id = static_cast<int32_t>(skinId);
  // Leaves before the count changes, so a skin granted twice is counted once.
  if (skins->IsSkinOwned(id)) return;
  // Adds 1 whatever the id is: skin 12 raises the count by 1, not by 12.
  owner_.ChangeCount(row_.id, 1);
  skins->UnlockSkin(id);
}

// Using a skin puts it on; nothing is spent, so it can be used again and again.
bool VirtualItem_Skin::Use(int64_t skinId) {
  ISkinService* skins = ItemServices::Skin();
  const auto id = static_cast<int32_t>(skinId);
  if (!skins || !skins->IsSkinOwned(id)) {
    CLog::Warning("皮肤未拥有:", skinId);
    return false;
  }
  // Unlock type 6 turns automatic switching on and wears the skin the service chooses, not the id
  // passed in. Any other skin turns switching off and is worn itself.
  if (skins->SkinUnlockType(id) == 6) {
    skins->SetEnvAutoSwitch(true);
    skins->UseSkin(skins->AutoSwitchEnvSkinId());
  } else {
    skins->SetEnvAutoSwitch(false);
    skins->UseSkin(id);
  }
  return true;
}

void VirtualItem_ConsumableItem::AddItem(int64_t count) {
  ItemBase::AddItem(count);
  if (count > 0) MsgDispatcher::SendMessage("ItemGet_ConsumableItem ", &row_);
}

bool VirtualItem_ConsumableItem::Use(int64_t count) {
  const int32_t id = row_.id;
  // Only the three level props need a running level; other consumables are simply spent.
  if (id != ItemConst::ItemId_RefreshCar && id != ItemConst::ItemId_RemoveCar && id != ItemConst::ItemId_SortPerson)
    return ItemBase::Use(count);
  ILevelPlayService* level = ItemServices::LevelPlay();
  if (!level || !level->HasFreeParking()) return false;
  if (level->IsUsingProp()) {
    level->ShowTip("GameUI.PropUsing");
    return false;
  }
  // Too small a stock is caught before any prop can start. The base call fails here and writes the
  // warning.
  if (Count() < count) return ItemBase::Use(count);
  switch (id) {
    case ItemConst::ItemId_RefreshCar:
      // Asked before spending, so a prop with no car to refresh is not lost.
      if (!level->CheckUseRefreshCarProp()) {
        level->ShowTip("GameUI.TipNoneCarToRefresh");
        return false;
      }
      ItemBase::Use(count);
      level->SetUsingItem(true, PropKind::RefreshCar);
      level->RefreshCarColorProp();
      level->ShowLevelEffect(3);
      return true;
    case ItemConst::ItemId_RemoveCar:
      // Only spends the prop, marks it as in use and shows the tip; no car is removed in this
      // step.
      ItemBase::Use(count);
      level->SetUsingItem(true, PropKind::RemoveCar);
      level->ShowTip("GameUI.TipVipRemove");
      return true;
    // Only the sort prop can get here, since the test at the top let three ids through and two are
    // handled above.
    default:
      if (!level->CheckUseSortPersonColorProp()) {
        level->ShowTip("GameUI.TipAlreadySort");
        return false;
      }
      ItemBase::Use(count);
      level->SetUsingItem(true, PropKind::SortPerson);
      level->SortPersonColorProp();
      return true;
  }
}

void VirtualItem_ReliveItem::AddItem(int64_t count) {
  if (count <= 0) return;
  // Reports the gain without adding stock. The count is only tested for being positive: adding 3
  // still continues the level once.
  owner_.ReportOnly(row_.id, count);
  ILevelPlayService* level = ItemServices::LevelPlay();
  if (!level) {
    CLog::Warning("当前没有关卡,复活无效:", row_.id);
    return;
  }
  // A daily challenge just continues; a normal level also gets the ad parking place unlocked and
  // the persons sorted.
  if (level->IsInDailyChallenge()) {
    level->ContinueDailyChallenge();
    level->ShowLevelHud();
  } else {
    level->ContinueGame(false);
    level->ShowLevelHud();
    level->UnlockAdParking();
    level->SetUsingItem(true, PropKind::SortPerson);
    level->SortPersonColorProp();
    MsgDispatcher::SendMessage("ItemGet_ConsumableItem ", &row_);
  }
  MsgDispatcher::SendMessage("Level_LevelContinue");
}

void VirtualItem_Instant::AddItem(int64_t count) {
  if (count <= 0) return;
  const int32_t id = row_.id;
  // Packages are recognised by type before the ids and subtypes below, and their contents are
  // opened count times.
  if (row_.type1 == ItemConst::Type1_Package) {
    owner_.ReportOnly(id, count);
    OpenPackage(count);
    return;
  }
  owner_.ReportOnly(id, count);
  if (id == ItemConst::ItemId_Liveness) {
    IActivityItemService* act = ItemServices::Activity();
    // The refresh message is sent only when the service answers true.
    if (act && act->AddWeeklyLiveness(count)) GameFrame::CommonMsgDispatcher::SendMessage("CommonModule_ExtRefresh", 2001);
  } else if (id == ItemConst::ItemId_PassFuel) {
    if (IActivityItemService* act = ItemServices::Activity()) act->AddPassFuel(count);
  } else if (id == ItemConst::ItemId_PassAdvance) {
    if (IActivityItemService* act = ItemServices::Activity()) act->UnlockPassAdvance(count);
  } else if (row_.type2 == ItemConst::Type2_DoubleCollectBuff) {
    if (IDoubleCollectService* buff = ItemServices::DoubleCollect()) buff->StartDoubleCollect(count);
  } else if (row_.type2 == ItemConst::Type2_NoAD) {
    ITimerOfferService* timer = ItemServices::TimerOffers();
    if (!timer) return;
    // paramInt is in hours: 24 with a count of 2 ends 48 hours, or 172,800,000 ms, from now. Zero
    // or less means no ads for good.
    if (row_.paramInt > 0)
      timer->SetNoADEndTime(ItemManager::NowMs() + int64_t{row_.paramInt} * 3600'000 * count);
    else
      timer->SetOpenForeverNoAD();
    MsgDispatcher::SendMessage("ItemGet_PrivilegeNoAD");
  }
}

void VirtualItem_PiggyBank::AddItem(int64_t count) {
  if (count <= 0) return;
  owner_.ReportOnly(row_.id, count);
  ITimerOfferService* timer = ItemServices::TimerOffers();
  if (!timer) {
    CLog::Warning("存钱罐功能未开启:", row_.id);
    return;
  }
  // Each bank is bought once: a second one in the same delivery finds the next level.
  for (int64_t n = 0; n < count; ++n) {
    // Read again on every pass, because AfterBuyPiggyBank below moves the bank on.
    const int32_t level = timer->CurPiggyBankSaveLevel();
    if (row_.paramInt != level) {
      CLog::Error("存钱罐礼包等级与当前记录等级不同,不发放:", row_.id, row_.paramInt, level);
      return;
    }
    const std::optional<int64_t> gold = timer->PiggyBankPayout();
    if (!gold) {
      CLog::Error("存钱罐等级没有配置,不发放:", row_.id, level);
      return;
    }
    // A payout of 0 adds no gold, yet the bank still moves on.
    if (*gold > 0) GlobalItemManager::Instance().AddItem(ItemConst::ItemId_Gold, *gold);
    timer->AfterBuyPiggyBank();
  }
}

void VirtualItem_Instant::OpenPackage(int64_t count) {
  // A package that holds itself, directly or not, would never end.
  static int depth = 0;
  // The counter is shared by all packages, since AddItem below can re-enter this method for a
  // different one. Eight may be open inside each other; the ninth is logged and skipped. No return
  // may be placed between the increment and the decrement, or the counter would stay raised.
  if (depth >= 8) {
    CLog::Error("礼包嵌套过深:", row_.id);
    return;
  }
  ++depth;
  const ItemConfigMgr& tables = ItemConfigMgr::Instance();
  GlobalItemManager& items = GlobalItemManager::Instance();
  for (int64_t n = 0; n < count; ++n) {
    for (const GamePackageConfig* entry : tables.GetPackageRewards(row_.id)) {
      std::vector<const GameRewardConfig*> lines = tables.GetRewardItems(entry->rewardId);
      std::vector<const GameRewardConfig*> drawn;
      int64_t total = 0;
      for (const GameRewardConfig* l : lines) {
        // Lines without a positive weight are always granted; the weighted ones compete for a
        // single place.
        if (l->weight <= 0) drawn.push_back(l);
        else total += l->weight;
      }
      if (total > 0) {
        // Walks the weights with one roll. Weights 20, 30 and 50 give a roll from 0 to 99; a roll
        // of 45 is not below 20, becomes 25, and is below 30, so the second line wins.
        int64_t r = GameFrame::RandomHelper::Random(0, static_cast<int>(std::min<int64_t>(total - 1, INT32_MAX)));
        for (const GameRewardConfig* l : lines) {
          if (l->weight <= 0) continue;
          if (r < l->weight) {
            drawn.push_back(l);
            break;
          }
          r -= l->weight;
        }
      }
      for (const GameRewardConfig* l : drawn) {
        const int64_t lo = l->itemCountMin;
        // A maximum below the minimum counts as the minimum. With 5 and 9 the amount is 5 plus a
        // roll from 0 to 4.
        const int64_t hi = std::max(l->itemCountMin, l->itemCountMax);
        const int64_t amount =
            lo == hi ? lo : lo + GameFrame::RandomHelper::Random(0, static_cast<int>(std::min<int64_t>(hi - lo, INT32_MAX)));
        items.AddItem(l->itemId, amount);
      }
    }
  }
  --depth;
}
