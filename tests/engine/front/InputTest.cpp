/*
 * Sends mouse, touch, key, wheel and text events through the front end's queue and reads them back
 * from the static Input state. Each case is pushed, pumped once and followed by one engine step
 * before its check runs, because the input is read as of that new frame. A separate test covers
 * the key-name lookup on its own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/front/FrontEvents.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/input/Input.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

using K = FrontEvent::Kind;

FrontEvent Mouse(K kind, int x, int y, MouseButton button = MouseButton::Left) {
  return FrontEvent::Mouse(kind, x, y, button);
}
FrontEvent Key(std::string_view name) { return FrontEvent::Key(K::KeyDown, name); }

// The check is a function, not a stored expected value, because Input has meaningful answers only
// after the step and each case reads different parts of it.
struct InputCase {
  const char* name;
  std::vector<FrontEvent> events;
  std::function<void()> check;
};

class SdlInput : public ::testing::TestWithParam<InputCase> {};

// A 64 x 96 picture: the window's (x, y) from the top is the engine's (x, 95 - y) from the bottom.
TEST_P(SdlInput, ReachesTheEngineOnTheNextFrame) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 64;
  fc.height = 96;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);
  ClearFrontEvents();
  // A key event with an unknown name is refused by the push, so a misspelt name in the table fails
  // here and not as a puzzling missing key later.
  for (const FrontEvent& e : GetParam().events) ASSERT_TRUE(PushFrontEvent(e));
  ASSERT_TRUE(front->PumpEvents(h.Engine()));
  h.Step();
  GetParam().check();
}

// The case names serve directly as test names, so they must be unique and keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlInput,
    ::testing::Values(
        InputCase{"mouse_press_is_touch_zero",
                  {Mouse(K::MouseDown, 10, 20)},
                  [] {
                    EXPECT_TRUE(Input::GetMouseButtonDown(0));
                    // 95 - 20 = 75; x is unchanged.
                    EXPECT_EQ(Input::MousePosition(), Vector2(10, 75));
                    ASSERT_EQ(Input::TouchCount(), 1);
                    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
                    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
                  }},
        InputCase{"right_button",
                  {Mouse(K::MouseDown, 1, 1, MouseButton::Right)},
                  [] {
                    EXPECT_TRUE(Input::GetMouseButtonDown(1));
                    // Only the right button was pressed, so button 0 must stay up.
                    EXPECT_FALSE(Input::GetMouseButton(0));
                  }},
        InputCase{"mouse_move", {Mouse(K::MouseMove, 63, 0)},
                  [] { EXPECT_EQ(Input::MousePosition(), Vector2(63, 95)); }},
        InputCase{"touch_copies_of_mouse_events_are_dropped",
                  {[] {
                    // The helper has no parameter for the touch flag, so a lambda called on the
                    // spot sets it on a finished event. Were such a copy let through, a finger
                    // press would count as a left click too.
                    FrontEvent e = Mouse(K::MouseDown, 5, 5);
                    e.fromTouch = true;
                    return e;
                  }()},
                  [] { EXPECT_FALSE(Input::GetMouseButton(0)); }},
        InputCase{"finger_is_touch_one",
                  {FrontEvent::Finger(K::FingerDown, 77, 0.5f, 0.25f)},
                  [] {
                    ASSERT_EQ(Input::TouchCount(), 1);
                    // The device's own id, 77, is not passed on: the first finger becomes 1, since
                    // 0 belongs to the mouse.
                    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
                    // Finger positions are fractions of the picture: 0.5 of 64 is 32, and 0.25 of
                    // 96 is 24 from the top, which becomes 95 - 24 = 71.
                    EXPECT_NEAR(Input::GetTouch(0).position.x, 32, 0.01);
                    EXPECT_NEAR(Input::GetTouch(0).position.y, 71, 0.01);
                  }},
        InputCase{"wheel", {FrontEvent::Scroll(2)}, [] { EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 2)); }},
        InputCase{"escape_is_back",
                  {Key("Escape")},
                  [] { EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)); }},
        InputCase{"letters_digits_and_editing_keys",
                  {Key("Q"), Key("7"), Key("Backspace"), Key("Keypad Enter")},
                  [] {
                    // No key-up is sent, so all four keys are still held together in this frame.
                    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
                    EXPECT_TRUE(Input::GetKey(KeyCode::Alpha7));
                    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
                    // The keypad's Enter shares a code with the main one.
                    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
                  }},
        InputCase{"typed_and_composed_text",
                  {FrontEvent::Typed("ab"), FrontEvent::Typed("停车")},
                  [] { EXPECT_EQ(Input::InputString(), "ab停车"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventMapper, KeysTheGameDoesNotReadMapToNone) {
  EXPECT_EQ(KeyCodeForName("CapsLock"), KeyCode::None);
  // Android's back key arrives under this name and is read as Escape, so one check serves both.
  EXPECT_EQ(KeyCodeForName("AC Back"), KeyCode::Escape);
  EXPECT_EQ(KeyCodeForName("Z"), KeyCode::Z);
  EXPECT_EQ(KeyCodeForName("F12"), KeyCode::F12);
  EXPECT_EQ(KeyCodeForName("no such key"), KeyCode::None);
  EXPECT_FALSE(PushFrontEvent(FrontEvent::Key(FrontEvent::Kind::KeyDown, "no such key")));
}

}  // namespace
