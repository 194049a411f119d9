#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

namespace engine::detail {

// A bounding-volume tree over the colliders' world bounds, for ray casts and
// overlap tests. Built when the set of colliders changes and refitted when
// they move. Rays walk it near child first and stop at the reach they are
// given, which a visitor may shorten as it keeps hits.
template <typename Item>
class QueryTree {
 public:
  // `bounds(item)` gives an item's current world bounds.
  template <typename BoundsOf>
  void Build(std::vector<Item> items, BoundsOf&& bounds) {
    items_ = std::move(items);
    nodes_.clear();
    boxes_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) boxes_[i] = Box::From(bounds(items_[i]));
    order_.resize(items_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
    if (!items_.empty()) BuildNode(0, int(items_.size()));
    // Keep items and their boxes in leaf order.
    std::vector<Item> sorted;
    std::vector<Box> sortedBoxes;
    sorted.reserve(items_.size());
    for (int i : order_) {
      sorted.push_back(items_[i]);
      sortedBoxes.push_back(boxes_[i]);
    }
    items_ = std::move(sorted);
    boxes_ = std::move(sortedBoxes);
  }

  template <typename BoundsOf>
  void Refit(BoundsOf&& bounds) {
    for (size_t i = 0; i < items_.size(); ++i) boxes_[i] = Box::From(bounds(items_[i]));
    // Children come after their parent, so a reverse walk sees them first.
    for (int n = int(nodes_.size()) - 1; n >= 0; --n) {
      Node& node = nodes_[n];
      if (node.count > 0) {
        node.box = boxes_[node.first];
        for (int i = 1; i < node.count; ++i) node.box.Grow(boxes_[node.first + i]);
      } else {
        node.box = nodes_[n + 1].box;
        node.box.Grow(nodes_[node.first].box);
      }
    }
  }

  // visit(item, maxDistance&): may lower maxDistance.
  template <typename Visit>
  void Ray(Vector3 origin, Vector3 dir, float maxDistance, Visit&& visit) const {
    if (nodes_.empty()) return;
    float inv[3] = {SafeInv(dir.x), SafeInv(dir.y), SafeInv(dir.z)};
    float o[3] = {origin.x, origin.y, origin.z};
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& node = nodes_[stack[--top]];
      float tn;
      if (!node.box.Ray(o, inv, maxDistance, tn)) continue;
      if (node.count > 0) {
        for (int i = 0; i < node.count; ++i) {
          float ti;
          if (boxes_[node.first + i].Ray(o, inv, maxDistance, ti)) visit(items_[node.first + i], maxDistance);
        }
        continue;
      }
      int a = int(&node - nodes_.data()) + 1, b = node.first;
      float ta, tb;
      bool ha = nodes_[a].box.Ray(o, inv, maxDistance, ta), hb = nodes_[b].box.Ray(o, inv, maxDistance, tb);
      if (top + 2 > 64) {
        // Never on trees of sane depth; stay correct anyway.
        if (ha) VisitAll(a, visit, maxDistance);
        if (hb) VisitAll(b, visit, maxDistance);
        continue;
      }
      if (ha && hb) {
        // The far child goes first on the stack, so the near one is popped first.
        if (ta <= tb) {
          stack[top++] = b;
          stack[top++] = a;
        } else {
          stack[top++] = a;
          stack[top++] = b;
        }
      } else if (ha) {
        stack[top++] = a;
      } else if (hb) {
        stack[top++] = b;
      }
    }
  }

  template <typename Visit>
  void Overlap(const Bounds& query, Visit&& visit) const {
    if (nodes_.empty()) return;
    Box q = Box::From(query);
    std::vector<int> stack{0};
    while (!stack.empty()) {
      int n = stack.back();
      stack.pop_back();
      const Node& node = nodes_[n];
      if (!node.box.Overlaps(q)) continue;
      if (node.count > 0) {
        for (int i = 0; i < node.count; ++i)
          if (boxes_[node.first + i].Overlaps(q)) visit(items_[node.first + i]);
        continue;
      }
      stack.push_back(n + 1);
      stack.push_back(node.first);
    }
  }

  size_t Size() const { return items_.size(); }

 private:
  struct Box {
    float mn[3], mx[3];
    static Box From(const Bounds& b) {
      Vector3 a = b.min(), c = b.max();
      return {{a.x, a.y, a.z}, {c.x, c.y, c.z}};
    }
    void Grow(const Box& o) {
      for (int i = 0; i < 3; ++i) {
        mn[i] = std::min(mn[i], o.mn[i]);
        mx[i] = std::max(mx[i], o.mx[i]);
      }
    }
    bool Overlaps(const Box& o) const {
      for (int i = 0; i < 3; ++i)
        if (mn[i] > o.mx[i] || mx[i] < o.mn[i]) return false;
      return true;
    }
    // Slab test; boxes are padded a hair so a ray along a face still enters.
    bool Ray(const float* o, const float* inv, float maxT, float& tEnter) const {
      float t0 = 0, t1 = maxT;
      for (int i = 0; i < 3; ++i) {
        float lo = mn[i] - 1e-4f, hi = mx[i] + 1e-4f;
        if (std::isinf(inv[i])) {
          if (o[i] < lo || o[i] > hi) return false;
          continue;
        }
        float a = (lo - o[i]) * inv[i], b = (hi - o[i]) * inv[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
      }
      tEnter = t0;
      return true;
    }
  };
  struct Node {
    Box box;
    int first;  // leaf: first item; inner: the right child (the left is the next node)
    int count;  // items in a leaf, 0 for an inner node
  };

  static float SafeInv(float d) { return d == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / d; }

  template <typename Visit>
  void VisitAll(int n, Visit& visit, float& maxDistance) const {
    const Node& node = nodes_[n];
    if (node.count > 0) {
      for (int i = 0; i < node.count; ++i) visit(items_[node.first + i], maxDistance);
      return;
    }
    VisitAll(n + 1, visit, maxDistance);
    VisitAll(node.first, visit, maxDistance);
  }

  // Median split on the widest axis of the centres; leaves of up to four.
  int BuildNode(int begin, int end) {
    int index = int(nodes_.size());
    nodes_.push_back({});
    Box box = boxes_[order_[begin]];
    Box centres{};
    for (int k = 0; k < 3; ++k) centres.mn[k] = centres.mx[k] = Centre(order_[begin], k);
    for (int i = begin; i < end; ++i) {
      box.Grow(boxes_[order_[i]]);
      for (int k = 0; k < 3; ++k) {
        centres.mn[k] = std::min(centres.mn[k], Centre(order_[i], k));
        centres.mx[k] = std::max(centres.mx[k], Centre(order_[i], k));
      }
    }
    nodes_[index].box = box;
    if (end - begin <= 4) {
      nodes_[index].first = begin;
      nodes_[index].count = end - begin;
      return index;
    }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
      if (centres.mx[k] - centres.mn[k] > centres.mx[axis] - centres.mn[axis]) axis = k;
    int mid = (begin + end) / 2;
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                     [&](int a, int b) { return Centre(a, axis) < Centre(b, axis); });
    BuildNode(begin, mid);
    int right = BuildNode(mid, end);
    nodes_[index].first = right;
    nodes_[index].count = 0;
    return index;
  }
  float Centre(int item, int axis) const { return 0.5f * (boxes_[item].mn[axis] + boxes_[item].mx[axis]); }

  std::vector<Item> items_;
  std::vector<Box> boxes_;  // per item, in the items' order
  std::vector<int> order_;
  std::vector<Node> nodes_;
};

}  // namespace engine::detail
