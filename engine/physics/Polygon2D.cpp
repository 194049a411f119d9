/*
 * Casts a ray from the point towards +x and flips a flag at each outline edge it crosses; a point
 * on an edge returns before any flip matters.
 */
#include "engine/physics/Polygon2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Polygon2D::Contains(std::span<const Vector2> poly, Vector2 p) {
  size_t n = poly.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Vector2 a = poly[i], b = poly[j];
    // On the edge a-b: collinear and within its box.
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    float scale = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), 1.0f});
    if (std::fabs(cross) <= 1e-5f * scale && p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f &&
        p.y >= std::min(a.y, b.y) - 1e-6f && p.y <= std::max(a.y, b.y) + 1e-6f)
      return true;
    // The one-sided y comparison counts a shared vertex once and skips horizontal edges, so the
    // division never sees zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace engine
