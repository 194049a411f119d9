/*
 * Exercises the front end's creation, drawing, PNG saving and window events without a display.
 * Each test builds its engine harness before the front end, so the front end is destroyed first,
 * and passes that engine to each draw, save or pump. Window events travel through a shared queue
 * that one pump empties into the static Application state, which the table's cases then read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/front/FrontEvents.h"
#include "engine/front/SdlFrontEnd.h"
#include "tests/engine/front/FrontTestSupport.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

TEST(SdlFrontEnd, OffscreenDrawsWithoutADisplayAndSavesAPng) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 64;
  fc.height = 96;
  fc.dpi = 320;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);
  EXPECT_EQ(front->Width(), 64);
  EXPECT_EQ(Screen::Width(), 64);
  EXPECT_EQ(Screen::Height(), 96);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 320);

  h.Step();
  front->Present(h.Engine());
  // Step alone adds nothing to the count; the single draw comes from Present, with drawEveryFrame
  // left at its default.
  EXPECT_EQ(front->DrawCount(), 1);
  EXPECT_EQ(front->PixelAt(10, 10).a, 255);
  // A read outside the picture gives all zeros, which its alpha of 0 tells apart from a drawn
  // black pixel.
  EXPECT_EQ(front->PixelAt(-1, 0), Color32(0, 0, 0, 0));

  auto path = fronttest::ArtefactPath("offscreen-empty.png");
  ASSERT_TRUE(front->SavePng(h.Engine(), path.string()));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST(SdlFrontEnd, RefusesAnEmptySizeAndAnUnwritablePath) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 0;
  EXPECT_FALSE(SdlFrontEnd::Create(fc));
  fc.width = 8;
  fc.height = 8;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);
  EXPECT_FALSE(front->SavePng(h.Engine(), "/nonexistent-folder/x.png"));
  // The failure is reported twice, by the return value and by a log line naming the path.
  EXPECT_TRUE(h.Log().Contains("cannot write /nonexistent-folder/x.png"));
}

TEST(SdlFrontEnd, DrawsOnlyWhenAskedIfFramesAreNotDrawn) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 8;
  fc.height = 8;
  fc.drawEveryFrame = false;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);
  front->Present(h.Engine());
  EXPECT_EQ(front->DrawCount(), 0);
  front->Draw(h.Engine());
  EXPECT_EQ(front->DrawCount(), 1);
}

// Window events as SDL would deliver them, through the real queue.
using K = FrontEvent::Kind;
struct WindowEventCase {
  const char* name;
  std::vector<FrontEvent::Kind> events;
  bool open, focused, paused;
};

class WindowEvents : public ::testing::TestWithParam<WindowEventCase> {};

TEST_P(WindowEvents, BecomeFocusPauseAndQuit) {
  const auto& c = GetParam();
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 8;
  fc.height = 8;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);
  // Anything already queued would be pumped together with the case's own events and could change
  // its result.
  ClearFrontEvents();
  // The whole list is queued before one pump, so Minimized then Restored must be applied in order
  // and only the final state is checked.
  for (FrontEvent::Kind e : c.events) ASSERT_TRUE(PushFrontEvent(FrontEvent::Window(e)));
  EXPECT_EQ(front->PumpEvents(h.Engine()), c.open) << c.name;
  EXPECT_EQ(Application::IsFocused(), c.focused) << c.name;
  EXPECT_EQ(Application::IsPaused(), c.paused) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowEvents,
    ::testing::Values(
        WindowEventCase{"nothing", {}, true, true, false},
        WindowEventCase{"focus lost", {K::FocusLost}, true, false, false},
        WindowEventCase{"focus back", {K::FocusLost, K::FocusGained}, true, true, false},
        WindowEventCase{"minimised", {K::Minimized}, true, true, true},
        WindowEventCase{"restored", {K::Minimized, K::Restored}, true, true, false},
        WindowEventCase{"quit", {K::Quit}, false, true, false},
        WindowEventCase{"window closed", {K::WindowClosed}, false, true, false}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in these names, so "focus lost"
      // becomes "focus_lost".
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

}  // namespace
