#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine::detail {

// A* over a graph given by `neighbours(node, visit(other, cost))` with an
// admissible `heuristic(node)`. Buffers persist between searches and a search
// stamp replaces clearing them, so a search touches only the nodes it opens.
class AStarSearch {
 public:
  template <typename Neighbours, typename Heuristic>
  bool Run(int nodeCount, int start, int goal, Neighbours&& neighbours, Heuristic&& heuristic, std::vector<int>& out) {
    out.clear();
    if (start < 0 || goal < 0 || start >= nodeCount || goal >= nodeCount) return false;
    if (int(g_.size()) < nodeCount) {
      g_.resize(nodeCount);
      parent_.resize(nodeCount);
      stamp_.resize(nodeCount, 0);
      closed_.resize(nodeCount, 0);
    }
    if (++search_ == 0) {
      std::fill(stamp_.begin(), stamp_.end(), 0);
      std::fill(closed_.begin(), closed_.end(), 0);
      search_ = 1;
    }
    heap_.clear();
    Open(start, 0, -1, heuristic(start));
    while (!heap_.empty()) {
      std::pop_heap(heap_.begin(), heap_.end(), Greater{});
      Entry e = heap_.back();
      heap_.pop_back();
      int n = e.node;
      if (closed_[n] == search_) continue;
      closed_[n] = search_;
      if (n == goal) {
        for (int c = goal; c >= 0; c = parent_[c]) out.push_back(c);
        std::reverse(out.begin(), out.end());
        return true;
      }
      float gn = g_[n];
      neighbours(n, [&](int o, float cost) {
        if (closed_[o] == search_) return;
        float g = gn + cost;
        if (stamp_[o] == search_ && g >= g_[o]) return;
        Open(o, g, n, g + heuristic(o));
      });
    }
    return false;
  }

 private:
  struct Entry {
    float f;
    float h;
    int node;
  };
  // Ties go to the entry nearer the goal, which keeps the search narrow.
  // A function object, not a function pointer, so the heap calls inline.
  struct Greater {
    bool operator()(const Entry& a, const Entry& b) const { return a.f > b.f || (a.f == b.f && a.h > b.h); }
  };
  void Open(int n, float g, int parent, float f) {
    g_[n] = g;
    parent_[n] = parent;
    stamp_[n] = search_;
    heap_.push_back({f, f - g, n});
    std::push_heap(heap_.begin(), heap_.end(), Greater{});
  }
  std::vector<float> g_;
  std::vector<int> parent_;
  std::vector<uint32_t> stamp_, closed_;
  std::vector<Entry> heap_;
  uint32_t search_ = 0;
};

}  // namespace engine::detail
