/*
 * Builds and converts the indexed triangle mesh of a graphic; appended indices are shifted past
 * the vertices already held.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  int start = CurrentVertCount();
  for (const auto& v : quad) vertices_.push_back(v);
  // With 4 vertices present, the quad becomes triangles 4,5,6 and 6,7,4, sharing a diagonal.
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
  out.clear();
  out.reserve(indices_.size());
  for (int i : indices_) out.push_back(vertices_[static_cast<size_t>(i)]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  Clear();
  vertices_ = stream;
  // Seven vertices give six indices; the leftover vertex is kept but not drawn.
  indices_.resize(stream.size() - stream.size() % 3);
  for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices) {
  int start = CurrentVertCount();
  vertices_.insert(vertices_.end(), verts.begin(), verts.end());
  for (int i : indices) indices_.push_back(start + i);
}

}  // namespace engine
