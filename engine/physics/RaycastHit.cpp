/*
 * Reads the object side of a hit or contact through its collider reference at call time, so each
 * accessor gives null when that reference is empty.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }

Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }

}  // namespace engine
