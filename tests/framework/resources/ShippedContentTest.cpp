/*
 * Packs the repository's content folder, boots the modules and checks that the tables can be read
 * back from the data/config bundle and that the builtin files were copied to the streaming folder.
 * The source folder comes from an environment variable, and without it the test is skipped.
 */
#include <cstdlib>
#include <filesystem>

#include "framework/resources/PatchManifest.h"
#include "tests/framework/resources/ResourcesFixture.h"

using namespace GameFrame;
using restest::ResourcesFixture;

namespace {

// The repository's own content packs, and every table lands in the configuration bundle.
TEST_F(ResourcesFixture, ShippedContentPacksWithEveryTable) {
  const char* source = std::getenv("CARPARK_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "run through ctest to know the source folder";
  const std::filesystem::path content = std::filesystem::path(source) / "content";
  PackOptions o;
  o.contentDir = content.string();
  auto packed = Pack(o);
  ASSERT_TRUE(packed.ok);
  ASSERT_TRUE(Boot());
  ResourcesInfo* config = nullptr;
  ResLoadHelper::LoadAsset("data/config", [&](ResourcesInfo* e) { config = e; });
  ASSERT_TRUE(StepUntil([&] { return config != nullptr; }));
  BundleTextSource tables(config->MyAssetBundle());
  for (const char* folder : {"config", "lang"})
    for (const auto& f : std::filesystem::directory_iterator(content / folder))
      if (f.is_regular_file()) {
        // The lookup uses the bare stem, so config/ItemConfig.json is asked for as ItemConfig and
        // the folder plays no part.
        EXPECT_TRUE(tables.LoadText(f.path().stem().string()).has_value()) << f.path();
      }
  for (const auto& f : std::filesystem::recursive_directory_iterator(content / "builtin"))
    if (f.is_regular_file()) {
      // The path is taken relative to content, not to content/builtin, so the builtin folder name
      // stays part of the expected path.
      EXPECT_TRUE(std::filesystem::exists(h.Streaming() / std::filesystem::relative(f.path(), content)));
    }
}

}  // namespace
