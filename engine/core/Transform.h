#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Position, rotation and scale relative to the parent, and the hierarchy
// seen from the transform. Every game object has exactly one, its first
// component; a derived transform (the UI's rectangle transform) may replace it.
class Transform : public Component {
 public:
  Transform() = default;
  ENGINE_POOLED(Transform)

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; Changed(); }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); Changed(); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; Changed(); }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // The world values are kept and worked out again only after this transform
  // or one above it changed.
  Vector3 Position() const { return World().position; }
  void SetPosition(Vector3 world);
  Quaternion Rotation() const { return World().rotation; }
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 LossyScale() const { return World().scale; }
  void SetPositionAndRotation(Vector3 p, Quaternion q) { SetPosition(p); SetRotation(q); }

  Vector3 Forward() const { return Rotation() * Vector3::forward(); }
  Vector3 Right() const { return Rotation() * Vector3::right(); }
  Vector3 Up() const { return Rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  Matrix4x4 LocalToWorldMatrix() const { return World().matrix; }
  Matrix4x4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const { return World().matrix.MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return World().matrix.MultiplyVector(v); }

  void Translate(Vector3 delta, bool inWorldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool inWorldSpace = false);
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

  // Hierarchy.
  Transform* Parent() const;
  // With worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform* GetChild(int index) const;
  // A direct child by name, or a slash path of names below this transform;
  // inactive children are found too.
  Transform* Find(std::string_view path) const;
  Transform* Root() const;
  bool IsChildOf(const Transform* parent) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Raised on every change of this transform's local values; cleared by its readers.
  bool HasChanged() const { return hasChanged_; }
  void SetHasChanged(bool v) { hasChanged_ = v; }

  // For a system that mirrors world poses (physics): the count of world
  // changes at this transform's last one. A change marks the transforms below
  // it too, but stops at one whose world nobody read since its own change (its
  // stamp already tells); so a mirror reads the world of every transform it
  // watches whose stamp passed its last look, and finds every change after.
  uint64_t WorldStamp() const { return worldStamp_; }
  // Grows with every world change of a transform that some mirror watches,
  // so that a mirror can skip its look when none of them moved.
  static uint64_t WatchedChanges() { return watchedChanges_; }
  // The count of world changes so far: a mirror's "last look" to compare stamps with.
  static uint64_t WorldChanges() { return worldChanges_; }
  // A mirror watches the transforms it reads (counted: two may watch one).
  void Watch(bool on) { watchers_ += on ? 1 : (watchers_ > 0 ? -1 : 0); }

 protected:
  virtual void Changed() {
    hasChanged_ = true;
    WorldChanged();
  }
  // A derived transform that replaces this one takes its local values.
  void CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
  }

 private:
  friend class GameObject;
  friend class Engine;
  struct WorldValues {
    Matrix4x4 matrix;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
  };
  const WorldValues& World() const {
    if (worldDirty_) UpdateWorld();
    return world_;
  }
  void UpdateWorld() const;
  // This transform's world and those of everything below it are stale.
  void WorldChanged();
  static void MarkWorldStale(Transform& t);

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  mutable WorldValues world_;
  mutable Matrix4x4 inverse_;
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
  bool hasChanged_ = true;
  int watchers_ = 0;
  uint64_t worldStamp_ = ++worldChanges_;
  inline static uint64_t worldChanges_ = 0;    // main thread only
  inline static uint64_t watchedChanges_ = 0;  // main thread only
};

}  // namespace engine
