#pragma once
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The console's windows find their controls by child path when they start.
struct ChildControl {
  // The component T of the child at `path` below `self` (or the child's
  // transform, when T is a transform type); empty when there is none.
  template <class T>
  static T* Find(const engine::Component* self, const char* path) {
    engine::Transform* t = self ? self->transform()->Find(path) : nullptr;
    if (!t) return nullptr;
    if constexpr (std::is_base_of_v<engine::Transform, T>) return dynamic_cast<T*>(t);
    else return t->gameObject()->GetComponent<T>();
  }
  static engine::GameObject* Object(const engine::Component* self, const char* path) {
    engine::Transform* t = self ? self->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
};
