#pragma once
// References to scene objects, for headers that only hold them: this needs
// no other engine header. Making a Ref from a pointer needs the pointee's
// complete type (its header), as a pointer conversion would.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <type_traits>

namespace engine {

class Object;

// Which object, as a plain value: a slot of the handle table and the
// generation it had while the object lived. The empty id names no object.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 only for the empty id; odd while the slot is in use

  bool Empty() const { return generation == 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
  friend auto operator<=>(ObjectId, ObjectId) = default;
};

// "#<index>.<generation>", or "#none" for the empty id.
std::ostream& operator<<(std::ostream& out, ObjectId id);

namespace detail {
// Every object holds a slot of this table; destroying the object bumps the
// slot's generation, so a Ref holding the old generation reads as empty
// instead of following freed memory. Main thread only.
struct Handles {
  static uint32_t Acquire();
  static void Release(uint32_t index);
  static uint32_t Generation(uint32_t index);
};

// The complete type U once a template is instantiated, so that inline
// bodies here may use Object while this header only declares it.
template <typename U, typename>
struct Later {
  using type = U;
};
}  // namespace detail

// A weak handle to a scene object or component: reads as empty once the
// object is destroyed. T may be any type that the object derives from.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* p) {  // NOLINT: implicit like a pointer
    if (!p) return;
    const typename detail::Later<Object, U>::type* obj = AsObject(p);
    if (!obj || !obj->IsAlive()) return;
    ptr_ = p;
    id_ = obj->Id();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.ptr_), id_(o.id_) {}  // NOLINT

  T* Get() const { return ptr_ && detail::Handles::Generation(id_.index) == id_.generation ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { ptr_ = nullptr; }
  // The id the object had when this was made; it stays after the object is gone.
  ObjectId Id() const { return ptr_ ? id_ : ObjectId{}; }

  template <typename U>
  bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <typename U>
  friend class Ref;
  template <typename U>
  static auto AsObject(U* p) {
    using O = const typename detail::Later<Object, U>::type*;
    if constexpr (std::is_base_of_v<Object, U>)
      return static_cast<O>(p);
    else
      return dynamic_cast<O>(p);
  }
  T* ptr_ = nullptr;
  ObjectId id_;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(engine::ObjectId id) const noexcept {
    return std::hash<uint64_t>{}((uint64_t{id.generation} << 32) | id.index);
  }
};
