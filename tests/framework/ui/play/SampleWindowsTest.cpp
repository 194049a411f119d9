// The sample windows as a player sees them: booted through the program's
// start-up over packed templates, opened, tapped, read and drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/IGameStart.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/LangModule.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/ui/widgets/StateComponent.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "tests/framework/ui/play/SampleContent.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

using namespace GameFrame;

namespace Sample {

// Boots the game at two screen sizes over packed sample content, opens sample windows and checks
// them by text, object state and pixels. The windows wire their named children in Awake: a click
// changes a counter, a label and a two-state mark, or closes the popup. Each test waits for the UI
// module and for the hooks' static flag, sets the language, opens a window and steps until it
// reports itself open, because start-up, loading and animation are spread over frames.
class SampleWindowUI : public BaseUI {
 public:
  int clicks = 0;
  void Awake() override {
    UIExtension::AddClick(Get<engine::Button>("PlayButton"), [this] {
      ++clicks;
      Get<engine::Text>("Clicks")->SetText(std::to_string(clicks));
      // The count is raised first, so its parity picks the state: 1 gives "on", 2 gives "off"
      // again.
      Get<StateComponent>("Marks")->SetState(clicks % 2 ? "on" : "off");
    });
    UIExtension::SetSprite(Get<engine::Image>("Icon"), "star", "SampleIcons", true);
    // Matches a count of zero, so that the first click is a visible change.
    Get<StateComponent>("Marks")->SetState("off");
  }
};

// The constructor sets the node and the animation, which must be known before the window is
// placed; work on children waits for Awake. The node is also part of the path that the test taps,
// so changing it here breaks that path.
class SamplePopupUI : public BaseUI {
 public:
  SamplePopupUI() {
    UINode = EUINode::UIPopup;
    OpenAnim = EUIAnim::ScaleIn;
  }
  void Awake() override {
    UIExtension::AddClick(Get<engine::Button>("CloseButton"), [this] { CloseSelf(); });
    UIExtension::SetSprite(Get<engine::Image>("Heart"), "heart", "SampleIcons");
  }
};

// Titles with gradients, outlines, a shadow, spacing, a curve and a warp.
class TextEffectsUI : public BaseUI {};

}  // namespace Sample

namespace {

using namespace Sample;

class SampleHooks : public IGameStart {
 public:
  void InitPatchManager() override { LoadingUIShow(); }
  void InitConfig(ResourcesInfo* bundle) override {
    if (bundle) ConfigRead::SetConfigRes(std::make_shared<BundleTextSource>(bundle->MyAssetBundle()));
    // Set with or without a bundle: it marks that the step ran.
    configured = true;
  }
  void StartGame() override {}
  // Shared by all tests of the process, so the fixture clears it before each boot.
  static inline bool configured = false;
};

struct Screen {
  const char* name;
  int width, height;
};

class SampleWindows : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    // The name given here must match the one passed to Open, and the windows are registered before
    // the game is made.
    GF_REGISTER_UI("Game.Sample", SampleWindowUI);
    GF_REGISTER_UI("Game.Sample", SamplePopupUI);
    GF_REGISTER_UI("Game.Sample", TextEffectsUI);
    SampleHooks::configured = false;
    // Must come before the harness, which packs this folder.
    uisample::ComposeContent(content.Path());
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Packed;
    o.contentDir = content.Path();
    o.pack.releaseAB = true;  // as the start-up expects a released build's file list
    o.width = GetParam().width;
    o.height = GetParam().height;
    o.startup.firstScene = std::string(kStartSceneName);
    o.startup.startHooks = [](engine::GameObject& go) { go.AddComponent<SampleHooks>(); };
    game = std::make_unique<testsupport::GameHarness>(std::move(o));
  }
  // Ends the game while the rest of the fixture, the content folder included, is still there.
  void TearDown() override { game.reset(); }

  UIModule* UI() { return GameFrameEntry::HaveModule<UIModule>(); }
  void Language(ELangType type) {
    auto* lang = GameFrameEntry::GetModule<LangModule>();
    // Both languages are enabled before one is picked, with Chinese as the default.
    lang->SetLocalLangLibrary(LocalELangLibrary::ZH_CN | LocalELangLibrary::EN, ELangType::ZH_CN);
    lang->SetLangType(type);
  }
  // The size is part of the name, as in ui_window_en_720x1280, so the runs on the two screens do
  // not overwrite each other's pictures.
  std::string Png(const std::string& what) {
    return "ui_" + what + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  }

  testsupport::TempDir content{"uicontent"};
  std::unique_ptr<testsupport::GameHarness> game;
};

TEST_P(SampleWindows, OpenTapReadAndDrawEachWindow) {
  ASSERT_TRUE(game->StepUntil([&] { return UI() && UI()->IsInitialized && SampleHooks::configured; }));
  Language(ELangType::EN);

  // The cast gives null for a failed open and for a window of another class, so one assertion
  // covers both.
  auto* window = dynamic_cast<Sample::SampleWindowUI*>(UI()->Open("Game.Sample", "SampleWindowUI"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(game->StepUntil([&] { return window->IsOpened(); }));
  // The sprite may arrive after the window is open; without this wait the picture could lack it.
  ASSERT_TRUE(game->StepUntil([&] { return window->Get<engine::Image>("Icon")->GetSprite() != nullptr; }));
  for (const char* t : {"Car Park", "Play", "0", "Off"}) EXPECT_TRUE(game->ShowsText(t)) << t;
  EXPECT_FALSE(game->ShowsText("On"));

  const std::string root = "UICanvas/UIRoot/UIWindow/SampleWindowUI/";
  ASSERT_TRUE(game->Tap(root + "PlayButton"));
  game->Step(2);
  EXPECT_EQ(window->clicks, 1);
  EXPECT_TRUE(game->ShowsText("1"));
  EXPECT_TRUE(game->ShowsText("On"));
  EXPECT_FALSE(game->ShowsText("Off"));
  EXPECT_FALSE(game->SavePng(Png("window_en")).empty());

  // No frame is stepped after the switch, so the open window's texts must change within the call.
  // The mark has to keep its "on" state and show it in Chinese.
  Language(ELangType::ZH_CN);
  for (const char* t : {"停车场", "开始游戏", "已开启"}) EXPECT_TRUE(game->ShowsText(t)) << t;
  EXPECT_FALSE(game->ShowsText("Car Park"));

  auto* popup = UI()->Show<Sample::SamplePopupUI>();
  ASSERT_NE(popup, nullptr);
  // Show returns while the popup may still be scaling in, so the checks and the tap wait for it to
  // open.
  ASSERT_TRUE(game->StepUntil([&] { return popup->IsOpened(); }));
  EXPECT_TRUE(game->ShowsText("确定要退出吗？"));
  EXPECT_TRUE(game->ShowsText("停车场"));  // the window stays below
  EXPECT_FALSE(game->SavePng(Png("popup_zh")).empty());

  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIPopup/SamplePopupUI/Panel/CloseButton"));
  // Leaving the list of open windows is not enough: the closing must also have finished before the
  // text can be expected gone.
  ASSERT_TRUE(game->StepUntil([&] { return UI()->GetUI("SamplePopupUI") == nullptr && UI()->ClosingCount() == 0; }));
  EXPECT_FALSE(game->ShowsText("确定要退出吗？"));
  EXPECT_TRUE(game->ShowsText("停车场"));
}

// The screen box (engine pixels, origin bottom left) of an object's rectangle on an overlay canvas.
engine::Rect ScreenBox(const std::string& path) {
  engine::GameObject* g = engine::GameObject::Find(path);
  auto* rt = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
  // A missing object gives a default rectangle, so the pixel scan finds nothing and the band
  // counts fail.
  if (!rt) return {};
  auto c = rt->GetWorldCorners();
  // Corners 0 and 2 lie opposite each other; taking the smaller and larger of each coordinate
  // keeps the box valid whichever comes first.
  return engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                              std::max(c[0].y, c[2].y));
}

TEST_P(SampleWindows, TextEffectsShowInTheirColoursInBothLanguages) {
  ASSERT_TRUE(game->StepUntil([&] { return UI() && UI()->IsInitialized && SampleHooks::configured; }));
  Language(ELangType::EN);
  auto* window = dynamic_cast<Sample::TextEffectsUI*>(UI()->Open("Game.Sample", "TextEffectsUI"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(game->StepUntil([&] { return window->IsOpened(); }));
  game->Step(2);
  for (const char* t : {"PARKING", "Sunset", "Curvy Road", "Rainbow Bridge"}) EXPECT_TRUE(game->ShowsText(t)) << t;
  EXPECT_FALSE(game->Log().Contains("template_material"));
  EXPECT_FALSE(game->SavePng(Png("text_effects_en")).empty());

  // The gradient title, top to bottom: yellow over orange over red over purple, in a dark outline.
  const std::string root = "UICanvas/UIRoot/UIWindow/TextEffectsUI/";
  auto* title = window->Get<engine::Text>("GradientTitle");
  ASSERT_NE(title, nullptr);
  const auto& mesh = title->Mesh().Vertices();
  ASSERT_FALSE(mesh.empty());
  float top = -1e9f, bottom = 1e9f;
  const engine::Matrix4x4 m = title->transform()->LocalToWorldMatrix();
  for (const auto& v : mesh) {
    // Vertices marked with -1 here are left out, so the height that is cut into bands comes from
    // the remaining ones.
    if (v.uv3.x == -1) continue;
    const float y = m.MultiplyPoint3x4(v.position).y;
    top = std::max(top, y);
    bottom = std::min(bottom, y);
  }
  const engine::Rect box = ScreenBox(root + "GradientTitle");
  struct Band {
    double r = 0, g = 0, b = 0;
    int n = 0;
  };
  Band bands[4];
  int outline = 0;
  // Visits one sample per pixel, over the glyphs' measured height and the full width of the
  // title's box.
  for (float y = bottom; y < top; y += 1)
    for (float x = box.xMin(); x < box.xMax(); x += 1) {
      const engine::Color32 c = game->PixelAt(x, y);
      // Counted before the filter below, which throws away every pixel this dark.
      if (c.r < 60 && c.g < 40 && c.b < 70) ++outline;
      // Glyph colours are warm; the sky behind, the white edges and the dark outline are not.
      if (c.b >= 170 || std::max({c.r, c.g, c.b}) < 120) continue;
      // Splits the height into four bands from the top. With top 200 and bottom 100, y 190 gives
      // 0.4 and band 0, y 110 gives 3.6 and band 3. At y 100 the result is 4, which the clamp
      // brings back to 3.
      Band& band = bands[std::clamp(int(4 * (top - y) / (top - bottom)), 0, 3)];
      band.r += c.r, band.g += c.g, band.b += c.b, ++band.n;
    }
  // Enough pixels for a steady mean, and no division by zero in the lambda below.
  for (const Band& b : bands) ASSERT_GT(b.n, 20);
  // The member pointer picks the colour channel, so one lambda serves all three.
  auto mean = [](const Band& b, double Band::*ch) { return b.*ch / b.n; };
  EXPECT_GT(mean(bands[0], &Band::g), 150) << "yellow at the top";
  // Bands are compared with each other by a margin, which leaves room for blended edge pixels.
  EXPECT_GT(mean(bands[0], &Band::g), mean(bands[2], &Band::g) + 60) << "greener above";
  EXPECT_GT(mean(bands[2], &Band::r), mean(bands[2], &Band::g) + 80) << "red lower down";
  EXPECT_GT(mean(bands[3], &Band::b), mean(bands[1], &Band::b) + 30) << "purple at the foot";
  EXPECT_GT(outline, 400) << "an outline round the glyphs";

  // The warped title's glyphs follow the arc: the middle ones stand higher than the ends.
  auto* warped = window->Get<engine::RichText>("WarpedTitle");
  ASSERT_NE(warped, nullptr);
  const auto& chars = warped->CharacterInfo();
  std::vector<float> mids;
  for (const auto& c : chars)
    if (c.visible) {
      const auto& v = warped->Mesh().Vertices();
      const size_t k = size_t(c.vertexIndex);
      // The mean height of two of the glyph's vertices, less its baseline, leaves the lift given
      // by the warp. Heights of 45 and 15 over a baseline of 10 give 20.
      mids.push_back((v[k + 2].position.y + v[k + 3].position.y) / 2 - c.baseline);
    }
  // With five or more glyphs the middle one is neither the first nor the last, and front() and
  // back() are valid.
  ASSERT_GE(mids.size(), 5u);
  const float middle = mids[mids.size() / 2];
  // The margin is in the text's local units, as these positions are not passed through the
  // object's matrix.
  EXPECT_GT(middle, mids.front() + 10);
  EXPECT_GT(middle, mids.back() + 10);

  Language(ELangType::ZH_CN);
  game->Step(2);
  for (const char* t : {"大停车场", "日落时分", "弯弯的路", "彩虹桥上"}) EXPECT_TRUE(game->ShowsText(t)) << t;
  EXPECT_FALSE(game->ShowsText("PARKING"));
  EXPECT_FALSE(game->SavePng(Png("text_effects_zh")).empty());
}

// Runs every test of the fixture once per screen. The lambda's result becomes part of the test
// name, so screen names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Screens, SampleWindows, ::testing::Values(Screen{"phone", 720, 1280}, Screen{"tall", 1080, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
