#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/front/FrontEvents.h"
#include "engine/front/SampleScene.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/front/FrontTestSupport.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// The sample scene in a real window, driven by events pushed into the front
// end's queue as a user's clicks and typing would arrive. Needs a display (CTest
// runs it under Xvfb where xvfb-run exists); skipped without one.
class SampleWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SdlFrontEnd::DisplayAvailable()) GTEST_SKIP() << "no display (DISPLAY or WAYLAND_DISPLAY)";
    FrontConfig fc;
    fc.mode = FrontMode::Window;
    fc.sound = false;
    front_ = SdlFrontEnd::Create(fc);
    // A display that is named but cannot be reached counts as none.
    if (!front_) GTEST_SKIP() << "no window could be opened on this display";
    RegisterSampleScene(h_.Engine());
    ASSERT_TRUE(h_.LoadScene(std::string(kSampleSceneName)));
    Frames(3);
  }

  // Frames as the app runs them: events, a step, the picture.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(front_->PumpEvents(h_.Engine()));
      h_.Step();
      front_->Present(h_.Engine());
    }
  }
  struct Point {
    int x, y;
  };
  // A window point (top-down) at the centre of a UI object.
  Point Centre(const char* path) {
    auto* rt = dynamic_cast<RectTransform*>(GameObject::Find(path)->transform());
    auto c = rt->GetWorldCorners();
    float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
    return {static_cast<int>(x), front_->Height() - 1 - static_cast<int>(y)};
  }
  void Push(const FrontEvent& e) { ASSERT_TRUE(PushFrontEvent(e)); }
  void Click(Point p) {
    Push(FrontEvent::Mouse(FrontEvent::Kind::MouseDown, p.x, p.y));
    Frames(1);
    Push(FrontEvent::Mouse(FrontEvent::Kind::MouseUp, p.x, p.y));
    Frames(2);
  }
  void Type(const char* text) {
    Push(FrontEvent::Typed(text));
    Frames(1);
  }
  void Key(const char* name, bool ctrl = false) {
    Push(FrontEvent::Key(FrontEvent::Kind::KeyDown, name, ctrl));
    Frames(1);
    Push(FrontEvent::Key(FrontEvent::Kind::KeyUp, name, ctrl));
    Frames(1);
  }

  testsupport::EngineHarness h_;
  std::unique_ptr<SdlFrontEnd> front_;
};

TEST_F(SampleWindow, OpensAtAPhonesShapeAndReportsTheScreen) {
  EXPECT_EQ(front_->Mode(), FrontMode::Window);
  EXPECT_EQ(Screen::Width(), front_->Width());
  EXPECT_EQ(Screen::Height(), front_->Height());
  EXPECT_NEAR(static_cast<float>(front_->Width()) / front_->Height(), 720.0f / 1280.0f, 0.01f);
  EXPECT_GT(front_->DrawCount(), 0);
  // The GPU draws where the display has one; SDL's software renderer is the fallback.
  EXPECT_TRUE(front_->Accelerated() || front_->RendererName() == "software") << front_->RendererName();
  ASSERT_TRUE(front_->SavePng(h_.Engine(), fronttest::ArtefactPath("window-sample.png").string()));
}

TEST_F(SampleWindow, TheButtonCountsAClick) {
  auto* clicks = GameObject::Find("Canvas/Bottom Panel/Clicks")->GetComponent<Text>();
  ASSERT_EQ(clicks->GetText(), "Clicks: 0");
  Click(Centre("Canvas/Bottom Panel/Button"));
  EXPECT_EQ(clicks->GetText(), "Clicks: 1");
  Click(Centre("Canvas/Badge"));  // elsewhere: no click
  EXPECT_EQ(clicks->GetText(), "Clicks: 1");
}

TEST_F(SampleWindow, TypedAndPastedTextFillsTheInputField) {
  auto* field = GameObject::Find("Canvas/Bottom Panel/Input")->GetComponent<InputField>();
  Click(Centre("Canvas/Bottom Panel/Input"));
  ASSERT_TRUE(field->IsFocused());
  Type("hello ");
  Type("停车场");
  EXPECT_EQ(field->GetText(), "hello 停车场");
  Key("Backspace");
  EXPECT_EQ(field->GetText(), "hello 停车");
  ASSERT_TRUE(SetClipboardText("!"));
  EXPECT_EQ(ClipboardText(), "!");
  Key("V", true);
  EXPECT_EQ(field->GetText(), "hello 停车!");
  EXPECT_EQ(GameObject::Find("Canvas/Bottom Panel/Input/Text")->GetComponent<Text>()->GetText(), "hello 停车!");
}

TEST_F(SampleWindow, AResizedWindowReportsItsNewSize) {
  ASSERT_TRUE(RequestWindowSize(*front_, 360, 640));
  // The display answers in its own time; a bounded number of frames, no waiting.
  for (int i = 0; i < 200 && Screen::Width() != 360; ++i) Frames(1);
  EXPECT_EQ(Screen::Width(), 360);
  EXPECT_EQ(Screen::Height(), 640);
  EXPECT_EQ(front_->Width(), 360);
}

TEST_F(SampleWindow, ClosingTheWindowEndsTheRun) {
  Push(FrontEvent::Window(FrontEvent::Kind::Quit));
  EXPECT_FALSE(front_->PumpEvents(h_.Engine()));
}

}  // namespace
