// The sample windows as a player sees them: booted through the program's
// start-up over packed templates, opened, tapped, read and drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Image.h"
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

class SampleWindowUI : public BaseUI {
 public:
  int clicks = 0;
  void Awake() override {
    UIExtension::AddClick(Get<engine::Button>("PlayButton"), [this] {
      ++clicks;
      Get<engine::Text>("Clicks")->SetText(std::to_string(clicks));
      Get<StateComponent>("Marks")->SetState(clicks % 2 ? "on" : "off");
    });
    UIExtension::SetSprite(Get<engine::Image>("Icon"), "star", "SampleIcons", true);
    Get<StateComponent>("Marks")->SetState("off");
  }
};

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

}  // namespace Sample

namespace {

using namespace Sample;

class SampleHooks : public IGameStart {
 public:
  void InitPatchManager() override { LoadingUIShow(); }
  void InitConfig(ResourcesInfo* bundle) override {
    if (bundle) ConfigRead::SetConfigRes(std::make_shared<BundleTextSource>(bundle->MyAssetBundle()));
    configured = true;
  }
  void StartGame() override {}
  static inline bool configured = false;
};

struct Screen {
  const char* name;
  int width, height;
};

class SampleWindows : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    GF_REGISTER_UI("Game.Sample", SampleWindowUI);
    GF_REGISTER_UI("Game.Sample", SamplePopupUI);
    SampleHooks::configured = false;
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
  void TearDown() override { game.reset(); }

  UIModule* UI() { return GameFrameEntry::HaveModule<UIModule>(); }
  void Language(ELangType type) {
    auto* lang = GameFrameEntry::GetModule<LangModule>();
    lang->SetLocalLangLibrary(LocalELangLibrary::ZH_CN | LocalELangLibrary::EN, ELangType::ZH_CN);
    lang->SetLangType(type);
  }
  std::string Png(const std::string& what) {
    return "ui_" + what + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  }

  testsupport::TempDir content{"uicontent"};
  std::unique_ptr<testsupport::GameHarness> game;
};

TEST_P(SampleWindows, OpenTapReadAndDrawEachWindow) {
  ASSERT_TRUE(game->StepUntil([&] { return UI() && UI()->IsInitialized && SampleHooks::configured; }));
  Language(ELangType::EN);

  auto* window = dynamic_cast<Sample::SampleWindowUI*>(UI()->Open("Game.Sample", "SampleWindowUI"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(game->StepUntil([&] { return window->IsOpened(); }));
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

  Language(ELangType::ZH_CN);
  for (const char* t : {"停车场", "开始游戏", "已开启"}) EXPECT_TRUE(game->ShowsText(t)) << t;
  EXPECT_FALSE(game->ShowsText("Car Park"));

  auto* popup = UI()->Show<Sample::SamplePopupUI>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(game->StepUntil([&] { return popup->IsOpened(); }));
  EXPECT_TRUE(game->ShowsText("确定要退出吗？"));
  EXPECT_TRUE(game->ShowsText("停车场"));  // the window stays below
  EXPECT_FALSE(game->SavePng(Png("popup_zh")).empty());

  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIPopup/SamplePopupUI/Panel/CloseButton"));
  ASSERT_TRUE(game->StepUntil([&] { return UI()->GetUI("SamplePopupUI") == nullptr && UI()->ClosingCount() == 0; }));
  EXPECT_FALSE(game->ShowsText("确定要退出吗？"));
  EXPECT_TRUE(game->ShowsText("停车场"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SampleWindows, ::testing::Values(Screen{"phone", 720, 1280}, Screen{"tall", 1080, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
