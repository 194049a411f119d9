/*
 * Makes each call of a table in the mode its front end does not serve, first through
 * NewResLoadHelper with the package mode off, then through ResLoadHelper with it on.
 * AppSetting::UseNewRes is the shared switch: the loop sets it before each call and the fixture
 * resets it afterwards. The package is initialised beforehand, so a refusal comes from the mode
 * and not from an unready package.
 */
#include "framework/resources/NewResLoadHelper.h"
#include "framework/resources/ResLoadHelper.h"
#include "tests/framework/resources/PackageFixture.h"

using namespace pkgtest;

namespace {

// Each front end refuses the other mode: nothing loaded, one error line, no callback.
TEST_F(PackageFixture, EachFrontEndRefusesTheOtherMode) {
  PackShipped();
  ASSERT_TRUE(Init({PackagePlayMode::Offline, TeamType::Team3}));
  struct Case {
    const char* label;
    bool packageMode;  // the mode the call is made in
    std::function<bool(int& calls)> call;  // true when it answered none
    const char* error;
  };
  const char* kUseOld = "当前使用的是旧资源加载，请使用ResLoadHelper";
  const char* kUseNew = "当前使用的是新资源加载，请使用NewResLoadHelper";
  const std::vector<Case> cases = {
      {"NewResLoadHelper.LoadAsset", false,
       [](int& calls) { return !NewResLoadHelper::LoadAsset("prefabs/bus.prefab", [&](engine::AssetHandle&) { ++calls; }); },
       kUseOld},
      {"NewResLoadHelper.LoadScene", false,
       [](int& calls) { return !NewResLoadHelper::LoadScene("MineGameMain", [&](engine::SceneHandle&) { ++calls; }, false); },
       kUseOld},
      {"NewResLoadHelper.LoadAllAssets", false,
       [](int& calls) { return !NewResLoadHelper::LoadAllAssets("all", [&](engine::AllAssetsHandle&) { ++calls; }); },
       kUseOld},
      {"ResLoadHelper.LoadAsset", true,
       [](int& calls) { return !ResLoadHelper::LoadAsset("data/config", [&](ResourcesInfo*) { ++calls; }); }, kUseNew},
      {"ResLoadHelper.LoadPrefab", true,
       [](int& calls) {
         // This call's result is not tested, so the case reports true and leaves the check to the
         // callback count and the log.
         ResLoadHelper::LoadPrefab("Car", [&](ResourcesInfo*) { ++calls; });
         return true;
       },
       kUseNew},
      {"ResLoadHelper.LoadScene", true,
       [](int& calls) {
         ResLoadHelper::LoadScene("MineGameMain", [&](ResourcesInfo*) { ++calls; }, false, {});
         return true;
       },
       kUseNew},
  };
  for (const auto& c : cases) {
    AppSetting::UseNewRes = c.packageMode;
    h.Log().Clear();
    int calls = 0;
    EXPECT_TRUE(c.call(calls)) << c.label;
    // A callback would come in a later frame, so a few frames must pass before zero calls means
    // anything.
    h.Step(3);
    EXPECT_EQ(calls, 0) << c.label;
    EXPECT_EQ(h.Log().Count(c.error), 1u) << c.label;
    // The line above counts only the expected text; this one also rules out a second, different
    // error.
    EXPECT_EQ(h.Log().Lines(engine::LogType::Error).size(), 1u) << c.label;
  }
  // Checked once after the whole table, so a bundle loaded by one of the refused calls would show
  // up here.
  EXPECT_EQ(Module()->Package()->LoadedBundleCount(), 0u);
}

}  // namespace
