/*
 * Connects object templates to the physics components. RegisterPhysicsComponents hands the factory
 * a type name and a filler for each component, and the filler forwards to the Fill overload for
 * that type. A Fill call copies fields from the template into the component through its setters,
 * and a value changes only when its field was read. Out-of-range capsule directions and
 * inconsistent mesh data are refused with a message, leaving that setting as it was.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

using F = TemplateFields;

// Shared by the box, sphere, capsule and mesh overloads. The 2D polygon overload does not call it,
// so it takes no "isTrigger" here.
void FillCollider(Collider& c, const F& f) {
  bool trigger = c.IsTrigger();
  if (f.Read("isTrigger", trigger)) c.SetIsTrigger(trigger);
}

void Fill(BoxCollider& c, const F& f) {
  FillCollider(c, f);
  // The locals start from the component's current values, and each setter runs only if its own
  // Read succeeds, so a template may give one key and leave the other alone.
  Vector3 center = c.Center(), size = c.Size();
  if (f.Read("center", center)) c.SetCenter(center);
  if (f.Read("size", size)) c.SetSize(size);
}

void Fill(SphereCollider& c, const F& f) {
  FillCollider(c, f);
  Vector3 center = c.Center();
  float radius = c.Radius();
  if (f.Read("center", center)) c.SetCenter(center);
  if (f.Read("radius", radius)) c.SetRadius(radius);
}

void Fill(CapsuleCollider& c, const F& f) {
  FillCollider(c, f);
  Vector3 center = c.Center();
  float radius = c.Radius(), height = c.Height();
  int direction = c.Direction();
  if (f.Read("center", center)) c.SetCenter(center);
  if (f.Read("radius", radius)) c.SetRadius(radius);
  if (f.Read("height", height)) c.SetHeight(height);
  if (f.Read("direction", direction)) {
    // The number selects an axis, so 3 or -1 is refused and the collider keeps its current
    // direction.
    if (direction >= 0 && direction <= 2) c.SetDirection(direction);
    else f.Refuse("direction", "0 (x), 1 (y) or 2 (z) expected");
  }
}

void Fill(MeshCollider& c, const F& f) {
  FillCollider(c, f);
  bool convex = c.Convex();
  if (f.Read("convex", convex)) c.SetConvex(convex);
  // With neither key present the existing mesh stays; "convex" has already been applied by then.
  if (!f.Has("vertices") && !f.Has("triangles")) return;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // Tells an absent key, which leaves its list empty, from one that is present but unreadable,
  // which abandons the mesh change.
  if ((f.Has("vertices") && !f.Read("vertices", vertices)) || (f.Has("triangles") && !f.Read("triangles", triangles)))
    return;
  // Seven numbers would leave one over after two triangles, so the whole mesh is refused.
  if (triangles.size() % 3 != 0) return f.Refuse("triangles", "vertex numbers come in threes");
  // With 4 vertices, the numbers 0 to 3 pass and 4 is refused. Triangles given without vertices
  // therefore fail at their first number, while vertices alone pass with an empty triangle list.
  for (int t : triangles)
    if (t < 0 || static_cast<size_t>(t) >= vertices.size())
      return f.Refuse("triangles", "a triangle names a missing vertex " + std::to_string(t));
  c.SetMesh(std::move(vertices), std::move(triangles));
}

void Fill(Rigidbody& r, const F& f) {
  float mass = r.Mass(), drag = r.Drag(), angularDrag = r.AngularDrag();
  bool kinematic = r.IsKinematic(), gravity = r.UseGravity();
  int constraints = r.Constraints();
  if (f.Read("mass", mass)) r.SetMass(mass);
  if (f.Read("isKinematic", kinematic)) r.SetIsKinematic(kinematic);
  if (f.Read("useGravity", gravity)) r.SetUseGravity(gravity);
  if (f.Read("drag", drag)) r.SetDrag(drag);
  if (f.Read("angularDrag", angularDrag)) r.SetAngularDrag(angularDrag);
  if (f.Read("constraints", constraints)) r.SetConstraints(constraints);
}

void Fill(HingeJoint& h, const F& f) {
  Vector3 anchor = h.Anchor(), axis = h.Axis();
  float breakForce = h.BreakForce(), breakTorque = h.BreakTorque();
  bool collide = h.EnableCollision();
  std::string body;
  // The body is handed over as path text; no object is looked up here.
  if (f.Read("connectedBody", body)) h.SetConnectedBodyPath(body);
  if (f.Read("anchor", anchor)) h.SetAnchor(anchor);
  if (f.Read("axis", axis)) h.SetAxis(axis);
  if (f.Read("breakForce", breakForce)) h.SetBreakForce(breakForce);
  if (f.Read("breakTorque", breakTorque)) h.SetBreakTorque(breakTorque);
  if (f.Read("enableCollision", collide)) h.SetEnableCollision(collide);
}

void Fill(PolygonCollider2D& c, const F& f) {
  // Read writes straight into the public member, so no setter runs for the offset, unlike the
  // points below.
  f.Read("offset", c.offset);
  std::vector<Vector2> points;
  if (f.Read("points", points)) c.SetPoints(std::move(points));
}

// T fixes the Fill overload at compile time. An overload for a new component must be declared
// above this template to be found.
template <typename T>
void Reg(const char* name) {
  ComponentFactory::Register<T>(name, [](T& c, const F& f) { Fill(c, f); });
}

}  // namespace

void RegisterPhysicsComponents() {
  Reg<BoxCollider>("BoxCollider");
  Reg<SphereCollider>("SphereCollider");
  Reg<CapsuleCollider>("CapsuleCollider");
  Reg<MeshCollider>("MeshCollider");
  Reg<Rigidbody>("Rigidbody");
  Reg<HingeJoint>("HingeJoint");
  Reg<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace engine
