#pragma once
#include <cstdint>

// How a parking spot opens; 0 also marks an entry of the saved spot list as open.
enum class ParkingUnlockType : int32_t {
  Unlock = 0,
  LevelPassUnlock = 1,
  WatchAD = 2,
  VipUnlock = 3,
};
