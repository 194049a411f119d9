// Each ad of the simulated network as the player sees it: opened headless
// through the program's start-up, its label read, and drawn into a PNG.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdsManager.h"
#include "sdk/ImmersiveAdManager.h"
#include "sdk/sim/SimulatedAds.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

// Opens simulated ads in a headless game and checks their on-screen labels against a sample window
// that must stay visible below. Each test shows an ad, steps a few frames so the overlay can
// appear, reads the visible texts, saves a PNG, ends the ad and steps again until the label is
// gone. Ads are held open by the settings made in SetUp, so nothing ends before the test says so.
// The text match is exact, down to the seconds shown.
bool Shows(const GameHarness& game, const std::string& text) {
  auto texts = game.VisibleTexts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Anchors and pivot all sit at (0, 0), so the rectangle reads as plain offset and size from the
// parent's corner, whatever the parent's size.
engine::RectTransform* Box(const char* name, engine::GameObject* parent, engine::Rect r) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  auto* rt = g->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(r.size());
  rt->SetAnchoredPosition(r.position());
  return rt;
}

// A plain window with an ad area, as the screens will hold one.
engine::RectTransform* SampleWindow() {
  engine::GameObject* canvasObj = engine::GameObject::Create("SampleCanvas");
  auto* crt = canvasObj->AddComponent<engine::RectTransform>();
  crt->SetAnchors({0, 0}, {0, 0});
  crt->SetPivot({0, 0});
  crt->SetSizeDelta({720, 1280});
  canvasObj->AddComponent<engine::Canvas>();
  auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
  // The layout is written in 720 x 1280 units and scales with the screen, so the numbers below
  // hold at other resolutions.
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {720, 1280};
  Box("Background", canvasObj, {0, 0, 720, 1280})->gameObject()->AddComponent<engine::Image>()->SetColor(
      {0.55f, 0.75f, 0.95f, 1});
  Box("Window", canvasObj, {60, 300, 600, 700})->gameObject()->AddComponent<engine::Image>()->SetColor(
      {0.95f, 0.93f, 0.85f, 1});
  auto* title = Box("Title", canvasObj, {60, 900, 600, 80})->gameObject()->AddComponent<engine::Text>();
  title->SetText("Level complete");
  title->SetFontSize(48);
  title->SetColor({0.2f, 0.2f, 0.3f, 1});
  title->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The area lies inside the window: x runs from 90 to 630 within 60 to 660, y from 340 to 560
  // within 300 to 1000, below the title that starts at 900.
  return Box("AdArea", canvasObj, {90, 340, 540, 220});
}

class AdsOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    GameHarnessOptions o;
    o.content = GameHarnessOptions::Content::Shipped;
    game = std::make_unique<GameHarness>(o);
    game->Step(2);
    ASSERT_NE(AdsManager::Instance(), nullptr);
    // The shipped network, held up until the test ends each ad.
    nlohmann::json settings = SimulatedSdk::Settings();
    // Edits a copy of the shipped settings, so whatever is not named here stays as shipped. Manual
    // mode keeps an ad up until Finish.
    settings["ads"]["manual"] = true;
    // Fixed at 5 because the expected labels contain "5 s left".
    for (const char* kind : {"rewarded", "interstitial", "drawVideo"}) settings["ads"][kind]["seconds"] = 5;
    SimulatedSdk::LoadSettingsText(settings.dump());
  }
  std::unique_ptr<GameHarness> game;
};

TEST_F(AdsOverlay, EachAdShowsItsLabelledOverlay) {
  AdsManager* ads = AdsManager::Instance();
  SampleWindow();
  struct Case {
    const char* png;
    std::function<void()> show;
    const char* label;
  };
  bool rewarded = false;
  // The first callback writes to a local by reference, so the ad has to end within this test; the
  // loop sees to that.
  const Case cases[] = {
      {"ads-rewarded-video", [&] { ads->ShowVideo(3, [&](bool ok) { rewarded = ok; }); }, "Rewarded video · 5 s left"},
      {"ads-interstitial", [&] { ads->ShowInters("Victory"); }, "Interstitial ad · 5 s left"},
      {"ads-banner", [&] { ads->ShowBannerStatic(0); }, "Banner ad"},
      {"ads-draw-video", [&] { ads->ShowDrawVideoStatic(); }, "Draw video · 5 s left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.png);
    c.show();
    game->Step(2);
    EXPECT_TRUE(Shows(*game, c.label));
    EXPECT_TRUE(Shows(*game, "Level complete")) << "the screen under the ad stays";
    EXPECT_FALSE(game->SavePng(c.png).empty());
    // Finish and the banner hide both run for every kind, which lets one loop body end timed ads
    // and the banner alike.
    SimulatedAds::Finish();
    ads->HideBannerStatic();
    game->Step(3);
    EXPECT_FALSE(Shows(*game, c.label)) << "the overlay goes when the ad ends";
  }
  // Checked after the loop, as the reward answer comes when the video finishes and not when it is
  // shown.
  EXPECT_TRUE(rewarded);
}

TEST_F(AdsOverlay, ImmersivePlacementInASampleWindow) {
  // The placement table has to load before ShowAd can find "Ad1".
  ASSERT_TRUE(NUVImmersiveAdHandle::Initialization("adloadconfigcollection.asset"));
  engine::RectTransform* area = SampleWindow();
  game->Step();
  NUVImmersiveAd* ad = ImmersiveAdManager::instance().ShowAd("Ad1", *area);
  ASSERT_NE(ad, nullptr);
  game->Step(2);
  EXPECT_TRUE(Shows(*game, "Immersive ad 1-101"));
  EXPECT_TRUE(Shows(*game, "Level complete"));
  EXPECT_FALSE(game->SavePng("ads-immersive-Ad1").empty());
  // An immersive ad is ended by handing its object back; the label is gone within the next two
  // frames.
  ad->RecycleCanvasADObj();
  game->Step(2);
  EXPECT_FALSE(Shows(*game, "Immersive ad 1-101"));
}

}  // namespace
