#pragma once
#include "game/activity/ActivityBase.h"

// The seasonal activities that the game registers as custom activities at
// start-up; the events read whether they run and their warm-up.
class ChristmasActivity : public ActivityBase {
 public:
  static constexpr int32_t Id = 2001001;
};

class ValentineActivity : public ActivityBase {
 public:
  static constexpr int32_t Id = 2001002;
};
