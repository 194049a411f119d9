/*
 * Packs a small tree of loose files and checks which names the bundles get and which paths load
 * them again. SetUp writes the inputs, packs them and only then boots, so a test starts from a
 * complete build and can also look at the packer's result in packed_. Loads answer through
 * callbacks in later frames, so tests step until a flag or pointer is set. Bundle names are the
 * lower-cased content path plus .engine3d.
 */
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/runtime/UpdateManager.h"
#include "tests/framework/resources/ResourcesFixture.h"

using namespace GameFrame;
using restest::WriteText;

namespace {

// Content written where the loads look for it, packed and booted.
class PackerNaming : public restest::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    const auto c = h.Root() / "content";
    WriteText(c / "config/ItemConfig.json", R"({"Datas":[]})");
    WriteText(c / "UI/UIRoot.prefab", R"({"name":"UIRoot"})");
    WriteText(c / "Effect/UI/x.prefab", R"({"name":"x"})");
    WriteText(c / "Audio/Once/Click.wav", restest::Wav(80));
    WriteText(c / "config/LevelsBConfig/Config/LevelGenerateRule12Config.bytes", "B12");
    WriteText(c / "config/LevelsCConfig/Config/LevelGenerateRule12Config.bytes", "C12");
    WriteText(c / "Ads/adloadconfigcollection.asset", "ads");
    WriteText(c / "UIAtlas/GameUI.spriteatlas/Arrow.png", restest::PngHeader(32, 16));
    WriteText(c / "UIAtlas/GameUI.spriteatlas/Star.png", restest::PngHeader(8, 8));
    // This file and the broken prefab below are there to be skipped: one has an ending without a
    // loader, the other does not parse.
    WriteText(c / "notes/readme.md", "not content");
    WriteText(c / "UI/Broken.prefab", "{not json");
    WriteText(c / "builtin/Sdk/settings.json", R"({"a":1})");
    PackOptions o;
    o.contentDir = c.string();
    packed_ = Pack(o);
    // A fatal failure in SetUp keeps the test body from running, so no test works on a build that
    // did not boot.
    ASSERT_TRUE(Boot());
  }
  void TearDown() override {
    // The registry is shared by the whole process; an atlas left in it would be found by the next
    // test.
    engine::SpriteAtlas::ClearRegistry();
    ResourcesFixture::TearDown();
  }

  // Turns the callback load into a blocking one. The done flag is separate from the result so that
  // an answer of null also ends the wait and reaches the caller as null.
  ResourcesInfo* LoadAsset(const std::string& path) {
    ResourcesInfo* got = nullptr;
    bool done = false;
    ResLoadHelper::LoadAsset(path, [&](ResourcesInfo* e) {
      got = e;
      done = true;
    });
    EXPECT_TRUE(StepUntil([&] { return done; })) << path;
    return got;
  }

  PackResult packed_;
};

TEST_F(PackerNaming, TemplatesAndSoundsLoadByTheirResourcePaths) {
  ResourcesInfo* root = nullptr;
  Res()->LoadPrefab("UI/UIRoot", [&](ResourcesInfo* e) { root = e; });
  ASSERT_TRUE(StepUntil([&] { return root != nullptr; }));
  EXPECT_EQ(root->bundleName, "ui/uiroot.prefab.engine3d");
  auto* go = root->Instantiate();
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->Name(), "UIRoot");

  engine::GameObject* effect = nullptr;
  bool effectDone = false;
  GameFrameEntry::GetModule<AssetbundleModule>()->SynLoadPrefab("Effect/UI/x", [&](engine::GameObject* g) {
    effect = g;
    effectDone = true;
  });
  ASSERT_TRUE(StepUntil([&] { return effectDone; }));
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Name(), "x");

  std::shared_ptr<engine::SoundAsset> click;
  bool clickDone = false;
  // LoadAsset yields a routine here, which advances only as the UpdateManager runs it during the
  // stepped frames.
  UpdateManager::Instance()->StartRoutine(GameFrameEntry::GetModule<AssetbundleModule>()->LoadAsset<engine::SoundAsset>(
      "Audio/Once/Click.wav", "Click", [&](std::shared_ptr<engine::SoundAsset> s) {
        click = std::move(s);
        clickDone = true;
      }));
  ASSERT_TRUE(StepUntil([&] { return clickDone; }));
  ASSERT_TRUE(click && click->Clip());
  // The file was written with Wav(80), so all 80 samples must survive packing.
  EXPECT_EQ(click->Clip()->Samples(), 80);
}

// The two level files share a file name and differ only in their folder, so a lookup by file name
// alone would return one text for both. The paths leave out the config/ folder the files were
// written under, while the Ads file lies outside it and is loaded by its full path.
TEST_F(PackerNaming, LayoutFilesOfOneNumberInTwoFoldersKeepTheirOwnText) {
  struct Case {
    const char* path;
    const char* text;
  } cases[] = {{"LevelsBConfig/Config/LevelGenerateRule12Config.bytes", "B12"},
               {"LevelsCConfig/Config/LevelGenerateRule12Config.bytes", "C12"},
               {"Ads/adloadconfigcollection.asset", "ads"}};
  for (const auto& c : cases) {
    auto* entry = LoadAsset(c.path);
    ASSERT_NE(entry, nullptr) << c.path;
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(entry->mainObject());
    ASSERT_NE(text, nullptr) << c.path;
    EXPECT_EQ(text->Text(), c.text) << c.path;
  }
}

TEST_F(PackerNaming, AnAtlasFolderIsOneAtlasRegisteredWhileItsBundleIsLoaded) {
  // Makes sure no earlier atlas is registered, so that the later find is due to this load.
  EXPECT_EQ(engine::SpriteAtlas::Find("GameUI"), nullptr);
  auto* entry = LoadAsset("UIAtlas/GameUI.spriteatlas");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->bundleName, "uiatlas/gameui.spriteatlas.engine3d");
  auto atlas = engine::SpriteAtlas::Find("GameUI");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->SpriteCount(), 2);
  auto arrow = atlas->GetSprite("Arrow");
  ASSERT_NE(arrow, nullptr);
  // The size comes from the 32 by 16 PNG header written in SetUp, and the rectangle starts at the
  // origin of the sprite's texture.
  EXPECT_EQ(arrow->rect, engine::Rect(0, 0, 32, 16));
  ASSERT_NE(arrow->texture, nullptr);
  EXPECT_EQ(arrow->texture->Width(), 32);
  // The atlas is also the bundle's main asset, named by its tag.
  auto asset = std::dynamic_pointer_cast<engine::SpriteAtlasAsset>(entry->mainObject());
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->Atlas(), atlas);

  // Unloading is delayed, so the clock is moved 61 seconds on before the bundle is expected to be
  // gone. The local asset pointer is still held at that point, which shows that registration
  // follows the bundle and not the lifetime of the asset object.
  Res()->UnloadUnusedBundle(entry);
  h.StepSeconds(61.0f);
  EXPECT_EQ(AssetBundleManager::FindLoaded("uiatlas/gameui.spriteatlas.engine3d"), nullptr);
  EXPECT_EQ(engine::SpriteAtlas::Find("GameUI"), nullptr);
}

TEST_F(PackerNaming, SkippedFilesAreLoggedOnceEachAndBuiltinsShipUnchanged) {
  // Paths are listed with their original case, and uppercase sorts before lowercase in byte order,
  // which puts UI ahead of notes.
  EXPECT_EQ(packed_.skipped, (std::vector<std::string>{"UI/Broken.prefab", "notes/readme.md"}));
  EXPECT_EQ(h.Log().Count("Content packer skipped notes/readme.md: no loader reads .md files"), 1u);
  EXPECT_EQ(h.Log().Count("Content packer skipped UI/Broken.prefab: not valid JSON"), 1u);
  std::ifstream in(h.Streaming() / "builtin/Sdk/settings.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Builtin files keep their path, case and exact bytes, with no bundle around them.
  EXPECT_EQ(text, R"({"a":1})");
}

}  // namespace
