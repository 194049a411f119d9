/*
 * Loads the sample scene into a test engine, draws it through the front end and judges the result
 * by its pixels. Most checks turn a world point or a UI rectangle into screen coordinates, flip
 * them to picture rows and compare colours or count ink. The Arabic check also draws the same
 * words alone on a second image and overlays the two. Two further tests write the picture to disk
 * and compare a 360 by 640 rendering with a stored one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/front/FontLibrary.h"
#include "engine/front/OffscreenTarget.h"
#include "engine/front/SampleScene.h"
#include "engine/front/TextPainter.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/front/FrontTestSupport.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/PictureMatch.h"

using namespace engine;

namespace {

// The sample scene drawn offscreen at the phone's size, as a player would see it.
class SamplePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    FrontConfig fc;
    front_ = SdlFrontEnd::Create(fc);
    ASSERT_TRUE(front_);
    // The scene has to be registered before it can be loaded by name, and it is stepped before
    // Present so that the picture shows a scene that has already run. The tests then read that one
    // finished picture.
    RegisterSampleScene(h_.Engine());
    ASSERT_TRUE(h_.LoadScene(std::string(kSampleSceneName)));
    h_.Step(2);
    front_->Present(h_.Engine());
  }

  // Pixel at an engine screen point (bottom-up).
  Color32 At(Vector2 p) const {
    // Row 0 of the picture is its top, so a point at height 0 maps to the last row, Height() - 1.
    return front_->PixelAt(static_cast<int>(p.x), front_->Height() - 1 - static_cast<int>(p.y));
  }
  Color32 AtWorld(Vector3 world) const {
    // This goes through the main camera, so it is usable only once the scene with that camera is
    // loaded.
    Vector3 s = Camera::Main()->WorldToScreenPoint(world);
    return At({s.x, s.y});
  }
  static Rect ScreenRect(const char* path) {
    // The path must name an object in the loaded scene that has a RectTransform, because the
    // result is used directly.
    auto* rt = dynamic_cast<RectTransform*>(GameObject::Find(path)->transform());
    auto c = rt->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, the minimum and the maximum, so two of them are
    // enough to span the rectangle.
    return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
  }
  // Pixels inside a screen rectangle that are much brighter than the darkest there.
  int Bright(const Rect& r) const {
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
        Color32 c = At({static_cast<float>(x), static_cast<float>(y)});
        // The threshold is fixed and not relative to the surroundings: the channels must sum to
        // more than 600 of 765. A grey of 200 in each channel gives exactly 600 and is not
        // counted.
        if (c.r + c.g + c.b > 600) ++n;
      }
    return n;
  }

  testsupport::EngineHarness h_;
  std::unique_ptr<SdlFrontEnd> front_;
};

// Compares each channel on the 0 to 255 scale and ignores alpha. For example, 0.3 stands for 76.5,
// so the default tolerance of 12 accepts 65 to 88.
bool Near(Color32 c, Color want, int tol = 12) {
  return std::abs(c.r - want.r * 255) <= tol && std::abs(c.g - want.g * 255) <= tol && std::abs(c.b - want.b * 255) <= tol;
}

TEST_F(SamplePicture, BoxesStandWhereTheCameraPutsThem) {
  // Each box is probed at one point, and the bounds are wide because shading changes the exact
  // value: the box's own channel must dominate and another must stay low.
  Color32 red = AtWorld({-2.5f, 1, 0});
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 80);
  Color32 blue = AtWorld({2.5f, 1.5f, 1.5f});
  EXPECT_GT(blue.b, 150);
  EXPECT_LT(blue.r, 80);
  Color32 green = AtWorld({-1, 2, -2});
  EXPECT_GT(green.g, 150);
  EXPECT_LT(green.r, 80);
  // Ground between them, sky above the plane's far edge.
  EXPECT_TRUE(Near(AtWorld({0, 0, 0}), {0.55f * 0.99f, 0.55f * 0.99f, 0.5f * 0.99f}, 40));
  EXPECT_TRUE(Near(At({360, 1000}), {0.55f, 0.75f, 0.95f}, 2));
}

TEST_F(SamplePicture, TheCanvasIsDrawnAboveTheWorld) {
  // The badge covers the yellow box's top.
  EXPECT_EQ(AtWorld({0, 1, 3}), Color32(255, 255, 255, 255));
  Rect badge = ScreenRect("Canvas/Badge");
  // Five pixels left of the badge, at its middle height, the box must still show. This proves that
  // the white above comes from the badge and not from the box.
  Color32 beside = At({badge.xMin() - 5, badge.center().y});
  EXPECT_GT(beside.r, 150);  // yellow box beside the badge
  EXPECT_GT(beside.g, 120);
  EXPECT_LT(beside.b, 60);
}

TEST_F(SamplePicture, AMaskClipsTheRowsBelowItsRectangle) {
  Rect inside = ScreenRect("Canvas/Bottom Panel/List/Content/Row 0");
  Rect outside = ScreenRect("Canvas/Bottom Panel/List/Content/Row 4");
  Rect mask = ScreenRect("Canvas/Bottom Panel/List");
  ASSERT_LT(outside.yMax(), mask.yMin());  // the row lies wholly below the mask
  EXPECT_TRUE(Near(At({inside.xMin() + 4, inside.center().y}), {0.9f, 0.3f, 0.3f}));
  Color32 clipped = At({outside.xMin() + 4, outside.center().y});
  // The two checks complement each other: the row's colour must be absent even within a loose
  // tolerance, and the panel's colour must be there within a tight one.
  EXPECT_FALSE(Near(clipped, {0.8f, 0.3f, 0.8f}, 40));
  EXPECT_TRUE(Near(clipped, {0.85f, 0.88f, 0.95f}, 4));  // the panel behind it shows
}

TEST_F(SamplePicture, EveryTextLeavesInkWhereItStands) {
  for (const char* path : {"Canvas/Title", "Canvas/English", "Canvas/Arabic"})
    EXPECT_GT(Bright(ScreenRect(path)), 150) << path;
  Rect label = ScreenRect("Canvas/Bottom Panel/List/Content/Row 0/Label");
  // This label is dark on a light row, so ink is counted the other way round here, as pixels whose
  // channels sum to less than 200.
  int dark = 0;
  for (int y = static_cast<int>(label.yMin()); y < static_cast<int>(label.yMax()); ++y)
    for (int x = static_cast<int>(label.xMin()); x < static_cast<int>(label.xMax()); ++x) {
      Color32 c = At({static_cast<float>(x), static_cast<float>(y)});
      if (c.r + c.g + c.b < 200) ++dark;
    }
  EXPECT_GT(dark, 60);
  // Beyond the English text's last letter the bar is untouched.
  Rect english = ScreenRect("Canvas/English");
  // The strip is the last 60 pixels of the text's rectangle over its full height. One bright pixel
  // there would mean that the line runs too far.
  EXPECT_EQ(Bright({english.xMax() - 60, english.yMin(), 60, english.height}), 0);
}

// The Arabic title as the font library shapes it on its own: joined letters, right to left.
TEST_F(SamplePicture, ArabicIsShapedAndRunsRightToLeft) {
  const int w = 340, hgt = 60;
  auto ref = OffscreenTarget::Create(w, hgt);
  ASSERT_TRUE(ref);
  {
    // The painter lives in its own block so that it is gone while the image and renderer it draws
    // with still exist. The flushed pixels stay readable afterwards.
    TextPainter painter(ref->Renderer(), FontLibrary::Shared());
    ref->Clear();
    painter.DrawLine("موقف السيارات", 36, 0, 0, Color::white());
    ref->Flush();
  }
  // The reference is white text on a cleared image, so one channel tells ink from ground. The
  // scene has coloured surroundings, so its test below needs three bright channels.
  auto refInk = [&](int x, int y) { return ref->PixelAt(x, y).r > 128; };
  Rect box = ScreenRect("Canvas/Arabic");
  // The rectangle's upper edge, measured from the bottom, becomes the first picture row of the
  // box.
  int top = front_->Height() - static_cast<int>(box.yMax());
  auto sceneInk = [&](int x, int y) {
    Color32 c = front_->PixelAt(static_cast<int>(box.xMin()) + x, top + y);
    return c.r > 128 && c.g > 128 && c.b > 128;
  };
  // Both inks from their top-left corner of ink.
  auto corner = [&](auto ink, int width, int height) {
    // Starting at the far limits makes an image without ink return its own width and height. The
    // comparison loops then do not run and the check on the ink count fails, instead of a blank
    // image passing.
    int x0 = width, y0 = height;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (ink(x, y)) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
        }
    return std::pair{x0, y0};
  };
  auto [rx, ry] = corner(refInk, w, hgt);
  auto [sx, sy] = corner(sceneInk, static_cast<int>(box.width), static_cast<int>(box.height));
  int both = 0, either = 0;
  // The larger of the two offsets and the smaller of the two sizes bound the loop, so neither
  // image is read outside its own area once the ink corners are aligned.
  for (int y = 0; y + std::max(ry, sy) < std::min<int>(hgt, static_cast<int>(box.height)); ++y)
    for (int x = 0; x + std::max(rx, sx) < std::min<int>(w, static_cast<int>(box.width)); ++x) {
      bool a = refInk(rx + x, ry + y), b = sceneInk(sx + x, sy + y);
      both += a && b;
      either += a || b;
    }
  // Enough ink must exist before the ratio means anything, and this also rules out dividing by
  // zero.
  ASSERT_GT(either, 100);
  // The score is shared ink over combined ink: 850 shared pixels out of 1000 give 0.85 and pass.
  // Unjoined letters or a reversed order would lower the overlap.
  EXPECT_GT(static_cast<double>(both) / either, 0.8);
}

TEST_F(SamplePicture, IsKeptAsAPicture) {
  auto path = fronttest::ArtefactPath("sample-scene.png");
  ASSERT_TRUE(front_->SavePng(h_.Engine(), path.string()));
  // The size floor tells a picture with content from a file that is nearly empty.
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}  // namespace

namespace {

TEST(SampleReference, IsDrawnAsItWas) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 360;
  fc.height = 640;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);
  RegisterSampleScene(h.Engine());
  ASSERT_TRUE(h.LoadScene(std::string(kSampleSceneName)));
  // The same two steps as in the fixture, so the stored picture is compared with the scene at a
  // fixed point in its run.
  h.Step(2);
  EXPECT_TRUE(testsupport::MatchesPicture(*front, h.Engine(), "tests/engine/front/pictures/sample_scene.png"));
}

}  // namespace
