/*
 * Defines the float and integer vectors that the rest of the maths code passes around by value.
 * Arithmetic works per component and returns a new value; only the compound assignments and the
 * mutable index change a vector in place. Lengths, normalising and interpolation build on those
 * operators and on Mathf::Clamp01. A Vector2 turns into a Vector3 silently, while the way back
 * must be spelled out.
 */
#pragma once
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Has no check for zero: a zero divisor gives infinities or NaN, so callers such as Normalized
  // test the length first.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact per component; use Approximately for computed values.
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared, as long as the other side is squared
  // too.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Anything no longer than 1e-5 gives an exact zero vector instead of a noisy direction, so
  // callers can test the result against 0. (3, 4) gives (0.6, 0.8).
  Vector2 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : zero(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // Limits t to 0..1, so it cannot run past either end; LerpUnclamped extrapolates, and t = 2
  // lands as far beyond b as a is before it.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  // Multiplies matching components, unlike Dot, which adds the products up.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Moves by at most maxDelta and stops on the target; a negative maxDelta moves away from it.
  static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta);
  // Compares squared distance with squared eps. The test is strict, so an eps of 0 rejects even
  // equal vectors.
  static bool Approximately(Vector2 a, Vector2 b, float eps = 1e-4f) { return (a - b).SqrMagnitude() < eps * eps; }
  std::string ToString() const;
};
// Lets the scalar stand on the left as well.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Lets a Vector2 go wherever a Vector3 is expected, with z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: the engine converts freely
  // Explicit because z is lost.
  constexpr explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  // +Z is the direction the projections look along and the one LookRotation turns onto its target.
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // Lets loops run over the axes, as Bounds::IntersectRay does with 0 to 2. Every index other than
  // 0 and 1 reads z, so the caller must keep to that range.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  // The reference points into this vector and is valid only as long as the vector is.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Same threshold as in Vector2; Ray, Plane and the quaternion builders rely on the zero result
  // for a degenerate direction.
  Vector3 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : zero(); }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: right x up is forward, and up x right is back. Parallel inputs give zero, the
  // case LookRotation has to test for.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // fmin and fmax pass over a NaN when the other operand is a number, so one bad component does
  // not spread into a box being grown.
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
  static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // What remains after removing the part along the normal: (1, 2, 3) with normal up gives (1, 0,
  // 3). A zero normal leaves v as it is, because Project then returns zero.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  static float Angle(Vector3 from, Vector3 to);  // degrees, 0..180
  // Same size as Angle, negative when the turn runs the other way about axis.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static bool Approximately(Vector3 a, Vector3 b, float eps = 1e-4f) { return (a - b).SqrMagnitude() < eps * eps; }
  std::string ToString() const;
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// The fourth component decides how a matrix treats the value: 1 for a point, which is translated,
// and 0 for a direction, which is not.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vector4&) const = default;
  // Drops w without dividing by it; a projected point needs Matrix4x4::MultiplyPoint instead.
  constexpr Vector3 xyz() const { return {x, y, z}; }
  // Blends w along with the rest.
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
};

// Whole-number pair, so sums and equality are exact as long as they stay within the range of int;
// overflow is undefined behaviour.
struct Vector2Int {
  int x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vector2Int&) const = default;
  // A named conversion, so mixing with float vectors stays visible. Values beyond 2^24 may be
  // rounded, as a float cannot hold every larger integer.
  constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  constexpr Vector3Int() = default;
  // Unlike Vector3, z has no default here and must be given.
  constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr bool operator==(const Vector3Int&) const = default;
  // Rounds large values in the same way as Vector2Int::ToVector2.
  constexpr Vector3 ToVector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
};

}  // namespace engine
