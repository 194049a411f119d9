#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// Work handed to the main thread: a function posted from any thread (or from
// a callback on the main thread) runs there, at the start of a later frame,
// before the systems and behaviours see that frame. Functions that are due in
// the same frame run in the order they were posted, so one thread's posts
// keep their order. A function that throws is logged and the next one runs.
//
// One queue serves the process; the running engine drives it with its frame
// count and real time. A new engine (and the end of one) drops what is still
// waiting: a function for a frame that never comes does not run.
class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // The next frame.
  static void Post(Task task);
  // `frames` (at least one) frames from the frame that runs now.
  static void PostAfterFrames(int frames, Task task);
  // The first frame whose count is `frame` or more; never the frame that runs now.
  static void PostAtFrame(int64_t frame, Task task);
  // The first frame at which `seconds` of real time (unscaled, unpaused by the
  // time scale) have passed since now; never the frame that runs now.
  static void PostAfterRealSeconds(double seconds, Task task);

  // The frame that runs now (or ran last) and its real time since start;
  // any thread. What the relative posts count from.
  static int64_t Frame();
  static double Realtime();
  static size_t Pending();

  // For the engine. Runs what is due at this frame and real time; main thread.
  static void RunDue(int64_t frame, double realtime);
  // Drops every waiting function and starts the clock at frame 0.
  static void Reset();
};

}  // namespace engine
