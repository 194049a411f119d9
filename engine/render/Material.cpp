/*
 * Keeps a material's properties in one map per type, so one name can hold a float and a colour
 * side by side. Getters look a name up without adding it and fall back to a default; setters
 * insert or overwrite, then call Changed() to take a new revision. Caches keyed on the revision
 * rely on that last step, so a new setter that alters the look needs it too.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

// name_ is declared before shader_, so it is copied from shaderName before the move takes the
// string.
Material::Material(std::string shaderName) : name_(shaderName), shader_(std::move(shaderName)) {
  colors_["_Color"] = Color::white();
}

// The copy shares its textures with the source but gets its own revision. An instance of an
// instance carries the suffix twice.
std::shared_ptr<Material> Material::CreateInstance() const {
  auto m = std::make_shared<Material>(*this);
  m->name_ += " (Instance)";
  return m;
}

// A texture set to null still counts as present.
bool Material::HasProperty(std::string_view name) const {
  return floats_.find(name) != floats_.end() || colors_.find(name) != colors_.end() ||
         vectors_.find(name) != vectors_.end() || textures_.find(name) != textures_.end();
}

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(std::string_view name, float v) {
  floats_.insert_or_assign(std::string(name), v);
  Changed();
}
// Truncates toward zero: a stored 1.9 reads as 1.
int Material::GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}
void Material::SetColor(std::string_view name, Color c) {
  colors_.insert_or_assign(std::string(name), c);
  Changed();
}

Vector4 Material::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4{} : it->second;
}
void Material::SetVector(std::string_view name, Vector4 v) {
  vectors_.insert_or_assign(std::string(name), v);
  Changed();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
  textures_.insert_or_assign(std::string(name), std::move(t));
  Changed();
}

// Takes a new revision even when the keyword was already on.
void Material::EnableKeyword(std::string_view k) {
  if (!IsKeywordEnabled(k)) keywords_.emplace_back(k);
  Changed();
}
void Material::DisableKeyword(std::string_view k) {
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), k), keywords_.end());
  Changed();
}
bool Material::IsKeywordEnabled(std::string_view k) const {
  return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

bool Material::HasShaderPass(std::string_view tag) const {
  return std::find(passTags_.tags.begin(), passTags_.tags.end(), tag) != passTags_.tags.end();
}

}  // namespace engine
