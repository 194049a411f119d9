/*
 * Reads a reference from template JSON and later finds what it names among live objects. Parsing
 * copies text and touches no objects, so it can run before the template's objects exist. Resolving
 * walks the path to an object, and a component lookup builds on that by comparing demangled type
 * names.
 */
#include "engine/assets/TemplateRef.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

TemplateRef TemplateRef::FromJson(const nlohmann::json& j) {
  TemplateRef r;
  if (j.is_string()) {
    r.path = j.get<std::string>();
    return r;
  }
  if (!j.is_object()) return r;
  auto text = [&](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  r.path = text("path");
  r.component = text("component");
  r.asset = text("asset");
  r.assetType = text("type");
  return r;
}

GameObject* TemplateRef::ResolveObject(const Component* holder) const {
  if (path.empty() || !holder || !holder->gameObject()) return nullptr;
  Transform* self = holder->transform();
  Transform* t = path == "." ? self : self->Find(path);
  // The holder's own subtree wins; the root is searched after a miss, and not when the holder is
  // the root, since that would repeat the same search.
  if (!t && self->Root() != self) t = self->Root()->Find(path);
  return t ? t->gameObject() : nullptr;
}

Component* TemplateRef::ResolveComponent(const Component* holder) const {
  GameObject* g = ResolveObject(holder);
  if (!g) return nullptr;
  for (const auto& c : g->Components())
    if (!c->IsDestroying() && TypeNameOf(*c) == component) return c.get();
  return nullptr;
}

std::string TemplateRef::TypeNameOf(const Component& c) {
  const char* raw = typeid(c).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so std::free must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : raw;
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
