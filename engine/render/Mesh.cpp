/*
 * Holds the mesh edits that need checking or derived data, and generates the standard shapes.
 * Build fills a Builder with parallel vertex streams and triangle indices through Lathe, Cap, Cube
 * or inline loops, then hands them to a new Mesh; Primitive keeps one such result per type. Front
 * faces wind clockwise in a left-handed space, so the cross product of a triangle's first two
 * edges points out of its front. The shape code and RecalculateNormals both depend on that
 * convention.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <map>

#include "engine/math/Mathf.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  Bump();
}

// All checks run before the move, so a refused list leaves the old triangles and version in place.
// Indices are checked against the current vertices, so those must be set first. An empty list is
// accepted and removes all triangles.
bool Mesh::SetTriangles(std::vector<int> t) {
  if (t.size() % 3 != 0) return false;
  for (int i : t)
    if (i < 0 || i >= VertexCount()) return false;
  triangles_ = std::move(t);
  Bump();
  return true;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from the first vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& p : vertices_) {
    mn = Vector3::Min(mn, p);
    mx = Vector3::Max(mx, p);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  // The cross product's length is twice the triangle's area, so summing it unnormalised gives
  // larger triangles more weight: legs of 1 and 2 at a right angle add a vector of length 2. Only
  // vertices shared by index are smoothed; duplicated ones keep a hard edge.
  std::vector<Vector3> n(vertices_.size());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Clockwise front faces in a left-handed space.
    Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (Vector3& v : n) v = v.Normalized();
  normals_ = std::move(n);
  Bump();
}

// The name stays, and the version goes up rather than back to 0, so a cached copy is seen to be
// out of date.
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  Bump();
}

namespace {

// Geometry under construction. Add keeps v, n and uv the same length and returns the new vertex's
// index, which t refers to.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;
  int Add(Vector3 p, Vector3 normal, Vector2 u) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(u);
    return static_cast<int>(v.size()) - 1;
  }
  // a b c d counter-clockwise seen from outside along `normal`... emitted clockwise.
  void Quad(int a, int b, int c, int d) { t.insert(t.end(), {a, c, b, a, d, c}); }
};

// Rings around Y from y0 to y1 at the given radii, with outward normals.
void Lathe(Builder& b, int segments, const std::vector<float>& ys, const std::vector<float>& radii,
           const std::vector<Vector3>& centreOffsets, bool roundNormals) {
  // Needs at least two rings, since v is divided by rings - 1, and a radius for each y.
  // centreOffsets is read only with roundNormals, where the normal points away from that ring's
  // centre.
  int rings = static_cast<int>(ys.size());
  // Indices are offset by what the builder already holds, so several pieces can go into one mesh.
  int base = static_cast<int>(b.v.size());
  for (int r = 0; r < rings; ++r) {
    // The last vertex repeats the first position with u = 1, so the texture does not run backwards
    // across the seam. 24 segments thus give 25 vertices per ring.
    for (int s = 0; s <= segments; ++s) {
      float a = Mathf::PI * 2.0f * s / segments;
      Vector3 dir(std::cos(a), 0, std::sin(a));
      Vector3 p(dir.x * radii[r], ys[r], dir.z * radii[r]);
      Vector3 normal = roundNormals ? (p - centreOffsets[r]).Normalized() : dir;
      b.Add(p, normal, {static_cast<float>(s) / segments, static_cast<float>(r) / (rings - 1)});
    }
  }
  int stride = segments + 1;
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // c is the vertex above a. At angle 0 the edges a to c (+Y) and a to a + 1 (+Z) cross to +X,
      // which is outward as long as ys rises.
      int a = base + r * stride + s, c = a + stride;
      // Seen from outside, (a, a+1, c+1, c) runs clockwise.
      b.t.insert(b.t.end(), {a, c, a + 1, a + 1, c, c + 1});
    }
}

// A triangle fan with vertices of its own: sharing the side's rim would force one normal on two
// surfaces that meet at a right angle. The index order flips with `up` so that the front follows
// the normal.
void Cap(Builder& b, int segments, float y, float radius, bool up) {
  Vector3 normal = up ? Vector3::up() : Vector3::down();
  int centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
  int first = static_cast<int>(b.v.size());
  for (int s = 0; s <= segments; ++s) {
    float a = Mathf::PI * 2.0f * s / segments;
    b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, normal, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
  }
  for (int s = 0; s < segments; ++s) {
    if (up)
      b.t.insert(b.t.end(), {centre, first + s + 1, first + s});
    else
      b.t.insert(b.t.end(), {centre, first + s, first + s + 1});
  }
}

void Cube(Builder& b) {
  const Vector3 faces[6] = {Vector3::right(), Vector3::left(), Vector3::up(), Vector3::down(), Vector3::forward(), Vector3::back()};
  for (Vector3 nrm : faces) {
    // u must not be parallel to the normal, or the cross product below would be zero. For the
    // right face u is up and w is forward, so its first corner is (0.5, -0.5, -0.5).
    Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3::right() : Vector3::up();
    Vector3 w = Vector3::Cross(nrm, u);  // left-handed: nrm x u
    Vector3 c = nrm * 0.5f;
    int a = b.Add(c - u * 0.5f - w * 0.5f, nrm, {0, 0});
    int bb = b.Add(c + u * 0.5f - w * 0.5f, nrm, {1, 0});
    int cc = b.Add(c + u * 0.5f + w * 0.5f, nrm, {1, 1});
    int d = b.Add(c - u * 0.5f + w * 0.5f, nrm, {0, 1});
    b.t.insert(b.t.end(), {a, bb, cc, a, cc, d});
  }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Build(PrimitiveType type) {
  Builder b;
  const int seg = 24;
  std::string name;
  switch (type) {
    case PrimitiveType::Cube:
      name = "Cube";
      Cube(b);
      break;
    case PrimitiveType::Quad: {
      name = "Quad";
      int a = b.Add({-0.5f, -0.5f, 0}, Vector3::back(), {0, 0});
      int c = b.Add({0.5f, -0.5f, 0}, Vector3::back(), {1, 0});
      int d = b.Add({0.5f, 0.5f, 0}, Vector3::back(), {1, 1});
      int e = b.Add({-0.5f, 0.5f, 0}, Vector3::back(), {0, 1});
      b.t.insert(b.t.end(), {a, e, d, a, d, c});
      break;
    }
    case PrimitiveType::Plane: {
      name = "Plane";
      // The 5.0f and 10.0f below are half of and the whole of this count, so they must change with
      // it. Ten cells a side give 121 vertices and 200 triangles.
      const int cells = 10;
      for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
          b.Add({x - 5.0f, 0, z - 5.0f}, Vector3::up(), {x / 10.0f, z / 10.0f});
      for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
          int a = z * (cells + 1) + x;
          b.t.insert(b.t.end(), {a, a + cells + 1, a + 1, a + 1, a + cells + 1, a + cells + 2});
        }
      break;
    }
    case PrimitiveType::Sphere: {
      name = "Sphere";
      std::vector<float> ys, rs;
      std::vector<Vector3> cs;
      const int rings = 16;
      for (int r = 0; r <= rings; ++r) {
        // phi runs from the bottom pole to the top one, so ys rises as Lathe's winding needs: -0.5
        // at r = 0, 0 at r = 8 and 0.5 at r = 16.
        float phi = Mathf::PI * r / rings;
        ys.push_back(-0.5f * std::cos(phi));
        rs.push_back(0.5f * std::sin(phi));
        cs.push_back(Vector3::zero());
      }
      Lathe(b, seg, ys, rs, cs, true);
      break;
    }
    case PrimitiveType::Cylinder:
      name = "Cylinder";
      Lathe(b, seg, {-1.0f, 1.0f}, {0.5f, 0.5f}, {Vector3::zero(), Vector3::zero()}, false);
      Cap(b, seg, 1.0f, 0.5f, true);
      Cap(b, seg, -1.0f, 0.5f, false);
      break;
    case PrimitiveType::Capsule: {
      name = "Capsule";
      std::vector<float> ys, rs;
      std::vector<Vector3> cs;
      const int half = 8;
      // This loop ends with a ring of radius 0.5 at y = -0.5 and the next starts with one at y =
      // 0.5; Lathe joins the two into the straight side wall.
      for (int r = 0; r <= half; ++r) {  // bottom hemisphere, centre y = -0.5
        float phi = Mathf::PI * 0.5f * r / half;
        ys.push_back(-0.5f - 0.5f * std::cos(phi));
        rs.push_back(0.5f * std::sin(phi));
        cs.push_back({0, -0.5f, 0});
      }
      for (int r = 0; r <= half; ++r) {  // top hemisphere, centre y = 0.5
        float phi = Mathf::PI * 0.5f + Mathf::PI * 0.5f * r / half;
        ys.push_back(0.5f - 0.5f * std::cos(phi));
        rs.push_back(0.5f * std::sin(phi));
        cs.push_back({0, 0.5f, 0});
      }
      Lathe(b, seg, ys, rs, cs, true);
      break;
    }
  }
  auto m = std::make_shared<Mesh>(name);
  // Vertices go in before triangles, because SetTriangles would refuse the indices against an
  // empty mesh.
  m->SetVertices(std::move(b.v));
  m->SetNormals(std::move(b.n));
  m->SetUv(std::move(b.uv));
  m->SetTriangles(std::move(b.t));
  return m;
}

// The cache and all callers share one mesh, so an edit made through the result shows wherever that
// shape is used. Build gives a separate mesh to change.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
  auto& slot = cache[type];
  if (!slot) slot = Build(type);
  return slot;
}

}  // namespace engine
