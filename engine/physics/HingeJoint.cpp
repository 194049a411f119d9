#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

HingeJoint::~HingeJoint() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveJoint(this);
}

void HingeJoint::Changed() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->JointChanged(this);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Changed();
}
void HingeJoint::SetAnchor(Vector3 a) {
  anchor_ = a;
  Changed();
}
void HingeJoint::SetAxis(Vector3 a) {
  axis_ = a;
  Changed();
}
void HingeJoint::SetBreakForce(float f) {
  breakForce_ = f;
  Changed();
}
void HingeJoint::SetBreakTorque(float t) {
  breakTorque_ = t;
  Changed();
}
void HingeJoint::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Changed();
}

void HingeJoint::OnEnable() {
  if (!connectedBody_ && !connectedBodyPath_.path.empty()) connectedBody_ = connectedBodyPath_.Resolve<Rigidbody>(this);
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddJoint(this);
}
void HingeJoint::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveJoint(this);
}

}  // namespace engine
