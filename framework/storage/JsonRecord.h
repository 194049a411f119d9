#pragma once
// Saved records mapped to JSON with their mapping kept out of headers:
// a record's header declares it with JSON_RECORD(Type) (declarations only,
// no JSON library), and the one source file that owns it defines it with
// JSON_RECORD_FIELDS(Type, field...) after including
// "framework/storage/RecordField.h". Missing keys read as the field's
// default, as a record of an older version saved them; a value of the wrong
// kind or a number outside its field's range makes the text unreadable.
#include <string>

#include <nlohmann/json_fwd.hpp>

#define JSON_RECORD(Type)                                       \
  void to_json(nlohmann::json& j, const Type& v);               \
  void from_json(const nlohmann::json& j, Type& v);             \
  /* The record as text, and back; FromRecordText throws on a text that does not read. */ \
  std::string ToRecordText(const Type& v);                      \
  void FromRecordText(const std::string& text, Type& v);

#define JSON_RECORD_READ_FIELD(field) ::GameFrame::ReadRecordField(nlohmann_json_j, #field, nlohmann_json_t.field);

#define JSON_RECORD_FIELDS(Type, ...)                                                                 \
  void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                          \
  }                                                                                                   \
  void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {                     \
    ::GameFrame::RequireRecordObject(nlohmann_json_j, #Type);                                         \
    nlohmann_json_t = Type{};                                                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_READ_FIELD, __VA_ARGS__))                    \
  }                                                                                                   \
  std::string ToRecordText(const Type& v) { return nlohmann::json(v).dump(); }                        \
  void FromRecordText(const std::string& text, Type& v) { v = nlohmann::json::parse(text).get<Type>(); }
