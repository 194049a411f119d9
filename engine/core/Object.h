#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Every object holds a slot of this table; destroying the object bumps the
// slot's generation, so a Ref holding the old generation reads as empty
// instead of following freed memory. Main thread only.
struct Handles {
  static uint32_t Acquire();
  static void Release(uint32_t index);
  static uint32_t Generation(uint32_t index);
};
}  // namespace detail

// Base of everything that lives in a scene: game objects and components.
class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  // True until the destroy takes effect (end of frame, or at once for DestroyImmediate).
  bool IsAlive() const { return alive_; }
  // True once Destroy was called, even before it takes effect.
  bool IsDestroying() const { return destroying_; }

  // Deferred to the end of the frame (or after `delaySeconds` of scaled time).
  static void Destroy(Object* obj, float delaySeconds = 0.0f);
  static void DestroyImmediate(Object* obj);
  // Keeps a root game object (or a component's game object) across single scene loads.
  static void DontDestroyOnLoad(Object* obj);

  // What the object is, without a dynamic_cast on the engine's hot paths.
  enum class Kind : uint8_t { Other, GameObject, Component, Behaviour };
  Kind GetKind() const { return kind_; }

  uint32_t HandleIndex() const { return handleIndex_; }
  uint32_t HandleGeneration() const { return handleGeneration_; }

 protected:
  void MarkDead();
  Kind kind_ = Kind::Other;

 private:
  friend class Engine;
  std::string name_;
  int instanceId_;
  bool destroying_ = false;
  bool alive_ = true;
  uint32_t handleIndex_;
  uint32_t handleGeneration_;
};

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
    const Object* obj = AsObject(p);
    if (!obj || !obj->IsAlive()) return;
    ptr_ = p;
    index_ = obj->HandleIndex();
    generation_ = obj->HandleGeneration();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.ptr_), index_(o.index_), generation_(o.generation_) {}  // NOLINT

  T* Get() const { return ptr_ && detail::Handles::Generation(index_) == generation_ ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { ptr_ = nullptr; }

  template <typename U>
  bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <typename U>
  friend class Ref;
  template <typename U>
  static const Object* AsObject(U* p) {
    if constexpr (std::is_base_of_v<Object, U>)
      return static_cast<const Object*>(p);
    else
      return dynamic_cast<const Object*>(p);
  }
  T* ptr_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
