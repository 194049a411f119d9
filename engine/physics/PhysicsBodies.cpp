// The physics world's Bullet bodies: shapes built from the colliders, bodies
// and joints rebuilt when they change, poses synced from the transforms.
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::Impl::Impl() {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(Bt(Physics::Gravity()));
}

PhysicsWorld::Impl::~Impl() {
  for (ColliderEntry* e : entryList)
    if (Transform* t = e->watched.Get()) t->Watch(false);
  for (Body* b : rbList)
    if (Transform* t = b->watched.Get()) t->Watch(false);
  for (auto& [k, j] : joints)
    if (j->constraint) world.removeConstraint(j->constraint.get());
  for (auto& [k, b] : staticBodies) RemoveFromWorld(*b);
  for (auto& [k, b] : rbBodies) RemoveFromWorld(*b);
}

void PhysicsWorld::Impl::RemoveFromWorld(Body& b) {
  if (!b.inWorld) return;
  if (btRigidBody* r = b.Rb())
    world.removeRigidBody(r);
  else
    world.removeCollisionObject(b.object.get());
  b.inWorld = false;
}

Body* PhysicsWorld::Impl::TargetBody(ColliderEntry& e) {
  Rigidbody* rb = e.collider->AttachedRigidbody();
  if (rb) {
    auto it = rbBodies.find(rb);
    if (it != rbBodies.end()) return it->second.get();
  }
  auto& sb = staticBodies[e.collider];
  if (!sb) sb = std::make_unique<Body>();
  return sb.get();
}

void PhysicsWorld::Impl::Detach(ColliderEntry& e) {
  if (!e.body) return;
  auto& v = e.body->colliders;
  v.erase(std::remove(v.begin(), v.end(), &e), v.end());
  e.body->dirty = true;
  e.body = nullptr;
  e.childIndex = -1;
}

void PhysicsWorld::Impl::AddEntry(ColliderEntry& e) {
  e.listIndex = entryList.size();
  entryList.push_back(&e);
  if (Transform* t = e.collider->transform()) {
    e.watched = t;
    t->Watch(true);
  }
}

void PhysicsWorld::Impl::RemoveEntry(ColliderEntry& e) {
  if (Transform* t = e.watched.Get()) t->Watch(false);
  e.watched = nullptr;
  entryList[e.listIndex] = entryList.back();
  entryList[e.listIndex]->listIndex = e.listIndex;
  entryList.pop_back();
}

void PhysicsWorld::Impl::AddRbBody(Body& b) {
  b.listIndex = rbList.size();
  rbList.push_back(&b);
  if (Transform* t = b.rb->transform()) {
    b.watched = t;
    t->Watch(true);
  }
}

void PhysicsWorld::Impl::RemoveRbBody(Body& b) {
  if (Transform* t = b.watched.Get()) t->Watch(false);
  b.watched = nullptr;
  rbList[b.listIndex] = rbList.back();
  rbList[b.listIndex]->listIndex = b.listIndex;
  rbList.pop_back();
  if (b.touched) std::erase(touchedBodies, &b);
}

void PhysicsWorld::Impl::DropStaticBody(const Collider* c) {
  auto it = staticBodies.find(c);
  if (it == staticBodies.end()) return;
  if (it->second->touched) std::erase(touchedBodies, it->second.get());
  RemoveFromWorld(*it->second);
  staticBodies.erase(it);
}

void PhysicsWorld::Impl::BuildShape(ColliderEntry& e, bool onMovingBody) {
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

btTransform PhysicsWorld::Impl::ChildTransform(const ColliderEntry& e, Vector3 bodyPos, Quaternion bodyRot) const {
  Vector3 local;
  const Collider& c = *e.collider;
  if (auto* b = dynamic_cast<const BoxCollider*>(&c)) local = b->Center();
  if (auto* s = dynamic_cast<const SphereCollider*>(&c)) local = s->Center();
  if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) local = k->Center();
  Vector3 world = e.pos + e.rot * Vector3::Scale(local, e.scale);
  Quaternion inv = Quaternion::Inverse(bodyRot);
  return Bt(inv * (world - bodyPos), inv * e.rot);
}

void PhysicsWorld::Impl::PoseOf(Body& b, Vector3& pos, Quaternion& rot) const {
  Transform* t = b.rb ? b.rb->transform() : b.colliders.empty() ? nullptr : b.colliders[0]->collider->transform();
  if (!t) return;
  pos = t->Position();
  rot = t->Rotation();
}

void PhysicsWorld::Impl::ReadPose(ColliderEntry& e) {
  Transform* t = e.collider->transform();
  e.pos = t->Position();
  e.rot = t->Rotation();
  e.scale = t->LossyScale();
  detail::BuildWorldShape(*e.collider, e.pos, e.rot, e.scale, e.shape);
  e.posed = true;
  treeMoved = true;
}

void PhysicsWorld::Impl::RebuildBody(Body& b) {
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

void PhysicsWorld::Impl::ApplyBodySettings(Body& b) {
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

void PhysicsWorld::Impl::RebuildJoint(JointEntry& j) {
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

void PhysicsWorld::Impl::Flush() {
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

void PhysicsWorld::Impl::UpdateTree() {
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

void PhysicsWorld::Impl::Touch(Body& b) {
  if (b.touched) return;
  b.touched = true;
  touchedBodies.push_back(&b);
}

// Only what moved since the last sync is read: the transforms watched here
// whose world stamp passed the last look (reading one also brings its
// parents' worlds up to date, which keeps the stamps telling).
void PhysicsWorld::Impl::SyncPoses() {
  if (Transform::WatchedChanges() == watchedSeen) return;
  const uint64_t since = poseStamp;
  for (ColliderEntry* e : entryList) {
    Transform* t = e->watched.Get();
    if (!t && (t = e->collider->transform())) {  // a derived transform took the place of the one watched
      e->watched = t;
      t->Watch(true);
    }
    if (!t || t->WorldStamp() <= since) continue;
    if (!e->body) {
      t->Position();
      continue;
    }
    Vector3 oldScale = e->scale;
    bool wasPosed = e->posed;
    Vector3 p = t->Position();
    Quaternion q = t->Rotation();
    Vector3 s = t->LossyScale();
    Touch(*e->body);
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
  for (Body* b : rbList)
    if (Transform* t = b->watched.Get(); t && t->WorldStamp() > since) {
      t->Position();
      Touch(*b);
    }
  if (structureDirty) Flush();
  for (Body* b : touchedBodies) {
    b->touched = false;
    PlaceBody(*b);
  }
  touchedBodies.clear();
  poseStamp = Transform::WorldChanges();
  watchedSeen = Transform::WatchedChanges();
}

void PhysicsWorld::Impl::PlaceBody(Body& b) {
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

void PhysicsWorld::Impl::SyncAll() {
  Flush();
  SyncPoses();
  UpdateTree();
}

}  // namespace engine
