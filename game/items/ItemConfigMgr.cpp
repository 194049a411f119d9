/*
 * Loads the four item tables once and then answers lookups from memory. Initialize has to run
 * before the getters find anything, and it has to run again after Reset, since the next Instance
 * call builds an empty holder. The getters return pointers into the tables' own rows, so they
 * dangle once Reset has run.
 */
#include "game/items/ItemConfigMgr.h"

#include <exception>

#include "framework/boot/CLog.h"
#include "framework/data/ConfigFields.h"
#include "framework/data/ConfigRead.h"
#include "game/items/OrderedTableRead.h"

// How table cells become these rows; only this file reads the tables.
CONFIG_FIELDS(GameItemConfig, id, name, type1, type2, paramInt, icon, item_game)
CONFIG_FIELDS(GameProductConfig, id, name, icon, storeID, itemId, itemCount, getType, buyTypeOrder,
              costItemPriceParams, iapPrice, price, buyLimit, buyLimitParam, tag)
CONFIG_FIELDS(GamePackageConfig, id, rewardId)
CONFIG_FIELDS(GameRewardConfig, id, rewardId, itemId, itemCountMin, itemCountMax, weight, rewardOrder)

using GameFrame::CLog;

namespace {

std::unique_ptr<ItemConfigMgr>& Holder() {
  static std::unique_ptr<ItemConfigMgr> holder;
  return holder;
}

// The object form ({"Datas":[rows]}) kept in table order; a repeated key is
// logged and skipped, a table that does not parse is logged and left empty.

}  // namespace

ItemConfigMgr& ItemConfigMgr::Instance() {
  auto& h = Holder();
  if (!h) h = std::make_unique<ItemConfigMgr>();
  return *h;
}

void ItemConfigMgr::Reset() { Holder().reset(); }

void ItemConfigMgr::Initialize() {
  if (initialized_) return;
  // A table that fails to read ends up empty without throwing, so the flag below is still set and
  // a later call does not retry it.
  ReadOrderedTable(dicGameItem);
  ReadOrderedTable(dicGameProduct);
  ReadOrderedTable(dicGamePackage);
  ReadOrderedTable(dicGameReward);
  initialized_ = true;
}

const GameItemConfig* ItemConfigMgr::GetGameItemConfig(int32_t id) const {
  const GameItemConfig* row = dicGameItem.Find(id);
  if (!row) CLog::Error("道具表配置中不包含id", id);
  return row;
}

const GameProductConfig* ItemConfigMgr::GetGameProductConfig(int32_t id) const { return dicGameProduct.Find(id); }

std::vector<const GamePackageConfig*> ItemConfigMgr::GetPackageRewards(int32_t packageItemId) const {
  std::vector<const GamePackageConfig*> out;
  if (const GamePackageConfig* row = dicGamePackage.Find(packageItemId)) out.push_back(row);
  return out;
}

std::vector<const GameRewardConfig*> ItemConfigMgr::GetRewardItems(int32_t rewardId) const {
  std::vector<const GameRewardConfig*> out;
  // The index is keyed by row id, not by group, so the whole table is scanned. With rows (id 1,
  // group 7), (id 2, group 8), (id 3, group 7), asking for 7 gives rows 1 and 3.
  for (const GameRewardConfig& r : dicGameReward)
    if (r.rewardId == rewardId) out.push_back(&r);
  return out;
}
