/*
 * Checks that a packed PNG can be loaded by bare name as a sprite covering the whole texture, and
 * that the bundle module caches the result. The image is only a signature and header built in
 * memory, which is where the expected size comes from.
 */
#include "framework/resources/ResLoadHelper.h"
#include "framework/runtime/UpdateManager.h"
#include "tests/framework/resources/ResourcesFixture.h"

using namespace GameFrame;

namespace {

// The PNG signature and header of an image of the given size; enough for a headless engine.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  auto be = [&](uint32_t v) {
    // Writes the most significant byte first, as PNG requires: 32 becomes 00 00 00 20.
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // Length of the header chunk's data: two 4-byte sizes plus the 5 bytes appended below.
  be(13);
  s += "IHDR";
  be(w);
  be(h);
  // The explicit length matters, since the zero bytes would otherwise end the string after two
  // characters.
  s += std::string("\x08\x06\x00\x00\x00", 5);
  be(0);
  return s;
}

class SpriteLoadTest : public restest::ResourcesFixture {
 protected:
  // Runs the load routine for at most 60 frames. Null is a legitimate answer, so a separate flag
  // tells a failed load from one that never called back.
  std::shared_ptr<engine::Sprite> Load(const std::string& path) {
    std::shared_ptr<engine::Sprite> got;
    bool done = false;
    UpdateManager::Instance()->StartRoutine(LoadHelper::LoadSprite(path, [&](std::shared_ptr<engine::Sprite> s) {
      got = std::move(s);
      done = true;
    }));
    EXPECT_TRUE(StepUntil([&] { return done; }, 60));
    return got;
  }
};

TEST_F(SpriteLoadTest, TextureBecomesACachedWholeTextureSprite) {
  restest::WriteSampleContent(h.Root() / "content");
  restest::WriteText(h.Root() / "content/textures/Icon.png", PngHeader(32, 16));
  PackOptions o;
  o.contentDir = (h.Root() / "content").string();
  Pack(o);
  ASSERT_TRUE(Boot());
  auto sprite = Load("Icon");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect.width, 32.0f);
  EXPECT_EQ(sprite->rect.height, 16.0f);
  EXPECT_EQ(sprite->pivot.x, 0.0f);
  EXPECT_EQ(sprite->pivot.y, 0.0f);
  EXPECT_EQ(GameFrameEntry::GetModule<AssetbundleModule>()->GetSprite("Icon"), sprite);
  EXPECT_EQ(Load("Icon"), sprite);
  // A missing name must still call back, with null, and must leave no entry in the cache.
  EXPECT_EQ(Load("Missing"), nullptr);
  EXPECT_EQ(GameFrameEntry::GetModule<AssetbundleModule>()->GetSprite("Missing"), nullptr);
}

}  // namespace
