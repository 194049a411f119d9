// The shared screen widgets on a headless engine: clock texts, the
// remaining-time rule against the game clock, the sliced fill, the
// long-press button, the particle clip rectangle and the font fallback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "game/events/EventTime.h"
#include "game/ui/widgets/ExpansionMethods.h"
#include "game/ui/widgets/ExtendImage.h"
#include "game/ui/widgets/LangFont.h"
#include "game/ui/widgets/LongPressButton.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "game/ui/widgets/UIParticleRectMask.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/WallClock.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Vector2;

TEST(TimeTexts, ClockFormats) {
  // ToMMSS reads seconds, ToHHMMSS milliseconds.
  EXPECT_EQ(MathDefine::ToMMSS(0), "0:00");
  EXPECT_EQ(MathDefine::ToMMSS(125), "2:05");
  EXPECT_EQ(MathDefine::ToMMSS(3725), "62:05");
  EXPECT_EQ(MathDefine::ToHHMMSS(59'999), "0:00:59");
  EXPECT_EQ(MathDefine::ToHHMMSS((3600 + 2 * 60 + 5) * 1000LL), "1:02:05");
  // Hours are not folded into days: a day and an hour read 25.
  EXPECT_EQ(MathDefine::ToHHMMSS((86400 + 3600 + 60 + 1) * 1000LL), "25:01:01");
  EXPECT_EQ(MathDefine::ToHHMMSS((86400 + 60 + 1) * 1000LL), "24:01:01");
}

TEST(TimeTexts, RemainingTimeRule) {
  // Without a language module the rule's key and numbers show as they are.
  struct Case {
    int64_t seconds;
    const char* text;
  };
  for (const Case& c : {Case{59, "Activity_TimeCountMin 0 59"}, Case{3600, "Activity_TimeCountHour 1 0"},
                        Case{86399, "Activity_TimeCountHour 23 59"}, Case{86400, "Activity_TimeCountDay 1 0"},
                        Case{0, "Activity_TimeCountMin 0 0"}, Case{-1, "Activity_TimeCountEnd"}})
    EXPECT_EQ(RemainingTimeText(c.seconds * 1000), c.text) << c.seconds;
}

// A stored end stamp reads the same in every time zone: the rule counts Unix
// milliseconds on the game's own clock, which the device's clock drives here.
TEST(TimeTexts, CountdownToAnEndStampIgnoresTheTimeZone) {
  GameFrame::ManualWallClock clock(GameFrame::DateTime::FromCivil(2026, 3, 4, 10), 480);
  GameFrame::ScopedWallClock useClock(clock);
  testsupport::GameHarness game(testsupport::GameHarnessOptions::Shipped());
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
  const int64_t now = GameClockNow();
  ASSERT_GT(now, 0) << "the game clock is not running";
  const int64_t end = now + (2 * 3600 + 5 * 60 + 30) * 1000LL;
  std::vector<std::string> texts{RemainingTimeTextTo(end)};
  // The device moves from UTC+8 to UTC: the instant stays, the local reading jumps back 8 hours.
  clock.SetUtcOffsetMinutes(0);
  EXPECT_LT(GameClockNow() - now, 1000) << "the game clock jumped with the zone";
  texts.push_back(RemainingTimeTextTo(end));
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_EQ(texts[0].find("Activity_TimeCountHour"), std::string::npos) << "no language module: " << texts[0];
  // Two hours and five minutes, in the player's language.
  EXPECT_LT(texts[0].find('2'), texts[0].find('5')) << texts[0];
  EXPECT_NE(texts[0].find('5'), std::string::npos) << texts[0];
}

// A 100 x 20 bar with 10-pixel borders (one canvas unit per pixel) over
// texture coordinates 0..1 with the border at 0.1 and 0.9.
ExtendImage::SliceInput Bar(float fill, bool vertical = false) {
  ExtendImage::SliceInput in;
  in.drawing = {0, 0, vertical ? 20.0f : 100.0f, vertical ? 100.0f : 20.0f};
  in.ownSize = {in.drawing.width, in.drawing.height};
  in.outerUV = {0, 0, 1, 1};
  in.innerUV = {0.1f, 0.1f, 0.9f, 0.9f};
  in.border = {10, 10, 10, 10};
  in.pixelsPerUnit = 1;
  in.vertical = vertical;
  in.fill = fill;
  return in;
}

TEST(ExtendImage, SlicedFillVertexAndTextureLines) {
  struct Case {
    const char* name;
    float fill;
    bool vertical;
    int bands;
    float line1, line2, line3;  // along the fill axis
    float tex1, tex3;
  };
  // E = 10/100: the first border's share.
  for (const Case& c : {
           Case{"f=0 squeezes the first band to nothing", 0.0f, false, 1, 0, 90, 100, 0.0f, 1.0f},
           Case{"f=E draws two bands, the middle of no size", 0.1f, false, 2, 10, 10, 100, 0.1f, 1.0f},
           Case{"f=0.5 stretches the middle", 0.5f, false, 2, 10, 50, 100, 0.1f, 1.0f},
           Case{"f=1 is the whole sliced image", 1.0f, false, 3, 10, 90, 100, 0.1f, 1.0f},
           Case{"f=0.95 cuts the last band and its texture", 0.95f, false, 3, 10, 90, 95, 0.1f, 0.95f},
           Case{"vertical at E", 0.1f, true, 2, 10, 10, 100, 0.1f, 1.0f},
           Case{"f=0.05 cuts the first band", 0.05f, false, 1, 5, 90, 100, 0.05f, 1.0f},
       }) {
    const ExtendImage::SliceLines l = ExtendImage::Lines(Bar(c.fill, c.vertical));
    auto at = [&](const std::array<Vector2, 4>& a, int i) { return c.vertical ? a[size_t(i)].y : a[size_t(i)].x; };
    EXPECT_EQ(c.vertical ? l.bandsY : l.bandsX, c.bands) << c.name;
    EXPECT_EQ(c.vertical ? l.bandsX : l.bandsY, 3) << c.name;
    EXPECT_NEAR(at(l.vertex, 1), c.line1, 1e-4f) << c.name;
    EXPECT_NEAR(at(l.vertex, 2), c.line2, 1e-4f) << c.name;
    EXPECT_NEAR(at(l.vertex, 3), c.line3, 1e-4f) << c.name;
    EXPECT_NEAR(at(l.uv, 1), c.tex1, 1e-4f) << c.name;
    EXPECT_NEAR(at(l.uv, 3), c.tex3, 1e-4f) << c.name;
  }
}

TEST(ExtendImage, QuadsInOrderWithoutTheCentreUnlessFilled) {
  engine::VertexHelper vh;
  ExtendImage::SliceInput in = Bar(1.0f);
  in.color = {1, 0.5f, 0, 1};
  ExtendImage::BuildSlicedFill(vh, in);
  EXPECT_EQ(vh.CurrentVertCount(), 9 * 4);
  EXPECT_EQ(vh.CurrentIndexCount(), 9 * 6);
  engine::UIVertex v;
  vh.PopulateUIVertex(v, 0);  // column 0, row 0: (min x, min y) first
  EXPECT_EQ(v.position, (engine::Vector3{0, 0, 0}));
  vh.PopulateUIVertex(v, 1);
  EXPECT_EQ(v.position, (engine::Vector3{0, 10, 0}));
  vh.PopulateUIVertex(v, 4);  // column 0, row 1 comes before column 1
  EXPECT_EQ(v.position, (engine::Vector3{0, 10, 0}));
  // 0.5 x 255 = 127.5 rounds to the even 128.
  EXPECT_EQ(v.color, (engine::Color32{255, 128, 0, 255}));

  in.fillCenter = false;
  ExtendImage::BuildSlicedFill(vh, in);
  EXPECT_EQ(vh.CurrentVertCount(), 8 * 4);
}

TEST(ExtendImage, BandsOfNoSizeNeverDivideByZero) {
  ExtendImage::SliceInput in = Bar(0.5f);
  in.border = {0, 0, 0, 0};
  in.drawing.width = 0;
  in.ownSize = {0, 20};
  const ExtendImage::SliceLines l = ExtendImage::Lines(in);
  for (const Vector2& v : l.vertex) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  for (const Vector2& v : l.uv) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

class Widgets : public ::testing::Test {
 protected:
  testsupport::EngineHarness engine;
};

TEST_F(Widgets, ExtendImageFallsBackToThePlainImage) {
  auto* g = engine::GameObject::Create("Bar");
  g->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 20});
  auto* image = g->AddComponent<ExtendImage>();
  image->m_SlicedClipMode = true;
  image->SetType(engine::Image::Type::Filled);
  image->SetFillMethod(engine::Image::FillMethod::Horizontal);
  auto sprite = engine::Sprite::Create(nullptr, {0, 0, 100, 20}, {0.5f, 0.5f}, 1, {10, 10, 10, 10});
  image->SetSprite(sprite);
  EXPECT_TRUE(image->UsesSlicedFill());
  image->SetFillMethod(engine::Image::FillMethod::Radial360);
  EXPECT_FALSE(image->UsesSlicedFill());
  image->SetFillMethod(engine::Image::FillMethod::Vertical);
  image->SetSprite(engine::Sprite::Create(nullptr, {0, 0, 100, 20}));
  EXPECT_FALSE(image->UsesSlicedFill());
}

struct Presses {
  LongPressButton* button;
  int count = 0;
  int clicks = 0;
  engine::PointerEventData e;
  explicit Presses(LongPressButton* b) : button(b) {
    button->AddOnPressedListener([this] { ++count; });
    button->onClick.Add([this] { ++clicks; });
  }
  void Down() { button->OnPointerDown(e); }
  void Up() { button->OnPointerUp(e); }
};

LongPressButton* MakeButton() {
  auto* g = engine::GameObject::Create("Build");
  g->AddComponent<engine::RectTransform>();
  return g->AddComponent<LongPressButton>();
}

TEST_F(Widgets, LongPressRepeatsAfterItsDelay) {
  struct Case {
    const char* name;
    float hold;
    int32_t frequency;
    int minimum, maximum;
  };
  for (const Case& c : {Case{"released before 0.5 s", 0.4f, 20, 0, 0}, Case{"held 1 s", 1.0f, 20, 10, 11},
                        Case{"rate 0 runs once", 1.0f, 0, 1, 1}}) {
    Presses p(MakeButton());
    p.button->Frequency(c.frequency);
    p.Down();
    engine.StepSeconds(c.hold);
    p.Up();
    engine.StepSeconds(0.5f);
    EXPECT_GE(p.count, c.minimum) << c.name;
    EXPECT_LE(p.count, c.maximum) << c.name;
  }
}

TEST_F(Widgets, LongPressStopsWhenItsButtonGoesOff) {
  Presses p(MakeButton());
  p.Down();
  engine.StepSeconds(0.7f);
  const int before = p.count;
  EXPECT_GT(before, 0);
  p.button->SetInteractable(false);
  engine.StepSeconds(0.5f);
  EXPECT_EQ(p.count, before);

  // A new press after leaving the screen, then the screen leaves again.
  p.button->SetInteractable(true);
  p.Down();
  engine.StepSeconds(0.6f);
  const int second = p.count;
  EXPECT_GT(second, before);
  p.button->OverrideCts();
  engine.StepSeconds(0.5f);
  EXPECT_EQ(p.count, second);
}

TEST_F(Widgets, ParticleClipRectangleFollowsTheInterfaceScale) {
  UIParticleRectMask mask;
  const engine::Vector4 authored = mask.ClipRectFor(0.006666667f);
  EXPECT_NEAR(authored.x, -1.73f, 1e-5f);
  EXPECT_NEAR(authored.y, 2.35f, 1e-5f);
  EXPECT_NEAR(authored.z, 1.73f, 1e-5f);
  EXPECT_NEAR(authored.w, 3.6f, 1e-5f);
  // Twice the scale: x and z double, y stays and w halves, as the shader reads it.
  const engine::Vector4 twice = mask.ClipRectFor(2 * 0.006666667f);
  EXPECT_NEAR(twice.x, -3.46f, 1e-4f);
  EXPECT_NEAR(twice.y, 2.35f, 1e-5f);
  EXPECT_NEAR(twice.w, 1.8f, 1e-4f);
  // A scale of 0 leaves no division by zero.
  const engine::Vector4 none = mask.ClipRectFor(0);
  EXPECT_TRUE(std::isfinite(none.w));
}

TEST_F(Widgets, LanguageFontFallsBackToArial) {
  for (auto lang : {GameFrame::ELangType::ZH_CN, GameFrame::ELangType::EN, GameFrame::ELangType::Cs})
    EXPECT_EQ(LangFont::FontNameFor(lang), "Arial");
  LangFont::SetLangFont();
  EXPECT_EQ(engine::Font::Get(LangFont::kDefaultFontName)->FontNames(), std::vector<std::string>{"Arial"});
}

TEST_F(Widgets, WorldPositionLandsInTheRectangle) {
  auto* camGo = engine::GameObject::Create("Cam");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* camera = camGo->AddComponent<engine::Camera>();
  auto* canvasGo = engine::GameObject::Create("Canvas");
  canvasGo->AddComponent<engine::RectTransform>();
  canvasGo->AddComponent<engine::Canvas>();
  auto* rectGo = engine::GameObject::Create("Hud", canvasGo);
  auto* rect = rectGo->AddComponent<engine::RectTransform>();
  engine.Step(1);
  // The camera's own centre is the screen centre: as an overlay point it is
  // the rectangle's local point of the screen centre.
  const engine::Vector3 screen = camera->WorldToScreenPoint({0, 0, 0});
  const Vector2 local = ExpansionMethods::WorldPositionToScreenPos(rect, camera, {0, 0, 0});
  const Vector2 expected = rect->WorldToLocal({screen.x, screen.y, 0});
  EXPECT_NEAR(local.x, expected.x, 1e-3f);
  EXPECT_NEAR(local.y, expected.y, 1e-3f);
  EXPECT_EQ(ExpansionMethods::WorldPositionToScreenPos(rect, nullptr, {0, 0, 0}), (Vector2{0, 0}));
}

// A window outliving a clear of the buses (as at the engine's teardown)
// leaves them without touching the old ones or the new ones' listeners.
TEST(ScreenListenersTest, RemovingAfterTheBusesWereReplacedLeavesTheNewListeners) {
  int global = 0, common = 0;
  {
    ScreenListeners listeners;
    listeners.Global("m", [](const GameFrame::MsgArgs*) {});
    listeners.Common("m", [](const GameFrame::MsgArgs*) {});
    GameFrame::MsgDispatcher::ClearEvent();
    GameFrame::CommonMsgDispatcher::Reset();
    GameFrame::MsgDispatcher::AddEventListener("m", [&](const GameFrame::MsgArgs*) { ++global; });
    GameFrame::CommonMsgDispatcher::AddEventListener("m", [&](const GameFrame::MsgArgs*) { ++common; });
  }
  GameFrame::MsgDispatcher::SendMessage("m");
  GameFrame::CommonMsgDispatcher::SendMessage("m");
  EXPECT_EQ(global, 1);
  EXPECT_EQ(common, 1);
  GameFrame::MsgDispatcher::ClearEvent();
  GameFrame::CommonMsgDispatcher::Reset();
}

}  // namespace
