#pragma once
// Reading a saved record's fields strictly: a missing key keeps the field as
// it is (an older record left it out); a value of the wrong kind (a text for
// a number, a fraction, a number outside the field's range) throws, so the
// record's owner refuses the whole text instead of coercing a value.
// For the sources that map records; includes the JSON library.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace GameFrame {

template <class Int>
Int StrictWholeNumber(const nlohmann::json& v, const char* key) {
  static_assert(std::is_integral_v<Int> && std::is_signed_v<Int>);
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(u);
  } else if (v.is_number_integer()) {
    const auto s = v.get<int64_t>();
    if (s >= std::numeric_limits<Int>::min() && s <= std::numeric_limits<Int>::max()) return static_cast<Int>(s);
  }
  throw std::runtime_error(std::string(key) + " is not a whole number in range: " + v.dump());
}

template <class Int>
void ReadStrictField(const nlohmann::json& j, const char* key, Int& field) {
  auto it = j.find(key);
  if (it != j.end()) field = StrictWholeNumber<Int>(*it, key);
}

inline void ReadStrictField(const nlohmann::json& j, const char* key, bool& field) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_boolean()) throw std::runtime_error(std::string(key) + " is not a boolean: " + it->dump());
  field = it->get<bool>();
}

}  // namespace GameFrame
