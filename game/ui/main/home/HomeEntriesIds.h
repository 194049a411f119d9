#pragma once
#include <cstdint>

#include "game/play/level/LevelControl.h"

// What the home entries' source files share: the products whose store
// refreshes they follow, and the player's level that gates them.
namespace home_entries {

constexpr int32_t kShopFreeProduct = 40001;
constexpr int32_t kNewComerProduct = 900001;
constexpr int32_t kValentineProduct = 900030;

inline int32_t Level() { return LevelControl::I()->GetlevelID(); }

}  // namespace home_entries
