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
#include "framework/storage/NumberField.h"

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

// A number text or literal as N; throws when it is none or does not fit N.
template <class N>
N NumberFrom(std::string_view s) {
  if (auto v = numberfield::FromText<N>(s)) return *v;
  if (numberfield::FromText<double>(s))
    throw GameFrameException("cell " + std::string(s.substr(0, 40)) + " does not fit " + numberfield::TypeName<N>());
  throw GameFrameException("cell \"" + std::string(s.substr(0, 40)) + "\" is not a number");
}

template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
void Read(const nlohmann::json& j, N& out) {
  if (j.is_number()) {
    auto v = numberfield::FromJson<N>(j);
    if (!v) throw GameFrameException("cell " + j.dump().substr(0, 40) + " does not fit " + numberfield::TypeName<N>());
    out = *v;
  } else if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    out = s.empty() ? N{} : NumberFrom<N>(s);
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

template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
void Read(const NodeRef& j, N& out) {
  switch (j.kind()) {
    case tablejson::Kind::Number: out = NumberFrom<N>(j.node().text); break;
    case tablejson::Kind::String: out = j.node().text.empty() ? N{} : NumberFrom<N>(j.node().text); break;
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
    case tablejson::Kind::Number: out = NumberFrom<double>(j.node().text) != 0; break;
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

// A cell that does not read into its field: `field` is the path of field
// names from the row down ("rewards.datas").
class ConfigCellError : public GameFrameException {
 public:
  ConfigCellError(std::string field, const std::string& detail)
      : GameFrameException("field " + field + ": " + detail), field_(std::move(field)), detail_(detail) {}
  const std::string& field() const { return field_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string field_, detail_;
};

// Logs the innermost field's name once.
void LogCellError(std::string_view field, std::string_view detail);

template <class Cell, class T>
void ReadField(const Cell& cell, const char* name, T& field) {
  try {
    Read(cell, field);
  } catch (const ConfigCellError& e) {
    throw ConfigCellError(std::string(name) + "." + e.field(), e.detail());
  } catch (const GameFrameException& e) {
    LogCellError(name, e.what());
    throw ConfigCellError(name, e.what());
  }
}

template <class T>
void Field(const nlohmann::json& row, const char* name, T& field) {
  auto it = row.find(name);
  if (it != row.end()) ReadField(*it, name, field);
}

template <class T>
void Field(tablejson::RowCursor& row, const char* name, T& field) {
  NodeRef cell = row.row();
  if (row.find(name, cell)) ReadField(cell, name, field);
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
