#pragma once
#include <limits>

#include "framework/runtime/GFSingleton.h"

namespace GameFrame {

// Time-scale settings kept for games; nothing in the framework acts on them.
class TimeScaleManager : public GFSingleton<TimeScaleManager> {
 public:
  float NormalTimeScale = 1.0f;
  bool UpdateTimescale = true;
  bool UpdateFixedDeltaTime = true;
  bool UpdateMaximumDeltaTime = true;
  float CurrentTimeScale = 1.0f;
  float TargetTimeScale = 1.0f;

  // Empties the instance; the host runs it first when the application loads.
  static void ResetStatic() { _instance.reset(); }

 private:
  float lastTimeScaleChangeTime_ = -std::numeric_limits<float>::infinity();
};

}  // namespace GameFrame
