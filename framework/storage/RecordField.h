#pragma once
// Reading a saved record's fields: the checked number reading (NumberField)
// under the shapes records take (lists, sets, maps, nested records, optional
// values). A missing key keeps the field as it is (an older record left it
// out), but empties an optional one; a value of the wrong kind or a number
// outside its field's range throws, so the record's owner refuses the whole
// text as unreadable instead of keeping a coerced value. For the sources that
// map records; includes the JSON library.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/storage/NumberField.h"

namespace GameFrame {

namespace recordfield {

template <class T>
struct Shape {
  static constexpr int kind = 0;  // a record of its own, or a plain value
};
template <class E, class A>
struct Shape<std::vector<E, A>> {
  static constexpr int kind = 1;
};
template <class K, class C, class A>
struct Shape<std::set<K, C, A>> {
  static constexpr int kind = 2;
};
template <class K, class V, class C, class A>
struct Shape<std::map<K, V, C, A>> {
  static constexpr int kind = 3;
};
template <class K, class V, class H, class E, class A>
struct Shape<std::unordered_map<K, V, H, E, A>> {
  static constexpr int kind = 3;
};
template <class T>
struct Shape<std::optional<T>> {
  static constexpr int kind = 4;  // null when empty
};

// Throws the refusal: names the field and shows the start of the value.
[[noreturn]] inline void Refuse(std::string_view field, const char* wanted, const nlohmann::json& v) {
  std::string shown = v.dump();
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  throw std::runtime_error(std::string(field) + " is not " + wanted + ": " + shown);
}

template <class T>
void ReadValue(const nlohmann::json& v, std::string_view field, T& out);

template <class K>
K ReadKey(const nlohmann::json& v, std::string_view field) {
  K k{};
  ReadValue(v, field, k);
  return k;
}

template <class T>
void ReadValue(const nlohmann::json& v, std::string_view field, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) Refuse(field, "a boolean", v);
    out = v.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> u{};
    ReadValue(v, field, u);
    out = static_cast<T>(u);
  } else if constexpr (std::is_arithmetic_v<T>) {
    auto n = numberfield::FromJson<T>(v);
    if (!n) Refuse(field, numberfield::TypeName<T>(), v);
    out = *n;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) Refuse(field, "a text", v);
    out = v.get<std::string>();
  } else if constexpr (Shape<T>::kind == 1 || Shape<T>::kind == 2) {
    if (!v.is_array()) Refuse(field, "a list", v);
    T list;
    for (const auto& e : v) {
      typename T::value_type x{};
      ReadValue(e, field, x);
      if constexpr (Shape<T>::kind == 1) list.push_back(std::move(x));
      else list.insert(std::move(x));
    }
    out = std::move(list);
  } else if constexpr (Shape<T>::kind == 3) {
    using K = typename T::key_type;
    T map;
    if constexpr (std::is_same_v<K, std::string>) {
      if (!v.is_object()) Refuse(field, "an object", v);
      for (auto it = v.begin(); it != v.end(); ++it) ReadValue(it.value(), field, map[it.key()]);
    } else {
      // The JSON library writes a map of other keys as a list of [key, value] pairs.
      if (!v.is_array()) Refuse(field, "a list of pairs", v);
      for (const auto& pair : v) {
        if (!pair.is_array() || pair.size() != 2) Refuse(field, "a [key, value] pair", pair);
        ReadValue(pair[1], field, map[ReadKey<K>(pair[0], field)]);
      }
    }
    out = std::move(map);
  } else if constexpr (Shape<T>::kind == 4) {
    if (v.is_null()) {
      out.reset();
    } else {
      typename T::value_type x{};
      ReadValue(v, field, x);
      out = std::move(x);
    }
  } else {
    // A nested record, read by its own (checked) from_json.
    if (!v.is_object()) Refuse(field, "an object", v);
    out = v.get<T>();
  }
}

}  // namespace recordfield

// The value under `key` into `field`, checked; nothing when the key is
// missing, unless the field is optional: then it is emptied.
template <class T>
void ReadRecordField(const nlohmann::json& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it != j.end()) recordfield::ReadValue(*it, key, field);
  else if constexpr (recordfield::Shape<T>::kind == 4) field.reset();
}

// Set for a mapped record's field (JSON_RECORD_NULL_AS_MISSING) whose saved
// null stands for a key left out.
template <auto Member>
struct RecordNullAsMissing : std::false_type {};

// A mapped record's field, read as ReadRecordField does, with its field's null rule.
template <auto Member, class T>
void ReadMappedField(const nlohmann::json& j, const char* key, T& field) {
  if constexpr (RecordNullAsMissing<Member>::value) {
    auto it = j.find(key);
    if (it != j.end() && it->is_null()) return;
  }
  ReadRecordField(j, key, field);
}

// A mapped record's field under `key`; an empty optional one as null.
template <class Json, class T>
void WriteRecordField(Json& j, const char* key, const T& field) {
  if constexpr (recordfield::Shape<T>::kind == 4) {
    if (field) j[key] = *field;
    else j[key] = nullptr;
  } else {
    j[key] = field;
  }
}

// A record's text must be a JSON object; anything else is unreadable.
inline void RequireRecordObject(const nlohmann::json& j, const char* record) {
  if (!j.is_object()) recordfield::Refuse(record, "a record object", j);
}

}  // namespace GameFrame
