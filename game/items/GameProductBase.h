#pragma once
#include <cstdint>
#include <functional>

#include "game/items/ItemConst.h"
#include "game/items/ItemManager.h"

// A purchasable product bound to the player's record `uid` and the item it grants.
class GameProductBase {
 public:
  // uid 0 takes the product's first record (with a warning), a new one when it has none.
  GameProductBase(const GameProductConfig& product, int32_t uid, int32_t count);

  // Checks that the product can be had `count` times by `kind` (-1: the
  // product's `getType`; ItemExchange pays with `costItemId`, 0 the first
  // price), spends the price, updates the record, grants `count` x product
  // count x `itemCount`, sends "ItemUI_RefreshStore" and
  // "ItemUI_ProductReward", calls `callback` with `order` and saves. False
  // (nothing changed) when it cannot be had.
  bool Buy(int32_t order, const std::function<void(int32_t)>& callback, int32_t count, int32_t kind,
           int32_t costItemId);

  int32_t Uid() const { return uid_; }

 private:
  const GameProductConfig& product_;
  int32_t uid_ = 0;
  int32_t count_ = 1;
};
