#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

struct Settings {
  std::array<uint32_t, LayerMask::kLayerCount> ignore{};  // bit j of ignore[i]: layers i and j do not collide
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
};

Settings& S() {
  static Settings s;
  return s;
}

bool HitTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? S().queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

bool ValidLayer(int l) { return l >= 0 && l < LayerMask::kLayerCount; }

thread_local std::vector<RaycastHit> t_hits;
thread_local std::vector<Collider*> t_colliders;

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return false;
  w->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), 1, t_hits);
  if (t_hits.empty()) return false;
  hit = t_hits[0];
  return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  if (PhysicsWorld* w = PhysicsWorld::Current())
    w->Raycast(ray.origin, ray.direction, maxDistance, layerMask, HitTriggers(triggers), 0, out);
  return out;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int32_t layerMask,
                             QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w || results.empty()) return 0;
  w->Raycast(ray.origin, ray.direction, maxDistance, layerMask, HitTriggers(triggers), results.size(), t_hits);
  std::copy(t_hits.begin(), t_hits.end(), results.begin());
  return static_cast<int>(t_hits.size());
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->OverlapSphere(center, radius, layerMask, HitTriggers(triggers), out);
  return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results, int32_t layerMask,
                                   QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return 0;
  w->OverlapSphere(center, radius, layerMask, HitTriggers(triggers), t_colliders);
  size_t n = std::min(results.size(), t_colliders.size());
  std::copy_n(t_colliders.begin(), n, results.begin());
  return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (PhysicsWorld* w = PhysicsWorld::Current())
    w->OverlapBox(center, halfExtents, orientation, layerMask, HitTriggers(triggers), out);
  return out;
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                Quaternion orientation, int32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return 0;
  w->OverlapBox(center, halfExtents, orientation, layerMask, HitTriggers(triggers), t_colliders);
  size_t n = std::min(results.size(), t_colliders.size());
  std::copy_n(t_colliders.begin(), n, results.begin());
  return static_cast<int>(n);
}

bool Physics::CheckSphere(Vector3 center, float radius, int32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return false;
  w->OverlapSphere(center, radius, layerMask, HitTriggers(triggers), t_colliders);
  return !t_colliders.empty();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto& m = S().ignore;
  if (ignore) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (S().ignore[a] >> b) & 1u;
}

int32_t Physics::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer)) return 0;
  return static_cast<int32_t>(~S().ignore[layer]);
}

void Physics::ResetLayerCollisions() { S().ignore.fill(0); }

Vector3 Physics::Gravity() { return S().gravity; }
void Physics::SetGravity(Vector3 g) { S().gravity = g; }
bool Physics::QueriesHitTriggers() { return S().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { S().queriesHitTriggers = on; }

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Sync();
}

}  // namespace engine
