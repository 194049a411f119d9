#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Easing.h"

using namespace engine;

namespace {

struct EaseRow {
  Ease ease;
  float half;  // value at t = 0.5
};

// Every shape starts at 0 and ends at 1; the middle values are the closed forms.
const EaseRow kRows[] = {
    {Ease::Linear, 0.5f},          {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},      {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},      {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},      {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},       {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},       {Ease::InElastic, -0.05288374f}, {Ease::OutElastic, 0.97836626f},
    {Ease::InOutElastic, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},       {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(Easing, EndsAndMiddleOfEveryShape) {
  for (const EaseRow& r : kRows) {
    SCOPED_TRACE(std::string(Easing::Name(r.ease)));
    EXPECT_NEAR(Easing::Evaluate(r.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(r.ease, 0.5f), r.half, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(r.ease, 1.0f), 1.0f, 1e-6f);
  }
}

TEST(Easing, InAndOutMirrorEachOther) {
  // (The classic elastic pair shifts its phase the same way in both halves,
  // so it is not an exact mirror and is left out.)
  const Ease pairs[][2] = {{Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
                           {Ease::InBack, Ease::OutBack},     {Ease::InSine, Ease::OutSine},
                           {Ease::InBounce, Ease::OutBounce}, {Ease::InExpo, Ease::OutExpo}};
  for (auto& p : pairs)
    for (float t : {0.1f, 0.3f, 0.77f}) {
      SCOPED_TRACE(std::string(Easing::Name(p[0])) + " at " + std::to_string(t));
      EXPECT_NEAR(Easing::Evaluate(p[0], t), 1.0f - Easing::Evaluate(p[1], 1.0f - t), 1e-5f);
    }
}

TEST(Easing, InputOutsideTheRangeIsClamped) {
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutBack, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InElastic, 2.0f), 1.0f);
  // A back ease with no overshoot is a plain cubic.
  EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
}

TEST(AnimationCurve, KeysLinearAndWrap) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_NEAR(line.Evaluate(1.0f), 2.0f, 1e-5f);
  EXPECT_NEAR(line.Evaluate(-1.0f), 0.0f, 1e-5f);  // clamped before the first key
  EXPECT_NEAR(line.Evaluate(9.0f), 4.0f, 1e-5f);

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat start

  line.SetPostWrapMode(WrapMode::Loop);
  EXPECT_NEAR(line.Evaluate(3.0f), 2.0f, 1e-5f);
  line.SetPostWrapMode(WrapMode::PingPong);
  EXPECT_NEAR(line.Evaluate(3.0f), 2.0f, 1e-5f);
  EXPECT_NEAR(line.Evaluate(3.5f), 1.0f, 1e-5f);

  AnimationCurve c;
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 0.0f);
  c.AddKey(1.0f, 5.0f);
  c.AddKey(0.0f, 1.0f);  // kept in time order
  EXPECT_FLOAT_EQ(c.Keys()[0].time, 0.0f);
  EXPECT_NEAR(c.Evaluate(0.5f), 3.0f, 1e-5f);  // flat tangents: symmetric middle
}

}  // namespace
