#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {
namespace {

TEST(WeightedCurve, WeightsPullTheTangentsInAndTheEndsHold) {
  // Weighted both sides at 1/3 is the plain Hermite curve.
  AnimationCurve plain({{0, 0, 0, 2}, {1, 1, 2, 0}});
  AnimationCurve third({{0, 0, 0, 2, 0, 1.0f / 3}, {1, 1, 2, 0, 1.0f / 3, 0}});
  for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(third.Evaluate(t), plain.Evaluate(t), 1e-4f) << t;

  // A tiny weight keeps a steep tangent from overshooting: the curve stays within its values.
  AnimationCurve steep({{0, 0, 0, 30, 0, 0.01f}, {0.5f, 0.25f}});
  for (float t = 0.0f; t <= 0.5f; t += 0.05f) {
    EXPECT_GE(steep.Evaluate(t), -1e-4f) << t;
    EXPECT_LE(steep.Evaluate(t), 0.2501f) << t;
  }
  EXPECT_GT(steep.Evaluate(0.05f), 0.05f);  // it rises fast at the start
  EXPECT_FLOAT_EQ(steep.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(steep.Evaluate(3), 0.25f);
}

// A slow, plainly right solve of one weighted segment: the Bezier's parameter
// for `time` by bisection in double precision.
double ReferenceWeighted(const Keyframe& a, const Keyframe& b, double time) {
  const double dt = b.time - a.time;
  const double x1 = a.time + a.outWeight * dt, y1 = a.value + a.outWeight * dt * a.outTangent;
  const double x2 = b.time - b.inWeight * dt, y2 = b.value - b.inWeight * dt * b.inTangent;
  auto bez = [](double p0, double p1, double p2, double p3, double u) {
    const double v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
  };
  double lo = 0, hi = 1;
  for (int i = 0; i < 80; ++i) {
    const double mid = (lo + hi) / 2;
    (bez(a.time, x1, x2, b.time, mid) < time ? lo : hi) = mid;
  }
  return bez(a.value, y1, y2, b.value, (lo + hi) / 2);
}

TEST(WeightedCurve, SegmentsAgreeWithASlowSolveFromTinyToFullWeights) {
  for (float wo : {0.01f, 0.2f, 1.0f / 3, 0.7f, 1.0f})
    for (float wi : {0.01f, 0.5f, 1.0f}) {
      const Keyframe a{0, 0, 0, 30, 0, wo}, b{0.5f, 0.25f, -4, 0, wi, 0};
      AnimationCurve c({a, b});
      // Full weights on both sides make time run flat mid-segment, where a float's
      // rounding of time is a visible error in value: that one pair gets a looser bound.
      const double bound = wo == 1.0f && wi == 1.0f ? 2e-3 : 2e-5;
      for (float t = 0.0f; t <= 0.5f; t += 0.01f)
        EXPECT_NEAR(c.Evaluate(t), ReferenceWeighted(a, b, t), bound) << wo << " " << wi << " " << t;
    }
}

TEST(WeightedCurve, MoveKeyKeepsValueAndTangentsAndOrder) {
  AnimationCurve c({{0, 0, 0, 5}, {1, 2, 7, 0}});
  Keyframe k = c.Keys()[1];
  k.time = 300;
  EXPECT_EQ(c.MoveKey(1, k), 1);
  EXPECT_FLOAT_EQ(c.Keys()[1].time, 300);
  EXPECT_FLOAT_EQ(c.Keys()[1].value, 2);
  EXPECT_FLOAT_EQ(c.Keys()[1].inTangent, 7);
  k.time = -1;
  EXPECT_EQ(c.MoveKey(1, k), 0);  // now before the other key
  EXPECT_EQ(c.MoveKey(5, k), -1);
}

TEST(GradientAndColours, KeysBlendAndChannelsRound) {
  Gradient g({{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}}, {{1, 0}, {0, 1}});
  EXPECT_EQ(g.Evaluate(0.5f), (Color(0.5f, 0, 0.5f, 0.5f)));
  EXPECT_EQ(g.Evaluate(-2), (Color(1, 0, 0, 1)));
  EXPECT_EQ(g.Evaluate(9), (Color(0, 0, 1, 0)));
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());

  struct Case {
    float v;
    uint8_t even;
  };
  // 0.5 x 255 = 127.5 goes to the even 128; 63.75 to 64; out of range clamps.
  for (const Case& c : {Case{0.5f, 128}, Case{0.25f, 64}, Case{-1, 0}, Case{2, 255}})
    EXPECT_EQ(Color32::FromRoundEven({c.v, c.v, c.v, c.v}).r, c.even) << c.v;
  EXPECT_EQ(Color32::FromRoundEven({NAN, 0, 0, 1}), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(Color32::Lerp8({0, 0, 0, 255}, {255, 255, 255, 255}, 0.5f), (Color32{127, 127, 127, 255}));
  EXPECT_EQ(Color32::Lerp8({255, 0, 0, 0}, {0, 255, 0, 0}, 0.5f), (Color32{127, 127, 0, 0}));
}

}  // namespace
}  // namespace engine
