/*
 * Value types for rectangles, boxes, rays and planes, built on the vector types. Rect keeps a
 * corner and a size, Bounds a centre and a half size, and their edges are worked out on each call.
 * Because Ray's constructor normalises the direction, the enter value from Plane::Raycast is a
 * true length that GetPoint turns back into a position.
 */
#pragma once
#include "engine/math/Vector.h"

namespace engine {

struct Rect {
  // Sizes are expected to be non-negative: with a negative width xMax lies below xMin and Contains
  // is false for every point.
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  // Half-open, so of two rects sharing an edge only one claims a point on it: with x = 0 and width
  // = 10, 0 is inside and 10 is not.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // Strict comparisons, so rects that merely touch do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size
  constexpr Bounds() = default;
  // Takes the full size, not the extents.
  constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  // extents must be set first, since center is derived from it: corners 0 and 4 give extent 2 and
  // centre 2.
  void SetMinMax(Vector3 mn, Vector3 mx) { extents = (mx - mn) * 0.5f; center = mn + extents; }
  // A default box is a point at the origin, which stays included as the box grows; start from a
  // box at the first point instead.
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void Encapsulate(const Bounds& b) { Encapsulate(b.min()); Encapsulate(b.max()); }
  // amount is added to the full size, so each face moves by half of it.
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  // Points on the faces count as inside, unlike Rect's upper edges.
  constexpr bool Contains(Vector3 p) const {
    Vector3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
  // Distance along the ray to the box, or a negative value when it misses.
  float IntersectRay(Vector3 origin, Vector3 dir) const;
};

struct Ray {
  Vector3 origin;
  Vector3 direction;  // normalised by the constructor
  constexpr Ray() = default;
  // A direction too short to normalise becomes zero, and GetPoint then returns the origin for any
  // finite distance.
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;  // signed distance of the origin from the plane
  Plane() = default;
  // normal is declared before distance, so the dot product already uses the normalised value: n =
  // (0, 2, 0) through (0, 3, 0) gives distance -3.
  Plane(Vector3 n, Vector3 point) : normal(n.Normalized()), distance(-Vector3::Dot(normal, point)) {}
  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
