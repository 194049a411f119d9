/*
 * Builds bundles in memory with AssetBundleWriter, reads them back and checks what their entries
 * become: texts, sprites, materials, templates and scenes. Most tests share the fixture, which
 * registers the Marker component and holds the engine harness whose log, frames and scene loading
 * they use. Bad input is expected to give a null asset or one without its texture, often with a
 * log line that the test looks for. The parameterized cases near the end feed damaged bytes to the
 * same loader.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// A probe for build order: it notes at Awake whether the object already had a child, and its value
// shows that template fields reached the component.
class Marker : public Behaviour {
 public:
  int value = 0;
  bool awokeWithChild = false;
  void Awake() override { awokeWithChild = transform()->ChildCount() > 0; }
};

// A 2x3 PNG header is enough for the size; the decoder is absent headless.
std::string PngHeader(uint32_t w, uint32_t h) {
  // The length is given because the literal holds zero bytes, at which a plain C string would end:
  // 8 bytes of signature, 4 of chunk length and 4 of chunk name make 16.
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores sizes with the high byte first: 46341, or 0xB505, becomes 00 00 B5 05.
  for (uint32_t v : {w, h})
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  s += std::string(13, '\0');
  return s;
}

// Several tests rely on these entries and on their order, as the name list is compared in the
// order of writing. The manifest's dependencies run in a ring, a to b to c and back to a.
std::string SampleBundle() {
  AssetBundleWriter w;
  w.Add("data/config/levels.json", AssetType::Text, R"([{"id":1}])");
  w.Add("car.prefab", AssetType::Template, R"({"name":"Car","layer":8,"tag":"Car","position":[1,2,3],
      "components":[{"type":"Marker","value":7}],
      "children":[{"name":"Wheel","active":false}]})");
  w.Add("scenes/main.scene", AssetType::Scene, R"({"roots":[{"name":"Board"},{"name":"Camera"}]})");
  w.Add("atlas.png", AssetType::Texture, PngHeader(2, 3));
  w.Add("button", AssetType::Sprite, R"({"texture":"atlas.png","rect":[0,0,2,2],"border":[1,1,0,0]})");
  w.Add("manifest", AssetType::Manifest,
        R"({"bundles":{"a":{"deps":["b","c"]},"b":{"deps":["c"]},"c":{"deps":["a"]},"d":{"variant":"hd"}}})");
  return w.Build();
}

class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Templates name their components by text, so the name has to be known before a template that
    // uses it is instantiated.
    ComponentFactory::Register("Marker", [](GameObject& g, const TemplateFields& f) -> Component* {
      auto* m = g.AddComponent<Marker>();
      f.Read("value", m->value);
      return m;
    });
  }
  // GoogleTest makes a new fixture object for each test, so a log line found here comes from this
  // test's own harness.
  testsupport::EngineHarness h;
};

TEST_F(AssetBundleTest, WritesAndReadsEveryEntryType) {
  auto b = AssetBundle::LoadFromMemory(SampleBundle(), "sample");
  ASSERT_TRUE(b);
  // The scene entry is missing from this list on purpose; scenes are listed by GetAllScenePaths
  // alone.
  EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"data/config/levels.json", "car.prefab", "atlas.png",
                                                              "button", "manifest"}));
  EXPECT_EQ(b->GetAllScenePaths(), (std::vector<std::string>{"scenes/main.scene"}));
  EXPECT_EQ(b->LoadAsset<TextAsset>("data/config/levels.json")->Text(), R"([{"id":1}])");
  EXPECT_EQ(b->LoadAsset("car.prefab"), b->LoadAsset("car.prefab"));  // one object per name
  // The sprite names its texture by entry name, so the 2 x 3 size below comes from the PNG header
  // in the same bundle.
  auto sprite = b->LoadAsset<SpriteAsset>("button");
  ASSERT_TRUE(sprite);
  ASSERT_TRUE(sprite->Sprite()->texture);
  EXPECT_EQ(sprite->Sprite()->texture->Width(), 2);
  EXPECT_EQ(sprite->Sprite()->texture->Height(), 3);
  EXPECT_FLOAT_EQ(sprite->Sprite()->border.x, 1.0f);
  auto manifest = b->LoadAsset<AssetBundleManifest>("manifest");
  // The deepest dependency comes first: a leads to b and b to c, so c is listed before b. That a
  // also names c directly does not list it twice.
  EXPECT_EQ(manifest->GetAllDependencies("a"), (std::vector<std::string>{"c", "b"}));  // the cycle back to a is cut
  EXPECT_EQ(manifest->GetAllAssetBundlesWithVariant(), (std::vector<std::string>{"d"}));
  EXPECT_EQ(b->LoadAsset("nothing"), nullptr);
}

// Sprite entries of the wrong shape load as nothing (logged), never as a
// thrown type error or an endless recursion.
TEST_F(AssetBundleTest, BadSpriteEntriesLoadAsNothing) {
  AssetBundleWriter w;
  w.Add("atlas.png", AssetType::Texture, PngHeader(2, 3));
  w.Add("texture_number", AssetType::Sprite, R"({"texture":5})");
  w.Add("ppu_text", AssetType::Sprite, R"({"texture":"atlas.png","ppu":"big"})");
  // A valid JSON number, but far past the largest float, about 3.4e38, so it is treated like a
  // value of the wrong type.
  w.Add("ppu_past_float", AssetType::Sprite, R"({"texture":"atlas.png","ppu":1e300})");
  w.Add("self", AssetType::Sprite, R"({"texture":"self"})");
  w.Add("ping", AssetType::Sprite, R"({"texture":"pong"})");
  w.Add("pong", AssetType::Sprite, R"({"texture":"ping"})");
  w.Add("huge_rect", AssetType::Sprite, R"({"texture":"atlas.png","rect":[0,0,1e300,2],"ppu":50})");
  auto b = AssetBundle::LoadFromMemory(w.Build(), "sprites");
  ASSERT_TRUE(b);
  // A texture or ppu that cannot be read costs the whole sprite, while the entries checked further
  // down still load as sprites.
  for (const char* name : {"texture_number", "ppu_text", "ppu_past_float"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(b->LoadAsset(name), nullptr);
    EXPECT_TRUE(h.Log().Contains(std::string("sprite '") + name + "' has a texture or ppu of the wrong type"));
  }
  // A sprite naming a sprite has no texture, as for a missing one.
  for (const char* name : {"self", "ping"}) {
    SCOPED_TRACE(name);
    auto sprite = b->LoadAsset<SpriteAsset>(name);
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->Sprite()->texture);
  }
  auto huge = b->LoadAsset<SpriteAsset>("huge_rect");
  ASSERT_TRUE(huge);
  // 2 is the width that PngHeader gave atlas.png.
  EXPECT_LE(huge->Sprite()->rect.width, 2.0f);  // the out-of-range width reads as none: the whole texture
}

// An image's header decides what would be allocated for it: past the front
// end's limit it is refused with a line naming its size, nothing allocated.
TEST_F(AssetBundleTest, ImagesPastTheTextureLimitAreRefused) {
  const int limit = Texture2D::kMaxImageSide;
  AssetBundleWriter w;
  // 46341 x 46341 is 2147488281, just past the largest signed 32-bit integer, 2147483647, so a
  // pixel count held in an int would overflow.
  w.Add("huge.png", AssetType::Texture, PngHeader(46341, 46341));
  // One side past the limit is enough, however few pixels the image has; the next entry shows that
  // the limit itself is still accepted.
  w.Add("wide.png", AssetType::Texture, PngHeader(uint32_t(limit) + 1, 1));
  w.Add("largest.png", AssetType::Texture, PngHeader(uint32_t(limit), 2));
  w.Add("uses_huge", AssetType::Sprite, R"({"texture":"huge.png"})");
  auto b = AssetBundle::LoadFromMemory(w.Build(), "images");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->LoadAsset("huge.png"), nullptr);
  EXPECT_TRUE(h.Log().Contains("texture 'huge.png' is 46341 x 46341 pixels, past the largest image the game draws"));
  EXPECT_EQ(b->LoadAsset("wide.png"), nullptr);
  auto largest = b->LoadAsset<TextureAsset>("largest.png");
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->Texture()->Width(), limit);
  // A refused texture does not take the sprite with it: the sprite loads with no texture.
  auto sprite = b->LoadAsset<SpriteAsset>("uses_huge");
  ASSERT_TRUE(sprite);
  EXPECT_FALSE(sprite->Sprite()->texture);
}

// Every asset kind that names a texture may name itself, or another that
// names it back: each loads without that texture, never recursing.
TEST_F(AssetBundleTest, AssetsNamingThemselvesLoadWithoutThatTexture) {
  AssetBundleWriter w;
  w.Add("atlas.png", AssetType::Texture, PngHeader(2, 3));
  // Names itself both as the main texture and as an extra one, so both ways of naming a texture
  // meet the loop.
  w.Add("self.mat", AssetType::Material, R"({"texture":"self.mat","textures":{"_Mask":"self.mat"}})");
  w.Add("a.mat", AssetType::Material, R"({"texture":"b.mat"})");
  w.Add("b.mat", AssetType::Material, R"({"texture":"a.mat"})");
  w.Add("self.atlas", AssetType::Atlas, R"({"sprites":[{"name":"s","texture":"self.atlas"}]})");
  // This loop crosses two kinds of asset, atlas to material and back, so a check within one kind
  // would not notice it.
  w.Add("loop.atlas", AssetType::Atlas, R"({"sprites":[{"name":"t","texture":"loop.mat"}]})");
  // The value too large for a float is left out, and its neighbour in the same list is still read.
  w.Add("loop.mat", AssetType::Material, R"({"texture":"loop.atlas","floats":{"_Big":1e300,"_Ok":0.5}})");
  // The counterpart to the loops: a sound texture name must still resolve, even beside a colour
  // that does not fit a float.
  w.Add("fine.mat", AssetType::Material, R"({"texture":"atlas.png","color":[1e300,0,0]})");
  auto b = AssetBundle::LoadFromMemory(w.Build(), "cycles");
  ASSERT_TRUE(b);
  for (const char* name : {"self.mat", "a.mat", "b.mat", "loop.mat"}) {
    SCOPED_TRACE(name);
    auto m = b->LoadAsset<MaterialAsset>(name);
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->Material()->MainTexture());
  }
  EXPECT_FALSE(b->LoadAsset<MaterialAsset>("loop.mat")->Material()->HasProperty("_Big"));
  EXPECT_FLOAT_EQ(b->LoadAsset<MaterialAsset>("loop.mat")->Material()->GetFloat("_Ok"), 0.5f);
  for (const char* name : {"self.atlas", "loop.atlas"}) {
    SCOPED_TRACE(name);
    auto a = b->LoadAsset<SpriteAtlasAsset>(name);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->Atlas()->GetSprites().size(), 1u);
    EXPECT_FALSE(a->Atlas()->GetSprites()[0]->texture);
  }
  auto fine = b->LoadAsset<MaterialAsset>("fine.mat");
  ASSERT_TRUE(fine);
  EXPECT_TRUE(fine->Material()->MainTexture());
  // One such line from any of the loops above satisfies this.
  EXPECT_TRUE(h.Log().Contains("names itself through the assets it names"));
}

TEST_F(AssetBundleTest, TemplateInstantiatesWholeTreeBeforeAwake) {
  auto b = AssetBundle::LoadFromMemory(SampleBundle());
  auto t = b->LoadAsset<ObjectTemplate>("car.prefab");
  ASSERT_TRUE(t);
  GameObject* parent = GameObject::Create("Parking");
  GameObject* car = t->Instantiate(parent->transform());
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->Parent(), parent);
  EXPECT_EQ(car->Layer(), 8);
  EXPECT_EQ(car->Tag(), "Car");
  EXPECT_TRUE(Vector3::Approximately(car->transform()->LocalPosition(), {1, 2, 3}));
  auto* m = car->GetComponent<Marker>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->value, 7);
  // True only if Wheel was attached before the car's Awake ran; waking each node as it is made
  // would leave it false.
  EXPECT_TRUE(m->awokeWithChild);
  // Find has to reach inactive children too, as Wheel is switched off in the template.
  Transform* wheel = car->transform()->Find("Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(wheel->gameObject()->ActiveSelf());
}

// A copy of a live object is built again from its template node, with the
// original's own name, placement and active flag.
TEST_F(AssetBundleTest, ACopyOfATemplateMadeObject) {
  auto b = AssetBundle::LoadFromMemory(SampleBundle());
  auto t = b->LoadAsset<ObjectTemplate>("car.prefab");
  ASSERT_TRUE(t);
  GameObject* car = t->Instantiate();
  GameObject* wheel = car->transform()->Find("Wheel")->gameObject();
  // Name and position are changed after instantiation so that the copy shows which source it used:
  // these two must come from the live object, while the tag and the components come from the
  // template.
  car->SetName("Car 1");
  car->transform()->SetLocalPosition({5, 0, 0});
  GameObject* parent = GameObject::Create("Lot");

  GameObject* copy = ObjectTemplate::Copy(*car, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Car 1");
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->Tag(), "Car");
  EXPECT_TRUE(Vector3::Approximately(copy->transform()->LocalPosition(), {5, 0, 0}));
  ASSERT_NE(copy->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Marker>()->value, 7);
  ASSERT_NE(copy->transform()->Find("Wheel"), nullptr);

  // A child copies from its own node; an inactive original gives a copy that has not woken.
  car->SetActive(false);
  // The flag stays false although the copy has a Wheel, because Awake does not run on an inactive
  // object.
  GameObject* asleep = ObjectTemplate::Copy(*car);
  EXPECT_FALSE(asleep->ActiveSelf());
  EXPECT_FALSE(asleep->GetComponent<Marker>()->awokeWithChild);
  GameObject* wheelCopy = ObjectTemplate::Copy(*wheel);
  EXPECT_EQ(wheelCopy->Name(), "Wheel");
  EXPECT_FALSE(wheelCopy->ActiveSelf());

  // The template outlives its bundle in the copies.
  b->Unload(true);
  // With the bundle unloaded and this pointer gone, the test holds the template only through the
  // objects made from it, and car must still be copyable.
  t.reset();
  EXPECT_NE(ObjectTemplate::Copy(*car)->GetComponent<Marker>(), nullptr);

  // Made in code: its name, placement and children, no components.
  GameObject* plain = GameObject::Create("Plain");
  GameObject::Create("Child", plain);
  // Added by hand, this component has no template entry to be rebuilt from. Code that copies such
  // an object must add its components again.
  plain->AddComponent<Marker>();
  GameObject* plainCopy = ObjectTemplate::Copy(*plain);
  EXPECT_EQ(plainCopy->Name(), "Plain");
  EXPECT_NE(plainCopy->transform()->Find("Child"), nullptr);
  EXPECT_EQ(plainCopy->GetComponent<Marker>(), nullptr);
}

// A template held in a cache outlives its bundle and still finds what it found.
TEST_F(AssetBundleTest, TemplateKeepsItsAssetsAfterItsBundleIsUnloaded) {
  // SpriteRenderer is a built-in type that templates can use only once it is registered.
  RegisterRenderComponents();
  AssetBundleWriter w;
  w.Add("assets/ui/coin.png", AssetType::Texture, PngHeader(4, 4));
  // The template asks for "Coin" while the entry is "assets/ui/coin.png": the lookup has to manage
  // without folder, extension or matching case.
  w.Add("assets/ui/badge.prefab", AssetType::Template,
        R"({"name": "Badge", "components": [{"type": "SpriteRenderer", "sprite": "Coin"}]})");
  auto b = AssetBundle::LoadFromMemory(w.Build(), "badge");
  auto t = b->LoadAsset<ObjectTemplate>("assets/ui/badge.prefab");
  ASSERT_TRUE(t);
  auto* first = t->Instantiate()->GetComponent<SpriteRenderer>();
  ASSERT_NE(first->GetSprite(), nullptr);
  b->Unload(true);
  auto* second = t->Instantiate()->GetComponent<SpriteRenderer>();
  // The same pointer, not just an equal sprite: the second instance reuses what the template found
  // before the unload.
  EXPECT_EQ(second->GetSprite(), first->GetSprite());
  EXPECT_FALSE(h.Log().Contains("missing asset"));
}

TEST_F(AssetBundleTest, TemplateWithUnknownComponentStillBuilds) {
  // Made without a bundle. One entry names an unknown type and the other names none; each is
  // skipped with its own log line.
  ObjectTemplate t("x", nlohmann::json::parse(R"({"name":"X","components":[{"type":"NoSuchThing"},{"value":1}]})"));
  GameObject* g = t.Instantiate();
  ASSERT_NE(g, nullptr);
  // Neither entry added anything; the one component counted is the object's own.
  EXPECT_EQ(g->Components().size(), 1u);
  EXPECT_TRUE(h.Log().Contains("Unknown component type: NoSuchThing"));
  EXPECT_TRUE(h.Log().Contains("component without a type"));
}

TEST_F(AssetBundleTest, FileAtAnOffsetAndAsyncLoads) {
  std::string path = (h.Root() / "enc.engine3d").string();
  AssetBundleWriter w;
  w.Add("a.txt", AssetType::Text, "payload");
  // The prefix is 512 bytes long, and the asynchronous load below must be given the same number as
  // its offset.
  ASSERT_TRUE(w.WriteFile(path, std::string(512, 'P')));
  EXPECT_EQ(AssetBundle::LoadFromFile(path), nullptr);  // the prefix is no bundle
  auto req = AssetBundle::LoadFromFileAsync(path, 512);
  // Even a small file is not ready within the call; the request finishes as frames pass, so
  // callers have to wait for it.
  EXPECT_FALSE(req->IsDone());
  h.Step();
  ASSERT_TRUE(req->IsDone());
  ASSERT_TRUE(req->Bundle());
  auto load = req->Bundle()->LoadAssetAsync("a.txt");
  EXPECT_FALSE(load->IsDone());
  bool fromRoutine = false;
  RoutineHost host;
  // The lambda captures nothing and takes its data as parameters, because a coroutine copies its
  // parameters into its own frame, while captures would vanish with this temporary lambda at the
  // first suspension.
  host.StartRoutine([](std::shared_ptr<AssetBundleRequest> r, bool* out) -> Routine {
    co_await r;
    *out = std::dynamic_pointer_cast<TextAsset>(r->GetAsset())->Text() == "payload";
  }(load, &fromRoutine));
  h.Step(2);
  // Checked outside the routine, so a routine that never resumed also fails the test.
  EXPECT_TRUE(fromRoutine);
}

struct BadBundle {
  const char* name;
  std::string bytes;
};

// Inherits the fixture for its harness and adds only the parameter, so each case runs with its own
// log.
class BadBundles : public AssetBundleTest, public ::testing::WithParamInterface<BadBundle> {};

TEST_P(BadBundles, RefusedWithoutACrash) {
  EXPECT_EQ(AssetBundle::LoadFromMemory(GetParam().bytes, GetParam().name), nullptr);
  EXPECT_TRUE(h.Log().Contains("cannot be read"));
}

std::string Truncated() {
  std::string s = SampleBundle();
  // The six entry names alone come to 73 characters, so 40 bytes cannot hold the full list of
  // entries.
  return s.substr(0, 40);
}
std::string EntryOutside() {
  AssetBundleWriter w;
  w.Add("a", AssetType::Text, "0123456789");
  std::string s = w.Build();
  // Dropping the last five bytes leaves the ten-character entry reaching past the end of the data.
  return s.substr(0, s.size() - 5);
}

// The values are made when the tests are registered, before any fixture exists, so the helpers
// above must work without the harness. The 12 in the last case keeps the zero bytes that would
// otherwise end the string. Case names become test names and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Cases, BadBundles,
                         ::testing::Values(BadBundle{"empty", ""}, BadBundle{"garbage", "hello world, no bundle"},
                                           BadBundle{"truncated_toc", Truncated()},
                                           BadBundle{"entry_outside", EntryOutside()},
                                           BadBundle{"wrong_version", std::string("CPAB\x09\0\0\0\0\0\0\0", 12)}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(AssetBundleTest, UnloadAndSceneSource) {
  auto b = AssetBundle::LoadFromMemory(SampleBundle(), "scenes");
  InstallBundleSceneSource();
  // The scene is asked for by its bare name, though its entry is "scenes/main.scene".
  ASSERT_TRUE(h.LoadScene("main"));
  EXPECT_NE(GameObject::Find("Board"), nullptr);
  EXPECT_NE(GameObject::Find("Camera"), nullptr);
  auto kept = b->LoadAsset<TextAsset>("data/config/levels.json");
  b->Unload(true);
  EXPECT_FALSE(b->Contains("car.prefab"));
  EXPECT_EQ(b->LoadAsset("car.prefab"), nullptr);
  EXPECT_EQ(kept->Text(), R"([{"id":1}])");  // holders keep what they loaded
  EXPECT_FALSE(h.LoadScene("main"));          // the scene left with its bundle
  // The source is set through a static call and would otherwise stay in place for later tests in
  // this process.
  SceneManager::SetSceneSource(nullptr);
}

}  // namespace
