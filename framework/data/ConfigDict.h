#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/data/BaseConfig.h"

namespace GameFrame {

// Rows of a table filed by their UniqueID, kept in file order beside the key
// index: tables are read "in table order" as often as by key.
template <class T>
class ConfigDict {
 public:
  using value_type = std::pair<const ConfigKey, T>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  void reserve(size_t n) {
    rows_.reserve(n);
    index_.reserve(n);
  }
  void clear() {
    rows_.clear();
    index_.clear();
  }

  // In file order (rows added later after earlier ones).
  iterator begin() { return rows_.begin(); }
  iterator end() { return rows_.end(); }
  const_iterator begin() const { return rows_.begin(); }
  const_iterator end() const { return rows_.end(); }

  iterator find(const ConfigKey& key) {
    auto it = index_.find(key);
    return it == index_.end() ? rows_.end() : rows_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  const_iterator find(const ConfigKey& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? rows_.end() : rows_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  bool contains(const ConfigKey& key) const { return index_.count(key) != 0; }
  size_t count(const ConfigKey& key) const { return index_.count(key); }
  // Throws std::out_of_range for a key that is not there.
  T& at(const ConfigKey& key) { return rows_.at(index_.at(key)).second; }
  const T& at(const ConfigKey& key) const { return rows_.at(index_.at(key)).second; }

  // Adds the row at the end unless its key is there already (that row stays).
  std::pair<iterator, bool> try_emplace(ConfigKey key, T row) {
    if (auto it = find(key); it != end()) return {it, false};
    index_.emplace(key, rows_.size());
    rows_.emplace_back(std::move(key), std::move(row));
    return {rows_.end() - 1, true};
  }
  std::pair<iterator, bool> emplace(ConfigKey key, T row) { return try_emplace(std::move(key), std::move(row)); }

 private:
  std::vector<value_type> rows_;
  std::unordered_map<ConfigKey, size_t, ConfigKeyHash> index_;
};

}  // namespace GameFrame
