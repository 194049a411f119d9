#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace GameFrame {

// The instance of a manager component that lives on a scene object of its own
// name: `known` while it lives, else the T on the object `name` (object and
// component made when missing), kept across scene loads and remembered in `known`.
template <class T>
T* NamedComponentInstance(engine::Ref<T>& known, const char* name) {
  if (T* t = known.Get()) return t;
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go) go = engine::GameObject::Create(name);
  T* t = go->GetComponent<T>();
  if (!t) t = go->AddComponent<T>();
  engine::Object::DontDestroyOnLoad(go);
  known = t;
  return t;
}

}  // namespace GameFrame
