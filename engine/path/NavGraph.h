#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// The result of one search: world points from the start to the end.
struct Path {
  std::vector<Vector3> vectorPath;
  std::vector<int> nodes;  // graph node indices along the path
  bool error = false;
  std::string errorLog;
  bool IsDone() const { return true; }
};

// Steps of an asynchronous scan: each MoveNext() does a slice of the work;
// false once the scan has ended.
class GraphScan {
 public:
  virtual ~GraphScan() = default;
  virtual bool MoveNext() = 0;
  virtual float Progress() const = 0;
};

// A walkable graph of nodes with positions. Searches run on the main thread;
// a node index is valid until the next scan.
class NavGraph {
 public:
  virtual ~NavGraph() = default;
  virtual std::string Kind() const = 0;
  // Rebuilds the nodes from the scene.
  virtual void Scan() = 0;
  virtual std::unique_ptr<GraphScan> ScanAsync() = 0;
  virtual int NodeCount() const = 0;
  virtual bool Walkable(int node) const = 0;
  virtual Vector3 NodePosition(int node) const = 0;
  // The walkable node nearest to `position`, or -1 when there is none.
  virtual int NearestNode(Vector3 position) const = 0;
  // Shortest path by A*; from the nodes nearest to both points, then to the
  // points themselves. An end that cannot be reached gives an error path.
  virtual Path FindPath(Vector3 start, Vector3 end) const = 0;
  // Same connected walkable area (so a path exists).
  bool Connected(int a, int b) const {
    return a >= 0 && b >= 0 && a < int(area_.size()) && b < int(area_.size()) && area_[a] != 0 && area_[a] == area_[b];
  }

 protected:
  // Flood fills the areas (0 for unwalkable nodes); graphs call it after a scan.
  template <typename ForEachNeighbour>
  void ComputeAreas(ForEachNeighbour&& neighbours) {
    int n = NodeCount();
    area_.assign(n, 0);
    std::vector<int> stack;
    uint32_t next = 0;
    for (int s = 0; s < n; ++s) {
      if (area_[s] || !Walkable(s)) continue;
      area_[s] = ++next;
      stack.push_back(s);
      while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        neighbours(c, [&](int o, float) {
          if (!area_[o]) {
            area_[o] = next;
            stack.push_back(o);
          }
        });
      }
    }
  }
  std::vector<uint32_t> area_;
};

}  // namespace engine
