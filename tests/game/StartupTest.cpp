// This binary names no framework module type: every module it finds, the
// start-up registered.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/front/SampleScene.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/IGameStart.h"
#include "framework/data/ConfigRead.h"
#include "framework/resources/ResourcesModule.h"
#include "tests/support/ContentPack.h"
#include "tests/support/GameHarness.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

namespace {

const char* const kModules[] = {"VersionMondule", "AssetbundleModule", "ResourcesModule",
                                "ProcedureManager", "FsmManager", "ObjectPoolManager",
                                "TimeModule", "UIModule", "LangModule", "MineGameLogicModule"};

// The game's hooks as far as the framework needs them: show nothing, read the tables, start.
class TestHooks : public GameFrame::IGameStart {
 public:
  void InitPatchManager() override { LoadingUIShow(); }
  void InitConfig(GameFrame::ResourcesInfo* bundle) override {
    if (bundle)
      GameFrame::ConfigRead::SetConfigRes(std::make_shared<GameFrame::BundleTextSource>(bundle->MyAssetBundle()));
    InitConfigOver();
  }
  void StartGame() override { started = true; }
  bool started = false;
};

// The modules that the window, effect and package-resource work has not built yet.
class StandIn : public GameFrame::GameFrameModule {
 public:
  explicit StandIn(int priority) : priority_(priority) {}
  int Priority() const override { return priority_; }
  void Init(const GameFrame::ModuleArgs&) override { FinishInit(); }
  void Start() override {}
  void Update(float, float) override {}
  void Shutdown() override {}

 private:
  int priority_;
};

void WriteTables(const std::filesystem::path& content) {
  testsupport::WriteText(content / "config/ItemConfig.json", R"({"Datas":[{"UniqueID":1,"Name":"Gold"}]})");
  testsupport::WriteText(content / "lang/LanguageConfig.json", R"({"Datas":[]})");
}

TEST(Startup, RegistersEveryFrameworkModule) {
  GameHarness game;
  for (const char* m : kModules) {
    const std::string name = std::string("GameFrame.") + m;
    EXPECT_TRUE(GameFrame::GameFrameEntry::HasModuleType(name)) << name;
    GameFrame::GameFrameModule* module = GameFrame::GameFrameEntry::GetModule(name);
    ASSERT_NE(module, nullptr) << name;
    EXPECT_EQ(module->ModuleTypeName(), name);
  }
}

// The start scene boots through the real modules over packed content, up to the game's StartGame.
TEST(Startup, TheStartSceneBootsTheRealChainOverPackedContent) {
  testsupport::TempDir content;
  WriteTables(content.Path());
  GameHarnessOptions o;
  o.content = GameHarnessOptions::Content::Packed;
  o.contentDir = content.Path();
  o.pack.releaseAB = true;  // as the application's build settings say
  o.startup.startHooks = [](engine::GameObject& go) { go.AddComponent<TestHooks>(); };
  GameHarness game(o);
  for (auto [name, priority] : {std::pair<const char*, int>{"GameFrame.UIModule", 40}, {"GameFrame.EffectModule", 20}})
    GameFrame::GameFrameEntry::SetModuleFactory(name, [p = priority] { return std::make_unique<StandIn>(p); });

  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  TestHooks* hooks = nullptr;
  ASSERT_TRUE(game.StepUntil([&] {
    auto* go = engine::GameObject::Find(kStartSceneName);
    hooks = go ? go->GetComponent<TestHooks>() : nullptr;
    return hooks && hooks->started;
  })) << "the boot did not reach StartGame";

  std::set<std::string> running;
  for (auto q = GameFrame::GameFrameEntry::GetAllModule(); !q.empty(); q.pop()) running.insert(q.front()->ModuleTypeName());
  for (const char* m : kModules) EXPECT_TRUE(running.count(std::string("GameFrame.") + m)) << m;
  auto table = GameFrame::ConfigRead::FindText("ItemConfig", true);
  ASSERT_TRUE(table);
  EXPECT_NE(table->find("Gold"), std::string::npos);
  EXPECT_TRUE(game.Log().Contains("开始游戏"));
  GameFrame::GameFrameEntry::SetModuleFactory("GameFrame.UIModule", nullptr);
  GameFrame::GameFrameEntry::SetModuleFactory("GameFrame.EffectModule", nullptr);
}

// The front end's sample scene as a player uses it.
TEST(Startup, TheSampleScenesButtonCountsATapOnIt) {
  struct Case {
    const char* name;
    bool onButton;
    const char* clicks;
  };
  for (const Case& c : {Case{"on the button", true, "Clicks: 1"}, Case{"off the button", false, "Clicks: 0"}}) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    ASSERT_TRUE(game.LoadScene(engine::kSampleSceneName));
    game.Step(2);
    EXPECT_TRUE(game.ShowsText("Clicks: 0"));
    if (c.onButton) {
      ASSERT_TRUE(game.Tap("Canvas/Bottom Panel/Button"));
    } else {
      auto badge = game.ScreenCentre("Canvas/Badge");
      ASSERT_TRUE(badge);
      game.TapAt(badge->x, badge->y);
    }
    EXPECT_TRUE(game.ShowsText(c.clicks));
    auto texts = game.VisibleTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "停车场");  // the title, first in the canvas
    EXPECT_FALSE(game.SavePng(std::string("game-sample-") + (c.onButton ? "tapped" : "missed")).empty());
  }
}

}  // namespace
