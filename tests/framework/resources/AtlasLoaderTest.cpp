/*
 * Checks how the atlas loader answers requests for sprite atlases by tag: at once from memory,
 * later after a bundle load, with nothing, or not at all. Setup packs and boots sample content,
 * loads one atlas ahead and then creates the loader, so a test starts with two atlases in memory
 * and two on disk. Most tests call the loader directly with a counting callback; the last goes
 * through engine images, whose requests come from instantiating a template. Log texts tell which
 * path was taken.
 */
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "framework/resources/AtlasLoader.h"
#include "framework/resources/ResLoadHelper.h"
#include "tests/framework/resources/ResourcesFixture.h"

using namespace GameFrame;

namespace {

// Sample content with four atlases: one in the first pack, one the test loads
// before asking, two left on disk.
class AtlasLoaderTest : public restest::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    const auto content = h.Root() / "content";
    restest::WriteSampleContent(content);
    for (const char* tag : {"First", "Loaded", "Late", "Other"})
      restest::WriteText(content / "UIAtlas" / (std::string(tag) + ".spriteatlas") / (std::string("dot_") + tag + ".png"),
                         testsupport::PngHeader(8, 8));
    // Names one atlas alone, so start-up brings that one into memory and leaves the others in
    // their bundles.
    restest::WriteText(content / "firstpack.json", R"(["UIAtlas/First.spriteatlas"])");
    PackOptions o;
    o.contentDir = content.string();
    Pack(o);
    ASSERT_TRUE(Boot());
    bool loaded = false;
    // A failed load answers with null, which leaves the flag false, so the wait below ends the
    // setup with a failure.
    ResLoadHelper::LoadAsset("UIAtlas/Loaded.spriteatlas", [&](ResourcesInfo* e) { loaded = e != nullptr; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    loader = engine::GameObject::Create("Loader")->AddComponent<AtlasLoader>();
    // Drops the messages of start-up and of the load above, because several tests check that
    // certain texts are absent.
    h.Log().Clear();
  }
  void TearDown() override {
    // The switch is static and would carry over into later tests. Resetting it here also covers a
    // test that fails halfway.
    AtlasLoader::IsDisabled = false;
    ResourcesFixture::TearDown();
  }

  // What one request got: how many answers, and the last atlas.
  struct Answers {
    // Tells two cases apart that look the same in atlas: null with a count of 1 is an answer with
    // nothing, null with a count of 0 means no answer came.
    int count = 0;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    // The callback captures this, so the object must stay in place and outlive the request.
    engine::SpriteAtlasManager::Answer Callback() {
      return [this](std::shared_ptr<engine::SpriteAtlas> a) {
        ++count;
        atlas = std::move(a);
      };
    }
  };

  AtlasLoader* loader = nullptr;
};

TEST_F(AtlasLoaderTest, AtlasesInMemoryAreAnsweredAtOnceWithoutALoad) {
  for (const char* tag : {"First", "Loaded"}) {
    SCOPED_TRACE(tag);
    Answers got;
    loader->OnAtlasRequested(tag, got.Callback());
    // No frame has been stepped, so the answer must have come inside the call.
    EXPECT_EQ(got.count, 1);
    ASSERT_NE(got.atlas, nullptr);
    EXPECT_EQ(got.atlas->Name(), tag);
    EXPECT_NE(got.atlas->GetSprite(std::string("dot_") + tag), nullptr);
    EXPECT_TRUE(h.Log().Contains(std::string("RequestAtlas:") + tag));
    EXPECT_FALSE(h.Log().Contains("图集未找到，重新加载"));
  }
}

TEST_F(AtlasLoaderTest, AnAtlasOnDiskIsAnsweredAfterItsBundleLoads) {
  Answers got;
  loader->OnAtlasRequested("Late", got.Callback());
  EXPECT_EQ(got.count, 0);
  // Bundle names are in lower case, while the tag and the atlas's own name keep their capital.
  EXPECT_TRUE(h.Log().Contains("图集资源包未加载：uiatlas/late.spriteatlas.engine3d"));
  EXPECT_TRUE(h.Log().Contains("Late图集未找到，重新加载"));
  ASSERT_TRUE(StepUntil([&] { return got.count > 0; }));
  ASSERT_NE(got.atlas, nullptr);
  EXPECT_EQ(got.atlas->Name(), "Late");
  EXPECT_TRUE(h.Log().Contains("图集名称Late"));
  EXPECT_TRUE(h.Log().Contains("图集重新加载成功：Late"));
  // Five more frames would expose a second answer to the same request.
  Step(5);
  EXPECT_EQ(got.count, 1);
}

TEST_F(AtlasLoaderTest, TwoOverlappingLoadsEachAnswerTheirOwnRequest) {
  Answers late, other;
  loader->OnAtlasRequested("Late", late.Callback());
  // Asked while the first load is still under way. If the loader kept a single pending callback,
  // this one would replace the first, and "Late" would go unanswered.
  loader->OnAtlasRequested("Other", other.Callback());
  ASSERT_TRUE(StepUntil([&] { return late.count > 0 && other.count > 0; }));
  Step(5);
  EXPECT_EQ(late.count, 1);
  EXPECT_EQ(other.count, 1);
  ASSERT_NE(late.atlas, nullptr);
  ASSERT_NE(other.atlas, nullptr);
  EXPECT_EQ(late.atlas->Name(), "Late");
  EXPECT_EQ(other.atlas->Name(), "Other");
}

TEST_F(AtlasLoaderTest, RequestsThatGetNothing) {
  // Without loading, an atlas not in memory is answered with nothing at once.
  loader->isAutoLoaderAtlas = false;
  Answers noLoad;
  loader->OnAtlasRequested("Late", noLoad.Callback());
  EXPECT_EQ(noLoad.count, 1);
  EXPECT_EQ(noLoad.atlas, nullptr);
  EXPECT_FALSE(h.Log().Contains("图集未找到，重新加载"));

  // A bundle that cannot load is reported and never answered.
  loader->isAutoLoaderAtlas = true;
  Answers broken;
  loader->OnAtlasRequested("Missing", broken.Callback());
  // No answer is expected, so there is nothing to wait for and a fixed number of frames has to do.
  Step(30);
  EXPECT_TRUE(h.Log().Contains("图集加载失败"));
  EXPECT_EQ(broken.count, 0);

  // Switched off, the loader neither answers nor writes.
  AtlasLoader::IsDisabled = true;
  h.Log().Clear();
  Answers disabled;
  // This atlas is in memory, so a loader that was switched on would have answered inside the call.
  loader->OnAtlasRequested("First", disabled.Callback());
  Step(5);
  EXPECT_EQ(disabled.count, 0);
  EXPECT_FALSE(h.Log().Contains("RequestAtlas:"));
}

TEST_F(AtlasLoaderTest, SubscribesWhileEnabledAndOnlyInTheOlderMode) {
  EXPECT_TRUE(loader->Subscribed());
  loader->SetEnabled(false);
  EXPECT_FALSE(loader->Subscribed());
  AppSetting::UseNewRes = true;
  auto* packaged = engine::GameObject::Create("Packaged")->AddComponent<AtlasLoader>();
  EXPECT_FALSE(packaged->Subscribed());
  // The mode counts at the moment of enabling: this loader was subscribed before the mode changed,
  // and enabling it again no longer subscribes it.
  loader->SetEnabled(true);
  EXPECT_FALSE(loader->Subscribed());
}

// The engine's side: an image whose template names its atlas by tag alone
// stays empty until the loader answers, then shows the atlas's sprite; one
// whose sprite was set meanwhile keeps it.
TEST_F(AtlasLoaderTest, AnImageNamingItsAtlasByTagIsBoundOnceAnswered) {
  engine::RegisterUiComponents();
  engine::ObjectTemplate tree("Dot", nlohmann::json::parse(R"({"name":"Dot","children":[
      {"name":"A","components":[{"type":"Image","sprite":"dot_Late","atlasTag":"Late"}]},
      {"name":"B","components":[{"type":"Image","sprite":"dot_Late","atlasTag":"Late"}]}]})"));
  engine::GameObject* dot = tree.Instantiate();
  ASSERT_NE(dot, nullptr);
  auto* a = dot->transform()->Find("A")->gameObject()->GetComponent<engine::Image>();
  auto* b = dot->transform()->Find("B")->gameObject()->GetComponent<engine::Image>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetSprite(), nullptr);
  auto own = std::make_shared<engine::Sprite>();
  // Set before a frame has passed, so the answer finds an image that already has a sprite.
  b->SetSprite(own);
  ASSERT_TRUE(StepUntil([&] { return a->GetSprite() != nullptr; }));
  EXPECT_EQ(a->GetSprite()->name, "dot_Late");
  // Both images carry the same tag, so the answer that bound A must have left B alone.
  EXPECT_EQ(b->GetSprite(), own);
  // Now in memory, the next one is bound at once, without asking.
  h.Log().Clear();
  engine::GameObject* again = tree.Instantiate();
  // Checked without stepping a frame, so the sprite was bound during Instantiate.
  EXPECT_NE(again->transform()->Find("A")->gameObject()->GetComponent<engine::Image>()->GetSprite(), nullptr);
  EXPECT_FALSE(h.Log().Contains("RequestAtlas:"));
}

}  // namespace
