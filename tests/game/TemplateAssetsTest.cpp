// Object templates packed as the game packs them, loaded from their bundles
// after the program's one start-up: every component type, and the assets
// their fields name found in the template's bundle and its dependencies.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/path/AIDestinationSetter.h"
#include "engine/path/AIPath.h"
#include "engine/path/AstarPath.h"
#include "engine/path/Seeker.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/VersionMondule.h"
#include "framework/storage/AppSetting.h"
#include "tests/support/ContentPack.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;
using testsupport::WriteText;

namespace {

// Two templates for two ways of finding assets. The garage refers to its own objects by name and
// takes an image from an atlas; the shop takes assets from its own bundle and from one it depends
// on. The sizes written here are the numbers the tests read back.
void WriteContent(const std::filesystem::path& c) {
  WriteText(c / "config/ItemConfig.json", R"({"Datas":[]})");
  // Path finding, a hinge, a layer by name and an image from a packed atlas.
  WriteText(c / "UI/Garage.prefab", R"({"name": "Garage", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [
      {"name": "Grid", "components": [{"type": "AstarPath", "graphs": [{"type": "GridGraph", "width": 6, "depth": 6}]}]},
      {"name": "Bus", "layer": "Water", "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "Seeker"}, {"type": "AIPath", "maxSpeed": 2},
        {"type": "AIDestinationSetter", "target": "Goal"},
        {"type": "HingeJoint", "connectedBody": "Door", "axis": [0, 1, 0], "breakForce": 50}]},
      {"name": "Door", "components": [{"type": "Rigidbody"}]},
      {"name": "Goal", "position": [2, 0, 2]},
      {"name": "Arrow", "components": [{"type": "RectTransform"}, {"type": "Image", "atlas": "GameUI", "sprite": "Arrow"}]}]})");
  // The 24 by 12 size comes back as the sprite's rect in the garage test.
  WriteText(c / "UIAtlas/GameUI.spriteatlas/Arrow.png", testsupport::PngHeader(24, 12));
  // A sprite of the template's own bundle, a material and a sound of a bundle it depends on.
  WriteText(c / "UI/Shop.prefab", R"({"name": "Shop", "components": [
      {"type": "AudioSource", "clip": "Click", "playOnAwake": false},
      {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": "Car"}],
    "children": [
      {"name": "Coin", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Coin"}]},
      {"name": "Lost", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Nothing"}]}]})");
  // The shop's "Coin" image finds this one. No file is written for "Nothing", which the "Lost"
  // image names, so that field is missing on purpose.
  WriteText(c / "UI/Coin.png", testsupport::PngHeader(16, 16));
  // Listed in the common bundle, not the shop's, so the shop's renderer reaches it through the
  // declared dependency. The red is checked after loading.
  WriteText(c / "Materials/Car.mat", R"({"color": [1, 0, 0, 1]})");
  // The template names this sound just "Click", without folder or extension. Its 80 samples
  // identify it in the test.
  WriteText(c / "Audio/Once/Click.wav", testsupport::Wav(80));
  // The garage names no dependency: the atlas its image names is one.
  WriteText(c / "bundles.json", R"({"bundles": {
      "ui/shop.prefab.engine3d": {"files": ["UI/Shop.prefab", "UI/Coin.png"], "deps": ["common.engine3d"]},
      "common.engine3d": {"files": ["Materials/Car.mat", "Audio/Once/Click.wav"]}}})");
}

// Each test gets its own content folder and its own harness, with the version and bundle modules
// already initialised, so a test body can begin with Load.
class TemplateAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    // The files have to exist before the harness is constructed, as it is given this folder as the
    // content to pack.
    WriteContent(content_.Path());
    GameHarnessOptions o;
    o.content = GameHarnessOptions::Content::Packed;
    o.contentDir = content_.Path();
    o.pack.releaseAB = true;  // as the application's build settings say
    game_ = std::make_unique<GameHarness>(o);
    GameFrame::AppSetting::SetMineGameName("CarPark");
    bool version = false, bundles = false;
    // Initialising ends through a callback, so frames are stepped until the flag is set. The
    // version module finishes before the bundle module begins.
    GameFrame::GameFrameEntry::Initialize(GameFrame::GameFrameEntry::GetModule<GameFrame::VersionMondule>(),
                                          [&] { version = true; });
    // A fatal failure in SetUp keeps the test body from running, so no test loads from modules
    // that are not ready.
    ASSERT_TRUE(game_->StepUntil([&] { return version; }));
    GameFrame::GameFrameEntry::Initialize(GameFrame::GameFrameEntry::GetModule<GameFrame::AssetbundleModule>(),
                                          [&] { bundles = true; });
    ASSERT_TRUE(game_->StepUntil([&] { return bundles; }));
  }

  // Turns the callback load into a plain call by stepping frames until the callback has run. Gives
  // null when nothing was loaded, so callers check the result before using it.
  engine::GameObject* Load(const std::string& path) {
    engine::GameObject* got = nullptr;
    bool done = false;
    GameFrame::GameFrameEntry::GetModule<GameFrame::AssetbundleModule>()->SynLoadPrefab(path, [&](engine::GameObject* g) {
      got = g;
      done = true;
    });
    // A separate flag marks the end, because a callback that brings null also ends the wait;
    // waiting for a non-null object would run on to the step limit.
    EXPECT_TRUE(game_->StepUntil([&] { return done; })) << path;
    // On a failed load the whole log goes into the test's output, since the null result itself
    // carries no reason.
    if (!got)
      for (const auto& line : game_->Log().Lines()) ADD_FAILURE() << line;
    return got;
  }

  // Declared before the harness, and so destroyed after it: the folder outlives the game that was
  // set up from it.
  testsupport::TempDir content_;
  std::unique_ptr<GameHarness> game_;
};

TEST_F(TemplateAssets, PathFollowerHingeLayerByNameAndAtlasSprite) {
  engine::GameObject* garage = Load("UI/Garage");
  ASSERT_NE(garage, nullptr);
  // One frame passes before the checks, so they see the garage in a running game and not merely
  // built.
  game_->Step();
  auto* grid = garage->transform()->Find("Grid")->GetComponent<engine::AstarPath>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GraphCount(), 1u);
  engine::GameObject* bus = garage->transform()->Find("Bus")->gameObject();
  // The template gives the layer as text and the object holds a number. Comparing through the
  // lookup keeps the number itself out of the test.
  EXPECT_EQ(bus->Layer(), engine::LayerMask::NameToLayer("Water"));
  EXPECT_NE(bus->GetComponent<engine::Seeker>(), nullptr);
  auto* follower = bus->GetComponent<engine::AIPath>();
  ASSERT_NE(follower, nullptr);
  EXPECT_FLOAT_EQ(follower->MaxSpeed(), 2.0f);
  auto* setter = bus->GetComponent<engine::AIDestinationSetter>();
  ASSERT_NE(setter, nullptr);
  // "Goal" comes after "Bus" in the template, so a reference by name has to resolve to an object
  // listed later.
  EXPECT_EQ(setter->Target(), garage->transform()->Find("Goal"));
  // The template does not name the follower for the setter; it is expected to be the AIPath on the
  // same object.
  EXPECT_EQ(setter->AI(), follower);
  auto* hinge = bus->GetComponent<engine::HingeJoint>();
  ASSERT_NE(hinge, nullptr);
  // The field says "Door", an object's name, but the hinge must hold that object's Rigidbody.
  EXPECT_EQ(hinge->ConnectedBody(), garage->transform()->Find("Door")->GetComponent<engine::Rigidbody>());
  EXPECT_FLOAT_EQ(hinge->BreakForce(), 50.0f);
  auto* image = garage->transform()->Find("Arrow")->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->name, "Arrow");
  // The rect has the picture's own size and starts at zero, although the sprite was named through
  // an atlas.
  EXPECT_EQ(image->GetSprite()->rect, engine::Rect(0, 0, 24, 12));
  // A field that cannot be filled is logged and the template still loads, so the log has to be
  // searched as well. Warnings from elsewhere are let through.
  for (const auto& line : game_->Log().Lines(engine::LogType::Warning))
    EXPECT_EQ(line.find("Template '"), std::string::npos) << line;
  EXPECT_FALSE(game_->Log().Contains("missing asset"));
}

TEST_F(TemplateAssets, SpriteMaterialAndSoundFromTheBundleAndItsDependency) {
  engine::GameObject* shop = Load("UI/Shop");
  ASSERT_NE(shop, nullptr);
  auto* source = shop->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->Clip(), nullptr);
  // The count matches the 80 samples written to Click.wav, so this is the sound from the common
  // bundle and not an empty clip.
  EXPECT_EQ(source->Clip()->Samples(), 80);
  auto* renderer = shop->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->SharedMaterial(), nullptr);
  EXPECT_EQ(renderer->SharedMaterial()->GetColor(), engine::Color(1, 0, 0, 1));
  auto* coin = shop->transform()->Find("Coin")->GetComponent<engine::Image>();
  ASSERT_NE(coin, nullptr);
  ASSERT_NE(coin->GetSprite(), nullptr);
  EXPECT_EQ(coin->GetSprite()->texture->Width(), 16);
  // Exactly one: "Lost" is reported once, and "Coin" not at all. The message gives the asset's
  // lower-case path with its extension, though the load asked for "UI/Shop". The shop itself
  // loaded, so a missing sprite does not stop its template.
  EXPECT_EQ(game_->Log().Count("Template 'assets/ui/shop.prefab' component Image field 'sprite' names a missing asset 'Nothing'"),
            1u);
}

}  // namespace
