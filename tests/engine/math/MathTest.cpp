/*
 * Checks rotations, matrices, colours and simple geometry against values that can be worked out by
 * hand. Together the cases pin the conventions callers rely on: +Z is forward, angles are in
 * degrees, and projected depth runs from -1 at the near plane to 1 at the far plane. Results that
 * go through trigonometry are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

struct EulerCase {
  const char* name;
  Vector3 euler;
  Vector3 forward;  // where the rotation takes +Z
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, Table) {
  const auto& c = GetParam();
  Quaternion q = Quaternion::Euler(c.euler);
  EXPECT_TRUE(Vector3::Approximately(q * Vector3::forward(), c.forward, 1e-4f)) << c.name;
  Quaternion back = Quaternion::Euler(q.EulerAngles());
  // Compares rotations rather than angle triples, because different Euler angles can describe the
  // same rotation, notably at a pitch of 90.
  EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << c.name;
}

// For "mixed", pitch 30 and yaw 45 give x = z = cos 30 x sin 45 = 0.61237 and y = -sin 30 = -0.5.
// Roll turns about +Z, so it does not move forward.
INSTANTIATE_TEST_SUITE_P(Cases, EulerRoundTrip,
                         ::testing::Values(EulerCase{"identity", {0, 0, 0}, {0, 0, 1}},
                                           EulerCase{"yaw90", {0, 90, 0}, {1, 0, 0}},
                                           EulerCase{"pitch90", {90, 0, 0}, {0, -1, 0}},
                                           EulerCase{"roll90", {0, 0, 90}, {0, 0, 1}},
                                           EulerCase{"mixed", {30, 45, 60}, {0.61237f, -0.5f, 0.61237f}},
                                           EulerCase{"yaw270", {0, 270, 0}, {-1, 0, 0}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Quaternion, LookRotationAndInverse) {
  Quaternion q = Quaternion::LookRotation({1, 0, 0});
  EXPECT_TRUE(Vector3::Approximately(q * Vector3::forward(), {1, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3}));
  Quaternion s = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), s), 45.0f, 0.01f);
}

TEST(Matrix4x4, TrsInverseAndProjection) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), yaw 90 turns
  // it to (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
  Vector3 p = m.MultiplyPoint3x4({0, 0, 1});
  EXPECT_TRUE(Vector3::Approximately(p, {3, 2, 3}));
  EXPECT_TRUE(Vector3::Approximately(m.Inverse().MultiplyPoint3x4(p), {0, 0, 1}));
  Matrix4x4 proj = Matrix4x4::Perspective(90, 1, 1, 100);
  Vector3 ndcNear = proj.MultiplyPoint({0, 0, 1});
  Vector3 ndcFar = proj.MultiplyPoint({0, 0, 100});
  EXPECT_NEAR(ndcNear.z, -1.0f, 1e-4f);
  EXPECT_NEAR(ndcFar.z, 1.0f, 1e-4f);
  // At 90 degrees the half-height at depth 1 is tan 45 = 1, so this point is a corner of the near
  // plane.
  EXPECT_TRUE(Vector3::Approximately(proj.MultiplyPoint({1, 1, 1}), {1, 1, -1}));
}

TEST(Color, FromHtml) {
  EXPECT_EQ(Color::FromHtml("#FF0000"), Color::red());
  // The leading # is optional, and the last pair is alpha: hex 80 is 128.
  EXPECT_EQ(Color32::From(*Color::FromHtml("00ff0080")), (Color32{0, 255, 0, 128}));
  EXPECT_EQ(Color::FromHtml("yellow"), Color::yellow());
  EXPECT_FALSE(Color::FromHtml("#12"));
  EXPECT_FALSE(Color::FromHtml("#GG0000"));
  EXPECT_EQ(Color::red().ToHtmlRGBA(), "FF0000FF");
}

TEST(Geometry, RayAgainstBoundsAndPlane) {
  Bounds b({0, 0, 5}, {2, 2, 2});
  // The second argument is the full size, so the box spans z 4 to 6 and the ray enters at 4.
  EXPECT_NEAR(b.IntersectRay({0, 0, 0}, {0, 0, 1}), 4.0f, 1e-5f);
  // A miss is reported as a negative distance; zero is a valid hit, so callers must test the sign.
  EXPECT_LT(b.IntersectRay({5, 0, 0}, {0, 0, 1}), 0.0f);
  EXPECT_NEAR(b.IntersectRay({0, 0, 5}, {0, 0, 1}), 0.0f, 1e-5f);  // starts inside
  Plane ground({0, 1, 0}, {0, 0, 0});
  float enter = 0;
  ASSERT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
  EXPECT_NEAR(enter, 10.0f, 1e-5f);
  EXPECT_TRUE(Rect(0, 0, 10, 10).Contains({5, 5}));
  // The upper edge is exclusive: x = 10 lies outside a rect that starts at 0 and is 10 wide.
  EXPECT_FALSE(Rect(0, 0, 10, 10).Contains({10, 5}));
}

}  // namespace
