/*
 * Starts the framework on freshly packed bundles and follows content from disk into the game. A
 * test packs, boots, asks for assets through callbacks, steps frames until they are answered, and
 * then looks at which bundles are loaded. The parameterised test walks the whole path for plain
 * and encrypted content, up to the timed unload. The others cover a second start, a missing file
 * list, the first pack, a scene load and a key that does not match.
 */
#include <filesystem>

#include "engine/core/Time.h"
#include "framework/data/ConfigRead.h"
#include "framework/storage/FileManager.h"
#include "tests/framework/resources/ResourcesFixture.h"

using namespace GameFrame;
using restest::ResourcesFixture;

namespace {

struct Variant {
  // Serves as the test's name suffix, so it must be unique and free of spaces.
  const char* label;
  bool encrypt;
  const char* seed;
  bool releaseAB;
};

class EndToEnd : public ResourcesFixture, public ::testing::WithParamInterface<Variant> {};

// Start-up over packed content: the configuration bundle, a template with a
// dependency, its release and the unload 60 seconds of game time later.
TEST_P(EndToEnd, BootLoadInstantiateReleaseAndTimedUnload) {
  const Variant v = GetParam();
  PackOptions o;
  o.encrypt = v.encrypt;
  o.seed = v.seed;
  o.releaseAB = v.releaseAB;
  auto packed = Pack(o);
  if (v.encrypt) {
    // The configuration bundle is no plain container; the others sit after 512 bytes.
    auto list = std::filesystem::path(packed.gameDir);
    size_t plainContainers = 0;
    for (auto& f : std::filesystem::directory_iterator(list)) {
      // Filled with zeros, so a file that ends before the marker's position cannot count as a
      // match.
      std::string head(4, '\0');
      std::ifstream in(f.path(), std::ios::binary);
      in.seekg(512);
      in.read(head.data(), 4);
      plainContainers += head == "CPAB";
    }
    // The configuration bundle is the one without the marker at offset 512: with five bundles
    // packed, the count would have to be four.
    EXPECT_EQ(plainContainers, packed.bundles.size() - 1);
  }
  ASSERT_TRUE(Boot());
  EXPECT_TRUE(h.Log().Contains("初始化VersionMondule完成"));
  EXPECT_TRUE(h.Log().Contains("AssetbundleModule初始化完成"));
  EXPECT_TRUE(h.Log().Contains("ResourcesModule初始化完成"));
  ASSERT_NE(AssetBundleManager::AssetBundleManifestObject, nullptr);

  ResourcesInfo* config = nullptr;
  int calls = 0;
  ResLoadHelper::LoadAsset("data/config", [&](ResourcesInfo* e) {
    config = e;
    ++calls;
  });
  // Waits for the call and not for a result, so a null answer fails at the next check instead of
  // using up the whole wait.
  ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
  ASSERT_NE(config, nullptr);
  auto names = config->MyAssetBundle()->GetAllAssetNames();
  EXPECT_EQ(names.size(), 2u);
  BundleTextSource tables(config->MyAssetBundle());
  auto item = tables.LoadText("ItemConfig");
  ASSERT_TRUE(item);
  EXPECT_NE(item->find("Gold"), std::string::npos);

  ResourcesInfo* car = nullptr;
  ResLoadHelper::LoadPrefab("Car", [&](ResourcesInfo* e) { car = e; });
  ASSERT_TRUE(StepUntil([&] { return car != nullptr; }));
  // The short name "Car" has been turned into lower case, with the folder and the extensions
  // added.
  EXPECT_EQ(car->bundleName, "prefabs/car.prefab.engine3d");
  // Assets are stored in the bundle under their full lower-case path. The helper finds that path
  // from the file name, and Instantiate is then given the full form.
  auto full = ResLoadHelper::GetIntactBundleName("Car.prefab", *car->MyAssetBundle());
  EXPECT_EQ(full, "assets/prefabs/car.prefab");
  auto* go = car->Instantiate(full, true);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->Name(), "Car");
  EXPECT_NE(go->transform()->Find("Wheel"), nullptr);
  // The test did not ask for this bundle; it came in as a dependency of the car's.
  ASSERT_NE(AssetBundleManager::FindLoaded("common.engine3d"), nullptr);

  // Releasing just starts the wait: the bundle must still be loaded right after this call and 59
  // seconds later.
  Res()->UnloadUnusedBundle(car);
  EXPECT_NE(AssetBundleManager::FindLoaded("prefabs/car.prefab.engine3d"), nullptr);
  h.StepSeconds(59.0f);
  EXPECT_NE(AssetBundleManager::FindLoaded("prefabs/car.prefab.engine3d"), nullptr);
  // 59 + 1.5 makes 60.5 seconds, past the 60 second mark with half a second to spare for rounding.
  h.StepSeconds(1.5f);
  EXPECT_EQ(AssetBundleManager::FindLoaded("prefabs/car.prefab.engine3d"), nullptr);
  // The dependency goes together with the bundle that brought it in.
  EXPECT_EQ(AssetBundleManager::FindLoaded("common.engine3d"), nullptr);
  EXPECT_TRUE(h.Log().Contains("prefabs/car.prefab.engine3d has been unloaded successfully"));
  // The configuration bundle is still held.
  EXPECT_NE(AssetBundleManager::FindLoaded("data/config.engine3d"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Content, EndToEnd,
                         ::testing::Values(Variant{"Plain", false, "", false}, Variant{"Encrypted", true, "s3ed", true},
                                           Variant{"EncryptedDefaultKey", true, "", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResourcesFixture, SecondStartOfAGameUsesTheCachedFileList) {
  Pack();
  ASSERT_TRUE(Boot());
  // Shutdown and reset let Boot run the whole start-up again within one process, as a second start
  // of the game.
  GameFrameEntry::Shutdown();
  GameFrameEntry::ResetForTests();
  // Without the file on disk, only the cached reader can answer.
  std::filesystem::remove(h.Streaming() / "Android/CarPark/ABFiles.txt");
  h.Log().Clear();
  ASSERT_TRUE(Boot());
  EXPECT_FALSE(h.Log().Contains("加载ABFileStreaming错误"));
}

TEST_F(ResourcesFixture, MissingFileListStopsStartUpWithTheError) {
  bool done = false;
  // Nothing was packed, so there is no file list to read, and the completion callback must stay
  // silent.
  GameFrameEntry::Initialize(GameFrameEntry::GetModule<VersionMondule>(), [&] { done = true; });
  Step(30);
  EXPECT_FALSE(done);
  EXPECT_TRUE(h.Log().Contains("加载ABFileStreaming错误："));
}

TEST_F(ResourcesFixture, FirstPackServesItsAssetsWithoutBundleLoads) {
  restest::WriteSampleContent(h.Root() / "content");
  // The entry is written with a capital, while the log and the lookups below use the lower-case
  // bundle name.
  restest::WriteText(h.Root() / "content/firstpack.json", R"(["prefabs/ui/Shop.prefab"])");
  PackOptions o;
  o.contentDir = (h.Root() / "content").string();
  Pack(o);
  ASSERT_TRUE(Boot());
  EXPECT_TRUE(h.Log().Contains("加载firstpack"));
  ResourcesInfo* shop = nullptr;
  ResLoadHelper::LoadPrefab("UI/Shop", [&](ResourcesInfo* e) { shop = e; });
  ASSERT_TRUE(StepUntil([&] { return shop != nullptr; }));
  EXPECT_TRUE(h.Log().Contains("触发firstpackLoad:[prefabs/ui/shop.prefab.engine3d]"));
  // The asset came out of the first pack, so its own bundle must not appear among the loaded ones.
  EXPECT_EQ(AssetBundleManager::FindLoaded("prefabs/ui/shop.prefab.engine3d"), nullptr);
  // The cast gives null when the main object is of another type, which the next check catches.
  auto main = std::dynamic_pointer_cast<engine::ObjectTemplate>(shop->mainObject());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Name(), "assets/prefabs/ui/shop.prefab");
  // A restarted framework starts with an empty first-pack map.
  GameFrameEntry::Shutdown();
  EXPECT_EQ(ResourcesModule::FirstPackOf("prefabs/ui/shop.prefab.engine3d"), nullptr);
}

TEST_F(ResourcesFixture, SceneLoadReportsProgressAndBuildsTheScene) {
  Pack();
  engine::InstallBundleSceneSource();
  ASSERT_TRUE(Boot());
  std::vector<float> progress;
  bool done = false;
  // A marker that is not null and is never dereferenced. It lets the check below prove that the
  // callback itself passed null, which is what a successful scene load answers with.
  ResourcesInfo* answer = reinterpret_cast<ResourcesInfo*>(1);
  ResLoadHelper::LoadScene(
      "Scenes/MineGameMain",
      [&](ResourcesInfo* e) {
        answer = e;
        done = true;
      },
      false, [&](float p) { progress.push_back(p); });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_EQ(answer, nullptr);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f);
  // Equal neighbours pass this check; a step backwards fails it.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_NE(engine::GameObject::Find("MainRoot"), nullptr);
  EXPECT_NE(AssetBundleManager::FindLoaded("scene/scenes/minegamemain.scene.engine3d"), nullptr);
  // The scene source is global, so it is taken out again before the test ends.
  engine::SceneManager::SetSceneSource(nullptr);
}

}  // namespace

namespace {

TEST_F(ResourcesFixture, AConfigurationBundleUnderAnotherKeyFailsAsAnInvalidBundle) {
  PackOptions o;
  o.encrypt = true;
  o.seed = "right";
  Pack(o);
  // The file list names another key than the one the bundle was written with.
  auto listPath = h.Streaming() / "Android/CarPark/ABFiles.txt";
  std::ifstream in(listPath, std::ios::binary);
  std::string list((std::istreambuf_iterator<char>(in)), {});
  // Closed before the same path is written again.
  in.close();
  // Both texts are 7 characters long, counting the bar and the line end. If the entry were not
  // found, replace would throw out_of_range, so the test cannot go on with an unchanged list.
  list.replace(list.find("|right\n"), 7, "|wrong\n");
  restest::WriteText(listPath, list);
  // Start-up still succeeds with the wrong key; the mismatch shows when the configuration bundle
  // is loaded.
  ASSERT_TRUE(Boot());
  int calls = 0;
  ResourcesInfo* got = reinterpret_cast<ResourcesInfo*>(1);
  ResLoadHelper::LoadAsset("data/config", [&](ResourcesInfo* e) {
    got = e;
    ++calls;
  });
  ASSERT_TRUE(StepUntil([&] { return calls > 0; }, 30));
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(h.Log().Contains("data/config.engine3d is not a valid asset bundle."));
}

}  // namespace
