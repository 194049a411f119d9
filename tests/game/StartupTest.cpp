// This binary names no framework module type: every module it finds, the
// start-up registered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
                                "TimeModule", "UIModule", "LangModule", "MineGameLogicModule",
                                "EffectModule"};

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

// The tables, and the shipped window root that the window module loads first.
void WriteContent(const std::filesystem::path& content) {
  const char* source = std::getenv("CARPARK_SOURCE_DIR");
  ASSERT_TRUE(source) << "run through ctest to know the source folder";
  std::filesystem::create_directories(content / "UI");
  std::filesystem::copy_file(std::filesystem::path(source) / "content/UI/UIRoot.prefab", content / "UI/UIRoot.prefab");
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

// The start scene boots through the real modules, up to the game's StartGame,
// over content a test packs and over the shipped content.
TEST(Startup, TheStartSceneBootsTheRealChain) {
  struct Case {
    const char* name;
    GameHarnessOptions::Content content;
    const char* table;  // a configuration table the content holds
  };
  for (const Case& c : {Case{"packed by the test", GameHarnessOptions::Content::Packed, "ItemConfig"},
                        Case{"shipped", GameHarnessOptions::Content::Shipped, "GameItemConfig"}}) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir content;
    WriteContent(content.Path());
    GameHarnessOptions o;
    o.content = c.content;
    o.contentDir = content.Path();
    o.startup.startHooks = [](engine::GameObject& go) { go.AddComponent<TestHooks>(); };
    GameHarness game(o);
    ASSERT_TRUE(game.LoadScene(kStartSceneName));
    ASSERT_TRUE(game.StepUntil([&] {
      auto* go = engine::GameObject::Find(kStartSceneName);
      auto* hooks = go ? go->GetComponent<TestHooks>() : nullptr;
      return hooks && hooks->started;
    })) << "the boot did not reach StartGame";

    std::set<std::string> running;
    for (auto q = GameFrame::GameFrameEntry::GetAllModule(); !q.empty(); q.pop())
      running.insert(q.front()->ModuleTypeName());
    for (const char* m : kModules) EXPECT_TRUE(running.count(std::string("GameFrame.") + m)) << m;
    EXPECT_TRUE(GameFrame::ConfigRead::FindText(c.table, true)) << c.table;
    EXPECT_TRUE(game.Log().Contains("开始游戏"));
  }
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
