#pragma once
#include <array>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/path/AStar.h"
#include "engine/path/NavGraph.h"
#include "engine/render/Mesh.h"

namespace engine {

// A graph over the triangles of a source mesh (the walkable surface): one
// node per triangle, linked across shared edges. Paths are pulled tight
// through the shared edges, so they run straight where the surface allows.
class Mesh;

class NavMeshGraph : public NavGraph {
 public:
  std::string Kind() const override { return "NavMeshGraph"; }

  // The surface in the graph's own space; a scan reads it. Out-of-range
  // triangles are dropped.
  void SetSourceMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  // Also records the mesh, so that a caller can tell whether the graph still holds it.
  void SetSourceMesh(const Mesh& mesh);
  // The last source was this mesh, unchanged since it was set.
  bool HoldsMesh(const Mesh& mesh) const { return sourceMesh_ == &mesh && sourceVersion_ == mesh.Version(); }
  bool HasSourceMesh() const { return !triangles_.empty(); }
  // Places the mesh in the world: world = offset + rotation * (scale * vertex).
  void SetOffset(Vector3 o) { offset_ = o; }
  void SetRotation(Quaternion r) { rotation_ = r; }
  void SetScale(float s) { scale_ = s; }

  void Scan() override;
  std::unique_ptr<GraphScan> ScanAsync() override;
  int NodeCount() const override { return int(centroids_.size()); }
  bool Walkable(int node) const override { return node >= 0 && node < NodeCount(); }
  Vector3 NodePosition(int node) const override { return centroids_[node]; }
  int NearestNode(Vector3 position) const override;
  Path FindPath(Vector3 start, Vector3 end) const override;

 private:
  friend class MeshScan;
  struct Link {
    int other;
    int a, b;  // the shared edge, as world-vertex indices
    float cost;
  };
  void Build();
  template <typename Visit>
  void ForEachNeighbour(int node, Visit&& visit) const {
    for (const Link& l : links_[node]) visit(l.other, l.cost);
  }

  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  const Mesh* sourceMesh_ = nullptr;  // identity only, never followed
  uint32_t sourceVersion_ = 0;
  Vector3 offset_;
  Quaternion rotation_;
  float scale_ = 1;
  std::vector<Vector3> world_;                // scanned vertices, welded
  std::vector<std::array<int, 3>> tris_;      // into world_
  std::vector<Vector3> centroids_;
  std::vector<std::vector<Link>> links_;
  mutable detail::AStarSearch search_;
};

}  // namespace engine
