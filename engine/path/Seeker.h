#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/path/NavGraph.h"

namespace engine {

// Asks the active path-finding system for paths for its object. A search
// finishes within the call: the callback and pathCallback run before
// StartPath returns.
class Seeker : public Behaviour {
 public:
  using OnPathDelegate = std::function<void(const Path&)>;

  const Path& StartPath(Vector3 start, Vector3 end, OnPathDelegate callback = {});
  // The last path, or empty before the first search.
  const Path* GetCurrentPath() const { return hasPath_ ? &path_ : nullptr; }
  bool IsDone() const { return true; }

  Event<const Path&> pathCallback;

 private:
  Path path_;
  bool hasPath_ = false;
};

}  // namespace engine
