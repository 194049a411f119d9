#pragma once
// The physics world's own state over Bullet: one body per rigid body or
// static collider, its colliders as compound children, the joints, and the
// contact pairs of the last step. Included only by the physics world's files.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTree.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

inline btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 Ev(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Eq(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform Bt(Vector3 p, Quaternion q) { return btTransform(Bt(q.Normalized()), Bt(p)); }

inline bool Near(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() <= 1e-12f; }
inline bool Near(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) >= 1.0f - 1e-7f; }

// Separation below which two shapes count as touching.
inline constexpr float kTriggerSlop = 1e-4f;
inline constexpr float kCollisionSlop = 5e-3f;

struct Body;

struct ColliderEntry {
  Collider* collider = nullptr;
  Ref<Collider> ref;
  Ref<Transform> watched;  // the collider's transform, watched while registered
  size_t listIndex = 0;    // in the world's entry list
  detail::WorldShape shape;
  Body* body = nullptr;
  int childIndex = -1;  // in the body's compound; -1 when it has no shape
  Vector3 pos, scale;
  Quaternion rot;
  bool posed = false;
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btTriangleMesh> mesh;
};

struct Body {
  Rigidbody* rb = nullptr;  // empty for a static collider's body
  Ref<Rigidbody> rbRef;
  Ref<Transform> watched;   // a rigid body's transform, watched while registered
  size_t listIndex = 0;     // in the world's rigid-body list
  bool touched = false;     // its pose may have changed in this sync
  std::vector<ColliderEntry*> colliders;
  std::vector<ColliderEntry*> children;  // compound child index -> collider
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // for a body without colliders
  std::unique_ptr<btCollisionObject> object;   // a btRigidBody when rb is set
  bool inWorld = false;
  bool dirty = true;
  bool anyTrigger = false;
  Vector3 writtenPos;
  Quaternion writtenRot;
  bool written = false;
  btRigidBody* Rb() const { return rb ? static_cast<btRigidBody*>(object.get()) : nullptr; }
  bool Dynamic() const { return rb && !rb->IsKinematic(); }
  int Layer() const {
    if (rb && rb->gameObject()) return rb->gameObject()->Layer();
    return colliders.empty() || !colliders[0]->collider->gameObject() ? 0 : colliders[0]->collider->gameObject()->Layer();
  }
};

struct JointEntry {
  HingeJoint* joint = nullptr;
  Ref<HingeJoint> ref;
  std::unique_ptr<btHingeConstraint> constraint;
  Body* a = nullptr;
  Body* b = nullptr;
  bool pivotsKnown = false;
  btVector3 pivotA, pivotB, axisA, axisB;
  bool dirty = true;
};

struct PairState {
  Ref<Collider> a, b;
  bool trigger = false;
  std::vector<ContactPoint> contacts;  // on a, from b
  Vector3 relativeVelocity;
};

struct LayerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* a = o0 ? static_cast<Body*>(o0->getUserPointer()) : nullptr;
    auto* b = o1 ? static_cast<Body*>(o1->getUserPointer()) : nullptr;
    if (!a || !b || a == b) return false;
    if (Physics::GetIgnoreLayerCollision(a->Layer(), b->Layer())) return false;
    if (a->Dynamic() || b->Dynamic()) return true;
    // Static and kinematic pairs matter only for trigger calls.
    return (a->rb || b->rb) && (a->anyTrigger || b->anyTrigger);
  }
};

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;

  std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> colliders;
  std::unordered_map<const Collider*, std::unique_ptr<Body>> staticBodies;
  std::unordered_map<const Rigidbody*, std::unique_ptr<Body>> rbBodies;
  std::unordered_map<const HingeJoint*, std::unique_ptr<JointEntry>> joints;
  std::unordered_set<ColliderEntry*> dirtyColliders;
  // The same entries and rigid bodies, flat, for the walk over what moved.
  std::vector<ColliderEntry*> entryList;
  std::vector<Body*> rbList;
  std::vector<Body*> touchedBodies;
  bool structureDirty = false;
  bool treeStale = true;   // the set of colliders changed: rebuild the query tree
  bool treeMoved = false;  // some collider moved: refit it
  detail::QueryTree<ColliderEntry*> tree;
  uint64_t watchedSeen = ~uint64_t(0);  // Transform::WatchedChanges() at the last sync
  uint64_t poseStamp = 0;                // Transform::WorldChanges() at the last sync
  std::map<std::pair<int, int>, PairState> pairs;
  Impl();
  ~Impl();

  void RemoveFromWorld(Body& b);
  Body* TargetBody(ColliderEntry& e);
  void Detach(ColliderEntry& e);
  void DropStaticBody(const Collider* c);

  // Makes the collider's own shape for its current scale.
  void BuildShape(ColliderEntry& e, bool onMovingBody);

  // The collider's shape frame relative to the body's frame.
  btTransform ChildTransform(const ColliderEntry& e, Vector3 bodyPos, Quaternion bodyRot) const;

  void PoseOf(Body& b, Vector3& pos, Quaternion& rot) const;
  void ReadPose(ColliderEntry& e);
  void RebuildBody(Body& b);
  void ApplyBodySettings(Body& b);
  void RebuildJoint(JointEntry& j);
  void Flush();
  void UpdateTree();
  void SyncPoses();
  void PlaceBody(Body& b);
  void Touch(Body& b);
  void AddEntry(ColliderEntry& e);
  void RemoveEntry(ColliderEntry& e);
  void AddRbBody(Body& b);
  void RemoveRbBody(Body& b);
  void SyncAll();
};

}  // namespace engine
