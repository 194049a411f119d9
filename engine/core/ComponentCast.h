#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

// dynamic_cast<T*> of a component, with where T sits in the component's
// dynamic type kept after the first cast: a failed cast of a deep type walks
// its whole hierarchy, and every GetComponent asks each component of an
// object. For one complete type the place of a base (or its absence) never
// changes, so the kept offset gives what the cast would.
namespace detail {
struct CastMemo {
  static constexpr size_t kSlots = 64;  // direct-mapped by type; a collision casts again
  static constexpr std::ptrdiff_t kAbsent = PTRDIFF_MIN;
  const std::type_info* types[kSlots] = {};
  std::ptrdiff_t offsets[kSlots] = {};
};
}  // namespace detail

template <typename T, typename C>
T* ComponentCast(C* c) {
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<C>>) {
    return c;
  } else {
    if (!c) return nullptr;
    thread_local detail::CastMemo memo;
    const std::type_info* type = &typeid(*c);
    const size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % detail::CastMemo::kSlots;
    auto* bytes = const_cast<char*>(reinterpret_cast<const volatile char*>(c));
    if (memo.types[slot] == type) {
      const std::ptrdiff_t offset = memo.offsets[slot];
      return offset == detail::CastMemo::kAbsent ? nullptr : reinterpret_cast<T*>(bytes + offset);
    }
    T* t = dynamic_cast<T*>(c);
    memo.types[slot] = type;
    memo.offsets[slot] =
        t ? reinterpret_cast<const volatile char*>(t) - reinterpret_cast<const volatile char*>(c) : detail::CastMemo::kAbsent;
    return t;
  }
}

// GetComponent through the kept casts, for look-ups asked of every object a window builds.
template <typename T>
T* FindComponent(const GameObject* g) {
  if (!g) return nullptr;
  for (auto& c : g->Components())
    if (!c->IsDestroying())
      if (T* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

}  // namespace engine
