#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders. UseGlobal follows
// Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// One hit of a ray cast. The collider reads as empty once it is destroyed,
// so a hit kept in a reused buffer never points at freed memory.
struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  int triangleIndex = -1;  // mesh colliders only

  Transform* transform() const;
  GameObject* gameObject() const;
  Rigidbody* rigidbody() const;
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // from the other collider towards this one
  float separation = 0;
};

// What OnCollisionEnter/Stay/Exit receive: the other side of the contact.
struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the other collider's body, may be empty
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity;

  Transform* transform() const;
  GameObject* gameObject() const;
};

}  // namespace engine
