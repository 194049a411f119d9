#pragma once
#include <vector>

namespace GameFrame {

// Growable lists of T borrowed for the length of one operation. A list keeps
// its capacity while it waits in the store, so a per-frame borrower stops
// allocating. Hands out the most recently released list first. Main thread only.
template <class T>
class GameFrameListPool {
 public:
  // An empty list: one released earlier, or a new one.
  static std::vector<T> Get() {
    auto& s = Store();
    if (s.empty()) return {};
    std::vector<T> list = std::move(s.back());
    s.pop_back();
    return list;
  }
  // Empties the list and keeps it for a later Get.
  static void Release(std::vector<T>&& list) {
    list.clear();
    Store().push_back(std::move(list));
  }
  static size_t StoredCount() { return Store().size(); }

 private:
  static std::vector<std::vector<T>>& Store() {
    static std::vector<std::vector<T>> store;
    return store;
  }
};

}  // namespace GameFrame
