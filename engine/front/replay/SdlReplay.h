#pragma once
// The floor of a frame's drawing: SDL itself doing exactly what the front end
// asked of it. While recording, every rendering call the front end makes is
// kept with copies of its data (vertices, uploaded pixels) and passed on;
// Replay then makes the same calls again, straight into SDL, with nothing of
// ours in between. Linked into a benchmark, it stands in front of SDL's own
// functions of those names.
#include <cstddef>

namespace engine {

class SdlReplay {
 public:
  static void Start();
  static void Stop();
  static size_t Calls();
  static void Replay();
};

}  // namespace engine
