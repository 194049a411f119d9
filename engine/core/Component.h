#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// The per-frame passes a behaviour takes part in: only those its type
// overrides, so a behaviour with Update alone costs nothing in the others.
enum LifecyclePass : uint8_t { kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4, kAllPasses = 7 };

// A part of a game object. The engine calls the lifecycle operations:
// Awake when the component exists on an active object (or when its object
// first becomes active), OnEnable/OnDisable on every change of
// active-and-enabled, Start once before the first Update, OnDestroy last.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  // These read the game object: a call needs GameObject.h.
  template <typename T>
  T* GetComponent() const {
    return Owner<T>() ? Owner<T>()->template GetComponent<T>() : nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return Owner<T>() ? Owner<T>()->template GetComponentInChildren<T>(includeInactive) : nullptr;
  }
  template <typename T>
  T* GetComponentInParent() const {
    return Owner<T>() ? Owner<T>()->template GetComponentInParent<T>() : nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    return Owner<T>() ? Owner<T>()->template GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
  }

  // True for components without an enabled switch; behaviours override.
  virtual bool IsEnabledSelf() const { return true; }
  bool WasAwoken() const { return awoken_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  // After the object's parent changed (the new parent may be empty).
  virtual void OnTransformParentChanged() {}
  // Physics contacts, sent after the fixed step to the components of both
  // objects (and of the rigid body's object); disabled behaviours get them too.
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  // A joint on this object broke under `breakForce`; the joint is destroyed after.
  virtual void OnJointBreak(float breakForce) {}

 private:
  friend class Engine;
  friend class GameObject;
  template <typename T>
  const typename detail::Later<GameObject, T>::type* Owner() const {
    return gameObject_;
  }
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  uint8_t passes_ = kAllPasses;  // LifecyclePass bits; set from the type by AddComponent
  // Slots in the engine's lists of enabled behaviours: all of them, then the
  // fixed, update and late passes; -1 when absent.
  int slots_[4] = {-1, -1, -1, -1};
};

// The passes a component type overrides: a member function named through T
// has Component's type unless T or a base between overrides it.
template <typename T>
constexpr uint8_t LifecyclePassesOf() {
  using Base = void (Component::*)();
  uint8_t p = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Base>) p |= kFixedUpdatePass;
  if constexpr (!std::is_same_v<decltype(&T::Update), Base>) p |= kUpdatePass;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Base>) p |= kLateUpdatePass;
  return p;
}

// A component with an enabled switch, per-frame calls and routines.
class Behaviour : public Component {
 public:
  Behaviour();
  ~Behaviour() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsEnabledSelf() const override { return enabled_; }
  bool IsActiveAndEnabled() const;

  // Runs the routine at once up to its first wait, then from the engine's
  // routine pass. Routines stop with this behaviour's destruction and when its
  // object leaves the hierarchy's active state.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 private:
  friend class Engine;
  bool enabled_ = true;
};

// Host for routines of objects that are not components.
class RoutineHost {
 public:
  RoutineHost();
  ~RoutineHost();
  RoutineHost(const RoutineHost&) = delete;
  RoutineHost& operator=(const RoutineHost&) = delete;
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  uint64_t HostId() const { return id_; }

 private:
  uint64_t id_;
};

}  // namespace engine
