#pragma once
#include <cstdint>

namespace engine {

// A count of the changes to what the scene's objects are and hold:
// components added or gone, objects switched on or off, given another parent
// or layer, behaviours switched, destroys asked for. A reader that keeps what
// it found about many objects from frame to frame (the front end's view of
// the renderers) looks at each of them again only when it moved. Main thread only.
class SceneChanges {
 public:
  static uint64_t Count() { return count_; }
  static void Note() { ++count_; }

 private:
  inline static uint64_t count_ = 0;
};

}  // namespace engine
