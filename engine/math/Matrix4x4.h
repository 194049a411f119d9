#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Column-major 4x4 matrix (m[column][row]) acting on column vectors.
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // Projections use the engine's camera convention: view space looks along +Z,
  // clip z in [-1, 1].
  static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float Get(int row, int col) const { return m[col][row]; }
  void Set(int row, int col, float v) { m[col][row] = v; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 MultiplyPoint(Vector3 p) const;    // with perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const; // affine only
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
  bool operator==(const Matrix4x4& o) const;
};

}  // namespace engine
