#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/boot/GameFrameException.h"

namespace GameFrame {

// The key of a table row: an integer or a text.
using ConfigKey = std::variant<int64_t, std::string>;

std::string ConfigKeyToString(const ConfigKey& key);

struct ConfigKeyHash {
  size_t operator()(const ConfigKey& k) const noexcept {
    if (auto* i = std::get_if<int64_t>(&k)) return std::hash<int64_t>{}(*i);
    return std::hash<std::string>{}(std::get<std::string>(k)) ^ 0x9e3779b97f4a7c15ULL;
  }
};

// Base of every configuration-table row. A row class filed into a
// dictionary overrides UniqueID; the base throws, so a table without a key
// column can only be read as a list.
class BaseConfig {
 public:
  virtual ~BaseConfig() = default;
  virtual ConfigKey UniqueID() const { throw GameFrameException("UniqueID is not implemented for this table"); }

  // A cell holding a list of lists.
  struct ListArrayInt {
    std::vector<int32_t> datas;
  };
  struct ListArrayString {
    std::vector<std::string> datas;
  };
};

// The wrapper of the object form: {"Datas":[rows]}.
template <class T>
struct UnSerialization {
  std::optional<std::vector<T>> Datas;
};

}  // namespace GameFrame
