/*
 * Intersects rays with boxes and planes, giving the hit as a multiple of the direction vector.
 */
#include "engine/math/Geometry.h"

#include <cmath>
#include <limits>

namespace engine {

float Bounds::IntersectRay(Vector3 origin, Vector3 dir) const {
  // Starting tmin at 0 ignores hits behind the origin and makes an origin inside the box return 0.
  float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
  Vector3 mn = min(), mx = max();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces can hit only if its origin lies between them.
    if (std::fabs(dir[i]) < 1e-9f) {
      if (origin[i] < mn[i] || origin[i] > mx[i]) return -1.0f;
      continue;
    }
    float inv = 1.0f / dir[i];
    float t1 = (mn[i] - origin[i]) * inv, t2 = (mx[i] - origin[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::fmax(tmin, t1);
    tmax = std::fmin(tmax, t2);
    if (tmin > tmax) return -1.0f;
  }
  return tmin;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float denom = Vector3::Dot(ray.direction, normal);
  float num = -Vector3::Dot(ray.origin, normal) - distance;
  if (std::fabs(denom) < 1e-9f) {
    enter = 0.0f;
    return false;
  }
  enter = num / denom;
  // A plane behind the origin leaves a negative enter and returns false.
  return enter > 0.0f;
}

}  // namespace engine
