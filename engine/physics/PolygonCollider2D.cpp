/*
 * Brings the world point into local space, drops z and subtracts the offset instead of shifting
 * every outline point.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/Polygon2D.h"

namespace engine {

bool PolygonCollider2D::OverlapPoint(Vector3 world) const {
  const Vector3 local = transform()->InverseTransformPoint(world);
  return Polygon2D::Contains(points_, Vector2{local.x, local.y} - offset);
}

}  // namespace engine
