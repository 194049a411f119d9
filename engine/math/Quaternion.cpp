/*
 * Builds, combines and blends rotations held as quaternions. Euler and the opposite-vector case of
 * FromToRotation go through AngleAxis, while RotateTowards measures with Angle and moves with
 * Slerp. q and -q are the same rotation, which is why the blends and Angle look at the sign of the
 * dot product. Rotating a vector does not normalise, so it expects unit length.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  Quaternion qx = AngleAxis(xDeg, Vector3::right());
  Quaternion qy = AngleAxis(yDeg, Vector3::up());
  Quaternion qz = AngleAxis(zDeg, Vector3::forward());
  // The rightmost factor acts first. EulerAngles inverts exactly this order, so the two must
  // change together.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // Normalized returns an exact zero for a very short axis, so comparing with 0 is enough.
  if (n.SqrMagnitude() == 0.0f) return identity();
  // Quaternions carry half the angle: 90 degrees about up gives y = w = about 0.7071.
  float half = deg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// Applies o first, then this rotation; swapping the operands generally changes the result.
Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  // Two cross products replace the full q * v * inverse(q); the shortcut holds only for a unit
  // quaternion.
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n < 1e-12f) return identity();
  // Dividing by the squared length inverts non-unit input too; at unit length this just negates x,
  // y and z.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

// Turns +Z onto forward and +Y as near to up as a right angle to forward allows.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-10f) {
    // forward parallel to up: pick any perpendicular right axis
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f);
  }
  // The cross product's length depends on the angle between up and f, so it needs scaling; u below
  // is then already unit length.
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // rotation matrix columns: r, u, f
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by a component known to be large, never one near zero. The identity has
  // trace 3, so s = 4 and w = 1; a half turn about Y has trace -1 and takes the m11 branch, giving
  // y = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // For opposite vectors the cross product vanishes, so a half turn about any perpendicular axis
  // is used. The second choice covers a lying along the X axis.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Sine and 1 + cosine of the angle are in the ratio of the half angle's sine and cosine, so
  // normalising is enough: at 90 degrees both are 1 and become 0.7071.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // Negating b keeps its rotation but makes the blend take the shorter arc.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near-equal inputs make sin(theta) almost 0 as a divisor; over so small an arc Lerp is
  // practically the same.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // Rounding can push the dot product above 1, where acos would return NaN.
  float d = std::fmin(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  // Also avoids dividing by zero below. For 90 degrees apart and a limit of 30, the fraction is
  // 1/3.
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
  // inverse of Euler(): q = qy * qx * qz
  Quaternion q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // With X at 90 or -90 degrees, Y and Z turn about the same line. Z is set to 0 and Y takes the
  // combined turn.
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(Mathf::PI / 2.0f, sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0.0f;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Without this, rounding could report a zero angle as almost 360.
    if (d >= 359.9999f) d = 0.0f;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
