/*
 * Drives AppUserManager against the simulated SDK, with calls going out by method name into a
 * recorded list and answers coming back as JSON text to one callback. Template registration comes
 * before Users(), because the manager picks up the play notice while Init runs. A recording
 * component stands in for the notice, so its calls can be compared as plain strings. The last test
 * leaves the SDK fixture and starts the whole game, since placing the notice needs a live UI root.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/core/ComponentFactory.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "sdk/AppUserManager.h"
#include "tests/support/GameHarness.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The play notice as the manager drives it.
class NoticeDouble : public engine::Behaviour, public IAntiAddiction {
 public:
  // Packs the placement into one string: the offset is cut to an int, and " parent" is added just
  // for a non-null transform. An offset of 20 at the bottom without a parent gives "init bottom
  // 20".
  void InitAntiAddiction(engine::Transform* parent, engine::Rect rect, bool isTop, float offsetY) override {
    placedUnder = parent;
    area = rect;
    calls.push_back("init " + std::string(isTop ? "top " : "bottom ") + std::to_string(static_cast<int>(offsetY)) +
                    (parent ? " parent" : ""));
  }
  void ShowAntiAddiction(const std::string& color, const std::string& text) override {
    calls.push_back("show " + color + " " + text);
  }
  void CloseAntiAddiction() override { calls.push_back("close"); }
  std::vector<std::string> calls;
  engine::Transform* placedUnder = nullptr;
  engine::Rect area;
};

class ComplianceTest : public sdktest::SdkFixture {
 protected:
  // The built-in templates sit in a process-wide instance, so one left behind would reach later
  // tests, including the one that expects no template.
  void TearDown() override {
    SdkFixture::TearDown();
    engine::BuiltinResources::Instance().Clear();
  }
  // The game build's notice template, with or without the component.
  void AddNoticeTemplate(bool withComponent) {
    // The template names its component by a type string, so the factory must know "NoticeDouble"
    // before the manager instantiates the template.
    engine::ComponentFactory::Register("NoticeDouble", [](engine::GameObject& o, const engine::TemplateFields&) -> engine::Component* {
      return o.AddComponent<NoticeDouble>();
    });
    nlohmann::json root = {{"name", "AntiAddiction"}, {"components", nlohmann::json::array()}};
    // The component sits on a child, so the manager has to search below the prefab's root to find
    // it. The outermost braces make "children" an array holding one object; nlohmann reads a brace
    // list as an object when its elements are pairs that start with a string.
    if (withComponent) root["children"] = {{{"name", "Strip"}, {"components", {{{"type", "NoticeDouble"}}}}}};
    engine::BuiltinResources::Instance().Add(std::make_shared<engine::ObjectTemplate>("AntiAddiction", root));
  }
  // Starts the SDK on the way, so templates the manager should find must be added before this is
  // called.
  AppUserManager& Users() {
    Init();
    EXPECT_TRUE(AppUserManager::Instance());
    return *AppUserManager::Instance();
  }
  // Keeps the calls in sending order, so the size of the result tells how often the method was
  // sent since the last ClearCalls.
  std::vector<nlohmann::json> ArgsOf(const std::string& method) {
    std::vector<nlohmann::json> out;
    for (const auto& c : SimulatedSdk::Calls())
      if (c.method == method) out.push_back(c.args);
    return out;
  }
  testsupport::LogCapture log;
};

TEST_F(ComplianceTest, WhatEachCertificationCallSendsAndAnswers) {
  AppUserManager& users = Users();
  using J = nlohmann::json;
  struct Case {
    const char* method;
    std::function<void()> run;
    J args;
  };
  // J{2} is the array [2], one argument, while J::array() is a call without arguments. Both dialog
  // forms send the same method, and a null handler does not stop the sending.
  const Case cases[] = {
      {"checkNeedCertification", [&] { users.CheckNeedCertification(); }, J::array()},
      {"showCertification", [&] { users.ShowCertification(); }, J::array()},
      {"showCertificationDialog", [&] { users.ShowCertificationDialog(); }, J::array()},
      {"showCertificationDialog", [&] { users.ShowCertificationDialog_M(nullptr); }, J::array()},
      {"setCertification", [&] { users.SetCertification(2); }, J{2}},
      {"showEligibleAgeAlertStatic", [&] { users.ShowEligibleAgeAlertStatic(); }, J::array()},
      {"getUnderAgeLimitLevelStatic", [&] { users.GetUnderAgeLimitLevelStatic(); }, J::array()},
      {"showMoreGameStatic", [&] { users.IsShowGameCollection(); }, J::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Cleared per row, because showCertificationDialog occurs twice and the second row would
    // otherwise count two calls.
    SimulatedSdk::ClearCalls();
    c.run();
    const auto sent = ArgsOf(c.method);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.args);
  }
  // With no answer set, the two reads give 0 and false; the answers set below then show that the
  // platform is asked again on a later read.
  EXPECT_EQ(users.GetUnderAgeLimitLevelStatic(), 0);
  EXPECT_FALSE(users.IsShowGameCollection());
  SimulatedSdk::SetAnswer("getUnderAgeLimitLevelStatic", 12);
  SimulatedSdk::SetAnswer("showMoreGameStatic", true);
  EXPECT_EQ(users.GetUnderAgeLimitLevelStatic(), 12);
  EXPECT_TRUE(users.IsShowGameCollection());
  // The ignore branch: defaults and nothing sent.
  GameFrame::AppSetting::IsIgnoreSDK = true;
  SimulatedSdk::ClearCalls();
  // The answer 12 is still set, so a 0 here proves that the platform was not asked.
  EXPECT_EQ(users.GetUnderAgeLimitLevelStatic(), 0);
  users.SetCertification(1);
  EXPECT_TRUE(SimulatedSdk::Calls().empty());
}

TEST_F(ComplianceTest, CertificationAnswers) {
  AppUserManager& users = Users();
  // No handler yet: logged, nothing else.
  log.Clear();
  users.certificationDialogCallback(R"({"type":1,"status":2})");
  EXPECT_TRUE(log.Contains(R"(收到实名认证回调:certificationDialogCallback{"type":1,"status":2})"));

  std::vector<std::pair<int32_t, int32_t>> heard;
  users.ShowCertificationDialog_M([&](int32_t type, int32_t status) { heard.emplace_back(type, status); });
  struct Case {
    const char* data;
    std::pair<int32_t, int32_t> heard;
  };
  // Numbers written as strings are read, while missing, null, boolean, fractional or non-numeric
  // members count as 0. 4294967297 is 2^32 + 1 and also gives 0, where plain truncation to 32 bits
  // would give 1. Text that is no JSON still reaches the handler, as 0 and 0.
  const Case cases[] = {
      {R"({"type":1,"status":2})", {1, 2}},
      {R"({"type":"3","status":"4"})", {3, 4}},  // a second answer reaches the same handler
      {R"({"status":5})", {0, 5}},
      {R"({"type":2})", {2, 0}},
      {R"({"type":"x","status":1.5})", {0, 0}},
      {R"({"type":null,"status":true})", {0, 0}},
      {R"({"type":4294967297,"status":7})", {0, 7}},
      {"no json", {0, 0}},
      {"", {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    heard.clear();
    users.certificationDialogCallback(c.data);
    // Stops the test unless there was exactly one answer, which also keeps heard[0] valid.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], c.heard);
  }
  // Through the bridge by name, as the platform sends it; a new handler replaces the old one.
  heard.clear();
  std::vector<int32_t> second;
  users.ShowCertificationDialog_M([&](int32_t type, int32_t) { second.push_back(type); });
  engine::JavaBridge::SendMessage(SimulatedSdk::kReceiver, "certificationDialogCallback", R"({"type":9,"status":1})", 1);
  // The bridge message is delivered while frames run, so the handlers are checked after stepping.
  h.Step(2);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(second, (std::vector<int32_t>{9}));
}

TEST_F(ComplianceTest, PlayNoticeFollowsThePageVersion) {
  // Must come before Users(), or the manager would start without a prefab.
  AddNoticeTemplate(true);
  AppUserManager& users = Users();
  ASSERT_TRUE(users.AntiAddictionPrefab);
  EXPECT_EQ(users.AntiAddictionPrefab->transform()->Parent(), users.transform()) << "kept under the SDK object";
  auto* notice = dynamic_cast<NoticeDouble*>(users.antiAddiction.Get());
  ASSERT_TRUE(notice);

  // Page version 2 blocks the notice: neither show nor close reaches the component, and the two
  // calls together log the refusal once.
  SimulatedSdk::SetAnswer("getAppInfoPageVersion", 2);
  log.Clear();
  users.ShowAntiAddiction(true, 30, "#FF0000", "play less");
  users.CloseAntiAddiction();
  EXPECT_TRUE(notice->calls.empty());
  EXPECT_EQ(log.Count("显示防沉迷失败----启用公共信息页"), 1u);

  SimulatedSdk::SetAnswer("getAppInfoPageVersion", 1);
  users.ShowAntiAddiction(false, 20, "#FF0000", "play less");
  users.CloseAntiAddiction();
  // No " parent" suffix here, so the notice was given a null parent in this fixture.
  EXPECT_EQ(notice->calls, (std::vector<std::string>{"init bottom 20", "show #FF0000 play less", "close"}));
}

TEST_F(ComplianceTest, WithoutTheNoticeTemplateNothingShows) {
  // Two ways to end up without a notice: no template at all, then a template whose component is
  // absent. Both must leave show and close harmless and log the template's name.
  for (bool templateWithoutComponent : {false, true}) {
    SCOPED_TRACE(templateWithoutComponent ? "template without the component" : "no template");
    if (templateWithoutComponent) AddNoticeTemplate(false);
    log.Clear();
    AppUserManager& users = Users();
    EXPECT_FALSE(users.antiAddiction);
    EXPECT_TRUE(log.Contains("AntiAddiction"));
    users.ShowAntiAddiction(true, 0, "", "");
    users.CloseAntiAddiction();
    // Ends this manager so that the next pass builds a new one, which looks for the template
    // again.
    NUVSDKManager::Shutdown();
    h.Step();
  }
}

// In the running game the notice goes over the message layer, within the UI root.
TEST(PlayNoticeInGame, PlacedOnTheMessageLayer) {
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  o.startup.firstScene = std::string(kStartSceneName);
  testsupport::GameHarness game(o);
  // Asked anew on each use, because the module does not exist until the game has started far
  // enough.
  auto ui = [] { return GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>(); };
  // The order of the conditions matters: ui() is tested before it is dereferenced, and UIRoot is
  // needed for the size comparison below.
  ASSERT_TRUE(game.StepUntil([&] { return AppUserManager::Instance() && ui() && ui()->IsInitialized && ui()->UIRoot; }));
  AppUserManager* users = AppUserManager::Instance();
  SimulatedSdk::SetAnswer("getAppInfoPageVersion", 0);
  auto* notice = engine::GameObject::Create("Notice")->AddComponent<NoticeDouble>();
  // Put in place directly, so this test does not depend on which notice the shipped content
  // provides.
  users->antiAddiction = notice;
  users->ShowAntiAddiction(true, 12, "#00FF00", "tip");
  // One init and one show; this also guards the placement checks that follow.
  ASSERT_EQ(notice->calls.size(), 2u);
  EXPECT_EQ(notice->placedUnder, ui()->_GetUINode("UIMessage"));
  ASSERT_TRUE(notice->placedUnder);
  EXPECT_EQ(notice->placedUnder->gameObject()->Name(), "UIMessage") << "the layer node, not the canvas";
  const engine::Rect root = ui()->UIRoot->GetRect();
  EXPECT_GT(root.width, 0);
  EXPECT_EQ(notice->area.width, root.width);
  EXPECT_EQ(notice->area.height, root.height);
}

}  // namespace
