/*
 * Exercises the package-backed resource module from URL building through loading and unloading to
 * shutdown. Tests that load assets first pack a build, then initialise with a play mode and team,
 * then step frames with Await until a handle finishes. Packing comes before Init because start-up
 * reads the packed files. A true result from Init or Await only means that the work ended, so
 * success is checked separately through IsInitialized or the handle's Status. The log held by h
 * collects lines for a whole test, which is why some tests clear it before checking for new ones.
 */
#include <array>
#include <fstream>

#include "engine/assets/AssetLookups.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "framework/data/LangModule.h"
#include "framework/resources/NormalPool.h"
#include "framework/runtime/ObjectPoolManager.h"
#include "framework/resources/NewResLoadHelper.h"
#include "framework/resources/PackageServices.h"
#include "framework/storage/CipherKeys.h"
#include "tests/framework/resources/PackageFixture.h"

using namespace pkgtest;

namespace {

std::string NameOf(const std::shared_ptr<engine::AssetHandle>& h) {
  auto main = h ? h->AssetObject() : nullptr;
  return main ? main->Name() : std::string("<none>");
}

// The base is a std::any, so its runtime type decides the prefix: a TeamType picks a folder on the
// CDN, a std::string is used as it is, and a plain int or an empty value becomes "url is error".
// The package part and version are appended even then, so a caller gets a URL-shaped string on
// error, not an empty one. The folder number does not follow the enumerator's name: Team3 gives
// team1.
TEST_F(PackageFixture, HostUrlByBaseAndTag) {
  struct Case {
    const char* label;
    std::any base;
    std::optional<std::string> tag;
    std::string url;
    bool error;
  };
  const std::vector<Case> cases = {
      {"team", TeamType::Team3, std::nullopt, "https://cdn.example/team1/com.test.park/1.2.0", false},
      {"team with tag", TeamType::Team_ft, std::string("t"), "https://cdn.example/team5/com.test.park_t/1.2.0", false},
      {"text", std::string("https://b.example"), std::nullopt, "https://b.example/com.test.park/1.2.0", false},
      {"integer", 1, std::nullopt, "url is error/com.test.park/1.2.0", true},
      {"none", std::any(), std::string("t"), "url is error/com.test.park_t/1.2.0", true},
  };
  for (const auto& c : cases) {
    // The rows share one log. Without the clear, an error line from one row would still be found
    // by a later row that expects none.
    h.Log().Clear();
    EXPECT_EQ(YOResourcesModule::GetHostServerURL(c.base, c.tag), c.url) << c.label;
    EXPECT_EQ(h.Log().Contains("prefixURL is error"), c.error) << c.label;
    EXPECT_TRUE(h.Log().Contains("GetHostServerURL==" + c.url)) << c.label;
  }
}

TEST_F(PackageFixture, BuiltinRootBesideTheDeliveredPackOrInTheStreamingAssets) {
  // A delivered pack resolves to its parent folder, so /a/b/pack gives /a/b. An empty path falls
  // back to the Android folder under the streaming assets.
  EXPECT_EQ(YOResourcesModule::BuiltinRootDirectory("/a/b/pack"), "/a/b");
  EXPECT_TRUE(h.Log().Contains("使用谷歌分发目录 googleDeliveryRootPath==/a/b/pack"));
  EXPECT_TRUE(h.Log().Contains("获取谷歌分发根目录 parentPath==/a/b"));
  EXPECT_EQ(YOResourcesModule::BuiltinRootDirectory(""), (h.Streaming() / "Android").string());
  EXPECT_TRUE(h.Log().Contains("谷歌分发根目录为空使用默认根目录"));
}

TEST_F(PackageFixture, OfflineLoadsEveryLayoutLowerCasedWithItsArguments) {
  PackShipped();
  ASSERT_TRUE(Init({PackagePlayMode::Offline, TeamType::Team3}));
  ASSERT_TRUE(Module()->IsInitialized);
  EXPECT_TRUE(h.Log().Contains("get googleDeliveryRootPath =="));

  // Each load is wrapped in a function so that it starts when its row is reached; plain handles in
  // the table would start all the loads at once.
  struct Case {
    const char* call;
    std::function<std::shared_ptr<engine::AssetHandle>()> load;
    std::string asset;
  };
  int calls = 0;
  // LoadPrefab adds the .prefab ending itself, while LoadAsset takes the ending from the caller.
  // GetSpriteByTexture completes a bare name with the textures folder and .png, so "icon" becomes
  // assets/textures/icon.png, but a name that has a folder is only lower-cased and prefixed.
  const std::vector<Case> cases = {
      {"LoadPrefab of an offset bundle with its dependency", [&] {
         // The parameter h hides the fixture's h inside this callback. The 7 travels as a
         // std::any, and any_cast throws unless the stored type is exactly int.
         return Module()->LoadPrefab("Prefabs/Car", [&](engine::AssetHandle& h) {
           ++calls;
           EXPECT_EQ(std::any_cast<int>(h.Args.at(0)), 7);
         }, {7});
       }, "assets/prefabs/car.prefab"},
      {"LoadAsset of a memory bundle", [&] { return Module()->LoadAsset("PREFABS/Bus.prefab", nullptr); },
       "assets/prefabs/bus.prefab"},
      {"LoadAssetAsync of a stream bundle", [&] { return Module()->LoadAssetAsync("prefabs/Van.prefab"); },
       "assets/prefabs/van.prefab"},
      {"LoadAsset of a plain bundle", [&] { return Module()->LoadAsset("UI/Main.prefab", nullptr); },
       "assets/ui/main.prefab"},
      {"GetSpriteByTexture of a bare name", [&] { return Module()->GetSpriteByTexture("icon"); },
       "assets/textures/icon.png"},
      {"GetSpriteByTexture of a path", [&] { return Module()->GetSpriteByTexture("Textures/UI/x.png"); },
       "assets/textures/ui/x.png"},
      {"LoadPrefabAsync", [&] { return Module()->LoadPrefabAsync("Prefabs/Bus", ""); }, "assets/prefabs/bus.prefab"},
  };
  for (const auto& c : cases) {
    auto handle = c.load();
    ASSERT_TRUE(Await(handle)) << c.call;
    // Await also returns true for a load that ended in failure, so the status needs its own check.
    EXPECT_EQ(handle->Status(), engine::EOperationStatus::Succeed) << c.call << ": " << handle->LastError();
    EXPECT_EQ(NameOf(handle), c.asset) << c.call;
  }
  // Only the first row passes the counting callback, so 1 means it ran once, neither skipped nor
  // repeated.
  EXPECT_EQ(calls, 1);
  auto sync = Module()->LoadAssetSync("ItemConfig", engine::AssetType::Text);
  ASSERT_NE(sync, nullptr);
  // The text asset carries its bare name, unlike the handles above, whose assets are named by
  // their full assets/ path.
  EXPECT_EQ(NameOf(sync), "ItemConfig");
  // The table reader reads through the module.
  auto text = ConfigRead::FindText("ItemConfig", true);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("Gold"), std::string::npos);
  // GetBundleName takes the location and answers with the file name recorded in the manifest, not
  // with the bundle's own name.
  EXPECT_EQ(Module()->GetBundleName("prefabs/car.prefab"), Module()->Package()->ActiveManifest()->FindBundle("prefabs/car.prefab")->file);
}

TEST_F(PackageFixture, ReleasedBundlesUnloadAndTheHandleWarns) {
  PackShipped();
  ASSERT_TRUE(Init({PackagePlayMode::Offline, TeamType::Team3}));
  auto car = Module()->LoadPrefab("Prefabs/Car", nullptr);
  ASSERT_TRUE(Await(car));
  EXPECT_EQ(Module()->Package()->LoadedBundleCount(), 2u);  // the car and the bus it needs
  auto* go = car->InstantiateSync();
  ASSERT_NE(go, nullptr);
  EXPECT_NE(go->transform()->Find("Wheel"), nullptr);
  // The car's handle is still held, so this must free nothing. The bus stays as well because the
  // car depends on it, although no handle was requested for it.
  Module()->UnloadUnusedAssets();
  EXPECT_EQ(Module()->Package()->LoadedBundleCount(), 2u);
  car->Release();
  // A repeated Release must do no harm, and reading the asset afterwards gives null and a logged
  // warning.
  car->Release();
  EXPECT_EQ(car->mainObject(), nullptr);
  EXPECT_TRUE(h.Log().Contains("the handle has been released"));
  // Now that the handle is released, the same call drops both bundles. The instance made above is
  // never destroyed here, so a live instance does not keep its bundle loaded.
  Module()->UnloadUnusedAssets();
  EXPECT_EQ(Module()->Package()->LoadedBundleCount(), 0u);
}

TEST_F(PackageFixture, SceneLoadsSingleFromItsLowerCasedLocation) {
  PackShipped();
  ASSERT_TRUE(Init({PackagePlayMode::Offline, TeamType::Team3}));
  h.RegisterScene("Other", [](engine::Scene&) { engine::GameObject::Create("OtherRoot"); });
  // This scene is in place first so that Single mode has something to replace; the missing
  // OtherRoot at the end proves that it did.
  h.LoadScene("Other");
  auto scene = NewResLoadHelper::LoadScene("MineGameMain", nullptr, false);
  ASSERT_TRUE(Await(scene));
  EXPECT_EQ(scene->Status(), engine::EOperationStatus::Succeed) << scene->LastError();
  EXPECT_EQ(scene->SceneName(), "Assets/MineGameMain.scene");
  EXPECT_EQ(scene->Mode(), engine::LoadSceneMode::Single);
  EXPECT_TRUE(scene->Args.empty());
  // The roots are looked up one frame after the handle completes, once the scene change has had a
  // step to take effect.
  h.Step();
  EXPECT_NE(engine::GameObject::Find("MainRoot"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("OtherRoot"), nullptr);
}

// LoadAllAssets passes its location on unchanged, unlike LoadPrefab and LoadAsset, which
// lower-case theirs. "all" therefore finds its two assets while "All" fails, and the error quotes
// the location as it was given.
TEST_F(PackageFixture, AllAssetsKeepTheLocationsCase) {
  PackShipped();
  ASSERT_TRUE(Init({PackagePlayMode::Offline, TeamType::Team3}));
  auto upper = Module()->LoadAllAssets("All", nullptr);
  auto lower = Module()->LoadAllAssets("all", nullptr);
  ASSERT_TRUE(Await(upper) && Await(lower));
  EXPECT_EQ(upper->Status(), engine::EOperationStatus::Failed);
  EXPECT_NE(upper->LastError().find("All"), std::string::npos);
  ASSERT_EQ(lower->AllAssetObjects().size(), 2u);
  EXPECT_EQ(lower->AllAssetObjects()[0]->Name(), "ItemConfig");
}

TEST_F(PackageFixture, OffsetAndStreamReadsOfTheDecryptionServices) {
  BundleDecryptionServices services;
  // The results fit 128 plus the length of the first field in characters, not bytes: "abc" gives
  // 128 + 3 = 131, and the two Chinese characters give 130 although they take six bytes in UTF-8.
  EXPECT_EQ(services.LoadFromFileOffset({"abc", "x"}), 131u);
  EXPECT_EQ(services.LoadFromFileOffset({"车位", "x"}), 130u);
  EXPECT_EQ(services.GetManagedReadBufferSize(), 1024u);

  const uint8_t key = CipherKeys::BundleScrambleKey();
  const auto path = h.Root() / "ten.bin";
  std::string plain = "0123456789";
  std::string scrambled = plain;
  // XOR with the same key undoes itself, so scrambling here is the exact inverse of what the
  // stream does on reading.
  for (auto& c : scrambled) c = static_cast<char>(c ^ key);
  testsupport::WriteText(path, scrambled);
  BundleStream stream(path.string(), key);
  std::array<uint8_t, 1024> buffer;
  // A known filler makes any write outside the requested range visible in the checks below.
  buffer.fill(0x55);
  // The arguments are the position in the buffer and the most bytes to read: 4 + 1020 just fits
  // the 1024 bytes. The file holds ten, so the read comes back short with 10 and fills positions 4
  // to 13.
  EXPECT_EQ(stream.Read(buffer, 4, 1020), 10);
  EXPECT_EQ(std::string(buffer.begin() + 4, buffer.begin() + 14), plain);
  // The bytes around the read are the caller's and stay as they were.
  EXPECT_EQ(buffer[0], 0x55);
  EXPECT_EQ(buffer[3], 0x55);
  EXPECT_EQ(buffer[14], 0x55);
  EXPECT_EQ(buffer[1023], 0x55);
  // At the end of the file the stream answers 0, which is how a reading loop knows to stop.
  EXPECT_EQ(stream.Read(buffer, 0, 1024), 0);
}

TEST_F(PackageFixture, InPackageBuildOnlyForTheShippedFile) {
  auto shipped = PackShipped();
  ASSERT_TRUE(Init({PackagePlayMode::Offline, TeamType::Team3}));
  auto* package = Module()->Package();
  // The file name is taken from the packer's own result, so the test does not depend on how the
  // packer names files.
  const std::string file = shipped.manifest.FindBundle("prefabs/bus.prefab")->file;
  GameQueryServices query(package);
  // The bundle name must be in the manifest and the file must be the one listed for it. The first
  // argument does not decide the answer: "ignored" still gets true, whereas a wrong file or an
  // unknown bundle gets false.
  EXPECT_TRUE(query.QueryStreamingAssets("ignored", file, "prefabs/bus.prefab"));
  EXPECT_TRUE(h.Log().Contains("包内总文件大小==" + std::to_string(shipped.manifest.bundles.size())));
  EXPECT_FALSE(query.QueryStreamingAssets("CarPark", file, "prefabs/missing.prefab"));
  EXPECT_FALSE(query.QueryStreamingAssets("CarPark", "renamed_" + file, "prefabs/bus.prefab"));
}

TEST_F(PackageFixture, SecondInitOnlyCallsTheCallback) {
  PackShipped();
  ASSERT_TRUE(Init({PackagePlayMode::Offline, TeamType::Team3}));
  auto* package = Module()->Package();
  h.Log().Clear();
  int calls = 0;
  Module()->InitCallback = [&] { ++calls; };
  // This calls the module directly, not through the fixture's Init. The Host mode and the other
  // team are ignored because a package already exists, and the callback runs before the call
  // returns, as no frame is stepped before the count is checked.
  Module()->Init({PackagePlayMode::Host, TeamType::Team2});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Module()->Package(), package);
  EXPECT_FALSE(Module()->GetIsWebPlayMode());
  EXPECT_FALSE(h.Log().Contains("get googleDeliveryRootPath"));
}

TEST_F(PackageFixture, FailedInitialisationsContinueAndLoadsAnswerFailedHandles) {
  PackShipped();
  struct Case {
    const char* label;
    ModuleArgs args;
    std::string error;
  };
  // The mode is read by its exact type, so a plain 3 is not taken for a PackagePlayMode and ends
  // up as mode 0, the same as no arguments at all. A value of the right type but out of range,
  // such as 9, is kept and reported as it is.
  const std::vector<Case> cases = {
      {"play mode as a plain integer", {3, TeamType::Team3}, "play mode 0"},
      {"play mode None", {PackagePlayMode::None, TeamType::Team3}, "play mode 0"},
      {"play mode 9", {static_cast<PackagePlayMode>(9), TeamType::Team3}, "play mode 9"},
      {"no arguments", {}, "play mode 0"},
      {"no shipped build offline", {PackagePlayMode::Offline, TeamType::Team3}, "no version file"},
  };
  for (const auto& c : cases) {
    // The folder is not restored afterwards, so this row has to stay last.
    if (std::string(c.label) == "no shipped build offline") std::filesystem::remove_all(ShippedDir());
    h.Log().Clear();
    // A failed initialisation still finishes, so start-up can go on; only IsInitialized and the
    // log tell that the module is unusable.
    ASSERT_TRUE(Init(c.args)) << c.label;
    EXPECT_FALSE(Module()->IsInitialized) << c.label;
    EXPECT_TRUE(h.Log().Contains("YOResourcesModule初始化失败")) << c.label;
    EXPECT_TRUE(h.Log().Contains(c.error)) << c.label;
    EXPECT_EQ(Module()->LoadAssetSync("ItemConfig"), nullptr) << c.label;
    EXPECT_TRUE(h.Log().Contains("not Initialize")) << c.label;
    bool called = false;
    // Without a package the callback runs before LoadAsset returns and the handle has already
    // failed, so nobody waits for an answer that never comes. LoadAssetSync has no handle to
    // report through and returns null.
    auto handle = Module()->LoadAsset("prefabs/bus.prefab", [&](engine::AssetHandle&) { called = true; });
    EXPECT_TRUE(called) << c.label;
    EXPECT_EQ(handle->Status(), engine::EOperationStatus::Failed) << c.label;
    EXPECT_EQ(handle->AssetObject(), nullptr) << c.label;
    EXPECT_EQ(Module()->LoadScene("MineGameMain", nullptr)->Status(), engine::EOperationStatus::Failed) << c.label;
    EXPECT_EQ(Module()->LoadAllAssets("all", nullptr)->Status(), engine::EOperationStatus::Failed) << c.label;
    // Shut down first, then reset the registry, so that the next row does not meet the module this
    // row left behind.
    GameFrameEntry::Shutdown();
    GameFrameEntry::ResetForTests();
  }
}

TEST_F(PackageFixture, LoadsAfterShutdownFailWithoutAPackage) {
  PackShipped();
  ASSERT_TRUE(Init({PackagePlayMode::Offline, TeamType::Team3}));
  auto* module = Module();
  auto pending = module->LoadPrefab("Prefabs/Car", nullptr);
  // No frame passes between starting the load and shutting down, so the load is still open here.
  // Shutdown has to end it as Failed; left pending, its owner would wait forever.
  module->Shutdown();
  EXPECT_EQ(module->Package(), nullptr);
  EXPECT_EQ(engine::ResourcePackages::TryGetPackage("CarPark"), nullptr);
  EXPECT_EQ(pending->Status(), engine::EOperationStatus::Failed);
  EXPECT_EQ(module->LoadAsset("prefabs/bus.prefab", nullptr)->Status(), engine::EOperationStatus::Failed);
  EXPECT_EQ(module->LoadAssetSync("ItemConfig"), nullptr);
  EXPECT_EQ(module->GetBundleName("prefabs/bus.prefab"), "");
  // With the package gone this must do nothing, and the extra frames give any leftover work a
  // chance to show itself.
  module->UnloadUnusedAssets();
  h.Step(3);
}

TEST_F(PackageFixture, EditorSimulationReadsThePackersPlainOutput) {
  // Nothing is put in the shipped folder in this test, so a successful load proves that the
  // simulate mode reads from PackageSimulate/CarPark.
  auto o = ShippedOptions(Content(), h.Root() / "data" / "PackageSimulate" / "CarPark");
  o.plain = true;
  auto packed = PackPackage(o);
  ASSERT_TRUE(packed.ok) << packed.error;
  for (const auto& b : packed.manifest.bundles) EXPECT_EQ(b.layout, BundleLayout::Plain) << b.name;
  ASSERT_TRUE(Init({PackagePlayMode::EditorSimulate, TeamType::Team3}));
  EXPECT_TRUE(Module()->GetIsEditorSimulateMode());
  auto car = Module()->LoadPrefab("Prefabs/Car", nullptr);
  ASSERT_TRUE(Await(car));
  EXPECT_EQ(NameOf(car), "assets/prefabs/car.prefab");
}

// The pools' and the language module's package branches, through the real module.
TEST_F(PackageFixture, PoolsAndLanguagesReadThePackage) {
  // The file has to exist before packing, since the packer only picks up content that is already
  // on disk.
  testsupport::WriteText(Content() / "lang/LanguageConfig.json", R"([{"id":"Hello","en":"Hello","zh_cn":"你好"}])");
  PackShipped();
  ASSERT_TRUE(Init({PackagePlayMode::Offline, TeamType::Team3}));

  GameFrameEntry::Initialize(GameFrameEntry::GetModule<ObjectPoolManager>(), nullptr);
  auto* idle = engine::GameObject::Create("Idle");
  NormalPool pool;
  pool.CreateObjectPool("cars", 4, 1000.0f, idle->transform(), false);
  engine::GameObject* bus = nullptr;
  pool.Spawn("Prefabs/Bus", [&](engine::GameObject* go) { bus = go; });
  ASSERT_TRUE(StepUntil([&] { return bus != nullptr; }));
  EXPECT_EQ(bus->Name(), "Bus");
  // The bus has been handed out and still counts, so Count includes objects in use.
  EXPECT_EQ(pool.Pool()->Count(), 1u);
  bool answered = false;
  pool.Spawn("Prefabs/Missing", [&](engine::GameObject*) { answered = true; });
  // There is no answer to wait for, so a fixed number of frames stands in for StepUntil.
  h.Step(5);
  EXPECT_FALSE(answered);  // no template, no instance: nothing to hand over

  LangModule lang;
  lang.Init({});
  // Get works straight after Init with no frame stepped in between. A key that is not in the table
  // comes back as its own text, so "Missing" gives "Missing".
  EXPECT_EQ(lang.Get("Hello", ELangType::ZH_CN), "你好");
  EXPECT_EQ(lang.Get("Missing", ELangType::EN), "Missing");
}

// A template's sprite from an atlas bundle it was packed to depend on.
TEST_F(PackageFixture, TemplatesFindTheirAtlasThroughTheManifest) {
  // Components and the asset lookup are registered before the prefab is instantiated, because its
  // Image is created by type name and finds its sprite by name.
  engine::RegisterUiComponents();
  InstallTemplateAssetLookup();
  testsupport::WriteText(Content() / "UIAtlas/Icons.spriteatlas/star.png", testsupport::PngHeader(8, 8));
  testsupport::WriteText(Content() / "UI/Badge.prefab", R"({"name":"Badge","components":[
      {"type":"RectTransform"},{"type":"Image","sprite":"star","atlas":"Icons"}]})");
  auto packed = PackShipped();
  const auto* badge = packed.manifest.FindBundle("ui/badge.prefab");
  ASSERT_NE(badge, nullptr);
  // The prefab names its atlas only as "Icons"; the packer resolves that to the bundle of the
  // atlas folder and records it as a dependency.
  EXPECT_EQ(badge->deps, std::vector<std::string>{"uiatlas/icons.spriteatlas"});
  ASSERT_TRUE(Init({PackagePlayMode::Offline, TeamType::Team3}));

  auto atlas = Module()->LoadAsset("UIAtlas/Icons.spriteatlas", nullptr);
  ASSERT_TRUE(Await(atlas));
  EXPECT_EQ(NameOf(atlas), "Icons");
  auto handle = Module()->LoadPrefab("UI/Badge", nullptr);
  ASSERT_TRUE(Await(handle));
  auto* go = handle->InstantiateSync();
  ASSERT_NE(go, nullptr);
  auto* image = go->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->name, "star");
  // The dependency source is static and would outlive this test, so it is cleared for the tests
  // that follow.
  engine::BundleLookup::SetDependencySource(nullptr);
}

}  // namespace
