#include "game/items/ItemConfigMgr.h"

#include <exception>

#include "framework/boot/CLog.h"
#include "framework/data/ConfigFields.h"
#include "framework/data/ConfigRead.h"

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
template <class T>
void ReadTable(OrderedTable<T>& table) {
  const std::string name = GameFrame::ConfigTableName<T>();
  auto text = GameFrame::ConfigRead::FindText(name, true);
  if (!text) return;
  try {
    auto root = nlohmann::json::parse(GameFrame::ConfigRead::CutJson(*text, '{'));
    auto datas = root.find("Datas");
    if (!root.is_object() || datas == root.end() || !datas->is_array()) return;
    for (const auto& r : *datas) {
      T row = r.get<T>();
      const int32_t key = row.id;
      if (!table.Add(std::move(row), key)) GameFrame::ConfigRead::LogDuplicate(name, int64_t{key});
    }
  } catch (const std::exception& e) {
    CLog::Error("表[" + name + "]读取失败:" + e.what());
    table.Clear();
  }
}

}  // namespace

ItemConfigMgr& ItemConfigMgr::Instance() {
  auto& h = Holder();
  if (!h) h = std::make_unique<ItemConfigMgr>();
  return *h;
}

void ItemConfigMgr::Reset() { Holder().reset(); }

void ItemConfigMgr::Initialize() {
  if (initialized_) return;
  ReadTable(dicGameItem);
  ReadTable(dicGameProduct);
  ReadTable(dicGamePackage);
  ReadTable(dicGameReward);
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
  for (const GameRewardConfig& r : dicGameReward)
    if (r.rewardId == rewardId) out.push_back(&r);
  return out;
}
