#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Mesh;
class Rigidbody;

// A physics shape on a scene object. It follows its transform (position,
// rotation and lossy scale) and belongs to the nearest rigid body among its
// object and parents, or stands alone as a static collider.
class Collider : public Behaviour {
 public:
  enum class ShapeType { Box, Sphere, Capsule, Mesh };

  ~Collider() override;
  virtual ShapeType GetShapeType() const = 0;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);

  // The rigid body this collider moves with, or empty for a static collider.
  Rigidbody* AttachedRigidbody() const;
  // World axis-aligned bounds; empty (zero size at the position) while disabled.
  Bounds GetBounds() const;
  // A ray against this collider alone. A ray that starts inside does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The closest point of the collider to `position` (the position itself when inside).
  Vector3 ClosestPoint(Vector3 position) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 protected:
  // Tells the physics world that the shape's size or kind changed.
  void ShapeChanged();

 private:
  bool isTrigger_ = false;
};

class BoxCollider : public Collider {
 public:
  ShapeType GetShapeType() const override { return ShapeType::Box; }
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 s) { size_ = s; ShapeChanged(); }

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
 public:
  ShapeType GetShapeType() const override { return ShapeType::Sphere; }
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  ShapeType GetShapeType() const override { return ShapeType::Capsule; }
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  // End to end, caps included; never shorter than the diameter.
  float Height() const { return height_; }
  void SetHeight(float h) { height_ = h; ShapeChanged(); }
  // The local axis of the capsule: 0 x, 1 y, 2 z.
  int Direction() const { return direction_; }
  void SetDirection(int axis) { direction_ = axis < 0 || axis > 2 ? 1 : axis; ShapeChanged(); }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// Triangles in the object's local space. Ray casts hit the front faces only
// (clockwise as seen by the ray). On a moving rigid body, or with Convex set,
// the shape is the convex hull of the vertices.
class MeshCollider : public Collider {
 public:
  ShapeType GetShapeType() const override { return ShapeType::Mesh; }
  // `triangles` holds three vertex indices per triangle; out-of-range triangles are dropped.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  // Takes the mesh's vertices and triangles as they are now; later edits of
  // the mesh need another call.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  std::shared_ptr<Mesh> SharedMesh() const { return sharedMesh_; }
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  bool Convex() const { return convex_; }
  void SetConvex(bool on) { convex_ = on; ShapeChanged(); }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::shared_ptr<Mesh> sharedMesh_;
  bool convex_ = false;
};

}  // namespace engine
