// Module shortcuts, closing the window layer, the window kinds, the click
// sound and haptics, and the billboard component.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Haptics.h"
#include "engine/render/Camera.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/TimeModule.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/ShellComponents.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UIHelpers.h"
#include "tests/framework/ui/UIFixture.h"
#include "tests/support/ServiceUse.h"

namespace ShellSample {
// Checks the shell helpers, partly over a booted UI and partly over a bare engine. The sample
// windows differ by class name and UI node, and ChainUI also by what its close does; CloseAllTest
// registers them with one template each, opens a chosen set and compares the names still open
// after a close. The module shortcut test works on the process-wide registry, so it resets
// registry and shortcuts at both ends. The vibration and camera tests drive the engine and read
// back the recorded kinds or the resulting forward vector.
class GameUI : public uitest::JournalUI {};
class ShopUI : public uitest::JournalUI {};
class SettingUI : public uitest::JournalUI {};
// Closing it closes the window layer again, from inside the running close.
class ChainUI : public uitest::JournalUI {
 public:
  void CloseBefore() override {
    JournalUI::CloseBefore();
    UIModuleHelp::CloseAllWithUIWindow("GameUI");
  }
};
class PopUI : public uitest::JournalUI {
 public:
  // The node decides here: a window on UIPopup stays open when the window layer is closed, without
  // being named.
  PopUI() { UINode = GameFrame::EUINode::UIPopup; }
};
class HomeUI : public uitest::JournalUI {};
class MainUI : public uitest::JournalUI {
 public:
  MainUI() { UINode = GameFrame::EUINode::UIMain; }
};
}  // namespace ShellSample

namespace {

using GameFrame::BaseUI;
using namespace ShellSample;

class CloseAllTest : public uitest::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // A shortcut keeps the module it found first, so one left by an earlier test would point at a
    // module of the old registry.
    ModuleHelp::Init();
    GF_REGISTER_UI("Game.Sample", GameUI);
    GF_REGISTER_UI("Game.Sample", ShopUI);
    GF_REGISTER_UI("Game.Sample", SettingUI);
    GF_REGISTER_UI("Game.Sample", ChainUI);
    GF_REGISTER_UI("Game.Sample", PopUI);
    GF_REGISTER_UI("Game.Sample", MainUI);
    GF_REGISTER_UI("Game.Sample", HomeUI);
    // Each window needs a template under its own name: ShopUI gets UI/Sample/ShopUI.prefab.
    for (const char* n : {"GameUI", "ShopUI", "SettingUI", "ChainUI", "PopUI", "MainUI", "HomeUI"})
      AddTemplate(std::string("UI/Sample/") + n + ".prefab", uitest::WindowTemplate(n));
  }
  void TearDown() override {
    ModuleHelp::Init();
    UIFixture::TearDown();
  }
  void OpenAll(std::initializer_list<const char*> names) {
    // A failed ASSERT leaves only this helper; the calling test runs on with the windows opened so
    // far.
    for (const char* n : names) ASSERT_TRUE(WaitBound(UI()->Open("Game.Sample", n))) << n;
    Step(5);
  }
  std::vector<std::string> Open() {
    std::vector<std::string> out;
    for (BaseUI* w : UI()->UIList()) out.push_back(w->ClassName());
    // Sorted by name, so the order of opening does not matter, but expected lists must be written
    // alphabetically.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(CloseAllTest, ClosesTheWindowLayerExceptTheNamedWindow) {
  ASSERT_TRUE(BootUI());
  OpenAll({"GameUI", "ShopUI", "SettingUI", "PopUI", "MainUI"});
  UIModuleHelp::CloseAllWithUIWindow("GameUI");
  Step(30);
  EXPECT_EQ(Open(), (std::vector<std::string>{"GameUI", "MainUI", "PopUI"}));
  EXPECT_TRUE(h.Log().Contains("CloseAllWithUIWindow:GameUI"));

  // No window of the layer is spared this time, so GameUI goes too, while the other two nodes
  // still keep theirs.
  UIModuleHelp::CloseAllWithUIWindow("");
  Step(30);
  EXPECT_EQ(Open(), (std::vector<std::string>{"MainUI", "PopUI"}));
}

TEST_F(CloseAllTest, ACloseHandlerThatClosesAgainDisturbsNoScan) {
  ASSERT_TRUE(BootUI());
  OpenAll({"GameUI", "ChainUI", "ShopUI", "SettingUI", "PopUI"});
  UIModuleHelp::CloseAllWithUIWindow("GameUI");
  Step(30);
  EXPECT_EQ(Open(), (std::vector<std::string>{"GameUI", "PopUI"}));
  // One line comes from the call above and one from ChainUI's CloseBefore. A third would mean that
  // the nested scan had closed ChainUI again.
  EXPECT_EQ(h.Log().Count("CloseAllWithUIWindow:GameUI"), 2u);
}

TEST_F(CloseAllTest, WindowKindsOpenAndFindTheirWindows) {
  EXPECT_EQ(UIShowHelper::UI_NameStr(UI_Name::ActivityUI), "");
  EXPECT_EQ(UIShowHelper::UI_NameStr(static_cast<UI_Name>(9)), "");
  // The window name need not be the enumerator's: SkinMallUI gives SkinMall_01UI, ActivityFailUI
  // gives itself.
  EXPECT_EQ(UIShowHelper::UI_NameStr(UI_Name::SkinMallUI), "SkinMall_01UI");
  EXPECT_EQ(UIShowHelper::UI_NameStr(UI_Name::ActivityFailUI), "ActivityFailUI");
  ASSERT_TRUE(BootUI());
  EXPECT_EQ(UIShowHelper::Instance().GetUI(UI_Name::ActivityUI), nullptr);
  EXPECT_EQ(UIShowHelper::Instance().GetUI(UI_Name::VictoryUI), nullptr);
}

struct FakeHome : IHomeWindowService {
  void ShowResEffect(engine::Transform& at) override { shownAt.push_back(at.gameObject()->Name()); }
  std::vector<std::string> shownAt;
};

TEST_F(CloseAllTest, TheResourceEffectIsAskedOfTheHomeWindowOnlyWhileItIsOpen) {
  ASSERT_TRUE(BootUI());
  FakeHome home;
  testsupport::ServiceUse services;
  services.Use<IHomeWindowService>(&home);
  auto* effect = engine::GameObject::Create("RaceIcon")->AddComponent<ResIconEffect>();
  effect->ActResGetEffect();
  // The service is in place, yet nothing is asked of it, because HomeUI is not open.
  EXPECT_TRUE(home.shownAt.empty());
  OpenAll({"HomeUI"});
  effect->ActResGetEffect();
  EXPECT_EQ(home.shownAt, (std::vector<std::string>{"RaceIcon"}));
  services.Use<IHomeWindowService>(nullptr);
  effect->ActResGetEffect();  // the home screen part is not there: nothing
  EXPECT_EQ(home.shownAt.size(), 1u);
}

TEST(ModuleHelpTest, InitMakesTheNextAccessAskTheRegistry) {
  testsupport::EngineHarness harness;
  GameFrame::GameFrameEntry::ResetForTests();
  GameFrame::RegisterCoreTypes();
  ModuleHelp::Init();
  GameFrame::TimeModule* first = ModuleHelp::TimeModule();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ModuleHelp::TimeModule(), first);
  // The registry starts over (a new start of the game): the shortcut still
  // holds the old module until Init.
  GameFrame::GameFrameEntry::ResetForTests();
  // The result is dropped on purpose. The call shows that a filled shortcut does not go back to
  // the emptied registry, which the next line confirms by finding no module there.
  ModuleHelp::TimeModule();
  EXPECT_EQ(GameFrame::GameFrameEntry::HaveModule<GameFrame::TimeModule>(), nullptr);
  ModuleHelp::Init();
  GameFrame::TimeModule* fresh = ModuleHelp::TimeModule();
  EXPECT_EQ(GameFrame::GameFrameEntry::HaveModule<GameFrame::TimeModule>(), fresh);
  ModuleHelp::Init();
  GameFrame::GameFrameEntry::ResetForTests();
}

TEST(AudioMediatorTest, VibrateReachesTheBackEndWhateverTheSwitch) {
  testsupport::EngineHarness harness;
  AudioMediator::Vibrate(4);
  AudioMediator::Vibrate(5);
  ASSERT_NE(engine::Haptics::Recorder(), nullptr);
  EXPECT_EQ(engine::Haptics::Recorder()->Kinds(), (std::vector<int>{4, 5}));
}

class FaceToCameraTest : public ::testing::Test {
 protected:
  engine::Camera* AddCamera(const std::string& name, engine::Vector3 euler) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetRotation(engine::Quaternion::Euler(euler.x, euler.y, euler.z));
    return go->AddComponent<engine::Camera>();
  }
  engine::Transform* AddBillboard() {
    engine::GameObject* go = engine::GameObject::Create("Bubble");
    go->AddComponent<FaceToCamera>();
    return go->transform();
  }
  testsupport::EngineHarness harness;
};

TEST_F(FaceToCameraTest, LooksAlongTheMainCamerasForward) {
  // The camera that must be ignored is made first and turned a quarter round, so its forward lies
  // along the x axis. The main camera is only tilted by 30 degrees and keeps x at 0, so following
  // the wrong one fails clearly.
  AddCamera("UICamera", {0, 90, 0});
  engine::Camera* main = AddCamera("Main Camera", {30, 0, 0});
  engine::Transform* t = AddBillboard();
  harness.Step(2);
  const engine::Vector3 f = t->Forward(), want = main->transform()->Forward();
  EXPECT_NEAR(f.x, want.x, 1e-4);
  EXPECT_NEAR(f.y, want.y, 1e-4);
  EXPECT_NEAR(f.z, want.z, 1e-4);
}

TEST_F(FaceToCameraTest, WithoutAMainCameraItNeverTurns) {
  AddCamera("UICamera", {0, 90, 0});
  engine::Transform* t = AddBillboard();
  harness.Step(2);
  const engine::Vector3 f = t->Forward();
  // Still the forward of a fresh transform. Had UICamera been followed, z would be near 0 and x
  // near 1 in size.
  EXPECT_NEAR(f.z, 1.0, 1e-6);
  EXPECT_NEAR(f.x, 0.0, 1e-6);
}

}  // namespace
