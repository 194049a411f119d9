/*
 * Turns colliders into world-space shapes and answers ray, closest-point and overlap queries on
 * them. BuildWorldShape runs first and fills the fields that the collider's type uses; RayShape,
 * ClosestPoint, SphereOverlaps and BoxOverlaps then switch on that type and read those fields, so
 * a moved collider needs a new build. Ray directions must have unit length, and hit distances are
 * measured along them. A ray that starts inside a box, sphere or capsule does not hit it, and mesh
 * triangles are hit from their front side alone.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Sums the absolute world components of the three rotated half axes. Half extents (1, 1, 1) turned
// 45 degrees about y reach 0.707 + 0.707 = 1.414 along x. Bounds takes a full size, hence the
// doubling.
Bounds BoxBounds(Vector3 c, Vector3 h, Quaternion q) {
  Vector3 ax = q * Vector3(h.x, 0, 0), ay = q * Vector3(0, h.y, 0), az = q * Vector3(0, 0, h.z);
  Vector3 e = Abs(ax) + Abs(ay) + Abs(az);
  return Bounds(c, e * 2.0f);
}

// Solves |m + t*d| = r for the nearer root, with the squared term's factor taken as 1, which holds
// only for a unit d. From 5 units away, straight at a sphere of radius 1: cc = 24, bb = -5, disc =
// 1, t = 4.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float maxDistance, float& t) {
  Vector3 m = o - c;
  float cc = Vector3::Dot(m, m) - r * r;
  if (cc <= 0) return false;  // starts inside
  float bb = Vector3::Dot(m, d);
  // The origin is outside by now, so a ray pointing away from the centre can't reach the sphere.
  if (bb > 0) return false;
  float disc = bb * bb - cc;
  if (disc < 0) return false;
  t = -bb - std::sqrt(disc);
  return t <= maxDistance;
}

// Box in its own space: centre zero, half extents h.
bool RayLocalBox(Vector3 o, Vector3 d, Vector3 h, float maxDistance, float& t, int& axis, float& sign) {
  // An origin inside or on the surface gives no hit, as in the sphere and capsule tests.
  if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
  float tmin = 0, tmax = maxDistance;
  axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab never crosses its planes; it misses if it starts outside them,
    // and otherwise the axis sets no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
    // A ray going up the axis enters by the low face, whose normal is -1; going down it, the roots
    // swap and the high face's normal is +1.
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    // The last slab entered is the face that is hit, so the axis and sign follow the largest entry
    // distance.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // No slab was entered ahead of the origin, so there is no face to take a normal from.
  if (axis < 0) return false;
  t = tmin;
  return true;
}

bool RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float r, float maxDistance, float& t, Vector3& normal) {
  // Tested for the whole capsule up front, because an origin inside the cylinder part would
  // otherwise still hit an end sphere from within.
  if ((o - ClosestPointOnSegment(a, b, o)).SqrMagnitude() <= r * r) return false;
  bool found = false;
  float best = maxDistance;
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  if (len2 > 1e-12f) {
    // The side: |(p - a) x axis| = r with the hit's projection inside the segment.
    Vector3 axis = ab / std::sqrt(len2);
    Vector3 m = o - a;
    // Removing the parts along the axis leaves a ray against a circle of radius r in the plane
    // across it.
    Vector3 dp = d - axis * Vector3::Dot(d, axis);
    Vector3 mp = m - axis * Vector3::Dot(m, axis);
    float qa = Vector3::Dot(dp, dp), qb = 2 * Vector3::Dot(dp, mp), qc = Vector3::Dot(mp, mp) - r * r;
    float disc = qb * qb - 4 * qa * qc;
    // qa is close to zero when the ray runs along the axis; only the end spheres can be hit then.
    if (qa > 1e-12f && disc >= 0) {
      float tt = (-qb - std::sqrt(disc)) / (2 * qa);
      if (tt >= 0 && tt <= best) {
        Vector3 p = o + d * tt;
        float s = Vector3::Dot(p - a, axis);
        if (s >= 0 && s * s <= len2) {
          best = tt;
          found = true;
          normal = (p - (a + axis * s)).Normalized();
        }
      }
    }
  }
  // The end spheres are tested even after a side hit, with the best distance as their limit, so
  // the nearest entry wins. When a equals b, they are the whole shape.
  for (Vector3 c : {a, b}) {
    float tt;
    if (RaySphere(o, d, c, r, best, tt) && tt <= best) {
      best = tt;
      found = true;
      normal = (o + d * tt - c).Normalized();
    }
  }
  t = best;
  return found;
}

// Solves for the barycentric weights u and v and the distance t together. The caller compares t
// with its own limit, as none is applied here.
bool RayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float& t) {
  Vector3 e1 = b - a, e2 = c - a;
  Vector3 p = Vector3::Cross(d, e2);
  float det = Vector3::Dot(e1, p);
  // det is positive only when the ray runs against Cross(b - a, c - a), so the winding decides
  // which side can be hit.
  if (det <= 1e-12f) return false;  // back face or parallel
  float inv = 1.0f / det;
  Vector3 s = o - a;
  float u = Vector3::Dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  Vector3 q = Vector3::Cross(s, e1);
  float v = Vector3::Dot(d, q) * inv;
  if (v < 0 || u + v > 1) return false;
  t = Vector3::Dot(e2, q) * inv;
  return t >= 0;
}

Vector3 ClosestPointOnBox(Vector3 c, Vector3 h, Quaternion q, Vector3 p) {
  // Clamping in the box's own frame leaves a point inside unchanged, so it is its own closest
  // point.
  Vector3 l = Quaternion::Inverse(q) * (p - c);
  l = {std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
  return c + q * l;
}

// Separating-axis test of two oriented boxes.
bool BoxBox(Vector3 ca, Vector3 ha, Quaternion qa, Vector3 cb, Vector3 hb, Quaternion qb) {
  Vector3 A[3] = {qa * Vector3::right(), qa * Vector3::up(), qa * Vector3::forward()};
  Vector3 B[3] = {qb * Vector3::right(), qb * Vector3::up(), qb * Vector3::forward()};
  float R[3][3], AR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vector3::Dot(A[i], B[j]);
      // Nearly parallel edges give a cross product close to zero, where rounding could fake a gap;
      // the small padding leans towards overlap instead.
      AR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  Vector3 tw = cb - ca;
  float t[3] = {Vector3::Dot(tw, A[0]), Vector3::Dot(tw, A[1]), Vector3::Dot(tw, A[2])};
  // Each test compares the centre distance along an axis with the two boxes' summed reach; one gap
  // proves them apart. The three loops cover a's face axes, b's face axes and the nine
  // edge-by-edge cross products.
  for (int i = 0; i < 3; ++i) {
    float ra = ha[i], rb = hb[0] * AR[i][0] + hb[1] * AR[i][1] + hb[2] * AR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * AR[0][j] + ha[1] * AR[1][j] + ha[2] * AR[2][j], rb = hb[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ha[i1] * AR[i2][j] + ha[i2] * AR[i1][j];
      float rb = hb[j1] * AR[i][j2] + hb[j2] * AR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  return true;
}

// Triangle against a box centred at zero with half extents h (box space).
bool TriangleLocalBox(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 h) {
  Vector3 f[3] = {v1 - v0, v2 - v1, v0 - v2};
  // Three box face normals, the triangle's normal and nine edge cross products: 3 + 1 + 9 = 13.
  Vector3 axes[13];
  int n = 0;
  axes[n++] = Vector3::right();
  axes[n++] = Vector3::up();
  axes[n++] = Vector3::forward();
  axes[n++] = Vector3::Cross(f[0], f[1]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axes[n++] = Vector3::Cross(i == 0 ? Vector3::right() : i == 1 ? Vector3::up() : Vector3::forward(), f[j]);
  for (Vector3 ax : axes) {
    // An edge parallel to a box axis gives a zero cross product, which can't separate anything.
    // The other axes need no normalising, since both sides of the comparison scale alike.
    if (ax.SqrMagnitude() < 1e-12f) continue;
    float p0 = Vector3::Dot(v0, ax), p1 = Vector3::Dot(v1, ax), p2 = Vector3::Dot(v2, ax);
    float r = h.x * std::fabs(ax.x) + h.y * std::fabs(ax.y) + h.z * std::fabs(ax.z);
    if (std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r) return false;
  }
  return true;
}

// Adds up the squared excess past each face, so a point inside gives 0. For p = (3, 0, 2) and h =
// (1, 1, 1) it is 4 + 0 + 1 = 5.
float SqrDistanceToLocalBox(Vector3 p, Vector3 h) {
  float d = 0;
  for (int i = 0; i < 3; ++i) {
    float e = std::fabs(p[i]) - h[i];
    if (e > 0) d += e * e;
  }
  return d;
}

}  // namespace

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // A segment of almost no length counts as the point a, which avoids dividing by zero.
  if (len2 < 1e-12f) return a;
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// After Ericson, Real-Time Collision Detection, 5.1.5.
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  // The corner and edge regions are ruled out in turn, and the later divisions rely on those early
  // returns.
  if (d1 <= 0 && d2 <= 0) return a;
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Only points that project inside the triangle get here; va, vb and vc are its unscaled
  // barycentric weights.
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Applies scale, then rotation, then position, so the collider's own centre offset scales and
// turns with its object. The casts rely on GetShapeType matching the real class. Only the fields
// of the current type are written; a reused shape may keep old values in the others.
void BuildWorldShape(const Collider& c, Vector3 pos, Quaternion rot, Vector3 scale, WorldShape& out) {
  out.type = c.GetShapeType();
  out.rotation = rot;
  switch (out.type) {
    case Collider::ShapeType::Box: {
      auto& b = static_cast<const BoxCollider&>(c);
      out.center = pos + rot * Vector3::Scale(b.Center(), scale);
      out.halfExtents = Abs(Vector3::Scale(b.Size(), scale)) * 0.5f;
      out.axes[0] = rot * Vector3::right();
      out.axes[1] = rot * Vector3::up();
      out.axes[2] = rot * Vector3::forward();
      out.bounds = BoxBounds(out.center, out.halfExtents, rot);
      break;
    }
    case Collider::ShapeType::Sphere: {
      auto& s = static_cast<const SphereCollider&>(c);
      out.center = pos + rot * Vector3::Scale(s.Center(), scale);
      // A sphere can't become an ellipsoid, so the largest scale wins: radius 0.5 under scale (1,
      // 2, 1) becomes 1.
      out.radius = std::fabs(s.Radius()) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      out.bounds = Bounds(out.center, Vector3::one() * (2 * out.radius));
      break;
    }
    case Collider::ShapeType::Capsule: {
      auto& k = static_cast<const CapsuleCollider&>(c);
      // Direction indexes the scale and the axis vector, so it must be 0, 1 or 2 for x, y or z.
      int ax = k.Direction();
      float axisScale = std::fabs(scale[ax]);
      float r = std::fabs(k.Radius()) * (ax == 0 ? MaxAbs(scale.y, scale.z) : ax == 1 ? MaxAbs(scale.x, scale.z)
                                                                                    : MaxAbs(scale.x, scale.y));
      // The height includes both round ends: height 2 with radius 0.5 leaves a half segment of
      // 0.5. A height below the diameter clamps to 0 and gives a sphere.
      float half = std::max(std::fabs(k.Height()) * axisScale * 0.5f - r, 0.0f);
      Vector3 dir;
      dir[ax] = 1;
      out.center = pos + rot * Vector3::Scale(k.Center(), scale);
      Vector3 w = rot * dir * half;
      out.a = out.center - w;
      out.b = out.center + w;
      out.radius = r;
      Bounds bb(out.a, Vector3::zero());
      bb.Encapsulate(out.b);
      bb.extents += Vector3::one() * r;
      out.bounds = bb;
      break;
    }
    case Collider::ShapeType::Mesh: {
      auto& m = static_cast<const MeshCollider&>(c);
      const auto& v = m.Vertices();
      const auto& tri = m.Triangles();
      // Clearing first lets a reused shape refill the list without keeping triangles from its
      // earlier pose.
      out.triangles.clear();
      out.triangles.reserve(tri.size());
      bool first = true;
      for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
          Vector3 w = pos + rot * Vector3::Scale(v[tri[i + k]], scale);
          out.triangles.push_back(w);
          if (first) {
            out.bounds = Bounds(w, Vector3::zero());
            first = false;
          } else {
            out.bounds.Encapsulate(w);
          }
        }
      }
      // A mesh without a full triangle still gets valid bounds, a single point at its position.
      if (first) out.bounds = Bounds(pos, Vector3::zero());
      out.center = out.bounds.center;
      break;
    }
  }
}

// Finds the nearest hit within maxDistance. Read t and normal only after a true result; triangle
// stays -1 except for a mesh hit.
bool RayShape(const WorldShape& s, Vector3 o, Vector3 d, float maxDistance, float& t, Vector3& normal, int& triangle) {
  triangle = -1;
  switch (s.type) {
    case Collider::ShapeType::Box: {
      Vector3 rel = o - s.center;
      // Dot products with the stored axes undo the rotation. Lengths are kept, so t from the local
      // test is also the world distance.
      Vector3 lo(Vector3::Dot(rel, s.axes[0]), Vector3::Dot(rel, s.axes[1]), Vector3::Dot(rel, s.axes[2]));
      Vector3 ld(Vector3::Dot(d, s.axes[0]), Vector3::Dot(d, s.axes[1]), Vector3::Dot(d, s.axes[2]));
      int axis = 0;
      float sign = 1;
      if (!RayLocalBox(lo, ld, s.halfExtents, maxDistance, t, axis, sign)) return false;
      normal = s.axes[axis] * sign;
      return true;
    }
    case Collider::ShapeType::Sphere:
      if (!RaySphere(o, d, s.center, s.radius, maxDistance, t)) return false;
      normal = (o + d * t - s.center).Normalized();
      return true;
    case Collider::ShapeType::Capsule:
      return RayCapsule(o, d, s.a, s.b, s.radius, maxDistance, t, normal);
    case Collider::ShapeType::Mesh: {
      bool found = false;
      float best = maxDistance;
      for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
        float tt;
        // The limit shrinks with each accepted hit, so the nearest triangle is left at the end; on
        // a tie the later one wins.
        if (RayTriangle(o, d, s.triangles[i], s.triangles[i + 1], s.triangles[i + 2], tt) && tt <= best) {
          best = tt;
          found = true;
          triangle = static_cast<int>(i / 3);
          normal = Vector3::Cross(s.triangles[i + 1] - s.triangles[i], s.triangles[i + 2] - s.triangles[i]).Normalized();
        }
      }
      t = best;
      return found;
    }
  }
  return false;
}

// Boxes, spheres and capsules count as solid, so a point inside comes back unchanged. A mesh is
// only its surface, so a point enclosed by it moves to the nearest triangle.
Vector3 ClosestPoint(const WorldShape& s, Vector3 p) {
  switch (s.type) {
    case Collider::ShapeType::Box:
      return ClosestPointOnBox(s.center, s.halfExtents, s.rotation, p);
    case Collider::ShapeType::Sphere: {
      Vector3 d = p - s.center;
      float m = d.Magnitude();
      // The inside case also catches a point at the centre, where m is 0 and the division would
      // fail.
      return m <= s.radius ? p : s.center + d * (s.radius / m);
    }
    case Collider::ShapeType::Capsule: {
      Vector3 c = ClosestPointOnSegment(s.a, s.b, p);
      Vector3 d = p - c;
      float m = d.Magnitude();
      return m <= s.radius ? p : c + d * (s.radius / m);
    }
    case Collider::ShapeType::Mesh: {
      Vector3 best = p;
      // A negative value marks that no triangle has been measured yet, as squared distances are
      // never negative.
      float bestD = -1;
      for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
        Vector3 q = ClosestPointOnTriangle(p, s.triangles[i], s.triangles[i + 1], s.triangles[i + 2]);
        float dd = (q - p).SqrMagnitude();
        if (bestD < 0 || dd < bestD) {
          bestD = dd;
          best = q;
        }
      }
      return best;
    }
  }
  return p;
}

bool SphereOverlaps(const WorldShape& s, Vector3 c, float r) { return (ClosestPoint(s, c) - c).SqrMagnitude() <= r * r; }

// Apart from the box pair, each case moves the shape into the query box's frame, where the box is
// centred and axis-aligned. Touching counts as overlap.
bool BoxOverlaps(const WorldShape& s, Vector3 c, Vector3 h, Quaternion q) {
  Quaternion inv = Quaternion::Inverse(q);
  switch (s.type) {
    case Collider::ShapeType::Box:
      return BoxBox(c, h, q, s.center, s.halfExtents, s.rotation);
    case Collider::ShapeType::Sphere:
      return SqrDistanceToLocalBox(inv * (s.center - c), h) <= s.radius * s.radius;
    case Collider::ShapeType::Capsule: {
      // Distance to a convex set is convex along the segment: a ternary search finds its minimum.
      Vector3 a = inv * (s.a - c), b = inv * (s.b - c);
      float lo = 0, hi = 1;
      // Each round keeps two thirds of the range, so 40 rounds narrow it to about 1e-7 of the
      // segment. Equal samples lie on both sides of the minimum or on a flat stretch of it, so
      // dropping either end is fine.
      for (int i = 0; i < 40; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (SqrDistanceToLocalBox(a + (b - a) * m1, h) < SqrDistanceToLocalBox(a + (b - a) * m2, h))
          hi = m2;
        else
          lo = m1;
      }
      return SqrDistanceToLocalBox(a + (b - a) * ((lo + hi) / 2), h) <= s.radius * s.radius;
    }
    case Collider::ShapeType::Mesh:
      // Only the surface is tested: a query box wholly enclosed by a mesh, touching no triangle,
      // does not overlap it.
      for (size_t i = 0; i + 2 < s.triangles.size(); i += 3)
        if (TriangleLocalBox(inv * (s.triangles[i] - c), inv * (s.triangles[i + 1] - c), inv * (s.triangles[i + 2] - c), h))
          return true;
      return false;
  }
  return false;
}

}  // namespace engine::detail
