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
