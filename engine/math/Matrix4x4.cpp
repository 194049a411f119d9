/*
 * Builds, combines, applies and inverts 4x4 transforms. The builders start from the identity that
 * a new matrix holds and write only the terms that differ. In a product the right operand acts
 * first, so TRS scales, then rotates, then translates. The Multiply methods all use the Vector4
 * product and differ in the w they feed in and in what they do with the w that comes out.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  // The terms below hold only for unit length; a near-zero quaternion turns into the identity
  // here.
  q = q.Normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  // Each column is where one axis ends up. For 90 degrees about Y, y and w are about 0.7071, so
  // element (0, 2) is 1 and +Z is carried to +X.
  r.Set(0, 0, 1 - 2 * (yy + zz));
  r.Set(0, 1, 2 * (xy - wz));
  r.Set(0, 2, 2 * (xz + wy));
  r.Set(1, 0, 2 * (xy + wz));
  r.Set(1, 1, 1 - 2 * (xx + zz));
  r.Set(1, 2, 2 * (yz - wx));
  r.Set(2, 0, 2 * (xz - wy));
  r.Set(2, 1, 2 * (yz + wx));
  r.Set(2, 2, 1 - 2 * (xx + yy));
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

// Translate(t) * Rotate(q) * Scale(s) without the products: every term those
// would add is an exact zero, so the result is the same to the bit.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r = Rotate(q);
  const float scale[3] = {s.x, s.y, s.z};
  // Scaling whole columns equals multiplying by Scale on the right, so the scale acts along the
  // local axes, before the rotation.
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r.m[c][row] *= scale[c];
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

// fovDeg is the vertical angle, as only x is divided by aspect. n and f must differ. With n = 1
// and f = 3 the z terms are 2 and -3: view z 1 gives -1 / 1 = -1, and view z 3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
  float cot = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r.m[0][0] = cot / aspect;
  r.m[1][1] = cot;
  r.m[2][2] = (f + n) / (f - n);
  r.m[3][2] = -2.0f * f * n / (f - n);
  // Copies view z into clip w for the later divide; the identity's 1 in the corner must go, or w
  // would be z + 1.
  r.m[2][3] = 1.0f;
  r.m[3][3] = 0.0f;
  return r;
}

// Maps each range linearly onto -1..1: for l = 0 and rt = 800 the factor is 0.0025 and the offset
// -1. Opposite sides must differ, as their difference is a divisor.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Matrix4x4 r;
  r.m[0][0] = 2.0f / (rt - l);
  r.m[1][1] = 2.0f / (t - b);
  r.m[2][2] = 2.0f / (f - n);
  r.m[3][0] = -(rt + l) / (rt - l);
  r.m[3][1] = -(t + b) / (t - b);
  r.m[3][2] = -(f + n) / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      // Row of this matrix times column of o. Sums go into a separate result, so multiplying a
      // matrix by itself works.
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4(p, 1.0f);
  // A w of 1 needs no divide, and a w of 0 has no finite point, so x, y and z are then returned
  // undivided.
  if (r.w != 0.0f && r.w != 1.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return r.xyz();
}

// Drops w, so it agrees with MultiplyPoint only while the bottom row is 0, 0, 0, 1, as TRS leaves
// it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const { return (*this * Vector4(p, 1.0f)).xyz(); }

// With w = 0 the translation column adds nothing.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const { return (*this * Vector4(v, 0.0f)).xyz(); }

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
  return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan on a row-major copy.
  float a[4][8];
  // The left half holds the matrix and the right half the identity; row steps that reduce the left
  // to the identity turn the right into the inverse.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = Get(r, c);
      a[r][c + 4] = r == c ? 1.0f : 0.0f;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    // Taking the largest remaining entry as pivot avoids dividing by zero or by a tiny value that
    // would magnify rounding.
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    // A singular matrix yields all zeros, not the identity, so callers can tell it apart.
    if (std::fabs(a[pivot][col]) < 1e-12f) {
      Matrix4x4 zero;
      for (auto& c : zero.m)
        for (float& v : c) v = 0.0f;
      return zero;
    }
    if (pivot != col)
      for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
    float inv = 1.0f / a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      // Must be copied first: the loop below changes a[r][col] itself.
      float f = a[r][col];
      if (f == 0.0f) continue;
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.Set(r, c, a[r][c + 4]);
  return out;
}

// Exact comparison; a matrix holding NaN differs even from itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (m[c][r] != o.m[c][r]) return false;
  return true;
}

}  // namespace engine
