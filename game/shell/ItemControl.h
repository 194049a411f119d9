#pragma once
#include <cstdint>
#include <vector>

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "game/items/RewardData.h"

class ItemManager;

// The game's hold on the item record: adds, spends and counts items, and
// reports every item change to analytics.
class ItemControl : public GameFrame::ControlBase<ItemControl>, public GameFrame::IControl {
 public:
  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override {}
  // Removes the handlers and drops the controller; nothing may touch it afterwards.
  void OnDispose() override;
  void OnLoginComplete();

  // Adds to the item and saves the record in the same step, so that a claim
  // saved by the caller never outlives a reward lost to a kill.
  void AddItem(int32_t itemId, int64_t count);
  // Adds each reward in order (unknown ids skipped), then saves once.
  void AddItemList(const std::vector<RewardData>& rewards);
  // False when the item is unknown or refuses (too few held).
  bool UseItem(int32_t itemId, int64_t count);
  int64_t GetItemCount(int32_t itemId) const;
  int64_t GoldCount() const;
  bool CheckItemCount(int32_t itemId, int64_t count) const;

 private:
  void ReportItemChange(int32_t itemId, int64_t change, int32_t);

  ItemManager* items_ = nullptr;
  GameFrame::MsgDispatcher::Token changeToken_ = 0;
};
