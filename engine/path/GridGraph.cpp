/*
 * Turns the scene's colliders into a grid of walkable cells and answers path searches over it. A
 * scan resets the buffers, tests the rows against physics, then derives step links and connected
 * areas; the blocking scan and the sliced one share these stages. Until the last stage has run,
 * searches give an error path. Cells, links, heights and areas share one node number, z * width +
 * x.
 */
#include "engine/path/GridGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"

namespace engine {

class GridScan : public GraphScan {
 public:
  // The old cells are wiped as soon as the scan object is made, so a scan given up halfway leaves
  // a graph whose searches fail until a full scan.
  explicit GridScan(GridGraph& g) : g_(g) { g_.BeginScan(); }
  bool MoveNext() override {
    if (row_ >= g_.depth_) {
      // The linking waits for the call after the last row. With 25 rows, 2 go in each step, so
      // thirteen calls return true and the fourteenth links the cells and returns false.
      if (!ended_) {
        g_.EndScan();
        ended_ = true;
      }
      return false;
    }
    // A tenth of the rows per step, so a scan spreads over about ten frames.
    int rows = std::max(1, g_.depth_ / 10);
    for (int i = 0; i < rows && row_ < g_.depth_; ++i) g_.ScanRow(row_++);
    return true;
  }
  float Progress() const override { return g_.depth_ > 0 ? float(row_) / float(g_.depth_) : 1.0f; }

 private:
  GridGraph& g_;
  int row_ = 0;
  bool ended_ = false;
};

void GridGraph::SetDimensions(int width, int depth, float nodeSize) {
  width_ = std::max(width, 1);
  depth_ = std::max(depth, 1);
  nodeSize_ = nodeSize > 0 ? nodeSize : 1;
  walkable_.clear();
  links_.clear();
  heights_.clear();
  area_.clear();
}

void GridGraph::CellOf(Vector3 p, int& x, int& z) const {
  // Floor, not a plain cast: with 10 cells of size 1 around 0, x = -5.2 gives -0.2 and so cell -1,
  // out of bounds, where a cast would give cell 0.
  x = int(std::floor((p.x - center_.x) / nodeSize_ + width_ * 0.5f));
  z = int(std::floor((p.z - center_.z) / nodeSize_ + depth_ * 0.5f));
}

Vector3 GridGraph::NodePosition(int node) const {
  int x = node % width_, z = node / width_;
  float y = node >= 0 && node < int(heights_.size()) ? heights_[node] : center_.y;
  return {center_.x + (x + 0.5f - width_ * 0.5f) * nodeSize_, y, center_.z + (z + 0.5f - depth_ * 0.5f) * nodeSize_};
}

void GridGraph::BeginScan() {
  walkable_.assign(size_t(width_) * depth_, 0);
  heights_.assign(size_t(width_) * depth_, center_.y);
  area_.clear();
  Physics::SyncTransforms();
}

void GridGraph::ScanRow(int z) {
  const float rayHeight = 100;
  for (int x = 0; x < width_; ++x) {
    int i = Index(x, z);
    Vector3 p = NodePosition(i);
    if (groundLayers_ != 0) {
      RaycastHit hit;
      // The cell's height was reset to the centre's, so ground is found only within 100 units
      // above or below that; a miss leaves the cell unwalkable.
      if (!Physics::Raycast(p + Vector3(0, rayHeight, 0), Vector3::down(), hit, 2 * rayHeight, groundLayers_,
                            QueryTriggerInteraction::Ignore))
        continue;
      p.y = hit.point.y;
      heights_[i] = p.y;
    }
    bool blocked = false;
    if (obstacleLayers_ != 0) {
      // Shrunk a little so a wall filling the next cell does not block this one.
      float half = std::max(nodeSize_ * diameter_ * 0.5f - 1e-3f, 1e-3f);
      // The box starts 0.01 above the ground, clear of flat ground that is also on an obstacle
      // layer.
      Vector3 c = p + Vector3(0, 0.01f + height_ * 0.5f, 0);
      Collider* any[1];
      blocked = Physics::OverlapBoxNonAlloc(c, {half, height_ * 0.5f, half}, any, Quaternion::identity(),
                                            obstacleLayers_, QueryTriggerInteraction::Ignore) > 0;
    }
    walkable_[i] = blocked ? 0 : 1;
  }
}

void GridGraph::EndScan() {
  // Links come first, because the area fill walks them.
  BuildLinks();
  ComputeAreas([this](int n, auto&& visit) { ForEachNeighbour(n, visit); });
}

void GridGraph::Scan() {
  BeginScan();
  for (int z = 0; z < depth_; ++z) ScanRow(z);
  EndScan();
}

std::unique_ptr<GraphScan> GridGraph::ScanAsync() { return std::make_unique<GridScan>(*this); }

namespace {
// Straight steps first (k 0..3), then the diagonals between step k and k + 1.
constexpr int kDx[8] = {1, 0, -1, 0, 1, -1, -1, 1};
constexpr int kDz[8] = {0, 1, 0, -1, 1, 1, -1, -1};
}  // namespace

void GridGraph::BuildLinks() {
  links_.assign(walkable_.size(), 0);
  for (int z = 0; z < depth_; ++z)
    for (int x = 0; x < width_; ++x) {
      if (!Walkable(x, z)) continue;
      uint8_t bits = 0;
      for (int k = 0; k < 4; ++k)
        if (Walkable(x + kDx[k], z + kDz[k])) bits |= uint8_t(1u << k);
      if (eight_)
        for (int k = 0; k < 4; ++k) {
          // Step 3 pairs with step 0 for the last diagonal, (1, -1). The conditions are the same
          // from either end, so links run both ways.
          int k2 = (k + 1) % 4;
          // A diagonal that cuts no blocked corner.
          if ((bits >> k & 1) && (bits >> k2 & 1) && Walkable(x + kDx[k + 4], z + kDz[k + 4])) bits |= uint8_t(1u << (k + 4));
        }
      links_[Index(x, z)] = bits;
    }
}

template <typename Visit>
void GridGraph::ForEachNeighbour(int node, Visit&& visit) const {
  // Same order as kDx and kDz. In a grid 10 wide, bits 0, 1 and 4 lead from node 23 to 24, 33 and
  // 34. Links lead only to cells inside, so no bounds test is needed.
  const int offsets[8] = {1, width_, -1, -width_, width_ + 1, width_ - 1, -width_ - 1, -width_ + 1};
  const float diag = nodeSize_ * 1.41421356f;
  for (unsigned bits = links_[node]; bits; bits &= bits - 1) {
    int k = __builtin_ctz(bits);
    visit(node + offsets[k], k < 4 ? nodeSize_ : diag);
  }
}

int GridGraph::NearestNode(Vector3 p) const {
  if (walkable_.empty()) return -1;
  int cx, cz;
  CellOf(p, cx, cz);
  cx = std::clamp(cx, 0, width_ - 1);
  cz = std::clamp(cz, 0, depth_ - 1);
  if (Walkable(cx, cz)) return Index(cx, cz);
  // Rings outward; a ring's best is final once the next ring cannot be nearer.
  int best = -1;
  float bestD = 0;
  int maxR = std::max(width_, depth_);
  for (int r = 1; r <= maxR; ++r) {
    for (int z = cz - r; z <= cz + r; ++z)
      for (int x = cx - r; x <= cx + r; ++x) {
        if (std::max(std::abs(x - cx), std::abs(z - cz)) != r || !Walkable(x, z)) continue;
        Vector3 q = NodePosition(Index(x, z));
        float d = (q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z);
        if (best < 0 || d < bestD) {
          best = Index(x, z);
          bestD = d;
        }
      }
    // From a point on its cell's right edge, a diagonal on the left is 1.80 cells away while ring
    // 2 starts at 1.5 on the right, so the first hit is not final.
    if (best >= 0 && std::sqrt(bestD) <= r * nodeSize_) break;
  }
  return best;
}

Path GridGraph::FindPath(Vector3 start, Vector3 end) const {
  Path path;
  int s = NearestNode(start), e = NearestNode(end);
  if (s < 0 || e < 0) {
    path.error = true;
    path.errorLog = "No walkable node near the start or the end";
    return path;
  }
  if (!Connected(s, e)) {
    path.error = true;
    path.errorLog = "The end cannot be reached from the start";
    return path;
  }
  int ex = e % width_, ez = e / width_;
  auto heuristic = [&](int n) {
    float ddx = std::fabs(float(n % width_ - ex)), ddz = std::fabs(float(n / width_ - ez));
    // Diagonals cover the shorter side and straight steps the rest: 5 by 2 cells gives 5 + 0.414 *
    // 2 = 5.83 cells.
    return nodeSize_ * (std::max(ddx, ddz) + 0.41421356f * std::min(ddx, ddz));
  };
  bool ok = search_.Run(NodeCount(), s, e, [this](int n, auto&& visit) { ForEachNeighbour(n, visit); }, heuristic,
                        path.nodes);
  if (!ok) {
    path.error = true;
    path.errorLog = "The end cannot be reached from the start";
    return path;
  }
  path.vectorPath.reserve(path.nodes.size() + 1);
  for (int n : path.nodes) path.vectorPath.push_back(NodePosition(n));
  // Exact ends where they lie on their nodes' cells.
  int x, z;
  CellOf(start, x, z);
  if (InBounds(x, z) && Index(x, z) == s) path.vectorPath.front() = {start.x, path.vectorPath.front().y, start.z};
  CellOf(end, x, z);
  if (InBounds(x, z) && Index(x, z) == e) {
    // Start and end in one cell give a single node; doubling it lets the path keep both exact
    // points.
    if (path.vectorPath.size() == 1) path.vectorPath.push_back(path.vectorPath.front());
    path.vectorPath.back() = {end.x, path.vectorPath.back().y, end.z};
  }
  return path;
}

}  // namespace engine
