#pragma once
#include <span>

#include "engine/math/Vector.h"

namespace engine {

// Point-in-polygon for touch areas: the polygon is a closed outline (the
// last point joins the first), convex or not, in either winding. Points on
// an edge count as inside. Fewer than three points contain nothing.
struct Polygon2D {
  static bool Contains(std::span<const Vector2> polygon, Vector2 point);
};

}  // namespace engine
