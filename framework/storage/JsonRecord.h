#pragma once
// Saved records mapped to JSON with their mapping kept out of headers:
// a record's header declares it with JSON_RECORD(Type) (declarations only,
// no JSON library), and the one source file that owns it defines it with
// JSON_RECORD_FIELDS(Type, field...) after including
// "framework/storage/RecordField.h". Its text has the JSON library's sorted
// keys. A record whose text keeps its keys in the order the fields are
// listed is declared with JSON_RECORD_ORDERED(Type) and defined with
// JSON_RECORD_ORDERED_FIELDS(Type, field...); its nested records are
// ordered ones too, defined before it.
//
// Reading is the same in both: missing keys read as the field's default, as
// a record of an older version saved them; a value of the wrong kind or a
// number outside its field's range makes the text unreadable. A
// std::optional field is written as null when empty and reads empty when its
// key is missing or null. A field named by JSON_RECORD_NULL_AS_MISSING(Type,
// field) before the definition reads a saved null as a missing key.
#include <string>

#include <nlohmann/json_fwd.hpp>

#define JSON_RECORD(Type)                                       \
  void to_json(nlohmann::json& j, const Type& v);               \
  void from_json(const nlohmann::json& j, Type& v);             \
  /* The record as text, and back; FromRecordText throws on a text that does not read. */ \
  std::string ToRecordText(const Type& v);                      \
  void FromRecordText(const std::string& text, Type& v);

#define JSON_RECORD_ORDERED(Type) \
  JSON_RECORD(Type)               \
  void to_json(nlohmann::ordered_json& j, const Type& v);

#define JSON_RECORD_NULL_AS_MISSING(Type, field) \
  template <>                                    \
  struct GameFrame::RecordNullAsMissing<&Type::field> : std::true_type {};

#define JSON_RECORD_WRITE_FIELD(field) ::GameFrame::WriteRecordField(nlohmann_json_j, #field, nlohmann_json_t.field);
#define JSON_RECORD_READ_FIELD(field) \
  ::GameFrame::ReadMappedField<&JsonRecordType::field>(nlohmann_json_j, #field, nlohmann_json_t.field);

#define JSON_RECORD_TO_JSON(JsonType, Type, ...)                                         \
  void to_json(JsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                 \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_WRITE_FIELD, __VA_ARGS__))      \
  }

#define JSON_RECORD_FROM_JSON(Type, ...)                                              \
  void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {      \
    using JsonRecordType = Type;                                                      \
    ::GameFrame::RequireRecordObject(nlohmann_json_j, #Type);                         \
    nlohmann_json_t = Type{};                                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_READ_FIELD, __VA_ARGS__))    \
  }                                                                                   \
  void FromRecordText(const std::string& text, Type& v) { v = nlohmann::json::parse(text).get<Type>(); }

#define JSON_RECORD_FIELDS(Type, ...)                  \
  JSON_RECORD_TO_JSON(nlohmann::json, Type, __VA_ARGS__) \
  JSON_RECORD_FROM_JSON(Type, __VA_ARGS__)             \
  std::string ToRecordText(const Type& v) { return nlohmann::json(v).dump(); }

#define JSON_RECORD_ORDERED_FIELDS(Type, ...)                  \
  JSON_RECORD_TO_JSON(nlohmann::json, Type, __VA_ARGS__)         \
  JSON_RECORD_TO_JSON(nlohmann::ordered_json, Type, __VA_ARGS__) \
  JSON_RECORD_FROM_JSON(Type, __VA_ARGS__)                     \
  std::string ToRecordText(const Type& v) { return nlohmann::ordered_json(v).dump(); }
