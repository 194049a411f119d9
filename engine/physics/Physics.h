#pragma once
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the current engine's physics world. Queries see
// the colliders where their transforms stand now. A ray that starts inside a
// collider does not hit that collider.
class Physics {
 public:
  static constexpr int32_t kAllLayers = -1;
  static constexpr int32_t kIgnoreRaycastLayer = 1 << 2;
  static constexpr int32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first (one per collider).
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int32_t layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hits into the buffer, nearest first; returns how many were
  // written. Entries past the count are left as they were.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                             int32_t layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching or inside the sphere / box (half extents, rotated).
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                   int32_t layerMask = kAllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = {},
                                           int32_t layerMask = kAllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                Quaternion orientation = {}, int32_t layerMask = kAllLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vector3 center, float radius, int32_t layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix (project settings, shared by every engine).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // The layers that collide with `layer`.
  static int32_t GetLayerCollisionMask(int layer);
  static void ResetLayerCollisions();

  static Vector3 Gravity();
  static void SetGravity(Vector3 g);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);

  // Brings every collider to its transform's pose now (queries do this themselves).
  static void SyncTransforms();
};

}  // namespace engine
