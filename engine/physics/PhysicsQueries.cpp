// The physics world's queries: ray casts and overlap tests over the query tree.
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// ---- queries ----

const detail::WorldShape* PhysicsWorld::ShapeOf(const Collider* c) {
  // Syncs first so that pending changes count, then reads the pose only if the entry is not posed
  // yet. The result is null for an unregistered collider or one without a body. It points into the
  // collider's entry, so it must not be kept past RemoveCollider.
  impl_->SyncAll();
  auto it = impl_->colliders.find(c);
  if (it == impl_->colliders.end() || !it->second->body) return nullptr;
  if (!it->second->posed) impl_->ReadPose(*it->second);
  return &it->second->shape;
}

namespace {

// Cheap filter run before the exact shape test. A collider without an object is rejected, as it
// has no layer to match against the mask.
bool Accepts(const ColliderEntry& e, int32_t mask, bool hitTriggers) {
  if (e.collider->IsTrigger() && !hitTriggers) return false;
  GameObject* g = e.collider->gameObject();
  return g && (mask & LayerMask::Bit(g->Layer())) != 0;
}

struct RayCollector {
  Vector3 origin, dir;
  float maxDistance;
  int32_t mask;
  bool triggers;
  size_t limit;  // 0: keep every hit
  std::vector<RaycastHit>* out;
  // Tests one candidate from the tree. Writing the shortened distance back to reach lets the tree
  // walk use the tighter limit too.
  void Visit(ColliderEntry* e, float& reach) {
    if (!Accepts(*e, mask, triggers)) return;
    float t;
    Vector3 n;
    int tri;
    if (!detail::RayShape(e->shape, origin, dir, maxDistance, t, n, tri)) return;
    Keep(e->collider, t, n, tri);
    reach = maxDistance;
  }
  // Keeps the hits sorted by distance (ties in arrival order); once `limit`
  // hits are held, farther ones are not looked at any more.
  void Keep(Collider* c, float t, Vector3 n, int tri) {
    std::vector<RaycastHit>& v = *out;
    if (limit > 0 && v.size() == limit) {
      // A tie with the farthest held hit is dropped when the list is full, so earlier arrivals
      // win.
      if (t >= v.back().distance) return;
      v.pop_back();
    }
    RaycastHit h;
    h.collider = c;
    h.distance = t;
    h.point = origin + dir * t;
    h.normal = n;
    h.triangleIndex = tri;
    auto at = std::upper_bound(v.begin(), v.end(), t, [](float d, const RaycastHit& x) { return d < x.distance; });
    v.insert(at, h);
    // Once full, the farthest held hit becomes the new range. With limit 2 and hits at 8, 3 and 5,
    // the range becomes 8 after the second hit; then 8 is popped, 5 goes in, and the range is 5.
    if (limit > 0 && v.size() == limit) maxDistance = v.back().distance;
  }
};

}  // namespace

void PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask, bool hitTriggers,
                           size_t limit, std::vector<RaycastHit>& out) {
  out.clear();
  // Normalizing makes distances world units: direction (0, 0, 5) with maxDistance 10 reaches 10
  // units, not 50.
  Vector3 dir = direction.Normalized();
  // The negated comparison also rejects NaN, which a plain "< 0" test would let through. The
  // output is already cleared, so callers see no hits.
  if (dir == Vector3::zero() || !(maxDistance >= 0)) return;
  impl_->SyncAll();
  // Caps an infinite distance to a finite one before it reaches the tree and the shape tests.
  float reach = std::min(maxDistance, 1e7f);
  RayCollector cb;
  cb.origin = origin;
  cb.dir = dir;
  cb.maxDistance = reach;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  cb.out = &out;
  cb.limit = limit;
  impl_->tree.Ray(origin, dir, reach, [&](ColliderEntry* e, float& r) { cb.Visit(e, r); });
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, int32_t layerMask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
  out.clear();
  impl_->SyncAll();
  float r = std::fabs(radius);
  // The tree search uses the cube around the sphere, so Bounds gets the full width: radius 0.5
  // gives a cube 1 wide. Candidates in its corners are then sorted out by the exact test.
  impl_->tree.Overlap(Bounds(center, Vector3::one() * (2 * r)), [&](ColliderEntry* e) {
    if (Accepts(*e, layerMask, hitTriggers) && detail::SphereOverlaps(e->shape, center, r)) out.push_back(e->collider);
  });
}

void PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, int32_t layerMask,
                              bool hitTriggers, std::vector<Collider*>& out) {
  out.clear();
  impl_->SyncAll();
  Vector3 h(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  Vector3 ax = rotation * Vector3(h.x, 0, 0), ay = rotation * Vector3(0, h.y, 0), az = rotation * Vector3(0, 0, h.z);
  // Half size of the world-aligned box around the rotated one, summing how far each turned half
  // axis reaches along x, y and z. Half extents (2, 1, 1) turned 90 degrees about y give (1, 1,
  // 2). The exact test below still uses the rotated box.
  Vector3 e(std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z));
  impl_->tree.Overlap(Bounds(center, e * 2), [&](ColliderEntry* c) {
    if (Accepts(*c, layerMask, hitTriggers) && detail::BoxOverlaps(c->shape, center, h, rotation))
      out.push_back(c->collider);
  });
}

}  // namespace engine
