#pragma once

namespace engine {

// Registers the colliders, the rigid body and the hinge joint with the
// component factory ("BoxCollider", "SphereCollider", "CapsuleCollider",
// "MeshCollider", "Rigidbody", "HingeJoint", "PolygonCollider2D"), so object templates can carry
// them. Safe to call more than once.
//   BoxCollider     {"center": [x, y, z], "size": [x, y, z], "isTrigger": false}
//   SphereCollider  {"center": [...], "radius": 0.5, "isTrigger": false}
//   CapsuleCollider {"center": [...], "radius": 0.5, "height": 2, "direction": 1}
//   MeshCollider    {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...], "convex": false}
//   Rigidbody       {"mass": 1, "isKinematic": false, "useGravity": true, "drag": 0, "angularDrag": 0.05,
//                    "constraints": 0}
//   HingeJoint      {"connectedBody": "path/to/body", "anchor": [x, y, z], "axis": [x, y, z],
//                    "breakForce": n, "breakTorque": n, "enableCollision": false}
//   PolygonCollider2D {"points": [[x, y], ...], "offset": [x, y]}
// The colliders also take "enabled".
void RegisterPhysicsComponents();

}  // namespace engine
