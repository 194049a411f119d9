// GameObject: the parts that forward to the engine, and the finds over every object.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  kind_ = Kind::GameObject;
  components_.reserve(4);
}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) { return Engine::Require().CreateObject(std::move(name), parent); }

void GameObject::Attach(std::unique_ptr<Component> c) {
  SceneChanges::Note();
  Engine::Require().Attach(this, std::move(c));
}

GameObject* GameObject::Root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

// Null once UnloadScene has detached the root, although the objects themselves last until the end
// of the frame.
Scene* GameObject::GetScene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

void GameObject::SetActive(bool active) {
  // Compares the object's own switch, not its effective state: a child switched on under an
  // inactive parent stays inactive in the hierarchy.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  SceneChanges::Note();
  Engine::Require().RefreshActive(this);
}

void GameObject::RefreshActive() { Engine::Require().RefreshActive(this); }

const std::vector<GameObject*>& GameObject::AllObjects() { return Engine::Require().AllObjects(); }

GameObject* GameObject::Find(std::string_view path) {
  bool fromRoot = !path.empty() && path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  size_t slash = path.find('/');
  // Without a slash the name may belong to an object at any depth, and the first active match in
  // store order wins.
  if (slash == std::string_view::npos) {
    for (GameObject* g : AllObjects())
      if (!g->IsDestroying() && g->activeInHierarchy_ && g->Name() == path) return g;
    return nullptr;
  }
  // "Canvas/Panel/Button" splits into the root name "Canvas" and the rest "Panel/Button", which
  // the root's transform resolves.
  std::string_view first = path.substr(0, slash), rest = path.substr(slash + 1);
  for (GameObject* g : AllObjects()) {
    if (g->IsDestroying() || g->parent_ || g->Name() != first) continue;
    // A root that lacks the path, or whose match is inactive, doesn't end the search: another root
    // of the same name may still have it.
    if (Transform* t = g->transform()->Find(rest); t && t->gameObject()->activeInHierarchy_) return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : AllObjects())
    if (!g->IsDestroying() && g->activeInHierarchy_ && g->tag_ == tag) return g;
  return nullptr;
}

// The result is a separate list, so the caller can create or destroy objects while walking it.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : AllObjects())
    if (!g->IsDestroying() && g->activeInHierarchy_ && g->tag_ == tag) out.push_back(g);
  return out;
}

}  // namespace engine
