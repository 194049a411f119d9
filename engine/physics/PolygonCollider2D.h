#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// A flat outline on an object, in its local x-y plane: a touch area. It
// takes no part in the physics world; it only answers whether a point lies
// inside it.
class PolygonCollider2D : public Behaviour {
 public:
  Vector2 offset;

  const std::vector<Vector2>& Points() const { return points_; }
  void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }
  // Whether the world point, brought into the object's plane, lies inside the outline (edges included).
  bool OverlapPoint(Vector3 world) const;

 private:
  std::vector<Vector2> points_;
};

}  // namespace engine
