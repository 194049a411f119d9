#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Bits of Rigidbody::Constraints (84 = FreezePositionY | FreezeRotationX | FreezeRotationZ).
struct RigidbodyConstraints {
  enum : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
  };
};

// Makes its object (and the colliders on it and below it) a body of the
// simulation, stepped in the fixed step. A kinematic body is moved by code
// (its transform or MovePosition) and pushes dynamic bodies without being pushed.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;
  float Mass() const { return mass_; }
  void SetMass(float kg);
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  int Constraints() const { return constraints_; }
  void SetConstraints(int bits);
  // Linear and angular damping per second.
  float Drag() const { return drag_; }
  void SetDrag(float d);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);

  Vector3 Velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(Vector3 w);
  Vector3 Position() const;
  Quaternion Rotation() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
  // Moves the body to the pose in the next fixed step (kinematic bodies sweep
  // there, dynamic ones are placed).
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);
  void WakeUp();
  void Sleep();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Changed();
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  int constraints_ = 0;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  // Kept while the body is not in the world yet, and applied when it enters.
  Vector3 pendingVelocity_, pendingAngularVelocity_;
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
};

}  // namespace engine
