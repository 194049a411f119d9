#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// A template field that names another object by path: below the
// component's own object first ("." is the object itself), then below each
// of its parents, nearest first (a window's part finds its siblings'), then
// below its root.
// Resolved when the component wakes, since templates add children after components.
struct ObjectPath {
  std::string path;

  template <typename T>
  T* Resolve(const Component* self) const {
    if (path.empty() || !self || !self->gameObject()) return nullptr;
    Transform* t = path == "." ? self->transform() : self->transform()->Find(path);
    for (Transform* up = self->transform()->Parent(); !t && up; up = up->Parent()) t = up->Find(path);
    if (!t) t = self->transform()->Root()->Find(path);
    if (!t) return nullptr;
    if constexpr (std::is_base_of_v<Transform, T>) return dynamic_cast<T*>(t);
    else return t->GetComponent<T>();
  }
};

}  // namespace engine
