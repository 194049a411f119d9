#pragma once
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"

namespace engine::detail {

// A collider's shape in world space, refreshed when its transform moves.
struct WorldShape {
  Collider::ShapeType type = Collider::ShapeType::Box;
  Vector3 center;          // box and sphere centre; capsule segment midpoint
  Quaternion rotation;     // box orientation
  Vector3 halfExtents;     // box
  Vector3 axes[3];         // box: its local x, y and z in world space
  float radius = 0;        // sphere, capsule
  Vector3 a, b;            // capsule segment ends
  std::vector<Vector3> triangles;  // mesh: three world points per triangle
  Bounds bounds;
};

// Fills `out` from the collider and its transform's world pose and scale.
void BuildWorldShape(const Collider& c, Vector3 position, Quaternion rotation, Vector3 lossyScale, WorldShape& out);

// First entry of the ray into the shape within maxDistance. A ray that starts
// inside a solid shape misses it; mesh triangles are hit from the front only.
bool RayShape(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance, float& t, Vector3& normal,
              int& triangle);
// Closest point of the shape to p (p itself when inside a solid shape).
Vector3 ClosestPoint(const WorldShape& s, Vector3 p);
bool SphereOverlaps(const WorldShape& s, Vector3 center, float radius);
bool BoxOverlaps(const WorldShape& s, Vector3 center, Vector3 halfExtents, Quaternion rotation);

// Geometry helpers shared with the path-finding scan.
Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);

}  // namespace engine::detail
