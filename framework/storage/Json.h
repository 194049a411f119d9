#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/storage/TextFormat.h"

namespace GameFrame {

// One parsed node of the framework's own JSON.
class JsonData {
 public:
  using Value = std::variant<std::monostate, std::string, double, bool>;

  // "object", "array", or for a scalar "string", "number" or "bool"; empty for a fresh node.
  std::string type;
  // Elements of an array node; 0 otherwise.
  int count = 0;
  Value value;

  // Replaces the node of an existing key or adds the key at the end of the key list.
  void SetValue(const std::string& key, std::unique_ptr<JsonData> node);
  // Makes this node an array with members keyed "0" ... "n-1".
  void SetValue(std::vector<std::unique_ptr<JsonData>> elements);
  // The child node; null when the key is absent or maps to no node.
  const JsonData* Get(const std::string& key) const;
  const JsonData* Get(int index) const { return Get(std::to_string(index)); }
  bool Has(const std::string& key) const { return members_.count(key) != 0; }
  // Member keys in first-insertion order.
  const std::vector<std::string>& Keys() const { return keys_; }
  // The scalar's text form ("True"/"False" for bools); empty without a value.
  std::string ToString() const;

 private:
  std::map<std::string, std::unique_ptr<JsonData>> members_;
  std::vector<std::string> keys_;
};

// Describes a plain record's public fields, in declaration order, for Json:
//   struct Item { std::string Key; int Count = 0;
//     GF_JSON_FIELDS(GameFrame::JsonField("Key", &Item::Key), GameFrame::JsonField("Count", &Item::Count)) };
template <class C, class M>
struct JsonFieldDesc {
  const char* name;
  M C::*member;
};
template <class C, class M>
constexpr JsonFieldDesc<C, M> JsonField(const char* name, M C::*member) {
  return {name, member};
}
#define GF_JSON_FIELDS(...) \
  static auto JsonFields() { return std::make_tuple(__VA_ARGS__); }

template <class T>
concept JsonRecord = requires { T::JsonFields(); };

// A number text that does not convert to its field's type: the whole mapping gives nothing.
class JsonMappingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The framework's small JSON writer and lenient reader. It serves the options
// file only; everything else maps JSON with nlohmann-json.
//
// Reader leniency: bare keys, trailing commas, missing closers, CR/LF removed
// before scanning, nulls dropped from arrays, text after the root ignored.
// Texts: the writer escapes '"' and '\' with a backslash and the reader undoes
// exactly those two, so any text reads back except line breaks (removed
// before scanning); files without escapes read as before.
class Json {
 public:
  template <class T>
  static std::string ToJson(const T& value) {
    std::string out;
    WriteValue(out, value);
    return out;
  }

  // The root node, or null when the text does not parse.
  static std::unique_ptr<JsonData> ToObject(std::string_view text);

  // A new T filled from the text, or nothing when the text does not parse or
  // a number does not convert to its field's type.
  template <class T>
  static std::optional<T> ToObject(std::string_view text) {
    auto root = ToObject(text);
    if (!root) return std::nullopt;
    try {
      T out{};
      if (!GetT(root.get(), out)) return std::nullopt;
      return out;
    } catch (const JsonMappingError&) {
      return std::nullopt;
    }
  }

  // Converts one node into `out`; false when the conversion gives nothing
  // (out untouched). Throws JsonMappingError for a number that does not parse.
  template <class T>
  static bool GetT(const JsonData* node, T& out);

  template <class T>
  static void WriteValue(std::string& out, const T& value);

  static void WriteText(std::string& out, std::string_view text);
  static bool ParseInt32(const std::string& text, int32_t& out);
  static bool ParseInt64(const std::string& text, int64_t& out);
  static bool ParseDouble(const std::string& text, double& out);

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct IsMap : std::false_type {};
  template <class K, class V, class C, class A>
  struct IsMap<std::map<K, V, C, A>> : std::true_type {};
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};
  template <class T>
  static constexpr bool IsNumber = std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                                   std::is_same_v<T, float> || std::is_same_v<T, double>;

  template <class K>
  static bool ConvertKey(const std::string& text, K& out);
};

template <class T>
void Json::WriteValue(std::string& out, const T& v) {
  if constexpr (IsOptional<T>::value) {
    if (v) WriteValue(out, *v); else out += "null";
  } else if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
    out += std::to_string(v);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    out += TextFormat::GeneralNumber(static_cast<double>(v), std::is_same_v<T, float>);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    WriteText(out, std::string_view(v));
  } else if constexpr (IsMap<T>::value) {
    out += '{';
    size_t i = 0;
    for (const auto& [key, value] : v) {
      ++i;
      bool skip = false;
      if constexpr (IsOptional<std::decay_t<decltype(value)>>::value) skip = !value.has_value();
      if (!skip) {
        if constexpr (std::is_convertible_v<const std::decay_t<decltype(key)>&, std::string_view>) {
          out += '"';
          out += std::string_view(key);
          out += '"';
        } else {
          WriteValue(out, key);
        }
        out += ':';
        WriteValue(out, value);
      }
      // As in the files already written: the comma follows by position, so a
      // skipped last entry leaves ",}" (which the reader accepts).
      if (i != v.size()) out += ',';
    }
    out += '}';
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& e : v) {
      if (!first) out += ',';
      first = false;
      WriteValue(out, e);
    }
    out += ']';
  } else if constexpr (JsonRecord<T>) {
    out += '{';
    auto fields = T::JsonFields();
    constexpr size_t n = std::tuple_size_v<decltype(fields)>;
    size_t i = 0;
    std::apply(
        [&](const auto&... f) {
          ((out += '"', out += f.name, out += "\":", WriteValue(out, v.*(f.member)), out += (++i < n ? "," : "")), ...);
        },
        fields);
    out += '}';
  } else {
    // Other types have no JSON form here and write nothing.
  }
}

template <class K>
bool Json::ConvertKey(const std::string& text, K& out) {
  if constexpr (std::is_same_v<K, int32_t>) {
    return ParseInt32(text, out);
  } else if constexpr (std::is_same_v<K, float> || std::is_same_v<K, double>) {
    double d;
    if (!ParseDouble(text, d)) return false;
    out = static_cast<K>(d);
    return true;
  } else if constexpr (std::is_same_v<K, std::string>) {
    out = text;
    return true;
  } else {
    return false;
  }
}

template <class T>
bool Json::GetT(const JsonData* node, T& out) {
  if (!node) return false;
  if constexpr (IsOptional<T>::value) {
    typename T::value_type inner{};
    if (!GetT(node, inner)) return false;
    out = std::move(inner);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    std::string t = node->ToString();
    out = t.size() == 4 && (t[0] | 0x20) == 't' && (t[1] | 0x20) == 'r' && (t[2] | 0x20) == 'u' && (t[3] | 0x20) == 'e';
    return true;
  } else if constexpr (IsNumber<T>) {
    std::string t = node->ToString();
    if constexpr (std::is_same_v<T, int32_t>) {
      if (!ParseInt32(t, out)) throw JsonMappingError(t);
    } else if constexpr (std::is_same_v<T, int64_t>) {
      if (!ParseInt64(t, out)) throw JsonMappingError(t);
    } else {
      double d;
      if (!ParseDouble(t, d)) throw JsonMappingError(t);
      out = static_cast<T>(d);
    }
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = node->ToString();
    return true;
  } else if constexpr (IsVector<T>::value) {
    T list;
    for (int i = 0; i < node->count; ++i) {
      typename T::value_type e{};
      if (GetT(node->Get(i), e)) list.push_back(std::move(e));
    }
    out = std::move(list);
    return true;
  } else if constexpr (IsMap<T>::value) {
    if (node->Keys().empty()) return false;
    T map;
    for (const auto& key : node->Keys()) {
      typename T::mapped_type value{};
      if (!GetT(node->Get(key), value)) continue;
      typename T::key_type k{};
      if (!ConvertKey(key, k)) continue;
      map[std::move(k)] = std::move(value);
    }
    out = std::move(map);
    return true;
  } else if constexpr (JsonRecord<T>) {
    T record{};
    std::apply([&](const auto&... f) { (GetT(node->Get(f.name), record.*(f.member)), ...); }, T::JsonFields());
    out = std::move(record);
    return true;
  } else {
    return false;
  }
}

}  // namespace GameFrame
