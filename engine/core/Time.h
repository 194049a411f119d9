#pragma once
#include <cstdint>

namespace engine {

// The frame clock of the current engine. Times come from the frame driver
// (never the wall clock), so tests step frames with fixed times.
class Time {
 public:
  // Scaled seconds of this frame; the fixed step inside FixedUpdate.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Seconds of scaled time since the engine started.
  static double ScaledTime();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static double TimeSinceLevelLoad();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static double FixedTime();
  // A frame's scaled time never exceeds this, so a stall does not run a storm of fixed steps.
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int64_t FrameCount();
  static bool InFixedStep();
};

}  // namespace engine
