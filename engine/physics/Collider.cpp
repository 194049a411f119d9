#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"
#include "engine/render/Mesh.h"

namespace engine {

Collider::~Collider() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  for (GameObject* g = gameObject(); g; g = g->Parent())
    if (Rigidbody* rb = g->GetComponent<Rigidbody>()) return rb->IsDestroying() ? nullptr : rb;
  return nullptr;
}

Bounds Collider::GetBounds() const {
  if (PhysicsWorld* w = PhysicsWorld::Existing())
    if (const detail::WorldShape* s = w->ShapeOf(this)) return s->bounds;
  return Bounds(transform() ? transform()->Position() : Vector3::zero(), Vector3::zero());
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  PhysicsWorld* w = PhysicsWorld::Existing();
  const detail::WorldShape* s = w ? w->ShapeOf(this) : nullptr;
  if (!s) return false;
  float t;
  Vector3 n;
  int tri;
  Vector3 dir = ray.direction.Normalized();
  if (!detail::RayShape(*s, ray.origin, dir, maxDistance, t, n, tri)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = t;
  hit.point = ray.origin + dir * t;
  hit.normal = n;
  hit.triangleIndex = tri;
  return true;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
  PhysicsWorld* w = PhysicsWorld::Existing();
  const detail::WorldShape* s = w ? w->ShapeOf(this) : nullptr;
  return s ? detail::ClosestPoint(*s, position) : position;
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(this);
}

void Collider::OnTransformParentChanged() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ColliderMoved(this);
}

void Collider::ShapeChanged() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ColliderChanged(this);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_.clear();
  triangles_.reserve(triangles.size());
  int n = static_cast<int>(vertices_.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    triangles_.insert(triangles_.end(), {a, b, c});
  }
  ShapeChanged();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  sharedMesh_ = std::move(mesh);
  if (sharedMesh_)
    SetMesh(sharedMesh_->Vertices(), sharedMesh_->Triangles());
  else
    SetMesh({}, {});
}

}  // namespace engine
