// The game's bundles from a store asset pack, through the version module, the
// SDK's game table and the simulated asset delivery.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/boot/IGameStart.h"
#include "framework/data/ConfigRead.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/resources/ContentPacker.h"
#include "sdk/SDKToolManager.h"
#include "tests/support/ContentPack.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;
namespace fs = std::filesystem;

namespace {

// The smallest set of boot hooks that lets the start sequence run: it shows the loading window,
// points the table reader at the game's bundle and notes that StartGame was reached.
class TestHooks : public GameFrame::IGameStart {
 public:
  void InitPatchManager() override { LoadingUIShow(); }
  void InitConfig(GameFrame::ResourcesInfo* bundle) override {
    // With no bundle the text source stays as it was; InitConfigOver is called either way, so this
    // step ends in both cases.
    if (bundle)
      GameFrame::ConfigRead::SetConfigRes(std::make_shared<GameFrame::BundleTextSource>(bundle->MyAssetBundle()));
    InitConfigOver();
  }
  void StartGame() override { started = true; }
  bool started = false;
};

// The window root and a table whose one row names where the bundles came from.
void WriteGameContent(const fs::path& content, const std::string& origin) {
  // An ASSERT here leaves only this helper. The caller runs on with the failure recorded, so later
  // errors in the same test may merely follow from this one.
  const char* source = std::getenv("CARPARK_SOURCE_DIR");
  ASSERT_TRUE(source) << "run through ctest to know the source folder";
  fs::create_directories(content / "UI");
  fs::copy_file(fs::path(source) / "content/UI/UIRoot.prefab", content / "UI/UIRoot.prefab",
                fs::copy_options::overwrite_existing);
  // The origin is placed in the JSON text unescaped, so it must not hold quotes or backslashes.
  testsupport::WriteText(content / "config/ItemConfig.json", R"({"Datas":[{"UniqueID":1,"Name":")" + origin + R"("}]})");
  testsupport::WriteText(content / "lang/LanguageConfig.json", R"({"Datas":[]})");
}

// Packs content marked "from the pack" into the folder, standing in for the store's delivery. The
// source content lives in a local temporary folder, so packing has to finish before the function
// returns.
void PackAssetPack(const fs::path& folder) {
  testsupport::TempDir content;
  WriteGameContent(content.Path(), "from the pack");
  GameFrame::PackOptions o;
  o.contentDir = content.Path().string();
  o.outDir = folder.string();
  o.assetPack = true;
  auto r = GameFrame::PackContent(o);
  ASSERT_TRUE(r.ok) << r.error;
  // For an asset pack the game's files lie directly in the output folder, not in a subfolder; the
  // tests rely on this when they pass the final location.
  ASSERT_EQ(r.gameDir, folder.string());
}

class AssetPackBootTest : public ::testing::Test {
 protected:
  // The shipped streaming assets hold the game's own bundles, a game table
  // naming the pack mode and simulated-SDK settings with the pack.
  GameHarnessOptions Options(int mode) {
    // The streaming assets and the pack carry different origin texts, so the loaded table itself
    // shows which one the boot used.
    WriteGameContent(content.Path(), "from the streaming assets");
    // The same mode goes into the game table and the simulated SDK's settings; the two have to
    // agree on how the pack is delivered.
    testsupport::WriteText(content.Path() / "GADConfig",
                           R"([{"GameIndex":0,"GameName":"CarPark","GPAssetPackType":)" + std::to_string(mode) + "}]");
    testsupport::WriteText(content.Path() / "builtin/SdkSimSettings.json",
                           R"({"assetPacks":[{"name":"CarPark","mode":)" + std::to_string(mode) +
                               R"(,"folder":"packs/CarPark","size":1000}]})");
    GameHarnessOptions o;
    o.content = GameHarnessOptions::Content::Packed;
    o.contentDir = content.Path();
    // The hooks are added by the startup options, so they are there again after Restart.
    o.startup.startHooks = [](engine::GameObject& go) { go.AddComponent<TestHooks>(); };
    return o;
  }
  // Looks the object up on each call because a restart replaces it. A missing object or component
  // counts as not started, which lets StepUntil poll from the first frame.
  static bool Started() {
    auto* go = engine::GameObject::Find(kStartSceneName);
    auto* hooks = go ? go->GetComponent<TestHooks>() : nullptr;
    return hooks && hooks->started;
  }
  // Gives the table's raw text, or an empty string when it is not found, so a failed load shows up
  // as a missing origin and not as a crash.
  static std::string Origin() {
    auto text = GameFrame::ConfigRead::FindText("ItemConfig", true);
    return text ? *text : std::string();
  }
  testsupport::TempDir content;
};

// The pack's state goes from 0 (missing) to 2 while downloading and to 1 once finished. The
// running game stays stopped at the warning; the new start is what loads from the pack.
TEST_F(AssetPackBootTest, AnOnDemandPackIsMissingThenDownloadedAndTheNextStartLoadsFromIt) {
  GameHarness game(Options(3));
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([&] { return game.Log().Contains("谷歌资源未下载完成"); }));
  EXPECT_TRUE(game.Log().Contains("SimSDK toast: 警告：谷歌资源未下载完成"));
  // Thirty more frames show that the boot really waits and was not merely caught before its next
  // step.
  game.Step(30);
  EXPECT_FALSE(Started());

  SDKToolManager& tool = *SDKToolManager::Instance();
  EXPECT_EQ(tool.GetGameAssetState("CarPark"), 0);
  // The path below the persistent folder must match the "folder" value written by Options,
  // packs/CarPark.
  PackAssetPack(game.Persistent() / "packs/CarPark");  // what the store delivers
  std::vector<std::string> seen;
  tool.DownloadGoogleAssetProgressEvent.Add(
      [&](const std::string&, int64_t d, int64_t t) { seen.push_back(std::to_string(d) + "/" + std::to_string(t)); });
  // The state is read inside the callback, which shows that it is already 1 when the result is
  // announced.
  tool.DownloadGoogleAssetResultCallBack.Add([&](const std::string& n, int32_t code) {
    seen.push_back(n + " " + std::to_string(code) + ", state " + std::to_string(SDKToolManager::Instance()->GetGameAssetState(n)));
  });
  tool.DownGameAsset("CarPark");
  EXPECT_EQ(tool.GetGameAssetState("CarPark"), 2);
  game.Step(4);
  // The pack's size of 1000 arrives in two halves, 500 and then 1000, and the result code 0
  // follows the last progress report.
  EXPECT_EQ(seen, (std::vector<std::string>{"500/1000", "1000/1000", "CarPark 0, state 1"}));

  game.Restart();
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil(Started)) << "the boot did not reach StartGame";
  EXPECT_TRUE(game.Log().Contains("开始读取abfile文件Ondemand:"));
  EXPECT_NE(Origin().find("from the pack"), std::string::npos) << Origin();
}

// Mode 1 needs no download: the boot looks for the pack under the streaming assets in a folder
// with the game's name. The first start fails for want of a file list, and the second finds the
// pack laid out there.
TEST_F(AssetPackBootTest, AnInstallTimePackIsReadFromTheStreamingAssets) {
  GameHarness game(Options(1));
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  // Not yet laid out: the file list cannot be read.
  ASSERT_TRUE(game.StepUntil([&] { return game.Log().Contains("谷歌资源abfile文件为空"); }));
  // The bundles marked "from the streaming assets" are present, yet the boot does not fall back to
  // them.
  EXPECT_FALSE(Started());

  PackAssetPack(game.Streaming() / "CarPark");
  game.Restart();
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil(Started)) << "the boot did not reach StartGame";
  EXPECT_TRUE(game.Log().Contains("InstallTime Path==" + (game.Streaming() / "CarPark").string()));
  EXPECT_NE(Origin().find("from the pack"), std::string::npos) << Origin();
}

}  // namespace
