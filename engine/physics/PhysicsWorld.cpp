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
namespace {

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Ev(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Eq(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
btTransform Bt(Vector3 p, Quaternion q) { return btTransform(Bt(q.Normalized()), Bt(p)); }

bool Near(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() <= 1e-12f; }
bool Near(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) >= 1.0f - 1e-7f; }

// Separation below which two shapes count as touching.
constexpr float kTriggerSlop = 1e-4f;
constexpr float kCollisionSlop = 5e-3f;

}  // namespace

struct Body;

struct ColliderEntry {
  Collider* collider = nullptr;
  Ref<Collider> ref;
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

namespace {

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

}  // namespace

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
  bool structureDirty = false;
  bool treeStale = true;   // the set of colliders changed: rebuild the query tree
  bool treeMoved = false;  // some collider moved: refit it
  detail::QueryTree<ColliderEntry*> tree;
  uint64_t stamp = ~uint64_t(0);
  std::map<std::pair<int, int>, PairState> pairs;

  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(Bt(Physics::Gravity()));
  }

  ~Impl() {
    for (auto& [k, j] : joints)
      if (j->constraint) world.removeConstraint(j->constraint.get());
    for (auto& [k, b] : staticBodies) RemoveFromWorld(*b);
    for (auto& [k, b] : rbBodies) RemoveFromWorld(*b);
  }

  void RemoveFromWorld(Body& b) {
    if (!b.inWorld) return;
    if (btRigidBody* r = b.Rb())
      world.removeRigidBody(r);
    else
      world.removeCollisionObject(b.object.get());
    b.inWorld = false;
  }

  Body* TargetBody(ColliderEntry& e) {
    Rigidbody* rb = e.collider->AttachedRigidbody();
    if (rb) {
      auto it = rbBodies.find(rb);
      if (it != rbBodies.end()) return it->second.get();
    }
    auto& sb = staticBodies[e.collider];
    if (!sb) sb = std::make_unique<Body>();
    return sb.get();
  }

  void Detach(ColliderEntry& e) {
    if (!e.body) return;
    auto& v = e.body->colliders;
    v.erase(std::remove(v.begin(), v.end(), &e), v.end());
    e.body->dirty = true;
    e.body = nullptr;
    e.childIndex = -1;
  }

  void DropStaticBody(const Collider* c) {
    auto it = staticBodies.find(c);
    if (it == staticBodies.end()) return;
    RemoveFromWorld(*it->second);
    staticBodies.erase(it);
  }

  // Makes the collider's own shape for its current scale.
  void BuildShape(ColliderEntry& e, bool onMovingBody) {
    e.btShape.reset();
    e.mesh.reset();
    const Collider& c = *e.collider;
    Vector3 s = e.scale;
    auto absv = [](Vector3 v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); };
    switch (c.GetShapeType()) {
      case Collider::ShapeType::Box: {
        Vector3 h = absv(Vector3::Scale(static_cast<const BoxCollider&>(c).Size(), s)) * 0.5f;
        h = Vector3::Max(h, Vector3::one() * 1e-4f);
        auto box = std::make_unique<btBoxShape>(Bt(h));
        box->setMargin(std::min(0.04f, 0.1f * std::min({h.x, h.y, h.z})));
        e.btShape = std::move(box);
        break;
      }
      case Collider::ShapeType::Sphere:
        e.btShape = std::make_unique<btSphereShape>(std::max(e.shape.radius, 1e-4f));
        break;
      case Collider::ShapeType::Capsule: {
        int ax = static_cast<const CapsuleCollider&>(c).Direction();
        float r = std::max(e.shape.radius, 1e-4f);
        float h = (e.shape.b - e.shape.a).Magnitude();
        if (ax == 0)
          e.btShape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (ax == 2)
          e.btShape = std::make_unique<btCapsuleShapeZ>(r, h);
        else
          e.btShape = std::make_unique<btCapsuleShape>(r, h);
        break;
      }
      case Collider::ShapeType::Mesh: {
        auto& m = static_cast<const MeshCollider&>(c);
        const auto& v = m.Vertices();
        const auto& t = m.Triangles();
        if (t.size() < 3) break;
        if (onMovingBody || m.Convex()) {
          auto hull = std::make_unique<btConvexHullShape>();
          for (Vector3 p : v) hull->addPoint(Bt(Vector3::Scale(p, s)), false);
          hull->recalcLocalAabb();
          e.btShape = std::move(hull);
        } else {
          e.mesh = std::make_unique<btTriangleMesh>();
          for (size_t i = 0; i + 2 < t.size(); i += 3)
            e.mesh->addTriangle(Bt(Vector3::Scale(v[t[i]], s)), Bt(Vector3::Scale(v[t[i + 1]], s)),
                                Bt(Vector3::Scale(v[t[i + 2]], s)));
          e.btShape = std::make_unique<btBvhTriangleMeshShape>(e.mesh.get(), true);
        }
        break;
      }
    }
  }

  // The collider's shape frame relative to the body's frame.
  btTransform ChildTransform(const ColliderEntry& e, Vector3 bodyPos, Quaternion bodyRot) const {
    Vector3 local;
    const Collider& c = *e.collider;
    if (auto* b = dynamic_cast<const BoxCollider*>(&c)) local = b->Center();
    if (auto* s = dynamic_cast<const SphereCollider*>(&c)) local = s->Center();
    if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) local = k->Center();
    Vector3 world = e.pos + e.rot * Vector3::Scale(local, e.scale);
    Quaternion inv = Quaternion::Inverse(bodyRot);
    return Bt(inv * (world - bodyPos), inv * e.rot);
  }

  void PoseOf(Body& b, Vector3& pos, Quaternion& rot) const {
    Transform* t = b.rb ? b.rb->transform() : b.colliders.empty() ? nullptr : b.colliders[0]->collider->transform();
    if (!t) return;
    pos = t->Position();
    rot = t->Rotation();
  }

  void ReadPose(ColliderEntry& e) {
    Transform* t = e.collider->transform();
    e.pos = t->Position();
    e.rot = t->Rotation();
    e.scale = t->LossyScale();
    detail::BuildWorldShape(*e.collider, e.pos, e.rot, e.scale, e.shape);
    e.posed = true;
    treeMoved = true;
  }

  void RebuildBody(Body& b) {
    b.dirty = false;
    btVector3 linVel(0, 0, 0), angVel(0, 0, 0);
    bool hadBody = b.object != nullptr;
    if (btRigidBody* r = b.Rb()) {
      linVel = r->getLinearVelocity();
      angVel = r->getAngularVelocity();
    }
    RemoveFromWorld(b);
    Vector3 pos;
    Quaternion rot;
    PoseOf(b, pos, rot);
    b.children.clear();
    b.compound = std::make_unique<btCompoundShape>(true, int(b.colliders.size()));
    b.anyTrigger = false;
    bool allTriggers = true;
    for (ColliderEntry* e : b.colliders) {
      if (!e->posed) ReadPose(*e);
      BuildShape(*e, b.rb != nullptr);
      if (e->collider->IsTrigger())
        b.anyTrigger = true;
      else
        allTriggers = false;
      if (!e->btShape) {
        e->childIndex = -1;
        continue;
      }
      e->childIndex = int(b.children.size());
      b.children.push_back(e);
      b.compound->addChildShape(ChildTransform(*e, pos, rot), e->btShape.get());
    }
    btCollisionShape* shape = b.compound.get();
    if (b.children.empty()) {
      if (!b.rb) return;  // a static body with no shape stays out of the world
      b.placeholder = std::make_unique<btSphereShape>(0.05f);
      shape = b.placeholder.get();
    }
    if (b.rb) {
      Rigidbody& rb = *b.rb;
      float mass = rb.IsKinematic() ? 0.0f : std::max(rb.Mass(), 1e-4f);
      btVector3 inertia(0, 0, 0);
      if (mass > 0) shape->calculateLocalInertia(mass, inertia);
      if (!hadBody) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.object = std::make_unique<btRigidBody>(info);
        linVel = Bt(rb.pendingVelocity_);
        angVel = Bt(rb.pendingAngularVelocity_);
      } else {
        auto* r = b.Rb();
        r->setCollisionShape(shape);
        r->setMassProps(mass, inertia);
        r->updateInertiaTensor();
      }
      auto* r = b.Rb();
      r->setWorldTransform(Bt(pos, rot));
      r->setInterpolationWorldTransform(r->getWorldTransform());
      int flags = r->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      if (rb.IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      r->setCollisionFlags(flags);
      r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      r->setActivationState(DISABLE_DEACTIVATION);
      ApplyBodySettings(b);
      if (!rb.IsKinematic()) {
        r->setLinearVelocity(linVel);
        r->setAngularVelocity(angVel);
      }
      r->setUserPointer(&b);
      world.addRigidBody(r, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      // Kinematic bodies would be put to sleep on entry and then miss their triggers.
      r->forceActivationState(DISABLE_DEACTIVATION);
    } else {
      if (!b.object) b.object = std::make_unique<btCollisionObject>();
      b.object->setCollisionShape(shape);
      b.object->setWorldTransform(Bt(pos, rot));
      int flags = btCollisionObject::CF_STATIC_OBJECT;
      if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      b.object->setCollisionFlags(flags);
      b.object->setUserPointer(&b);
      world.addCollisionObject(b.object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    }
    b.inWorld = true;
    b.writtenPos = pos;
    b.writtenRot = rot;
    b.written = true;
  }

  void ApplyBodySettings(Body& b) {
    btRigidBody* r = b.Rb();
    if (!r) return;
    Rigidbody& rb = *b.rb;
    int c = rb.Constraints();
    r->setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1, c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                 c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
    r->setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1, c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                  c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
    // Bullet damps by (1 - d)^dt; this keeps v' = v e^(-drag dt).
    r->setDamping(1.0f - std::exp(-std::max(rb.Drag(), 0.0f)), 1.0f - std::exp(-std::max(rb.AngularDrag(), 0.0f)));
    r->setGravity(rb.UseGravity() && !rb.IsKinematic() ? Bt(Physics::Gravity()) : btVector3(0, 0, 0));
  }

  void RebuildJoint(JointEntry& j) {
    j.dirty = false;
    if (j.constraint) {
      world.removeConstraint(j.constraint.get());
      j.constraint.reset();
    }
    HingeJoint& h = *j.joint;
    if (h.broken_) return;
    Rigidbody* own = h.GetComponent<Rigidbody>();
    auto ia = own ? rbBodies.find(own) : rbBodies.end();
    if (ia == rbBodies.end() || !ia->second->Rb()) {
      j.a = j.b = nullptr;
      return;
    }
    j.a = ia->second.get();
    j.b = nullptr;
    if (Rigidbody* other = h.ConnectedBody()) {
      auto ib = rbBodies.find(other);
      if (ib == rbBodies.end() || !ib->second->Rb()) return;  // waits until the other body is in the world
      j.b = ib->second.get();
    }
    if (!j.pivotsKnown) {
      Transform* ta = own->transform();
      Vector3 worldAnchor = ta->TransformPoint(h.Anchor());
      Vector3 worldAxis = ta->TransformDirection(h.Axis().Normalized());
      Quaternion invA = Quaternion::Inverse(ta->Rotation());
      j.pivotA = Bt(invA * (worldAnchor - ta->Position()));
      j.axisA = Bt(invA * worldAxis);
      if (j.b) {
        Transform* tb = j.b->rb->transform();
        Quaternion invB = Quaternion::Inverse(tb->Rotation());
        j.pivotB = Bt(invB * (worldAnchor - tb->Position()));
        j.axisB = Bt(invB * worldAxis);
      } else {
        j.pivotB = Bt(worldAnchor);
        j.axisB = Bt(worldAxis);
      }
      j.pivotsKnown = true;
    }
    if (j.b)
      j.constraint = std::make_unique<btHingeConstraint>(*j.a->Rb(), *j.b->Rb(), j.pivotA, j.pivotB, j.axisA, j.axisB);
    else
      j.constraint = std::make_unique<btHingeConstraint>(*j.a->Rb(), btTypedConstraint::getFixedBody(), j.pivotA, j.pivotB,
                                                         j.axisA, j.axisB);
    float step = std::max(Time::FixedDeltaTime(), 1e-4f);
    float limit = std::min(h.BreakForce(), h.BreakTorque());
    j.constraint->setBreakingImpulseThreshold(std::isfinite(limit) ? limit * step : SIMD_INFINITY);
    world.addConstraint(j.constraint.get(), !h.EnableCollision());
  }

  void Flush() {
    if (!structureDirty) return;
    structureDirty = false;
    for (ColliderEntry* e : dirtyColliders) {
      Body* target = TargetBody(*e);
      if (e->body != target) {
        Body* old = e->body;
        Detach(*e);
        if (old && !old->rb) DropStaticBody(e->collider);  // it was this collider's own body
        e->body = target;
        target->colliders.push_back(e);
      }
      e->posed = false;
      e->body->dirty = true;
    }
    dirtyColliders.clear();
    std::vector<const Collider*> emptyStatics;
    for (auto& [c, b] : staticBodies)
      if (b->colliders.empty()) emptyStatics.push_back(c);
    for (const Collider* c : emptyStatics) DropStaticBody(c);
    bool anyBodyRebuilt = false;
    for (auto& [c, b] : staticBodies)
      if (b->dirty) RebuildBody(*b);
    for (auto& [r, b] : rbBodies)
      if (b->dirty) {
        RebuildBody(*b);
        anyBodyRebuilt = true;
      }
    for (auto& [k, j] : joints)
      if (j->dirty || (anyBodyRebuilt && !j->constraint)) RebuildJoint(*j);
    treeStale = true;
  }

  void UpdateTree() {
    auto bounds = [](ColliderEntry* e) { return e->shape.bounds; };
    if (treeStale) {
      treeStale = treeMoved = false;
      std::vector<ColliderEntry*> items;
      items.reserve(colliders.size());
      for (auto& [c, e] : colliders)
        if (e->body) {
          if (!e->posed) ReadPose(*e);
          items.push_back(e.get());
        }
      tree.Build(std::move(items), bounds);
    } else if (treeMoved) {
      treeMoved = false;
      tree.Refit(bounds);
    }
  }

  void SyncPoses() {
    uint64_t now = Transform::ChangeStamp();
    if (now == stamp) return;
    for (auto& [c, e] : colliders) {
      if (!e->body) continue;
      Vector3 oldScale = e->scale;
      bool wasPosed = e->posed;
      Transform* t = c->transform();
      Vector3 p = t->Position();
      Quaternion q = t->Rotation();
      Vector3 s = t->LossyScale();
      if (wasPosed && Near(p, e->pos) && Near(q, e->rot) && Near(s, oldScale)) continue;
      ReadPose(*e);
      if (!wasPosed || !Near(s, oldScale)) {
        e->body->dirty = true;
        structureDirty = true;
        continue;
      }
      Body& b = *e->body;
      if (b.rb && e->childIndex >= 0 && b.compound) {
        Vector3 bp;
        Quaternion bq;
        PoseOf(b, bp, bq);
        if (e->collider->transform() != b.rb->transform())
          b.compound->updateChildTransform(e->childIndex, ChildTransform(*e, bp, bq), true);
      }
    }
    if (structureDirty) {
      structureDirty = true;
      Flush();
    }
    for (auto& [c, b] : staticBodies) PlaceBody(*b);
    for (auto& [r, b] : rbBodies) PlaceBody(*b);
    stamp = Transform::ChangeStamp();
  }

  void PlaceBody(Body& b) {
    if (!b.inWorld) return;
    Vector3 pos;
    Quaternion rot;
    PoseOf(b, pos, rot);
    if (b.written && Near(pos, b.writtenPos) && Near(rot, b.writtenRot)) return;
    btTransform tr = Bt(pos, rot);
    b.object->setWorldTransform(tr);
    if (btRigidBody* r = b.Rb(); r && !b.rb->IsKinematic()) r->setInterpolationWorldTransform(tr);
    world.updateSingleAabb(b.object.get());
    b.writtenPos = pos;
    b.writtenRot = rot;
    b.written = true;
  }

  void SyncAll() {
    Flush();
    SyncPoses();
    UpdateTree();
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetOrAddSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Existing() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::BodyCount() const { return impl_->rbBodies.size(); }

void PhysicsWorld::Sync() { impl_->SyncAll(); }

// ---- registration ----

void PhysicsWorld::AddCollider(Collider* c) {
  auto& slot = impl_->colliders[c];
  if (!slot) {
    slot = std::make_unique<ColliderEntry>();
    slot->collider = c;
    slot->ref = c;
  }
  impl_->dirtyColliders.insert(slot.get());
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  auto it = impl_->colliders.find(c);
  if (it == impl_->colliders.end()) return;
  ColliderEntry* e = it->second.get();
  impl_->dirtyColliders.erase(e);
  Body* b = e->body;
  impl_->Detach(*e);
  if (b && !b->rb) impl_->DropStaticBody(c);
  impl_->colliders.erase(it);
  impl_->structureDirty = true;
  impl_->treeStale = true;  // the tree held the entry
}

void PhysicsWorld::ColliderChanged(Collider* c) {
  auto it = impl_->colliders.find(c);
  if (it == impl_->colliders.end()) return;
  it->second->posed = false;
  if (it->second->body) it->second->body->dirty = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::ColliderMoved(Collider* c) {
  auto it = impl_->colliders.find(c);
  if (it == impl_->colliders.end()) return;
  impl_->dirtyColliders.insert(it->second.get());
  impl_->structureDirty = true;
}

void PhysicsWorld::AddRigidbody(Rigidbody* rb) {
  auto& slot = impl_->rbBodies[rb];
  if (!slot) {
    slot = std::make_unique<Body>();
    slot->rb = rb;
    slot->rbRef = rb;
  }
  // Colliders below it now move with it.
  if (rb->gameObject())
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true)) {
      auto it = impl_->colliders.find(c);
      if (it != impl_->colliders.end()) impl_->dirtyColliders.insert(it->second.get());
    }
  for (auto& [k, j] : impl_->joints) j->dirty = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
  auto it = impl_->rbBodies.find(rb);
  if (it == impl_->rbBodies.end()) return;
  Body* b = it->second.get();
  for (auto& [k, j] : impl_->joints)
    if (j->a == b || j->b == b) {
      if (j->constraint) impl_->world.removeConstraint(j->constraint.get());
      j->constraint.reset();
      j->a = j->b = nullptr;
      j->dirty = true;
    }
  for (ColliderEntry* e : std::vector<ColliderEntry*>(b->colliders)) {
    impl_->Detach(*e);
    impl_->dirtyColliders.insert(e);
  }
  impl_->RemoveFromWorld(*b);
  impl_->rbBodies.erase(it);
  impl_->structureDirty = true;
}

void PhysicsWorld::RigidbodyChanged(Rigidbody* rb) {
  auto it = impl_->rbBodies.find(rb);
  if (it == impl_->rbBodies.end()) return;
  it->second->dirty = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::AddJoint(HingeJoint* j) {
  auto& slot = impl_->joints[j];
  if (!slot) {
    slot = std::make_unique<JointEntry>();
    slot->joint = j;
    slot->ref = j;
  }
  slot->dirty = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveJoint(HingeJoint* j) {
  auto it = impl_->joints.find(j);
  if (it == impl_->joints.end()) return;
  if (it->second->constraint) impl_->world.removeConstraint(it->second->constraint.get());
  impl_->joints.erase(it);
}

void PhysicsWorld::JointChanged(HingeJoint* j) {
  auto it = impl_->joints.find(j);
  if (it == impl_->joints.end()) return;
  it->second->dirty = true;
  it->second->pivotsKnown = false;
  impl_->structureDirty = true;
}

// ---- body state ----

bool PhysicsWorld::HasBody(const Rigidbody* rb) const {
  auto it = impl_->rbBodies.find(rb);
  return it != impl_->rbBodies.end() && it->second->inWorld;
}

Vector3 PhysicsWorld::GetVelocity(const Rigidbody* rb) const {
  auto it = impl_->rbBodies.find(rb);
  if (it == impl_->rbBodies.end() || !it->second->Rb() || !it->second->inWorld) return rb->pendingVelocity_;
  return Ev(it->second->Rb()->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody* rb, Vector3 v) {
  rb->pendingVelocity_ = v;
  impl_->SyncAll();
  auto it = impl_->rbBodies.find(rb);
  if (it != impl_->rbBodies.end() && it->second->Rb()) it->second->Rb()->setLinearVelocity(Bt(v));
}

Vector3 PhysicsWorld::GetAngularVelocity(const Rigidbody* rb) const {
  auto it = impl_->rbBodies.find(rb);
  if (it == impl_->rbBodies.end() || !it->second->Rb() || !it->second->inWorld) return rb->pendingAngularVelocity_;
  return Ev(it->second->Rb()->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(Rigidbody* rb, Vector3 w) {
  rb->pendingAngularVelocity_ = w;
  impl_->SyncAll();
  auto it = impl_->rbBodies.find(rb);
  if (it != impl_->rbBodies.end() && it->second->Rb()) it->second->Rb()->setAngularVelocity(Bt(w));
}

void PhysicsWorld::ApplyForce(Rigidbody* rb, Vector3 f, ForceMode mode, bool torque) {
  if (rb->IsKinematic()) return;
  impl_->SyncAll();
  auto it = impl_->rbBodies.find(rb);
  if (it == impl_->rbBodies.end() || !it->second->Rb()) return;
  btRigidBody* r = it->second->Rb();
  float m = std::max(rb->Mass(), 1e-4f);
  btVector3 v = Bt(f);
  switch (mode) {
    case ForceMode::Force:
      torque ? r->applyTorque(v) : r->applyCentralForce(v);
      break;
    case ForceMode::Acceleration:
      torque ? r->applyTorque(r->getInvInertiaTensorWorld().inverse() * v) : r->applyCentralForce(v * m);
      break;
    case ForceMode::Impulse:
      torque ? r->applyTorqueImpulse(v) : r->applyCentralImpulse(v);
      break;
    case ForceMode::VelocityChange:
      if (torque)
        r->setAngularVelocity(r->getAngularVelocity() + v * r->getAngularFactor());
      else
        r->setLinearVelocity(r->getLinearVelocity() + v * r->getLinearFactor());
      break;
  }
}

void PhysicsWorld::ApplyForceAtPosition(Rigidbody* rb, Vector3 f, Vector3 worldPosition, ForceMode mode) {
  if (rb->IsKinematic()) return;
  impl_->SyncAll();
  auto it = impl_->rbBodies.find(rb);
  if (it == impl_->rbBodies.end() || !it->second->Rb()) return;
  btRigidBody* r = it->second->Rb();
  btVector3 rel = Bt(worldPosition) - r->getCenterOfMassPosition();
  float m = std::max(rb->Mass(), 1e-4f);
  switch (mode) {
    case ForceMode::Force: r->applyForce(Bt(f), rel); break;
    case ForceMode::Acceleration: r->applyForce(Bt(f * m), rel); break;
    case ForceMode::Impulse: r->applyImpulse(Bt(f), rel); break;
    case ForceMode::VelocityChange: r->applyImpulse(Bt(f * m), rel); break;
  }
}

void PhysicsWorld::SetSleeping(Rigidbody* rb, bool sleeping) {
  // Bodies never fall asleep here, so trigger and contact calls stay exact;
  // a wake-up still clears nothing and a sleep request stops the body.
  if (!sleeping) return;
  impl_->SyncAll();
  auto it = impl_->rbBodies.find(rb);
  if (it == impl_->rbBodies.end() || !it->second->Rb()) return;
  it->second->Rb()->setLinearVelocity(btVector3(0, 0, 0));
  it->second->Rb()->setAngularVelocity(btVector3(0, 0, 0));
}

bool PhysicsWorld::IsSleeping(const Rigidbody* rb) const { return false; }

// ---- queries ----

const detail::WorldShape* PhysicsWorld::ShapeOf(const Collider* c) {
  impl_->SyncAll();
  auto it = impl_->colliders.find(c);
  if (it == impl_->colliders.end() || !it->second->body) return nullptr;
  if (!it->second->posed) impl_->ReadPose(*it->second);
  return &it->second->shape;
}

namespace {

bool Accepts(const ColliderEntry& e, int32_t mask, bool hitTriggers) {
  if (e.collider->IsTrigger() && !hitTriggers) return false;
  GameObject* g = e.collider->gameObject();
  return g && (mask & LayerMask::Bit(g->Layer())) != 0;
}

struct RayCollector {
  Vector3 origin, dir;
  float maxDistance;
  int32_t mask;
  bool triggers;
  size_t limit;  // 0: keep every hit
  std::vector<RaycastHit>* out;
  void Visit(ColliderEntry* e, float& reach) {
    if (!Accepts(*e, mask, triggers)) return;
    float t;
    Vector3 n;
    int tri;
    if (!detail::RayShape(e->shape, origin, dir, maxDistance, t, n, tri)) return;
    Keep(e->collider, t, n, tri);
    reach = maxDistance;
  }
  // Keeps the hits sorted by distance (ties in arrival order); once `limit`
  // hits are held, farther ones are not looked at any more.
  void Keep(Collider* c, float t, Vector3 n, int tri) {
    std::vector<RaycastHit>& v = *out;
    if (limit > 0 && v.size() == limit) {
      if (t >= v.back().distance) return;
      v.pop_back();
    }
    RaycastHit h;
    h.collider = c;
    h.distance = t;
    h.point = origin + dir * t;
    h.normal = n;
    h.triangleIndex = tri;
    auto at = std::upper_bound(v.begin(), v.end(), t, [](float d, const RaycastHit& x) { return d < x.distance; });
    v.insert(at, h);
    if (limit > 0 && v.size() == limit) maxDistance = v.back().distance;
  }
};

}  // namespace

void PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask, bool hitTriggers,
                           size_t limit, std::vector<RaycastHit>& out) {
  out.clear();
  Vector3 dir = direction.Normalized();
  if (dir == Vector3::zero() || !(maxDistance >= 0)) return;
  impl_->SyncAll();
  float reach = std::min(maxDistance, 1e7f);
  RayCollector cb;
  cb.origin = origin;
  cb.dir = dir;
  cb.maxDistance = reach;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  cb.out = &out;
  cb.limit = limit;
  impl_->tree.Ray(origin, dir, reach, [&](ColliderEntry* e, float& r) { cb.Visit(e, r); });
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, int32_t layerMask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
  out.clear();
  impl_->SyncAll();
  float r = std::fabs(radius);
  impl_->tree.Overlap(Bounds(center, Vector3::one() * (2 * r)), [&](ColliderEntry* e) {
    if (Accepts(*e, layerMask, hitTriggers) && detail::SphereOverlaps(e->shape, center, r)) out.push_back(e->collider);
  });
}

void PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, int32_t layerMask,
                              bool hitTriggers, std::vector<Collider*>& out) {
  out.clear();
  impl_->SyncAll();
  Vector3 h(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  Vector3 ax = rotation * Vector3(h.x, 0, 0), ay = rotation * Vector3(0, h.y, 0), az = rotation * Vector3(0, 0, h.z);
  Vector3 e(std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z));
  impl_->tree.Overlap(Bounds(center, e * 2), [&](ColliderEntry* c) {
    if (Accepts(*c, layerMask, hitTriggers) && detail::BoxOverlaps(c->shape, center, h, rotation))
      out.push_back(c->collider);
  });
}

// ---- the fixed step ----

namespace {

void SendTo(GameObject* g, const std::function<void(Component&)>& f) {
  if (!g || g->IsDestroying()) return;
  std::vector<Ref<Component>> comps;
  for (auto& c : g->Components())
    if (!c->IsDestroying()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.Get()) f(*c);
}

// The collider's object, and its body's object when that is another one.
void SendToSides(Collider* self, const std::function<void(Component&)>& f) {
  GameObject* g = self->gameObject();
  Rigidbody* rb = self->AttachedRigidbody();
  GameObject* rg = rb ? rb->gameObject() : nullptr;
  SendTo(g, f);
  if (rg && rg != g) SendTo(rg, f);
}

}  // namespace

void PhysicsWorld::OnFixedStep(float step) {
  Impl& m = *impl_;
  m.SyncAll();
  // Scripted moves of bodies.
  for (auto& [rbc, b] : m.rbBodies) {
    Rigidbody* rb = b->rb;
    if (!rb->movePosition_ && !rb->moveRotation_) continue;
    Transform* t = rb->transform();
    if (rb->movePosition_) t->SetPosition(*rb->movePosition_);
    if (rb->moveRotation_) t->SetRotation(*rb->moveRotation_);
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
  }
  m.SyncAll();
  m.world.setGravity(Bt(Physics::Gravity()));
  for (auto& [rbc, b] : m.rbBodies) m.ApplyBodySettings(*b);
  m.world.stepSimulation(step, 0, step);

  for (auto& [rbc, b] : m.rbBodies) {
    if (!b->inWorld || !b->Dynamic()) continue;
    const btTransform& tr = b->object->getWorldTransform();
    Vector3 p = Ev(tr.getOrigin());
    Quaternion q = Eq(tr.getRotation()).Normalized();
    b->rb->transform()->SetPositionAndRotation(p, q);
    b->writtenPos = b->rb->transform()->Position();
    b->writtenRot = b->rb->transform()->Rotation();
    b->written = true;
  }
  m.SyncPoses();

  // Broken joints.
  std::vector<Ref<HingeJoint>> broken;
  for (auto& [k, j] : m.joints)
    if (j->constraint && !j->constraint->isEnabled()) {
      m.world.removeConstraint(j->constraint.get());
      j->constraint.reset();
      j->joint->broken_ = true;
      broken.push_back(j->ref);
    }

  // Touching pairs of colliders.
  std::map<std::pair<int, int>, PairState> now;
  int manifolds = m.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* man = m.dispatcher.getManifoldByIndexInternal(i);
    auto* b0 = static_cast<Body*>(man->getBody0()->getUserPointer());
    auto* b1 = static_cast<Body*>(man->getBody1()->getUserPointer());
    if (!b0 || !b1) continue;
    for (int k = 0; k < man->getNumContacts(); ++k) {
      const btManifoldPoint& pt = man->getContactPoint(k);
      auto pick = [](Body* b, int index) -> ColliderEntry* {
        if (b->children.empty()) return nullptr;
        if (index >= 0 && index < int(b->children.size())) return b->children[index];
        return b->children[0];
      };
      ColliderEntry* e0 = pick(b0, pt.m_index0);
      ColliderEntry* e1 = pick(b1, pt.m_index1);
      if (!e0 || !e1) continue;
      bool trigger = e0->collider->IsTrigger() || e1->collider->IsTrigger();
      if (pt.getDistance() > (trigger ? kTriggerSlop : kCollisionSlop)) continue;
      if (!trigger && !b0->Dynamic() && !b1->Dynamic()) continue;
      bool swap = e0->collider->GetInstanceID() > e1->collider->GetInstanceID();
      ColliderEntry* a = swap ? e1 : e0;
      ColliderEntry* b = swap ? e0 : e1;
      auto& ps = now[{a->collider->GetInstanceID(), b->collider->GetInstanceID()}];
      if (!ps.a) {
        ps.a = a->collider;
        ps.b = b->collider;
        ps.trigger = trigger;
        Body* ba = a->body;
        Body* bb = b->body;
        Vector3 va = ba && ba->Rb() ? Ev(ba->Rb()->getLinearVelocity()) : Vector3::zero();
        Vector3 vb = bb && bb->Rb() ? Ev(bb->Rb()->getLinearVelocity()) : Vector3::zero();
        ps.relativeVelocity = va - vb;
      }
      // Bullet's normal points from body 1 to body 0.
      Vector3 n = Ev(pt.m_normalWorldOnB);
      ContactPoint cp{Ev(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA()), swap ? -n : n, float(pt.getDistance())};
      ps.contacts.push_back(cp);
    }
  }

  struct Call {
    PairState pair;
    int phase;  // 0 enter, 1 stay, 2 exit
  };
  std::vector<Call> calls;
  for (auto& [key, ps] : now) calls.push_back({ps, m.pairs.count(key) ? 1 : 0});
  for (auto& [key, ps] : m.pairs) {
    if (now.count(key)) continue;
    Collider* a = ps.a.Get();
    Collider* b = ps.b.Get();
    // A pair that ended because a side was disabled or destroyed ends silently.
    if (!a || !b || !m.colliders.count(a) || !m.colliders.count(b)) continue;
    calls.push_back({ps, 2});
  }
  m.pairs = std::move(now);

  for (Call& call : calls) {
    Collider* a = call.pair.a.Get();
    Collider* b = call.pair.b.Get();
    if (!a || !b) continue;
    if (call.pair.trigger) {
      auto send = [&](Collider* self, Collider* other) {
        SendToSides(self, [&](Component& c) {
          if (call.phase == 0) c.OnTriggerEnter(other);
          else if (call.phase == 1) c.OnTriggerStay(other);
          else c.OnTriggerExit(other);
        });
      };
      send(a, b);
      if (call.pair.b.Get() && call.pair.a.Get()) send(b, a);
      continue;
    }
    auto send = [&](Collider* self, Collider* other, bool flip) {
      Collision col;
      col.collider = other;
      col.rigidbody = other->AttachedRigidbody();
      col.relativeVelocity = flip ? -call.pair.relativeVelocity : call.pair.relativeVelocity;
      for (ContactPoint cp : call.pair.contacts) {
        if (flip) cp.normal = -cp.normal;
        col.contacts.push_back(cp);
      }
      SendToSides(self, [&](Component& c) {
        if (call.phase == 0) c.OnCollisionEnter(col);
        else if (call.phase == 1) c.OnCollisionStay(col);
        else c.OnCollisionExit(col);
      });
    };
    send(a, b, false);
    if (call.pair.b.Get() && call.pair.a.Get()) send(b, a, true);
  }

  for (auto& r : broken) {
    HingeJoint* j = r.Get();
    if (!j) continue;
    float force = j->BreakForce();
    SendTo(j->gameObject(), [&](Component& c) { c.OnJointBreak(force); });
    if (HingeJoint* still = r.Get()) Object::Destroy(still);
  }
}

}  // namespace engine
