#pragma once
#include <cstdint>

// One reward as the item API grants it.
struct RewardData {
  RewardData() = default;
  RewardData(int32_t id, int64_t count, int32_t order = 0) : itemId(id), itemCount(count), rewardOrder(order) {}
  int32_t itemId = 0;
  int64_t itemCount = 0;
  int32_t rewardOrder = 0;
  bool operator==(const RewardData&) const = default;
};
