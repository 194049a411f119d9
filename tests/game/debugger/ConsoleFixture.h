#pragma once
// The testers' console on the game harness: a root made as the start scene
// makes it (or the whole game booted), in a test or a release build, with
// test windows that record what the frame tells them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/storage/AppSetting.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/debugger/DebuggerWindowFull.h"
#include "game/debugger/DebuggerWindowIcon.h"
#include "game/debugger/DebuggerWindowNavigationBar.h"
#include "sdk/SDKToolManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/support/GameHarness.h"

namespace console {

// A console window that records the frame's calls.
class TestWindow : public IDebuggerWindowUI {
 public:
  explicit TestWindow(std::string name, bool clickThrough = true) : clickThrough_(clickThrough) {
    engine::GameObject* g = engine::GameObject::Create("TestWindow_" + name);
    rect_ = g->AddComponent<engine::RectTransform>();
    g->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.2f, 0.95f});
    engine::GameObject* label = engine::GameObject::Create("Label", g);
    auto* rt = label->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-40, -40});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText(name);
    text->SetFontSize(28);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
  }
  ~TestWindow() override {
    if (engine::RectTransform* r = rect_.Get()) engine::Object::Destroy(r->gameObject());
  }
  engine::RectTransform* Root() const override { return rect_.Get(); }
  bool SupportClickThrough() const override { return clickThrough_; }
  void Initialize(const Args&) override { calls.push_back("Initialize"); }
  void OnDebuggerSystemReopen() override { calls.push_back("Reopen"); }
  void Shutdown() override { calls.push_back("Shutdown"); }
  void OnEnter() override { calls.push_back("Enter"); }
  void OnLeave() override { calls.push_back("Leave"); }
  void OnUpdate(float, float) override { ++updates; }
  void RefreshSize(engine::Vector2 size, bool portrait) override {
    lastSize = size;
    lastPortrait = portrait;
    ++resizes;
  }

  std::vector<std::string> calls;
  int updates = 0, resizes = 0;
  engine::Vector2 lastSize;
  bool lastPortrait = false;

 private:
  engine::Ref<engine::RectTransform> rect_;
  bool clickThrough_;
};

// The build type as the simulated platform reports it, a tester's build or a
// player's, for a program that has started (its tool manager read the answer at its start).
inline void SetConsoleBuild(bool testBuild) {
  SimulatedSdk::SetAnswer("isDebugVersion", testBuild);
  if (SDKToolManager* tools = SDKToolManager::Instance()) tools->IsDebugVer = testBuild;
  GameFrame::AppSetting::IsVersionPackage = false;
}

class ConsoleTest : public ::testing::Test {
 protected:
  static testsupport::GameHarnessOptions Shipped() {
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Shipped;
    return o;
  }
  void SetUp() override {
    game = std::make_unique<testsupport::GameHarness>(Shipped());
    SimulatedSdk::ClearCalls();
  }
  void TearDown() override {
    windows.clear();
    game.reset();
    GameFrame::AppSetting::IsVersionPackage = false;
  }

  static void SetBuild(bool testBuild) { SetConsoleBuild(testBuild); }
  // A root as the start scene makes it, after one frame (its first activation, when active).
  DebuggerSystemUI* MakeRoot(bool testBuild = true) {
    SetBuild(testBuild);
    // The start scene's event system: taps reach the console through it.
    if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    DebuggerSystemUI::CreateRoot();
    game->Step();
    return DebuggerSystemUI::I();
  }
  DebuggerSystemUI* Root() { return DebuggerSystemUI::I(); }
  DebuggerWindowFull* Full() { return Root() ? Root()->WindowFull() : nullptr; }
  DebuggerWindowIcon* Icon() { return Root() ? Root()->WindowIcon() : nullptr; }

  TestWindow* AddWindow(const std::string& path, bool clickThrough = true) {
    windows.push_back(std::make_unique<TestWindow>(path, clickThrough));
    if (!Root()->RegisterDebuggerWindow(path, windows.back().get())) {
      windows.pop_back();
      return nullptr;
    }
    return windows.back().get();
  }
  void Open() {
    Root()->SetShowFullWindow(true);
    game->Step(2);
  }
  void Close() {
    Root()->SetShowFullWindow(false);
    game->Step(2);
  }
  // The scene path of an object, for the harness's taps.
  static std::string PathOf(const engine::GameObject* g) {
    std::string path;
    for (const engine::Transform* t = g->transform(); t; t = t->Parent())
      path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    return path;
  }
  // A tap at the centre of the object's rectangle (the console's canvas lies in screen pixels).
  bool TapObject(const engine::GameObject* g) {
    auto* rt = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
    if (!rt || !g->ActiveInHierarchy()) return false;
    const auto c = rt->GetWorldCorners();
    game->TapAt((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    game->Step();
    return true;
  }
  // The toasts the platform was asked to show.
  static std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (const SimulatedSdk::Call& c : SimulatedSdk::Calls())
      if (c.method == "showToast" && !c.args.empty()) out.push_back(c.args[0].is_string() ? c.args[0].get<std::string>() : c.args[0].dump());
    return out;
  }
  // What the simulated platform's analytics file holds.
  static std::string Analytics() {
    std::ifstream in(SimulatedSdk::SimAnalyticsFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A button with a child "Text", as a toggle button's object.
  engine::Button* MakeButton(engine::GameObject* parent) {
    engine::GameObject* b = engine::GameObject::Create("Toggle", parent);
    b->AddComponent<engine::RectTransform>();
    auto* button = b->AddComponent<engine::Button>();
    engine::GameObject* t = engine::GameObject::Create("Text", b);
    t->AddComponent<engine::RectTransform>();
    t->AddComponent<engine::Text>();
    return button;
  }
  // Labels of the navigation row `i`, and which one is highlighted.
  std::vector<std::string> RowLabels(size_t i) {
    std::vector<std::string> out;
    DebuggerWindowNavigationBar* nav = Full() ? Full()->NavigationBar() : nullptr;
    if (!nav || i >= nav->Rows().size() || !nav->Rows()[i]->Root.Get()->ActiveSelf()) return out;
    for (const auto& b : nav->Rows()[i]->ListBtn) out.push_back(b->Name());
    return out;
  }
  std::string Highlighted(size_t i) {
    DebuggerWindowNavigationBar* nav = Full() ? Full()->NavigationBar() : nullptr;
    if (!nav || i >= nav->Rows().size()) return {};
    for (const auto& b : nav->Rows()[i]->ListBtn)
      if (b->Selected()) return b->Name();
    return {};
  }

  std::unique_ptr<testsupport::GameHarness> game;
  std::vector<std::unique_ptr<TestWindow>> windows;
};

}  // namespace console
