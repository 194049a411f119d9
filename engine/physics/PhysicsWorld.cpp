/*
 * Keeps the physics world's records of colliders, rigid bodies and joints, and gives access to
 * body velocities and forces. Registration and change calls mostly just mark entries dirty, and
 * SyncAll does the deferred work later. Removals act at once, because the maps own entries that
 * the tree, the dirty set and Bullet refer to by raw pointer. Velocity setters and force calls
 * sync before touching a body, while the getters read what is there and fall back on the pending
 * velocity stored in the Rigidbody.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Adds the physics system on first use, whereas Existing only looks it up. Both return null when
// there is no current engine.
PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetOrAddSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Existing() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

// Counts registered entries without syncing; the body count covers only bodies made for a
// Rigidbody.
size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::BodyCount() const { return impl_->rbBodies.size(); }

void PhysicsWorld::Sync() { impl_->SyncAll(); }

// ---- registration ----

void PhysicsWorld::AddCollider(Collider* c) {
  // The subscript creates an empty slot for a new collider. Adding the same one again keeps its
  // entry and merely queues it once more.
  auto& slot = impl_->colliders[c];
  if (!slot) {
    slot = std::make_unique<ColliderEntry>();
    slot->collider = c;
    slot->ref = c;
    impl_->AddEntry(*slot);
  }
  impl_->dirtyColliders.insert(slot.get());
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  auto it = impl_->colliders.find(c);
  if (it == impl_->colliders.end()) return;
  ColliderEntry* e = it->second.get();
  // The dirty set holds raw pointers, so the entry must leave it before being freed below.
  impl_->dirtyColliders.erase(e);
  // Remembered before Detach, so the test after it does not depend on what the entry still holds.
  // A body without a Rigidbody is a static one kept for this collider, and it goes too.
  Body* b = e->body;
  impl_->Detach(*e);
  if (b && !b->rb) impl_->DropStaticBody(c);
  impl_->RemoveEntry(*e);
  impl_->colliders.erase(it);
  impl_->structureDirty = true;
  impl_->treeStale = true;  // the tree held the entry
}

// For changes to the collider itself: its stored pose is invalidated and its body, if any, is
// marked for an update. ColliderMoved instead queues the collider in the dirty set, as
// registration does.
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
    impl_->AddRbBody(*slot);
  }
  // Colliders below it now move with it.
  if (rb->gameObject())
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true)) {
      auto it = impl_->colliders.find(c);
      if (it != impl_->colliders.end()) impl_->dirtyColliders.insert(it->second.get());
    }
  // Any joint may have the new body as one of its ends, so all are marked for another look.
  for (auto& [k, j] : impl_->joints) j->dirty = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
  auto it = impl_->rbBodies.find(rb);
  if (it == impl_->rbBodies.end()) return;
  Body* b = it->second.get();
  // Constraints refer to the bodies they join, so those touching this body must leave the world
  // before it does. The joint entries stay registered and dirty, with both ends cleared, so a
  // later sync can deal with them.
  for (auto& [k, j] : impl_->joints)
    if (j->a == b || j->b == b) {
      if (j->constraint) impl_->world.removeConstraint(j->constraint.get());
      j->constraint.reset();
      j->a = j->b = nullptr;
      j->dirty = true;
    }
  // Walks a copy, so Detach is free to alter the body's own list. The colliders remain registered
  // and are queued again, since they have lost this body.
  for (ColliderEntry* e : std::vector<ColliderEntry*>(b->colliders)) {
    impl_->Detach(*e);
    impl_->dirtyColliders.insert(e);
  }
  impl_->RemoveFromWorld(*b);
  impl_->RemoveRbBody(*b);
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
  // The entry owns the constraint while Bullet holds a raw pointer to it, so it is removed from
  // the world before the erase frees it.
  if (it->second->constraint) impl_->world.removeConstraint(it->second->constraint.get());
  impl_->joints.erase(it);
}

void PhysicsWorld::JointChanged(HingeJoint* j) {
  auto it = impl_->joints.find(j);
  if (it == impl_->joints.end()) return;
  it->second->dirty = true;
  // Only this call discards the known pivots; adding or removing a body marks joints dirty but
  // leaves the flag alone.
  it->second->pivotsKnown = false;
  impl_->structureDirty = true;
}

// ---- body state ----

bool PhysicsWorld::HasBody(const Rigidbody* rb) const {
  auto it = impl_->rbBodies.find(rb);
  // A registered body still counts as absent until it has been put into the simulation.
  return it != impl_->rbBodies.end() && it->second->inWorld;
}

Vector3 PhysicsWorld::GetVelocity(const Rigidbody* rb) const {
  auto it = impl_->rbBodies.find(rb);
  // Before the body is in the world, the last velocity stored by SetVelocity is the answer.
  if (it == impl_->rbBodies.end() || !it->second->Rb() || !it->second->inWorld) return rb->pendingVelocity_;
  return Ev(it->second->Rb()->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody* rb, Vector3 v) {
  // Stored before the sync and whether or not a body exists, so a velocity set early is not lost.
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
  // The lower limit keeps a zero or tiny mass from cancelling the mass-scaled modes.
  float m = std::max(rb->Mass(), 1e-4f);
  btVector3 v = Bt(f);
  // Force and Acceleration accumulate until the next step, while Impulse and VelocityChange alter
  // the velocity at once.
  switch (mode) {
    case ForceMode::Force:
      torque ? r->applyTorque(v) : r->applyCentralForce(v);
      break;
    case ForceMode::Acceleration:
      // Scales by mass or inertia so that the result does not depend on them: acceleration (0, 10,
      // 0) on mass 2 becomes force (0, 20, 0). For torque, inverting the inverse tensor gives the
      // inertia itself.
      torque ? r->applyTorque(r->getInvInertiaTensorWorld().inverse() * v) : r->applyCentralForce(v * m);
      break;
    case ForceMode::Impulse:
      torque ? r->applyTorqueImpulse(v) : r->applyCentralImpulse(v);
      break;
    case ForceMode::VelocityChange:
      // Setting a velocity directly bypasses Bullet's axis factors, so they are multiplied in by
      // hand. With factor (0, 1, 0), a change of (3, 4, 5) adds only (0, 4, 0).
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
  // Bullet expects the offset from the centre of mass, not a world position; a nonzero offset is
  // what can add spin.
  btVector3 rel = Bt(worldPosition) - r->getCenterOfMassPosition();
  float m = std::max(rb->Mass(), 1e-4f);
  switch (mode) {
    case ForceMode::Force: r->applyForce(Bt(f), rel); break;
    case ForceMode::Acceleration: r->applyForce(Bt(f * m), rel); break;
    case ForceMode::Impulse: r->applyImpulse(Bt(f), rel); break;
    // Multiplying by mass turns the wanted change into an impulse: a change of 3 on mass 2 is an
    // impulse of 6, which moves the centre of mass by 3 again.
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

// Needs no lookup: the answer is the same for every body, even right after SetSleeping(rb, true).
bool PhysicsWorld::IsSleeping(const Rigidbody* rb) const { return false; }

}  // namespace engine
