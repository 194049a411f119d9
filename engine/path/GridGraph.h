#pragma once
#include <cstdint>
#include <vector>

#include "engine/path/AStar.h"
#include "engine/path/NavGraph.h"

namespace engine {

// A grid of square cells on the x-z plane around `center`. A scan marks a
// cell walkable when (with ground layers set) a ray down finds ground there,
// and no collider on the obstacle layers overlaps the cell's column.
class GridGraph : public NavGraph {
 public:
  std::string Kind() const override { return "GridGraph"; }

  int Width() const { return width_; }
  int Depth() const { return depth_; }
  void SetDimensions(int width, int depth, float nodeSize);
  float NodeSize() const { return nodeSize_; }
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; }
  // Layers whose colliders block cells; 0 blocks nothing.
  int32_t ObstacleLayers() const { return obstacleLayers_; }
  void SetObstacleLayers(int32_t mask) { obstacleLayers_ = mask; }
  // The blocking test's width as a fraction of the node size, and its height.
  void SetCollisionSize(float diameter, float height) {
    diameter_ = diameter;
    height_ = height;
  }
  // Layers that carry the ground; 0 means every cell has ground at the centre's height.
  int32_t GroundLayers() const { return groundLayers_; }
  void SetGroundLayers(int32_t mask) { groundLayers_ = mask; }
  // Eight neighbours (diagonals that cut no blocked corner) or four; read by the next scan.
  void SetEightNeighbours(bool on) { eight_ = on; }

  void Scan() override;
  std::unique_ptr<GraphScan> ScanAsync() override;
  int NodeCount() const override { return width_ * depth_; }
  bool Walkable(int node) const override { return node >= 0 && node < NodeCount() && walkable_[node]; }
  Vector3 NodePosition(int node) const override;
  int NearestNode(Vector3 position) const override;
  Path FindPath(Vector3 start, Vector3 end) const override;

  int Index(int x, int z) const { return z * width_ + x; }
  bool InBounds(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
  bool Walkable(int x, int z) const { return InBounds(x, z) && walkable_[Index(x, z)]; }
  // The cell that holds a world point (may be out of bounds).
  void CellOf(Vector3 p, int& x, int& z) const;

 private:
  friend class GridScan;
  void BeginScan();
  void ScanRow(int z);
  void EndScan();
  void BuildLinks();
  template <typename Visit>
  void ForEachNeighbour(int node, Visit&& visit) const;

  int width_ = 10, depth_ = 10;
  float nodeSize_ = 1;
  Vector3 center_;
  int32_t obstacleLayers_ = 0, groundLayers_ = 0;
  float diameter_ = 1, height_ = 2;
  bool eight_ = true;
  std::vector<uint8_t> walkable_;
  std::vector<uint8_t> links_;  // per node, bit k: the step to kOffsets[k] is open
  std::vector<float> heights_;
  mutable detail::AStarSearch search_;
};

}  // namespace engine
