#include "engine/path/Seeker.h"

#include "engine/path/AstarPath.h"

namespace engine {

const Path& Seeker::StartPath(Vector3 start, Vector3 end, OnPathDelegate callback) {
  if (AstarPath* a = AstarPath::Active()) {
    path_ = a->FindPath(start, end);
  } else {
    path_ = Path{};
    path_.error = true;
    path_.errorLog = "No path-finding system in the scene";
  }
  hasPath_ = true;
  Path copy = path_;  // a handler may start the next search
  if (callback) callback(copy);
  pathCallback.Invoke(copy);
  return path_;
}

}  // namespace engine
