#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

// Readers for the fields of object templates: a missing key leaves the
// value alone; a value of the wrong shape throws, and the component factory
// logs it.
namespace engine::ui_json {

inline void Read(const nlohmann::json& j, const char* key, float& v) { if (j.contains(key)) v = j.at(key).get<float>(); }
inline void Read(const nlohmann::json& j, const char* key, int& v) { if (j.contains(key)) v = j.at(key).get<int>(); }
inline void Read(const nlohmann::json& j, const char* key, bool& v) { if (j.contains(key)) v = j.at(key).get<bool>(); }
inline void Read(const nlohmann::json& j, const char* key, std::string& v) { if (j.contains(key)) v = j.at(key).get<std::string>(); }
inline void Read(const nlohmann::json& j, const char* key, Vector2& v) {
  if (!j.contains(key)) return;
  auto& a = j.at(key);
  v = {a.at(0).get<float>(), a.at(1).get<float>()};
}
inline void Read(const nlohmann::json& j, const char* key, Vector3& v) {
  if (!j.contains(key)) return;
  auto& a = j.at(key);
  v = {a.at(0).get<float>(), a.at(1).get<float>(), a.size() > 2 ? a.at(2).get<float>() : v.z};
}
inline void Read(const nlohmann::json& j, const char* key, Vector4& v) {
  if (!j.contains(key)) return;
  auto& a = j.at(key);
  v = {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>(), a.at(3).get<float>()};
}
inline void Read(const nlohmann::json& j, const char* key, Rect& v) {
  if (!j.contains(key)) return;
  auto& a = j.at(key);
  v = {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>(), a.at(3).get<float>()};
}
// [r, g, b, a] in 0..1 or an HTML colour text.
inline void Read(const nlohmann::json& j, const char* key, Color& v) {
  if (!j.contains(key)) return;
  auto& a = j.at(key);
  if (a.is_string()) {
    if (auto c = Color::FromHtml(a.get<std::string>())) v = *c;
    else throw std::runtime_error(std::string("bad colour in ") + key);
    return;
  }
  v = {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>(), a.size() > 3 ? a.at(3).get<float>() : 1.0f};
}
// Enumerations as their number.
template <typename E>
inline void ReadEnum(const nlohmann::json& j, const char* key, E& v) {
  if (j.contains(key)) v = static_cast<E>(j.at(key).get<int>());
}

}  // namespace engine::ui_json
