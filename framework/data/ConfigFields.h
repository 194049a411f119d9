#pragma once
// The readers behind CONFIG_FIELDS: how table cells become row fields, from
// nlohmann-json trees and from the lean table reader. Included by the code
// that reads tables; a header that only declares row classes needs BaseConfig.h.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/boot/GameFrameException.h"
#include "framework/data/BaseConfig.h"
#include "framework/data/TableJson.h"

namespace GameFrame {

namespace configcell {

// Cells come from spreadsheets: a number column may carry "12" and a text
// column 12, so each reader accepts the other form where the value is plain.
// A value of a shape that cannot convert is a type error of the mapper.
inline void Read(const nlohmann::json& j, BaseConfig::ListArrayInt& out);
inline void Read(const nlohmann::json& j, BaseConfig::ListArrayString& out);
template <class T>
void Read(const nlohmann::json& j, std::vector<T>& out);
template <class T>
void Read(const nlohmann::json& j, std::optional<T>& out);

inline void Read(const nlohmann::json& j, std::string& out) {
  if (j.is_string()) out = j.get_ref<const std::string&>();
  else if (j.is_null()) out.clear();
  else if (j.is_number_integer() || j.is_number_float() || j.is_boolean()) out = j.dump();
  else j.get_to(out);
}

template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
void Read(const nlohmann::json& j, N& out) {
  if (j.is_number()) {
    out = j.get<N>();
  } else if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.empty()) { out = N{}; return; }
    N v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
      throw GameFrameException("cell \"" + s + "\" is not a number");
    out = v;
  } else if (j.is_null()) {
    out = N{};
  } else {
    j.get_to(out);
  }
}

inline void Read(const nlohmann::json& j, bool& out) {
  if (j.is_boolean()) out = j.get<bool>();
  else if (j.is_number()) out = j.get<double>() != 0;
  else if (j.is_string()) out = j.get_ref<const std::string&>() == "true" || j.get_ref<const std::string&>() == "True" || j.get_ref<const std::string&>() == "1";
  else if (j.is_null()) out = false;
  else j.get_to(out);
}

template <class E>
  requires std::is_enum_v<E>
void Read(const nlohmann::json& j, E& out) {
  std::underlying_type_t<E> v{};
  Read(j, v);
  out = static_cast<E>(v);
}

template <class T>
void Read(const nlohmann::json& j, std::vector<T>& out) {
  out.clear();
  if (j.is_null()) return;
  if (!j.is_array()) throw GameFrameException("cell is not a list");
  out.reserve(j.size());
  for (const auto& e : j) {
    T v{};
    Read(e, v);
    out.push_back(std::move(v));
  }
}

template <class T>
void Read(const nlohmann::json& j, std::optional<T>& out) {
  if (j.is_null()) { out.reset(); return; }
  T v{};
  Read(j, v);
  out = std::move(v);
}

inline void Read(const nlohmann::json& j, BaseConfig::ListArrayInt& out) {
  if (j.is_object()) {
    if (auto it = j.find("datas"); it != j.end()) Read(*it, out.datas);
  } else {
    Read(j, out.datas);
  }
}
inline void Read(const nlohmann::json& j, BaseConfig::ListArrayString& out) {
  if (j.is_object()) {
    if (auto it = j.find("datas"); it != j.end()) Read(*it, out.datas);
  } else {
    Read(j, out.datas);
  }
}

// Any other type goes through its own from_json.
template <class T>
  requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T>)
void Read(const nlohmann::json& j, T& out) {
  j.get_to(out);
}

template <class T>
void Field(const nlohmann::json& row, const char* name, T& field) {
  auto it = row.find(name);
  if (it != row.end()) Read(*it, field);
}

// The same rules over the table reader's nodes.
using tablejson::NodeRef;

void Read(const NodeRef& j, std::string& out);
void Read(const NodeRef& j, bool& out);
void Read(const NodeRef& j, BaseConfig::ListArrayInt& out);
void Read(const NodeRef& j, BaseConfig::ListArrayString& out);
template <class T>
void Read(const NodeRef& j, std::vector<T>& out);
template <class T>
void Read(const NodeRef& j, std::optional<T>& out);

// A number literal or a numeric text as N; throws when it is neither.
template <class N>
N NumberFrom(std::string_view s, bool literal) {
  N v{};
  if constexpr (std::is_integral_v<N>) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && p == s.data() + s.size()) return v;
    if (literal) {
      // "3.0" or "1e3" into an integer field: as the object mapper does, by truncation.
      double d = 0;
      auto [q, ec2] = std::from_chars(s.data(), s.data() + s.size(), d);
      if (ec2 == std::errc() && q == s.data() + s.size()) return static_cast<N>(d);
    }
  } else {
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec == std::errc() && p == s.data() + s.size()) return static_cast<N>(d);
  }
  throw GameFrameException("cell \"" + std::string(s) + "\" is not a number");
}

template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
void Read(const NodeRef& j, N& out) {
  switch (j.kind()) {
    case tablejson::Kind::Number: out = NumberFrom<N>(j.node().text, true); break;
    case tablejson::Kind::String: out = j.node().text.empty() ? N{} : NumberFrom<N>(j.node().text, false); break;
    case tablejson::Kind::Null: out = N{}; break;
    default: throw GameFrameException("cell is not a number");
  }
}

template <class E>
  requires std::is_enum_v<E>
void Read(const NodeRef& j, E& out) {
  std::underlying_type_t<E> v{};
  Read(j, v);
  out = static_cast<E>(v);
}

template <class T>
void Read(const NodeRef& j, std::vector<T>& out) {
  out.clear();
  if (j.is_null()) return;
  if (!j.is_array()) throw GameFrameException("cell is not a list");
  out.reserve(j.size());
  for (NodeRef e : j) {
    T v{};
    Read(e, v);
    out.push_back(std::move(v));
  }
}

template <class T>
void Read(const NodeRef& j, std::optional<T>& out) {
  if (j.is_null()) { out.reset(); return; }
  T v{};
  Read(j, v);
  out = std::move(v);
}

inline void Read(const NodeRef& j, std::string& out) {
  switch (j.kind()) {
    case tablejson::Kind::String:
    case tablejson::Kind::Number: out.assign(j.node().text); break;
    case tablejson::Kind::Null: out.clear(); break;
    case tablejson::Kind::Bool: out = j.node().boolean ? "true" : "false"; break;
    default: throw GameFrameException("cell is not a text");
  }
}

inline void Read(const NodeRef& j, bool& out) {
  switch (j.kind()) {
    case tablejson::Kind::Bool: out = j.node().boolean; break;
    case tablejson::Kind::Number: out = NumberFrom<double>(j.node().text, true) != 0; break;
    case tablejson::Kind::String: {
      auto t = j.node().text;
      out = t == "true" || t == "True" || t == "1";
      break;
    }
    case tablejson::Kind::Null: out = false; break;
    default: throw GameFrameException("cell is not a flag");
  }
}

inline void Read(const NodeRef& j, BaseConfig::ListArrayInt& out) {
  NodeRef d = j;
  if (j.is_object()) {
    if (!j.find("datas", d)) return;
  }
  Read(d, out.datas);
}
inline void Read(const NodeRef& j, BaseConfig::ListArrayString& out) {
  NodeRef d = j;
  if (j.is_object()) {
    if (!j.find("datas", d)) return;
  }
  Read(d, out.datas);
}

// Cells of other types go through their own from_json.
template <class T>
  requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T>)
void Read(const NodeRef& j, T& out) {
  if constexpr (requires { ReadRow(j, out); }) ReadRow(j, out);
  else j.ToJson().get_to(out);
}

template <class T>
void Field(tablejson::RowCursor& row, const char* name, T& field) {
  NodeRef cell = row.row();
  if (row.find(name, cell)) Read(cell, field);
}

}  // namespace configcell

}  // namespace GameFrame

// Maps a row class's fields to the row object's keys of the same names:
// missing keys keep the field's default, unknown keys are ignored.
//   struct ItemConfig : GameFrame::BaseConfig { int id = 0; std::string name; ... };
//   CONFIG_FIELDS(ItemConfig, id, name)
// Use it in the row class's namespace.
#define CONFIG_FIELD_READ_(f) ::GameFrame::configcell::Field(j, #f, v.f);
#define CONFIG_FIELDS(Type, ...)                                                                    \
  inline void from_json(const nlohmann::json& j, Type& v) {                                         \
    if (!j.is_object()) throw ::GameFrame::GameFrameException("row of " #Type " is not an object"); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CONFIG_FIELD_READ_, __VA_ARGS__))                      \
  }                                                                                                 \
  inline void ReadRow(const ::GameFrame::tablejson::NodeRef& row, Type& v) {                        \
    if (!row.is_object()) throw ::GameFrame::GameFrameException("row of " #Type " is not an object"); \
    ::GameFrame::tablejson::RowCursor j(row);                                                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CONFIG_FIELD_READ_, __VA_ARGS__))                      \
  }

namespace nlohmann {
template <class T>
struct adl_serializer<GameFrame::UnSerialization<T>> {
  static void from_json(const json& j, GameFrame::UnSerialization<T>& v) {
    if (!j.is_object()) throw GameFrame::GameFrameException("table is not an object");
    auto it = j.find("Datas");
    if (it == j.end() || it->is_null()) { v.Datas.reset(); return; }
    v.Datas = it->get<std::vector<T>>();
  }
};
}  // namespace nlohmann
