#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/math/Vector.h"

namespace engine {

class Rigidbody;

// Holds its object's rigid body to the connected body (or to the world when
// none is set) so that both turn about one axis through the anchor. The
// connected anchor is taken from the poses when the joint enters the world.
// Past `breakForce` (newtons) or `breakTorque` the joint breaks: the objects
// get OnJointBreak and the joint is destroyed.
class HingeJoint : public Component {
 public:
  ~HingeJoint() override;
  Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  Vector3 Anchor() const { return anchor_; }  // in this object's local space
  void SetAnchor(Vector3 a);
  Vector3 Axis() const { return axis_; }  // in this object's local space
  void SetAxis(Vector3 a);
  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float f);
  float BreakTorque() const { return breakTorque_; }
  void SetBreakTorque(float t);
  // Whether the two joined bodies collide with each other (off by default).
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  bool IsBroken() const { return broken_; }
  // The connected body named by a template's path, found when the joint is
  // enabled (a template adds the other objects after this one's components).
  void SetConnectedBodyPath(std::string path) { connectedBodyPath_.path = std::move(path); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Changed();
  Ref<Rigidbody> connectedBody_;
  ObjectPath connectedBodyPath_;
  Vector3 anchor_;
  Vector3 axis_ = Vector3::right();
  float breakForce_ = std::numeric_limits<float>::infinity();
  float breakTorque_ = std::numeric_limits<float>::infinity();
  bool enableCollision_ = false;
  bool broken_ = false;
};

}  // namespace engine
