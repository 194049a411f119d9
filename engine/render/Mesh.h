#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Triangle geometry built in code or loaded. Optional streams (normals, UVs,
// colours) are either empty or as long as the vertices. Shared between mesh
// filters through std::shared_ptr.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vector3>& Vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> v);
  const std::vector<Vector3>& Normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); Bump(); }
  const std::vector<Vector2>& Uv() const { return uv_; }
  void SetUv(std::vector<Vector2> uv) { uv_ = std::move(uv); Bump(); }
  const std::vector<Color>& Colors() const { return colors_; }
  void SetColors(std::vector<Color> c) { colors_ = std::move(c); Bump(); }
  // Three indices per triangle, clockwise seen from the front.
  const std::vector<int>& Triangles() const { return triangles_; }
  // Refused (false, unchanged) when the count is not a multiple of three or
  // an index is outside the vertices.
  bool SetTriangles(std::vector<int> t);

  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  // Local-space box around the vertices; recomputed by SetVertices.
  const Bounds& GetBounds() const { return bounds_; }
  void RecalculateBounds();
  // Area-weighted vertex normals from the triangles.
  void RecalculateNormals();
  void Clear();
  // Bumped on every change, for the front end's GPU copy.
  uint32_t Version() const { return version_; }

  // The engine's standard shapes, of unit size: cube 1 x 1 x 1, sphere of
  // diameter 1, cylinder and capsule 2 high and 1 wide along Y, quad 1 x 1
  // in the XY plane facing -Z, plane 10 x 10 in XZ facing +Y. One shared
  // mesh per type.
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
  static std::shared_ptr<Mesh> Build(PrimitiveType type);

 private:
  void Bump() { ++version_; }
  std::string name_;
  std::vector<Vector3> vertices_, normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
  uint32_t version_ = 0;
};

}  // namespace engine
