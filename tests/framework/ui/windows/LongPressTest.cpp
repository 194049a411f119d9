#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/ui/windows/LongPressEventTrigger.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

// The threshold test is strictly greater: a hold of exactly the threshold,
// from a press at game time 0, raises nothing until the next moment.
TEST(LongPress, ExactlyTheThresholdFromTimeZeroRaisesNothing) {
  testsupport::EngineHarness h;
  auto* trigger = engine::GameObject::Create("Hold")->AddComponent<LongPressEventTrigger>();
  int longs = 0;
  trigger->onLongPress.Add([&] { ++longs; });
  ASSERT_EQ(engine::Time::ScaledTime(), 0.0);
  engine::PointerEventData e;
  trigger->OnPointerDown(e);
  h.Step(7, 0.1f);
  EXPECT_FLOAT_EQ(static_cast<float>(engine::Time::ScaledTime()), 0.7f);
  EXPECT_EQ(longs, 0);
  h.Step(1, 0.01f);
  EXPECT_EQ(longs, 1);
  h.Step(10, 0.1f);
  EXPECT_EQ(longs, 1) << "once per press";
}

}  // namespace
