/*
 * Checks the point-in-polygon test on an L-shaped outline, where edges and corners count as
 * inside.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Polygon2D.h"

using namespace engine;

TEST(Polygon2D, ContainsPointsOfConcaveOutlinesInEitherWinding) {
  // An L shape: the notch at the top right is outside.
  std::vector<Vector2> l = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
  // The same corners in the opposite order must give the same answers.
  std::vector<Vector2> reversed(l.rbegin(), l.rend());
  struct Case {
    const char* name;
    Vector2 p;
    bool inside;
  };
  // The last point is level with the edge from (4, 2) to (2, 2) but lies beyond it.
  const Case cases[] = {{"lower arm", {3, 1}, true},  {"upper arm", {1, 3}, true}, {"notch", {3, 3}, false},
                        {"outside", {-1, 1}, false}, {"on an edge", {4, 1}, true}, {"on a corner", {2, 2}, true},
                        {"beyond a vertex's row", {5, 2}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Polygon2D::Contains(l, c.p), c.inside) << c.name;
    EXPECT_EQ(Polygon2D::Contains(reversed, c.p), c.inside) << c.name << " (reversed)";
  }
  std::vector<Vector2> line = {{0, 0}, {1, 1}};
  // The point lies on the segment, yet two corners enclose nothing.
  EXPECT_FALSE(Polygon2D::Contains(line, {0.5f, 0.5f}));
  EXPECT_FALSE(Polygon2D::Contains({}, {0, 0}));
}
