#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "engine/front/EventMapper.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/input/Input.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode k, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event TextInput(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Wheel(int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.preciseY = static_cast<float>(y);
  return e;
}

struct InputCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::function<void()> check;
};

class SdlInput : public ::testing::TestWithParam<InputCase> {};

// A 64 x 96 picture: SDL's (x, y) from the top is the engine's (x, 95 - y) from the bottom.
TEST_P(SdlInput, ReachesTheEngineOnTheNextFrame) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 64;
  fc.height = 96;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  for (SDL_Event e : GetParam().events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  ASSERT_TRUE(front->PumpEvents(h.Engine()));
  h.Step();
  GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SdlInput,
    ::testing::Values(
        InputCase{"mouse_press_is_touch_zero",
                  {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)},
                  [] {
                    EXPECT_TRUE(Input::GetMouseButtonDown(0));
                    EXPECT_EQ(Input::MousePosition(), Vector2(10, 75));
                    ASSERT_EQ(Input::TouchCount(), 1);
                    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
                    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
                  }},
        InputCase{"right_button",
                  {Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)},
                  [] {
                    EXPECT_TRUE(Input::GetMouseButtonDown(1));
                    EXPECT_FALSE(Input::GetMouseButton(0));
                  }},
        InputCase{"mouse_move", {Mouse(SDL_MOUSEMOTION, 63, 0)},
                  [] { EXPECT_EQ(Input::MousePosition(), Vector2(63, 95)); }},
        InputCase{"touch_copies_of_mouse_events_are_dropped",
                  {[] {
                    SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
                    e.button.which = SDL_TOUCH_MOUSEID;
                    return e;
                  }()},
                  [] { EXPECT_FALSE(Input::GetMouseButton(0)); }},
        InputCase{"finger_is_touch_one",
                  {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)},
                  [] {
                    ASSERT_EQ(Input::TouchCount(), 1);
                    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
                    EXPECT_NEAR(Input::GetTouch(0).position.x, 32, 0.01);
                    EXPECT_NEAR(Input::GetTouch(0).position.y, 71, 0.01);
                  }},
        InputCase{"wheel", {Wheel(2)}, [] { EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 2)); }},
        InputCase{"escape_is_back",
                  {Key(SDL_KEYDOWN, SDLK_ESCAPE)},
                  [] { EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)); }},
        InputCase{"letters_digits_and_editing_keys",
                  {Key(SDL_KEYDOWN, SDLK_q), Key(SDL_KEYDOWN, SDLK_7), Key(SDL_KEYDOWN, SDLK_BACKSPACE),
                   Key(SDL_KEYDOWN, SDLK_KP_ENTER)},
                  [] {
                    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
                    EXPECT_TRUE(Input::GetKey(KeyCode::Alpha7));
                    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
                    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
                  }},
        InputCase{"typed_and_composed_text",
                  {TextInput("ab"), TextInput("停车")},
                  [] { EXPECT_EQ(Input::InputString(), "ab停车"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventMapper, KeysTheGameDoesNotReadMapToNone) {
  EXPECT_EQ(EventMapper::MapKey(SDLK_CAPSLOCK), KeyCode::None);
  EXPECT_EQ(EventMapper::MapKey(SDLK_AC_BACK), KeyCode::Escape);
  EXPECT_EQ(EventMapper::MapKey(SDLK_z), KeyCode::Z);
  EXPECT_EQ(EventMapper::MapKey(SDLK_F12), KeyCode::F12);
}

}  // namespace
