#pragma once
#include <list>
#include <utility>
#include <vector>

#include "framework/runtime/RandomHelper.h"

// List shuffles over the framework's seedable random source.
class RandomTools {
 public:
  static RandomTools& Instance() {
    static RandomTools tools;
    return tools;
  }

  // Fisher-Yates in place, from the last element down.
  template <class T>
  void KnuthShuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
      const int j = GameFrame::RandomHelper::Random(0, i);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }

  // The first element, then runs of one to four head elements, each run
  // followed by the current last element. Empties `linkedList`.
  template <class T>
  std::vector<T> ShuffleWithHeadTailInsert(std::list<T>& linkedList) {
    std::vector<T> out;
    if (linkedList.empty()) return out;
    out.reserve(linkedList.size());
    auto takeHead = [&] {
      out.push_back(std::move(linkedList.front()));
      linkedList.pop_front();
    };
    takeHead();
    while (!linkedList.empty()) {
      int k = GameFrame::RandomHelper::Random(1, 4);
      if (static_cast<size_t>(k) >= linkedList.size()) k = static_cast<int>(linkedList.size());
      for (int i = 0; i < k; ++i) takeHead();
      if (!linkedList.empty()) {
        out.push_back(std::move(linkedList.back()));
        linkedList.pop_back();
      }
    }
    return out;
  }
};
