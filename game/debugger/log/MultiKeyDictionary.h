#pragma once
#include <map>
#include <unordered_map>

// A dictionary of dictionaries: key1 -> (key2 -> value).
template <class T1, class T2, class T3>
class MultiKeyDictionary {
 public:
  using Inner = std::unordered_map<T2, T3>;

  // Looks without adding: an unknown key1 stays unknown.
  bool ContainsKey(const T1& key1, const T2& key2) const {
    auto it = outer_.find(key1);
    return it != outer_.end() && it->second.count(key2) != 0;
  }
  // The inner dictionary of key1, created empty and kept on first use.
  Inner& operator[](const T1& key1) { return outer_[key1]; }
  // The value under both keys, or null.
  const T3* Find(const T1& key1, const T2& key2) const {
    auto it = outer_.find(key1);
    if (it == outer_.end()) return nullptr;
    auto in = it->second.find(key2);
    return in == it->second.end() ? nullptr : &in->second;
  }
  size_t Count() const { return outer_.size(); }
  void Clear() { outer_.clear(); }

 private:
  std::unordered_map<T1, Inner> outer_;
};
