/*
 * Boots the game on a packed build of composed sample content and gives tests helpers to open the
 * window, locate its parts and touch the screen. SetUp creates the harness that the helpers work
 * through, so they cannot be used before it. The helpers advance frames themselves, which means
 * that game time passes between two calls.
 */
#pragma once
// The sample controls canvas as a player sees it: the program's start-up
// over the repository's content with the sample windows added, the window
// "ControlsSampleUI" open on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/IGameStart.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/LangModule.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/ui/windows/UIModule.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/Startup.h"
#include "tests/framework/ui/play/SampleContent.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace controlstest {

// Needs no members: it gives the registry a type to create and OpenSample a type to check for.
class ControlsSampleUI : public GameFrame::BaseUI {};

// Start-up hooks that show the loading screen in place of patching and start no game, so the boot
// comes to rest at the state SetUp waits for.
class SampleHooks : public GameFrame::IGameStart {
 public:
  void InitPatchManager() override { LoadingUIShow(); }
  void InitConfig(GameFrame::ResourcesInfo* bundle) override {
    // Without a bundle the configuration source stays as it was.
    if (bundle) GameFrame::ConfigRead::SetConfigRes(std::make_shared<GameFrame::BundleTextSource>(bundle->MyAssetBundle()));
  }
  void StartGame() override {}
};

class ControlsFixture : public ::testing::Test {
 protected:
  // Ends with a slash because Centre appends the part's path to it.
  static constexpr const char* kRoot = "UICanvas/UIRoot/UIWindow/ControlsSampleUI/";

  void SetUp() override {
    GF_REGISTER_UI("Game.Sample", ControlsSampleUI);
    // The content has to be on disk before the harness is created, as that packs it from this
    // directory.
    uisample::ComposeContent(content.Path());
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Packed;
    o.contentDir = content.Path();
    o.pack.releaseAB = true;
    o.startup.firstScene = std::string(kStartSceneName);
    o.startup.startHooks = [](engine::GameObject& go) { go.AddComponent<SampleHooks>(); };
    game = std::make_unique<testsupport::GameHarness>(std::move(o));
    // The module does not exist in the first frames, so the pointer is tested before its state.
    ASSERT_TRUE(game->StepUntil([&] { return UI() && UI()->IsInitialized && UI()->Loading(); }));
    English();
  }
  void TearDown() override {
    // The time scale is global; a test that fails while paused would otherwise leave the next one
    // frozen.
    engine::Time::SetTimeScale(1);
    game.reset();
  }

  GameFrame::UIModule* UI() { return GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>(); }
  void Language(GameFrame::ELangType type) {
    auto* lang = GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>();
    // Both languages are made available before one of them is selected.
    lang->SetLocalLangLibrary(GameFrame::LocalELangLibrary::ZH_CN | GameFrame::LocalELangLibrary::EN,
                              GameFrame::ELangType::ZH_CN);
    lang->SetLangType(type);
  }
  void English() { Language(GameFrame::ELangType::EN); }

  // The loading screen of the start-up put away, the sample window open.
  ControlsSampleUI* OpenSample() {
    if (auto* loading = UI()->Loading()) GameFrame::ExtensionMethods::SetVisible(loading, false);
    auto* w = dynamic_cast<ControlsSampleUI*>(UI()->Open("Game.Sample", "ControlsSampleUI"));
    // A failed open, a different window type and a timeout all end in null, so callers must check
    // the result.
    if (!w || !game->StepUntil([&] { return w->IsOpened(); })) return nullptr;
    game->Step(3);
    return w;
  }
  engine::Vector2 Centre(const std::string& part) {
    auto c = game->ScreenCentre(std::string(kRoot) + part);
    // A missing part is recorded as a failure, but the test goes on with the point (0, 0).
    EXPECT_TRUE(c) << part;
    return c.value_or(engine::Vector2{});
  }
  // Sends one event of finger 0 and steps a frame, so two calls in a row are seen in separate
  // frames.
  void Touch(engine::TouchPhase phase, engine::Vector2 at) {
    engine::Input::InjectTouch(0, phase, at);
    game->Step(1);
  }

  // Declared before the game and so destroyed after it, which keeps the content in place while the
  // game exists.
  testsupport::TempDir content{"controls"};
  std::unique_ptr<testsupport::GameHarness> game;
};

}  // namespace controlstest
