/*
 * Keeps a body's settings on the component and passes commands on to the engine's physics world.
 * Velocities are stored before they are sent, so they outlast the lack of a world, while forces
 * and sleep requests are dropped when none exists. Only enabling can create the world; the other
 * calls that need one look for an existing one.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // Existing() keeps a late destruction from making a new world just to leave it.
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveRigidbody(this);
}

void Rigidbody::Changed() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RigidbodyChanged(this);
}

void Rigidbody::SetMass(float kg) {
  // Zero, negative and NaN masses all fail the comparison and become 1e-7, so the mass stays above
  // zero.
  mass_ = kg > 1e-7f ? kg : 1e-7f;
  Changed();
}
void Rigidbody::SetIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  Changed();
}
void Rigidbody::SetUseGravity(bool on) { useGravity_ = on; }
void Rigidbody::SetConstraints(int bits) { constraints_ = bits; }
void Rigidbody::SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
void Rigidbody::SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }

Vector3 Rigidbody::Velocity() const {
  PhysicsWorld* w = PhysicsWorld::Existing();
  // The stored value answers only when there is no world; otherwise the world decides which value
  // holds.
  return w ? w->GetVelocity(this) : pendingVelocity_;
}
void Rigidbody::SetVelocity(Vector3 v) {
  pendingVelocity_ = v;
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->SetVelocity(this, v);
}
Vector3 Rigidbody::AngularVelocity() const {
  PhysicsWorld* w = PhysicsWorld::Existing();
  return w ? w->GetAngularVelocity(this) : pendingAngularVelocity_;
}
void Rigidbody::SetAngularVelocity(Vector3 v) {
  pendingAngularVelocity_ = v;
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->SetAngularVelocity(this, v);
}
Vector3 Rigidbody::Position() const { return transform() ? transform()->Position() : Vector3::zero(); }
Quaternion Rigidbody::Rotation() const { return transform() ? transform()->Rotation() : Quaternion::identity(); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ApplyForce(this, force, mode, false);
}
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ApplyForce(this, torque, mode, true);
}
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ApplyForceAtPosition(this, force, worldPosition, mode);
}
// Only records the target for the fixed step, so a second call before that step replaces the
// first.
void Rigidbody::MovePosition(Vector3 position) { movePosition_ = position; }
void Rigidbody::MoveRotation(Quaternion rotation) { moveRotation_ = rotation.Normalized(); }
void Rigidbody::WakeUp() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->SetSleeping(this, false);
}
void Rigidbody::Sleep() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->SetSleeping(this, true);
}
bool Rigidbody::IsSleeping() const {
  PhysicsWorld* w = PhysicsWorld::Existing();
  // Without a world a body reads as awake.
  return w && w->IsSleeping(this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddRigidbody(this);
}
void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveRigidbody(this);
}

}  // namespace engine
