/*
 * Checks how canvases, notch panels and cameras adapt to the screen size set through
 * engine::Screen. The adapting components read that size and publish results in the static
 * AppSetting, which the fixture resets after each test. Objects are built inactive, configured and
 * then activated, so the components start with their final settings. Canvas results are there
 * right after activation, while the notch and camera tests run a frame before they look.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/storage/AppSetting.h"
#include "framework/ui/windows/ScreenAdaptation.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

struct ScreenTest : ::testing::Test {
  testsupport::EngineHarness h;
  // These settings and the screen size are process-wide, so a value left by one test would change
  // the start of the next.
  void TearDown() override {
    AppSetting::IsPortrait = false;
    AppSetting::isHeightCtrWidthFixedWidth = true;
    AppSetting::BangsPixel = 0;
    AppSetting::IsBangs = false;
    engine::Screen::SetSize(720, 1280);
  }
  engine::CanvasScaler* Canvas() {
    auto* go = engine::GameObject::Create("Canvas");
    // Inactive while it is built: CanvasAdaptive must find the scaler's mode and reference
    // resolution already set when it wakes.
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    go->AddComponent<CanvasAdaptive>();
    go->SetActive(true);
    return scaler;
  }
};

TEST_F(ScreenTest, CanvasMatchFollowsTheScreensAspect) {
  struct Case {
    int w, hgt;
    float match;
  };
  // The reference is 720/1280 = 0.5625 wide per unit of height. 1080/2400 = 0.45 is narrower and
  // matches the width (0), 1536/2048 = 0.75 is wider and matches the height (1), and an equal
  // aspect stays with the width.
  for (auto [w, hgt, match] : {Case{1080, 2400, 0}, Case{1536, 2048, 1}, Case{720, 1280, 0}}) {
    engine::Screen::SetSize(w, hgt);
    engine::CanvasScaler* scaler = Canvas();
    EXPECT_EQ(scaler->matchWidthOrHeight, match) << w << "x" << hgt;
    EXPECT_TRUE(AppSetting::IsPortrait);
    engine::Object::DestroyImmediate(scaler->gameObject());
  }
}

TEST_F(ScreenTest, AResizeAppliesOnTheNextFrameAndAScreenWithNoAreaIsSkipped) {
  engine::Screen::SetSize(1080, 2400);
  engine::CanvasScaler* scaler = Canvas();
  auto* adaptive = scaler->GetComponent<CanvasAdaptive>();
  engine::Screen::SetSize(1536, 2048);
  // Still the match for 1080x2400: the new size is picked up by a frame, not by SetSize itself.
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
  h.Step();
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
  EXPECT_FLOAT_EQ(adaptive->AspectWhRatio, 0.75f);
  // A height of zero would make the aspect a division by zero, so the last good values, match 1
  // and ratio 0.75, have to survive these frames.
  engine::Screen::SetSize(1536, 0);
  h.Step(3);
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
  EXPECT_FLOAT_EQ(adaptive->AspectWhRatio, 0.75f);
  EXPECT_FALSE(std::isnan(scaler->matchWidthOrHeight));
  // The line expected here carries 1080x2400, the size at the canvas's creation, although the
  // screen has changed twice since.
  h.StepSeconds(1.2f);
  EXPECT_TRUE(h.Log().Contains(
      "DesignResolutionInfo:{designWidth=720, designHeight=1280 , scaleX=0，scaleY=0，scaleWidth=1080, scaleHeight=2400}"));
}

TEST_F(ScreenTest, NotchInset) {
  AppSetting::IsPortrait = true;
  struct Case {
    int w, hgt;
    float inset;
  };
  for (auto [w, hgt, inset] : {Case{1080, 2400, 85}, Case{1080, 2160, 0}}) {
    engine::Screen::SetSize(w, hgt);
    auto* parent = engine::GameObject::Create("Parent");
    // 720x1600 has the aspect of the 1080x2400 screen: 2400 * 720 / 1080 = 1600.
    parent->AddComponent<engine::RectTransform>()->SetSizeDelta({720, 1600});
    auto* panel = engine::GameObject::Create("Panel", parent);
    panel->SetActive(false);
    auto* rt = panel->AddComponent<engine::RectTransform>();
    // Stretched over the parent with zero offsets, so whatever the offsets hold afterwards is the
    // inset alone.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    auto* bangs = panel->AddComponent<AdaptiveBangs>();
    bangs->IsNeedAdaptiveBangs = true;
    // Double-ended insets both ends: for 85 the top offset becomes -85 and the bottom one 85. With
    // an inset of 0 the panel keeps its full height.
    bangs->IsDoubleEnded = true;
    panel->SetActive(true);
    h.Step();
    EXPECT_EQ(AppSetting::BangsPixel, inset) << hgt;
    EXPECT_EQ(AppSetting::IsBangs, inset != 0) << hgt;
    EXPECT_FLOAT_EQ(rt->OffsetMax().y, -inset) << hgt;
    EXPECT_FLOAT_EQ(rt->OffsetMin().y, inset) << hgt;
    engine::Object::DestroyImmediate(parent);
  }
  EXPECT_TRUE(h.Log().Contains("刘海屏适配高度:85"));
}

TEST_F(ScreenTest, CamerasWidenForTallScreens) {
  struct Case {
    const char* name;
    int w, hgt;
    bool ortho;
    float before, after;
    bool fit;
  };
  // CameraAdjust scales by the height relative to 1920 at this width: 2400/1920 = 1.25 turns size
  // 4 into 5 and a field of view of 60 into 75, and 1080x1920 changes nothing. ScreenFitCamera
  // widens 5 to 8 on the tall screen and leaves 1536x2048 alone.
  const Case cases[] = {{"CameraAdjust ortho 1080x2400", 1080, 2400, true, 4, 5, false},
                        {"CameraAdjust fov 1080x2400", 1080, 2400, false, 60, 75, false},
                        {"CameraAdjust 1080x1920", 1080, 1920, true, 4, 4, false},
                        {"ScreenFitCamera 1080x2400", 1080, 2400, true, 5, 8, true},
                        {"ScreenFitCamera wide enough", 1536, 2048, true, 5, 5, true}};
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.w, c.hgt);
    auto* go = engine::GameObject::Create("Cam");
    go->SetActive(false);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographic(c.ortho);
    if (c.ortho) cam->SetOrthographicSize(c.before);
    else cam->SetFieldOfView(c.before);
    if (c.fit) go->AddComponent<ScreenFitCamera>();
    else go->AddComponent<CameraAdjust>();
    go->SetActive(true);
    h.Step();
    EXPECT_NEAR(c.ortho ? cam->OrthographicSize() : cam->FieldOfView(), c.after, 1e-4f) << c.name;
    engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
