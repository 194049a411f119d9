/*
 * Feeds synthetic touch, mouse, key, text and scroll events into the static Input interface and
 * checks what a game would read frame by frame. Injected events are read only after the harness
 * steps, so each test injects, calls Step, then asserts. One-frame states such as Began, button-up
 * or typed text need a further Step to show that they clear.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/EngineHarness.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class InputTest : public ::testing::Test {
 protected:
  testsupport::EngineHarness h;
};

TEST_F(InputTest, TapInjectedBetweenFramesIsDownOneFrameAndUpTheNext) {
  Input::InjectTap({100, 200});
  h.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));
  // The single InjectTap carries press and release, and the release surfaces one frame later. The
  // touch is therefore listed for two frames and gone on the third.
  h.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  h.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TouchPhasesAndDeltas) {
  Input::InjectTouch(3, TouchPhase::Began, {10, 10});
  h.Step();
  // A second frame without a new event for the finger turns Began into Stationary.
  h.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::InjectTouch(3, TouchPhase::Moved, {15, 30});
  h.Step();
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the last position: (15 - 10, 30 - 10) = (5, 20).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 20}));
  // A release of a finger that was never down is dropped.
  Input::InjectTouch(7, TouchPhase::Ended, {0, 0});
  h.Step();
  // The one touch left is finger 3, which is still held.
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range reads as a default touch";
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
  for (bool multi : {true, false}) {
    SCOPED_TRACE(multi ? "multi-touch on" : "multi-touch off");
    Input::SetMultiTouchEnabled(multi);
    EXPECT_EQ(Input::MultiTouchEnabled(), multi);
    Input::InjectTouch(1, TouchPhase::Began, {10, 10});
    h.Step();
    Input::InjectTouch(2, TouchPhase::Began, {50, 50});
    h.Step();
    EXPECT_EQ(Input::TouchCount(), multi ? 2 : 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::InjectTouch(1, TouchPhase::Ended, {10, 10});
    Input::InjectTouch(2, TouchPhase::Ended, {50, 50});
    // The first step reports the touches as Ended and the second removes them, so the next round
    // starts with no fingers down.
    h.Step(2);
    EXPECT_EQ(Input::TouchCount(), 0);
  }
  // The flag is set through a static call and the last round left it off, so it is put back on.
  Input::SetMultiTouchEnabled(true);
}

TEST_F(InputTest, MouseActsAsTouchZeroOnlyOnAPhone) {
  struct Case {
    const char* name;
    bool phone;
    int touches;
  } cases[] = {{"phone", true, 1}, {"desktop", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::SetPhone(c.phone);
    Input::InjectMousePosition({50, 60});
    Input::InjectMouseButton(0, true);
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), c.touches);
    Input::InjectMouseButton(0, false);
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // This step ends the one-frame button-up and, in the phone case, also drops the touch that the
    // mouse produced.
    h.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::TouchCount(), 0);
  }
}

TEST_F(InputTest, KeysAndTextLastOneFrame) {
  Input::InjectKey(KeyCode::Escape, true);
  Input::InjectKey(KeyCode::Escape, false);
  Input::InjectText("ab");
  // Press and release of one key are queued in the same frame; only the press is applied now, so a
  // quick key press is not lost.
  h.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::InputString(), "") << "text typed after the release waits with it, in order";
  h.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << "the release waits for the next frame";
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::InputString(), "ab");
  h.Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_EQ(Input::InputString(), "");
  EXPECT_FALSE(Input::AnyKeyDown());
}

TEST_F(InputTest, ScrollIsSummedOverAFrame) {
  Input::InjectScroll({0, 1});
  Input::InjectScroll({0, 2});
  h.Step();
  EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, 3}));
  h.Step();
  EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, 0}));
}

}  // namespace
