#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Transform.h"  // every game object has one; callers reach it through transform()

namespace engine {

class Component;
class Transform;
class Scene;
struct TemplateSource;

// A scene object: a name, an active switch, a layer and tag, a place in the
// hierarchy and its components (the transform first). The engine owns every
// game object; make them with Create and end them with Object::Destroy.
class GameObject : public Object {
 public:
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;
  ENGINE_POOLED(GameObject)

  Transform* transform() const { return transform_; }
  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  GameObject* Root();
  // The scene of the root object; empty while it is being destroyed.
  Scene* GetScene() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    SceneChanges::Note();
  }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->passes_ = LifecyclePassesOf<T>();
    Attach(std::move(c));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  using ComponentList = std::vector<std::unique_ptr<Component>, PooledAllocator<std::unique_ptr<Component>>>;
  const ComponentList& Components() const { return components_; }
  // Components taken off this object so far: with the list's length it tells
  // a reader that kept something about the list whether it still holds.
  uint32_t ComponentRemovals() const { return componentRemovals_; }

  // The template node a template-made object was built from (see
  // ObjectTemplate::Copy); empty for objects made in code.
  const std::shared_ptr<const TemplateSource>& Source() const { return source_; }
  const nlohmann::json* SourceNode() const { return sourceNode_; }
  void SetSource(std::shared_ptr<const TemplateSource> source, const nlohmann::json* node) {
    source_ = std::move(source);
    sourceNode_ = source_ ? node : nullptr;
  }

  // The first active object with this name, or with this slash path from a root ("Canvas/Panel/Button").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive();
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  static const std::vector<GameObject*>& AllObjects();

  ComponentList components_;  // room for four from the start, from the pool
  uint32_t componentRemovals_ = 0;
  std::shared_ptr<const TemplateSource> source_;
  const nlohmann::json* sourceNode_ = nullptr;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Scene* scene_ = nullptr;  // set on roots; children use their root's
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when placed in an active hierarchy
  size_t storeIndex_ = 0;           // slot in the engine's object store
  bool dying_ = false;              // in a destroy batch now
};

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (GameObject* g : AllObjects()) {
    if (g->IsDestroying() || (!includeInactive && !g->activeInHierarchy_)) continue;
    if (T* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* g : AllObjects()) {
    if (g->IsDestroying() || (!includeInactive && !g->activeInHierarchy_)) continue;
    for (T* t : g->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace engine
