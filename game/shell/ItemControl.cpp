/*
 * Sits between the game and the item model, which OnInit fetches and the adding, using and
 * counting calls then go through. Before that, adds do nothing, uses fail and counts are 0. Item
 * changes come back through the ReportDel handler and go on to the report service.
 */
#include "game/shell/ItemControl.h"

#include "framework/data/DataManagerPool.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemBase.h"
#include "game/items/ItemConst.h"
#include "game/items/ItemManager.h"
#include "game/shell/ShellServices.h"

void ItemControl::OnInit() {
  items_ = GameFrame::DataManagerPool::Instance().GetModel<ItemManager>();
  // The token check keeps a repeated OnInit from adding a second listener, whose token would
  // replace the first and leave that one unremovable.
  if (!changeToken_) changeToken_ = GameFrame::MsgDispatcher::AddEventListener("Item_ItemChange", [](const GameFrame::MsgArgs*) {});
  // The handler captures this object, so it must be cleared before the controller goes away.
  GlobalItemManager::Instance().ReportDel = [this](int32_t id, int64_t change, int32_t third) {
    ReportItemChange(id, change, third);
  };
}

void ItemControl::OnDispose() {
  if (changeToken_) GameFrame::MsgDispatcher::RemoveEventListener("Item_ItemChange", changeToken_);
  changeToken_ = 0;
  // A controller of the next game must not find this one's handler.
  GlobalItemManager::Instance().ReportDel = nullptr;
  // Stays last, because dropping the instance can destroy this object.
  instance.reset();
}

void ItemControl::OnLoginComplete() {
  if (items_) items_->OnLoginComplete();
}

void ItemControl::AddItem(int32_t itemId, int64_t count) {
  if (!items_) return;
  ItemBase* item = items_->GetItem(itemId);
  if (!item) return;
  item->AddItem(count);
  items_->OnSave();
}

void ItemControl::AddItemList(const std::vector<RewardData>& rewards) {
  if (!items_) return;
  for (const RewardData& r : rewards)
    if (ItemBase* item = items_->GetItem(r.itemId)) item->AddItem(r.itemCount);
  items_->OnSave();
}

bool ItemControl::UseItem(int32_t itemId, int64_t count) {
  if (!items_) return false;
  ItemBase* item = items_->GetItem(itemId);
  return item && item->Use(count);
}

int64_t ItemControl::GetItemCount(int32_t itemId) const { return items_ ? items_->GetItemCount(itemId) : 0; }

int64_t ItemControl::GoldCount() const { return GetItemCount(ItemConst::ItemId_Gold); }

bool ItemControl::CheckItemCount(int32_t itemId, int64_t count) const {
  return GlobalItemManager::Instance().CheckItemCount(itemId, count);
}

void ItemControl::ReportItemChange(int32_t itemId, int64_t change, int32_t) {
  IShellReportService* report = ShellServices::Report();
  if (!report) return;
  const int64_t count = GetItemCount(itemId);
  // Costs are reported as positive amounts: a change of -30 becomes a cost of 30. A zero change
  // also counts as a cost.
  if (change <= 0) report->ReportItemCost(itemId, -change, count);
  else report->ReportItemGet(itemId, change, count);
}
