/*
 * Builds a flat list of held objects with estimated sizes by walking the scenes and then asking
 * each registered source to append its own. The walk covers the active scene first and the
 * kept-across-loads scene second. An override, while set, replaces all of this, but the registered
 * sources stay stored and count again once it is emptied.
 */
#include "engine/core/ObjectRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct State {
  std::map<uint64_t, ObjectRegistry::Source> sources;
  uint64_t last = 0;
  ObjectRegistry::Source override_;
};
State& S() {
  static State s;
  return s;
}

// The demangled name is malloc memory, hence the std::free deleter. If demangling fails the raw
// name is used. Namespaces are cut off, so engine::Camera becomes "Camera".
std::string TypeName(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && d ? d.get() : t.name();
  if (const size_t colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

// Depth first: the object, its components, then each child's subtree.
void Walk(GameObject* g, std::vector<HeldObject>& out) {
  if (!g) return;
  out.push_back({g->Name(), "GameObject", static_cast<int64_t>(sizeof(GameObject) + g->Name().size())});
  for (const auto& c : g->Components())
    if (c) out.push_back({g->Name(), TypeName(typeid(*c)), static_cast<int64_t>(sizeof(*c))});
  for (int i = 0; i < g->transform()->ChildCount(); ++i) Walk(g->transform()->GetChild(i)->gameObject(), out);
}

void Scenes(std::vector<HeldObject>& out) {
  if (Scene* s = SceneManager::GetActiveScene())
    for (GameObject* g : s->GetRootGameObjects()) Walk(g, out);
  if (Scene* kept = SceneManager::DontDestroyOnLoadScene())
    for (GameObject* g : kept->GetRootGameObjects()) Walk(g, out);
}

}  // namespace

std::vector<HeldObject> ObjectRegistry::Snapshot() {
  std::vector<HeldObject> out;
  if (S().override_) {
    S().override_(out);
    return out;
  }
  Scenes(out);
  for (auto& [token, source] : S().sources) source(out);
  return out;
}

// Takes a full snapshot and filters it by exact type name, so it costs as much as the unfiltered
// one.
std::vector<HeldObject> ObjectRegistry::Snapshot(std::string_view type) {
  std::vector<HeldObject> all = Snapshot(), out;
  for (HeldObject& o : all)
    if (o.type == type) out.push_back(std::move(o));
  return out;
}

uint64_t ObjectRegistry::AddSource(Source source) {
  // Tokens start at 1, so 0 is never handed out.
  S().sources[++S().last] = std::move(source);
  return S().last;
}

void ObjectRegistry::RemoveSource(uint64_t token) { S().sources.erase(token); }

void ObjectRegistry::SetOverride(Source source) { S().override_ = std::move(source); }

}  // namespace engine
