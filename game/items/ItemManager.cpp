/*
 * Keeps the player's item counts and per-product purchase records, and turns them into JSON and
 * back. Loading replaces the whole state at once, and item objects are then built on demand from
 * the table rows. Purchase limits work by stamping each record with the start of its period: the
 * find methods compare that stamp with the current period and clear the counts when it differs.
 * Reading a record through them therefore can save and post messages. The table holder must be
 * initialized first, because items, limits and periods are looked up there.
 */
#include "game/items/ItemManager.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/storage/RecordField.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemServices.h"

using GameFrame::CLog;
using GameFrame::DateTime;
using GameFrame::MsgDispatcher;
using GameFrame::TimeHelper;

namespace {

// Kind 5 is counted like 2 to 4 but never rolls over, because RefreshPeriod stops at 4.
bool HasLimitPeriod(int32_t buyLimit) { return buyLimit >= 2 && buyLimit <= 5; }

// An entry needs both an item id and a count. Null also marks the end of the list for the price
// loop in CurrentBuyType.
const std::vector<int32_t>* PriceOf(const GameProductConfig& row, size_t i) {
  if (i >= row.costItemPriceParams.size() || row.costItemPriceParams[i].datas.size() < 2) return nullptr;
  return &row.costItemPriceParams[i].datas;
}

}  // namespace

int64_t ProductPeriodStart(int32_t buyLimit, int64_t nowMs) {
  const DateTime now = TimeHelper::ToDateTimeLong(nowMs);
  DateTime start;
  switch (buyLimit) {
    case 2: start = DateTime::FromCivil(now.Year(), now.Month(), now.Day()); break;
    case 3: {
      const DateTime day = DateTime::FromCivil(now.Year(), now.Month(), now.Day());
      // 0001-01-01 was a Monday.
      const int64_t sinceMonday = (day.Ticks() / DateTime::TicksPerDay) % 7;
      // On Thursday the 15th the remainder is 3, so the start is Monday the 12th at midnight.
      start = DateTime(day.Ticks() - sinceMonday * DateTime::TicksPerDay);
      break;
    }
    case 4: start = DateTime::FromCivil(now.Year(), now.Month(), 1); break;
    default: return 0;
  }
  return TimeHelper::ToTimestampLong(start);
}

// Counts are kept per kind, and for exchanges per cost item, so using up one leaves the others
// open. With a limit of 3 and 1 bought, 2 remain; with 5 bought the result is 0, not -2. A kind
// with no entry yet counts as 0 bought.
int32_t ProductUserData::LastBuyCount(const GameProductConfig& row, ProductBuyType kind, int32_t costItemId) const {
  if (!HasLimitPeriod(row.buyLimit)) return INT32_MAX;
  int32_t bought = 0;
  if (kind == ProductBuyType::ItemExchange) {
    auto it = costCounts.find(costItemId);
    bought = it == costCounts.end() ? 0 : it->second;
  } else {
    auto it = buyTypeCounts.find(static_cast<int32_t>(kind));
    bought = it == buyTypeCounts.end() ? 0 : it->second;
  }
  return std::max(0, row.buyLimitParam - bought);
}

// Uses the counts as they stand without checking for a rollover, so get the record through a find
// method first. Example: order {0, 1}, limit 1, one ad purchase made, one price entry not yet
// used. Ad has 0 left, so the result is ItemExchange with index 0, the price entry, although its
// place in the order is 1.
ProductBuyType ProductUserData::CurrentBuyType(int& index) const {
  index = -1;
  const GameProductConfig* row = ItemConfigMgr::Instance().GetGameProductConfig(productId);
  if (!row) return ProductBuyType::None;
  for (size_t i = 0; i < row->buyTypeOrder.size(); ++i) {
    const auto kind = static_cast<ProductBuyType>(row->buyTypeOrder[i]);
    if (kind == ProductBuyType::ItemExchange) {
      for (size_t p = 0; PriceOf(*row, p); ++p) {
        if (LastBuyCount(*row, kind, (*PriceOf(*row, p))[0]) > 0) {
          index = static_cast<int>(p);
          return kind;
        }
      }
    } else if (kind == ProductBuyType::Ad || kind == ProductBuyType::Purchasing || kind == ProductBuyType::Free) {
      if (LastBuyCount(*row, kind, 0) > 0) {
        index = static_cast<int>(i);
        return kind;
      }
    }
  }
  return ProductBuyType::None;
}

ItemManager* ItemManager::Instance() { return GameFrame::DataManagerPool::Instance().GetModel<ItemManager>(); }

DateTime ItemManager::GetNowDateTime() {
  if (IGameClockService* clock = ItemServices::GameClock())
    if (auto ms = clock->GameClockMs()) return TimeHelper::ToDateTimeLong(*ms);
  // Reached both when no clock service is registered and when it does not know the time yet.
  return GameFrame::WallClock::Current().LocalNow();
}

int64_t ItemManager::NowMs() { return TimeHelper::ToTimestampLong(GetNowDateTime()); }

// JSON object keys are text, so the numeric ids are written as strings and ReadRecord parses them
// back. The item objects are left out, since GetItem rebuilds them.
std::string ItemManager::ToJson() const {
  nlohmann::json j;
  j["items"] = nlohmann::json::object();
  for (const auto& [id, n] : counts_) j["items"][std::to_string(id)] = n;
  j["products"] = nlohmann::json::array();
  for (const ProductUserData& p : products_) {
    nlohmann::json e{{"uid", p.uid}, {"productId", p.productId}, {"totalBuyCount", p.totalBuyCount},
                     {"periodStart", p.periodStart}};
    e["buyTypeCounts"] = nlohmann::json::object();
    for (const auto& [k, n] : p.buyTypeCounts) e["buyTypeCounts"][std::to_string(k)] = n;
    e["costCounts"] = nlohmann::json::object();
    for (const auto& [k, n] : p.costCounts) e["costCounts"][std::to_string(k)] = n;
    j["products"].push_back(std::move(e));
  }
  j["nextUid"] = nextUid_;
  return j.dump();
}

void ItemManager::OnSave() { SaveLocalData(ToJson()); }

// Fills a separate Record, so a throw halfway leaves the manager's fields untouched by the partial
// data.
ItemManager::Record ItemManager::ReadRecord(const std::string& json) {
  Record r;
  auto j = nlohmann::json::parse(json);
  GameFrame::RequireRecordObject(j, "ItemManager");
  // Item ids as keys; a key or a count that is no number of its range makes the record unreadable.
  auto readMap = [](const nlohmann::json& o, auto& out) {
    if (!o.is_object()) GameFrame::recordfield::Refuse("items", "an object", o);
    for (auto it = o.begin(); it != o.end(); ++it) {
      auto id = GameFrame::numberfield::FromText<int32_t>(it.key());
      if (!id) GameFrame::recordfield::Refuse("item id", "int32", nlohmann::json(it.key()));
      GameFrame::recordfield::ReadValue(it.value(), it.key(), out[*id]);
    }
  };
  if (auto it = j.find("items"); it != j.end()) readMap(*it, r.counts);
  // A negative saved count is raised to 0, which keeps the rule ChangeCount relies on.
  for (auto& [id, n] : r.counts) n = std::max<int64_t>(0, n);
  if (auto it = j.find("products"); it != j.end() && it->is_array()) {
    for (const auto& e : *it) {
      ProductUserData p;
      GameFrame::RequireRecordObject(e, "products");
      GameFrame::ReadRecordField(e, "uid", p.uid);
      GameFrame::ReadRecordField(e, "productId", p.productId);
      GameFrame::ReadRecordField(e, "totalBuyCount", p.totalBuyCount);
      GameFrame::ReadRecordField(e, "periodStart", p.periodStart);
      if (auto b = e.find("buyTypeCounts"); b != e.end()) readMap(*b, p.buyTypeCounts);
      if (auto c = e.find("costCounts"); c != e.end()) readMap(*c, p.costCounts);
      // The next record takes the uid after the largest: the last uid would leave none.
      if (p.uid == INT32_MAX) GameFrame::recordfield::Refuse("uid", "a uid below the last", e.at("uid"));
      // Uids are handed out from 1, so an entry with 0 or less is dropped.
      if (p.uid > 0) r.products.push_back(std::move(p));
    }
  }
  GameFrame::ReadRecordField(j, "nextUid", r.nextUid);
  r.nextUid = std::max(1, r.nextUid);
  // Keeps new uids distinct from loaded ones: a saved nextUid of 3 beside a record with uid 7
  // becomes 8.
  for (const auto& p : r.products) r.nextUid = std::max(r.nextUid, p.uid + 1);
  return r;
}

void ItemManager::UpdateDataCallBack(const std::string& json) {
  // Clearing first makes an empty text mean a fresh record. It also destroys the item objects, so
  // pointers from an earlier GetItem are no longer valid.
  counts_.clear();
  products_.clear();
  items_.clear();
  nextUid_ = 1;
  if (json.empty()) return;
  try {
    Record r = ReadRecord(json);
    counts_ = std::move(r.counts);
    products_ = std::move(r.products);
    nextUid_ = r.nextUid;
  } catch (const std::exception& e) {
    // The unreadable file is kept aside and the record starts from defaults.
    RefuseRecordText(std::string("道具数据解析失败:") + e.what());
  }
}

void ItemManager::OnLoginComplete() {
  for (ProductUserData& p : products_) RefreshPeriod(p);
}

// Builds the item on first request and returns the same object afterwards. The manager owns it.
ItemBase* ItemManager::GetItem(int32_t itemId) {
  if (auto it = items_.find(itemId); it != items_.end()) return it->second.get();
  const GameItemConfig* row = ItemConfigMgr::Instance().GetGameItemConfig(itemId);
  if (!row) return nullptr;
  std::unique_ptr<ItemBase> item;
  // The order of the tests matters, as an item can match several. The revive ids win over any
  // type, and the piggy bank's package must be tested before the general package test, which would
  // otherwise make it a VirtualItem_Instant.
  if (itemId == ItemConst::ItemId_Relive || itemId == ItemConst::ItemId_DailyChallengeRelive)
    item = std::make_unique<VirtualItem_ReliveItem>(*this, *row);
  else if (row->type1 == ItemConst::Type1_Package && row->type2 == ItemConst::Type2_PiggyBankPackage)
    item = std::make_unique<VirtualItem_PiggyBank>(*this, *row);
  else if (itemId == ItemConst::ItemId_Liveness || itemId == ItemConst::ItemId_PassFuel ||
           itemId == ItemConst::ItemId_PassAdvance ||
           row->type1 == ItemConst::Type1_Package ||
           (row->type1 == ItemConst::Type1_Virtual &&
            (row->type2 == ItemConst::Type2_NoAD || row->type2 == ItemConst::Type2_DoubleCollectBuff)))
    item = std::make_unique<VirtualItem_Instant>(*this, *row);
  else if (itemId == ItemConst::ItemId_Gold)
    item = std::make_unique<VirtualItem_Gold>(*this, *row);
  else if (row->type1 == ItemConst::Type1_Virtual && row->type2 == ItemConst::Type2_Skin)
    item = std::make_unique<VirtualItem_Skin>(*this, *row);
  else if (row->type1 == ItemConst::Type1_Virtual && row->type2 == ItemConst::Type2_Consumable)
    item = std::make_unique<VirtualItem_ConsumableItem>(*this, *row);
  else
    item = std::make_unique<ItemBase>(*this, *row);
  // Taken before the move, which leaves the unique_ptr empty.
  ItemBase* raw = item.get();
  items_.emplace(itemId, std::move(item));
  return raw;
}

int64_t ItemManager::GetItemCount(int32_t itemId) const {
  auto it = counts_.find(itemId);
  return it == counts_.end() ? 0 : it->second;
}

void ItemManager::ChangeCount(int32_t itemId, int64_t change) {
  int64_t& n = counts_[itemId];
  // The change itself is cut, not just the count, so messages and the report carry what really
  // happened: 5 held with a change of -8 posts -5 and leaves 0.
  if (n + change < 0) change = -n;
  n += change;
  MsgDispatcher::SendMessage("Item_ItemChange", itemId, change);
  ReportOnly(itemId, change);
  MsgDispatcher::SendMessage("ItemUI_RefreshUserItem", itemId);
}

void ItemManager::ReportOnly(int32_t itemId, int64_t change) {
  // The handler is optional; without one the change goes unreported.
  if (auto& report = GlobalItemManager::Instance().ReportDel) report(itemId, change, 0);
}

int32_t ItemManager::GetProductUID(const GameProductConfig& row) { return GetUserProductData(row)->uid; }

// Asking is enough to create a record, and so is GetProductUID. The new record is stamped with the
// current period, so the next refresh sees no rollover. The returned pointer survives later
// additions because the deque does not move its elements at push_back.
ProductUserData* ItemManager::GetUserProductData(const GameProductConfig& row) {
  if (ProductUserData* p = FindFirstProductData(row.id)) return p;
  ProductUserData p;
  p.uid = nextUid_++;
  p.productId = row.id;
  p.periodStart = ProductPeriodStart(row.buyLimit, NowMs());
  products_.push_back(std::move(p));
  return &products_.back();
}

ProductUserData* ItemManager::FindProductData(int32_t uid) {
  for (ProductUserData& p : products_) {
    if (p.uid != uid) continue;
    RefreshPeriod(p);
    return &p;
  }
  return nullptr;
}

ProductUserData* ItemManager::FindFirstProductData(int32_t productId) {
  for (ProductUserData& p : products_) {
    if (p.productId != productId) continue;
    RefreshPeriod(p);
    return &p;
  }
  return nullptr;
}

void ItemManager::RefreshPeriod(ProductUserData& data) {
  const GameProductConfig* row = ItemConfigMgr::Instance().GetGameProductConfig(data.productId);
  if (!row || row->buyLimit < 2 || row->buyLimit > 4) return;
  const int64_t start = ProductPeriodStart(row->buyLimit, NowMs());
  // Tests for a difference, not for a later start, so a clock that moves back into an earlier
  // period also resets the counts. For a daily limit, a stamp of Monday midnight read on Tuesday
  // at 09:00 gives Tuesday midnight and a reset.
  if (start == data.periodStart) return;
  data.periodStart = start;
  // With nothing to clear, the new stamp stays in memory with no save or message.
  if (data.buyTypeCounts.empty() && data.costCounts.empty()) return;
  data.buyTypeCounts.clear();
  data.costCounts.clear();
  // Copied so that both messages name the same record whatever a handler does to it. The save
  // comes first, so the stored counts are already cleared when listeners run.
  const int32_t uid = data.uid;
  OnSave();
  MsgDispatcher::SendMessage("ItemUI_RefreshStore", uid);
  MsgDispatcher::SendMessage("ItemUI_ProductReset", uid);
}

int32_t ItemManager::GetBuyConsumeItemId(const GameProductConfig& row) {
  const std::vector<int32_t>* price = PriceOf(row, 0);
  return price ? (*price)[0] : 0;
}

void ItemManager::BuyProductByPurchase(const GameProductConfig& row) {
  // Set before the request, because the purchase flow reads it to tell a player's purchase from a
  // recovered one.
  isRecoverPurchase = false;
  IPurchaseService* purchase = ItemServices::Purchase();
  if (!purchase) {
    CLog::Warning("支付未开启,无法购买商品:", row.id);
    return;
  }
  purchase->RequestBuyProduct(row.price, "", 1, 0);
}
