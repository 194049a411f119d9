#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// One vertex of a UI mesh, in the graphic's local space (units of its rectangle).
struct UIVertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Vector4 tangent{1, 0, 0, -1};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0, uv1, uv2, uv3;

  static UIVertex Make(Vector3 pos, Color32 c, Vector2 uv) {
    UIVertex v;
    v.position = pos;
    v.color = c;
    v.uv0 = {uv.x, uv.y, 0, 0};
    return v;
  }
  bool operator==(const UIVertex&) const = default;
};

// The vertex stream of a graphic: vertices and a triangle list of indices.
// Mesh modifiers rewrite it between the graphic's build and drawing.
class VertexHelper {
 public:
  void Clear() { vertices_.clear(); indices_.clear(); }
  int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
  int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddVert(Vector3 pos, Color32 c, Vector2 uv) { vertices_.push_back(UIVertex::Make(pos, c, uv)); }
  void AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  void Reserve(size_t vertices, size_t indices) {
    vertices_.reserve(vertices);
    indices_.reserve(indices);
  }
  // Four corners in order (bottom left, top left, top right, bottom right).
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  void PopulateUIVertex(UIVertex& v, int i) const { v = vertices_[static_cast<size_t>(i)]; }
  void SetUIVertex(const UIVertex& v, int i) { vertices_[static_cast<size_t>(i)] = v; }
  // The stream as a triangle list: three vertices per triangle.
  void GetUIVertexStream(std::vector<UIVertex>& out) const;
  // Replaces the stream with a triangle list.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);

  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  std::vector<UIVertex>& MutableVertices() { return vertices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
