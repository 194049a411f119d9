#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider;
class HingeJoint;
namespace detail {
struct WorldShape;
}

// The simulation of one engine, over the Bullet library. Colliders, bodies
// and joints register themselves while enabled; the world mirrors their
// transforms, steps the bodies in the fixed step and then sends the trigger,
// collision and joint-break calls. Game code uses Physics and the components.
class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current engine's world, made on first use; empty without an engine.
  static PhysicsWorld* Current();
  // The current engine's world if it has one already (never makes one).
  static PhysicsWorld* Existing();

  int Order() const override { return -100; }
  void OnFixedStep(float step) override;

  // Brings structure and poses up to date with the scene.
  void Sync();

  // Ray hits nearest first, at most one per collider; `limit` 0 means all.
  void Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask, bool hitTriggers,
               size_t limit, std::vector<RaycastHit>& out);
  void OverlapSphere(Vector3 center, float radius, int32_t layerMask, bool hitTriggers, std::vector<Collider*>& out);
  void OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, int32_t layerMask, bool hitTriggers,
                  std::vector<Collider*>& out);
  // The collider's shape where it stands now; empty while it is not registered.
  const detail::WorldShape* ShapeOf(const Collider* c);

  // Registration, called by the components.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);       // size, kind or trigger flag
  void ColliderMoved(Collider* c);         // its parent changed
  void AddRigidbody(Rigidbody* rb);
  void RemoveRigidbody(Rigidbody* rb);
  void RigidbodyChanged(Rigidbody* rb);    // mass, kinematic, gravity, constraints, damping
  void AddJoint(HingeJoint* j);
  void RemoveJoint(HingeJoint* j);
  void JointChanged(HingeJoint* j);

  // Body state for Rigidbody; reads fall back to the stored values while the
  // body is not in the world.
  bool HasBody(const Rigidbody* rb) const;
  Vector3 GetVelocity(const Rigidbody* rb) const;
  void SetVelocity(Rigidbody* rb, Vector3 v);
  Vector3 GetAngularVelocity(const Rigidbody* rb) const;
  void SetAngularVelocity(Rigidbody* rb, Vector3 w);
  void ApplyForce(Rigidbody* rb, Vector3 force, ForceMode mode, bool torque);
  void ApplyForceAtPosition(Rigidbody* rb, Vector3 force, Vector3 worldPosition, ForceMode mode);
  void SetSleeping(Rigidbody* rb, bool sleeping);
  bool IsSleeping(const Rigidbody* rb) const;

  size_t ColliderCount() const;
  size_t BodyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
