/*
 * Holds the longer vector operations: stepping towards a target, projection, angles and text
 * output.
 */
#include "engine/math/Vector.h"

#include <cstdio>

namespace engine {

Vector2 Vector2::MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
  Vector2 d = target - cur;
  float m = d.Magnitude();
  // Ends exactly on the target. The zero test matters for a negative maxDelta, where d / m would
  // otherwise divide by zero.
  if (m <= maxDelta || m == 0.0f) return target;
  return cur + d / m * maxDelta;
}

std::string Vector2::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
  return buf;
}

Vector3 Vector3::MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
  Vector3 d = target - cur;
  float m = d.Magnitude();
  if (m <= maxDelta || m == 0.0f) return target;
  return cur + d / m * maxDelta;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sq = onNormal.SqrMagnitude();
  if (sq < Mathf::Epsilon) return zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6 /
  // 4 * 2 = 3 along x.
  return onNormal * (Dot(v, onNormal) / sq);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding may leave the cosine just outside -1..1, where acos gives NaN.
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float a = Angle(from, to);
  // The axis decides the sign: right to up is 90 about forward and -90 about back.
  return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}

std::string Vector3::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

}  // namespace engine
