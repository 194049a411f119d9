/*
 * Steps the bundle loader frame by frame over a small packed content set and checks shared
 * entries, reference counts, load places and log lines. Requests go through ResLoadHelper or
 * straight to AssetBundleManager, their answers arrive in later frames, and releases lead to an
 * unload that waits on game time. Much of the state is static (manifest, active variants, time
 * scale, mode switch), so a test that changes it must put it back. The fixture does part of that
 * for the ModuleCases tests, while the plain TEST cases at the end clean up for themselves.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "tests/framework/resources/ResourcesFixture.h"
#include "tests/support/LogCapture.h"

using namespace GameFrame;

namespace {

class ModuleCases : public restest::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    // The content must be on disk before the boot reads it. A failed ASSERT here ends SetUp, and
    // GoogleTest then skips the test body.
    Pack();
    ASSERT_TRUE(Boot());
  }
  void TearDown() override {
    // Both settings are static and outlive the test. A test that stops at a failed ASSERT never
    // reaches its own restoring line, so they are put back here as well.
    engine::Time::SetTimeScale(1.0f);
    AssetBundleManager::CloseAutoUnLoadAssetBundle = false;
    ResourcesFixture::TearDown();
  }
  // Gives -1 when the bundle is not loaded and 0 when it is loaded but nobody holds it. The tests
  // use the difference to tell a bundle waiting for its timed unload from one that is gone.
  int Count(const std::string& bundle) {
    auto* b = AssetBundleManager::FindLoaded(bundle);
    return b ? b->m_ReferencedCount : -1;
  }
  // Turns the callback into a return value by stepping frames. A failed load answers with null,
  // which looks the same as no answer yet, so the wait then runs to its limit and null comes back.
  ResourcesInfo* LoadCar() {
    ResourcesInfo* car = nullptr;
    ResLoadHelper::LoadPrefab("Car", [&](ResourcesInfo* e) { car = e; });
    StepUntil([&] { return car != nullptr; });
    return car;
  }
};

TEST_F(ModuleCases, TwoRequestsInOneFrameShareOneLoadAndKeepTheirArguments) {
  std::vector<std::pair<ResourcesInfo*, int>> seen;
  // The argument is read inside the callback because both answers carry the same entry, whose
  // arguments change between them: the first call sees 1, the second 2, and afterwards only 2 and
  // "x" can be read.
  auto handler = [&](ResourcesInfo* e) { seen.emplace_back(e, e ? e->GetArg<int>(0) : -1); };
  ResLoadHelper::LoadPrefab("Car", handler, {std::any(1)});
  ResLoadHelper::LoadPrefab("Car", handler, {std::any(2), std::any(std::string("x"))});
  ASSERT_TRUE(StepUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen[0].first, seen[1].first);
  EXPECT_EQ(seen[0].second, 1);
  EXPECT_EQ(seen[1].second, 2);
  ResourcesInfo* e = seen[0].first;
  EXPECT_EQ(e->GetArg<std::string>(1), "x");  // the entry keeps the last request's arguments
  // The last request passed two arguments, so index 2 is past the end and gives the default 0
  // instead of failing.
  EXPECT_EQ(e->GetArg<int>(2), 0);
  EXPECT_EQ(e->GetArg<int>(1), 0);  // another type gives the default
  // Two requests joined into one load take one bundle reference, not two.
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), 1);
  EXPECT_EQ(Res()->Budget(), ResourcesModule::kLoadBudget);
}

TEST_F(ModuleCases, AnAssetAlreadyLoadedIsAnsweredOnTheNextStepWithoutANewReference) {
  ResourcesInfo* first = LoadCar();
  ASSERT_NE(first, nullptr);
  ResourcesInfo* second = nullptr;
  ResLoadHelper::LoadPrefab("Car", [&](ResourcesInfo* e) { second = e; });
  // Even a finished entry is not answered inside the call itself, so a caller may rely on its
  // callback running after LoadPrefab has returned.
  EXPECT_EQ(second, nullptr);
  Step();
  EXPECT_EQ(second, first);
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), 1);
  // It took no load place, so it gives none back.
  EXPECT_EQ(Res()->Budget(), ResourcesModule::kLoadBudget);
}

TEST_F(ModuleCases, SharedEntryIsReleasedWhenItsLastHolderGivesItBack) {
  ResourcesInfo* a = LoadCar();
  ResourcesInfo* b = LoadCar();
  ASSERT_EQ(a, b);
  // The entry counts its own holders, apart from the bundle's reference count. Two requests mean
  // two holders: the first return leaves the bundle in place, the second releases it.
  Res()->UnloadUnusedBundle(a);
  EXPECT_FALSE(b->IsReleased());
  EXPECT_NE(b->MyAssetBundle(), nullptr);
  Res()->UnloadUnusedBundle(b);
  EXPECT_TRUE(b->IsReleased());
  // The count is 0 and not -1, as the release gives back the reference but leaves the bundle
  // loaded until its delay has passed.
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), 0);
  Res()->UnloadUnusedBundle(b);
  EXPECT_TRUE(h.Log().Contains("卸载资源失败,资源已经被释放了[prefabs/car.prefab.engine3d]"));
  // The name is lower-cased and gets the bundle suffix before the lookup, which is why the message
  // shows prefabs/nothing.prefab.engine3d.
  Res()->UnloadUnusedBundle("Prefabs/Nothing.prefab");
  EXPECT_TRUE(h.Log().Contains("卸载资源失败，未找到资源：[prefabs/nothing.prefab.engine3d]"));
  // A new request loads again into a new entry.
  ResourcesInfo* c = LoadCar();
  ASSERT_NE(c, nullptr);
  // The released entry is not revived, so an old pointer to it does not become a holder of the
  // newly loaded one.
  EXPECT_NE(c, b);
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), 1);
}

TEST_F(ModuleCases, ABundleNotInTheManifestAnswersEveryHandlerOnceWithNothing) {
  int calls = 0, nulls = 0, errors = 0;
  MsgDispatcher::AddEventListener("GF_ResLoadError", [&](const MsgArgs*) { ++errors; });
  for (int i = 0; i < 2; ++i)
    ResLoadHelper::LoadPrefab("Missing", [&](ResourcesInfo* e) {
      ++calls;
      // The comparison adds 1 for a null answer and 0 otherwise.
      nulls += e == nullptr;
    });
  ASSERT_TRUE(StepUntil([&] { return calls == 2; }, 30));
  // These extra frames give a wrongly repeated answer time to arrive, which would raise the count
  // to 3 or more.
  Step(5);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(nulls, 2);
  // Both handlers wait on one load, so the failure is announced once although it is answered
  // twice.
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(h.Log().Contains("Cant load AB : prefabs/missing.prefab.engine3d"));
  EXPECT_FALSE(Res()->Busy());
  // A failed load has to give its place back too, or each missing asset would shrink the budget
  // for good.
  EXPECT_EQ(Res()->Budget(), ResourcesModule::kLoadBudget);
}

TEST_F(ModuleCases, AHundredAndOneRequestsStartAHundred) {
  int answered = 0;
  // The names run from nothing/0 to nothing/100. They must differ, because equal names would share
  // one load and take a single place.
  for (int i = 0; i < 101; ++i)
    ResLoadHelper::LoadAsset("nothing/" + std::to_string(i), [&](ResourcesInfo*) { ++answered; });
  Step();
  EXPECT_EQ(Res()->Budget(), 0);
  // The first 100 requests use up the budget and the last stays queued. It can start only when an
  // earlier one ends and returns its place.
  EXPECT_EQ(Res()->QueueLength(), 1u);
  ASSERT_TRUE(StepUntil([&] { return answered == 101; }, 30));
  EXPECT_EQ(Res()->Budget(), ResourcesModule::kLoadBudget);
}

TEST_F(ModuleCases, ASharedDependencyStillLoadingArrivesWithBothReferences) {
  ResourcesInfo *car = nullptr, *bus = nullptr;
  ResLoadHelper::LoadPrefab("Car", [&](ResourcesInfo* e) { car = e; });
  ResLoadHelper::LoadPrefab("Bus", [&](ResourcesInfo* e) { bus = e; });
  ASSERT_TRUE(StepUntil([&] { return car && bus; }));
  // Both prefabs depend on this bundle and ask for it while it is still being read. The references
  // wait as a pending count and are added on arrival, giving 2; each prefab released later takes
  // one away.
  EXPECT_EQ(Count("common.engine3d"), 2);
  EXPECT_EQ(AssetBundleManager::PendingCount("common.engine3d"), 0);  // consumed on arrival
  Res()->UnloadUnusedBundle(car);
  EXPECT_EQ(Count("common.engine3d"), 1);
  Res()->UnloadUnusedBundle(bus);
  EXPECT_EQ(Count("common.engine3d"), 0);
}

TEST_F(ModuleCases, ARequestBeforeTheManifestLeavesNothingBehindOnceItArrives) {
  const std::string car = "prefabs/car.prefab.engine3d";
  // This copy keeps the manifest alive while the static pointer is null, so that the same one can
  // be put back below.
  auto manifest = AssetBundleManager::AssetBundleManifestObject;
  AssetBundleManager::AssetBundleManifestObject = nullptr;
  auto early = AssetBundleManager::LoadAssetBundleAsync(car);
  ASSERT_TRUE(StepUntil([&] { return early->IsDone(); }, 10));
  EXPECT_FALSE(early->Error().empty());  // refused, as before
  // A refused request must not stay listed as loading, or the later request could join a load that
  // no longer runs.
  EXPECT_FALSE(AssetBundleManager::IsLoading(car));

  AssetBundleManager::AssetBundleManifestObject = manifest;
  auto later = AssetBundleManager::LoadAssetBundleAsync(car);
  ASSERT_TRUE(StepUntil([&] { return later->IsDone(); }));
  EXPECT_EQ(later->Error(), "");
  EXPECT_EQ(Count(car), 1);
  AssetBundleManager::UnloadAssetBundle(car);
  EXPECT_EQ(Count(car), 0);
  // The unload starts some time after the last reference is gone, and 61 s of game time is long
  // enough for it. The count goes from 0 to -1.
  h.StepSeconds(61.0f);
  EXPECT_EQ(Count(car), -1);
}

TEST_F(ModuleCases, ABundleWhoseDependencyFailedEndsWithThatError) {
  // The missing dependency is listed in this bundle manifest but not in the patch manifest, so it
  // is found as a dependency and fails only when it is itself loaded. The car's operation must
  // pass that error on, not wait forever.
  AssetBundleManager::AssetBundleManifestObject = std::make_shared<engine::AssetBundleManifest>(
      "AssetBundleManifest", nlohmann::json::parse(R"({"bundles":{
        "prefabs/car.prefab.engine3d": {"deps": ["nowhere.engine3d"], "variant": ""},
        "nowhere.engine3d": {"deps": [], "variant": ""}}})"));
  auto op = AssetBundleManager::LoadAssetBundleAsync("prefabs/car.prefab.engine3d");
  ASSERT_TRUE(StepUntil([&] { return op->IsDone(); }));
  EXPECT_EQ(op->Error(), "nowhere.engine3d is not listed in the patch manifest.");
}

TEST_F(ModuleCases, AReleaseWhileTheFirstReadRunsIsBalancedOnArrival) {
  const std::string car = "prefabs/car.prefab.engine3d";
  auto first = AssetBundleManager::LoadAssetBundleAsync(car);
  auto second = AssetBundleManager::LoadAssetBundleAsync(car);
  ASSERT_TRUE(AssetBundleManager::IsLoading(car));
  // Both requests are still being read, so there is no loaded bundle to count down. These two
  // releases have to be remembered and set against the two references when it arrives: 2 - 2 = 0.
  AssetBundleManager::UnloadAssetBundle(car);
  AssetBundleManager::UnloadAssetBundle(car);
  // The capture starts after the two matching releases, so the message can come only from the
  // extra one.
  testsupport::LogCapture log;
  AssetBundleManager::UnloadAssetBundle(car);  // one more than was taken
  EXPECT_TRUE(log.Contains("释放次数多于引用次数：" + car));
  ASSERT_TRUE(StepUntil([&] { return first->IsDone() && second->IsDone(); }));
  EXPECT_EQ(Count(car), 0);
  // The car's dependency gets its references back as well, otherwise it would stay loaded after
  // the car has gone.
  EXPECT_EQ(Count("common.engine3d"), 0);
  h.StepSeconds(61.0f);
  EXPECT_EQ(Count(car), -1);  // unloaded like any bundle nobody holds
  EXPECT_EQ(Count("common.engine3d"), -1);
}

TEST_F(ModuleCases, ABundleLoadedAsADependencyReferencesItsOwnDependenciesWhenAskedForItself) {
  // chain: top -> mid -> leaf; "top" lists both, "mid" is first loaded for it.
  AssetBundleManager::AssetBundleManifestObject = std::make_shared<engine::AssetBundleManifest>(
      "AssetBundleManifest", nlohmann::json::parse(R"({"bundles":{
        "prefabs/car.prefab.engine3d": {"deps": ["prefabs/bus.prefab.engine3d"], "variant": ""},
        "prefabs/bus.prefab.engine3d": {"deps": ["common.engine3d"], "variant": ""},
        "common.engine3d": {"deps": [], "variant": ""}}})"));
  ResourcesInfo* car = LoadCar();
  ASSERT_NE(car, nullptr);
  // The car lists only the bus, yet the bus's own dependency is referenced too, so dependencies
  // are followed beyond the first level.
  EXPECT_EQ(Count("common.engine3d"), 1);
  ResourcesInfo* bus = nullptr;
  ResLoadHelper::LoadPrefab("Bus", [&](ResourcesInfo* e) { bus = e; });
  ASSERT_TRUE(StepUntil([&] { return bus != nullptr; }));
  // Asking for the bus itself must reference its dependency again, although the bus is already
  // loaded: 1 for the car and 1 for the bus.
  EXPECT_EQ(Count("common.engine3d"), 2);
  Res()->UnloadUnusedBundle(car);
  EXPECT_EQ(Count("common.engine3d"), 1);  // still held for the bus
  // Releasing the car gives back one reference on the bus and one on common, which leaves on each
  // the one from the direct request.
  EXPECT_EQ(Count("prefabs/bus.prefab.engine3d"), 1);
}

TEST_F(ModuleCases, DebugReportListsBundlesWithTheirDependencies) {
  LoadCar();
  auto report = AssetBundleManager::GetDebugReport();
  EXPECT_EQ(report.BundleCount, static_cast<int32_t>(AssetBundleManager::LoadedCount()));
  auto car = std::find_if(report.ProviderInfos.begin(), report.ProviderInfos.end(),
                          [](const DebugProviderInfo& p) { return p.BundleName == "prefabs/car.prefab.engine3d"; });
  ASSERT_NE(car, report.ProviderInfos.end());
  EXPECT_EQ(car->RefCount, 1);
  // An ASSERT, since the lines below read element 0 and would run past the end of an empty list.
  ASSERT_EQ(car->DependCount, 1);
  EXPECT_EQ(car->DependBundleInfos[0].BundleName, "common.engine3d");
  EXPECT_EQ(car->DependBundleInfos[0].RefCount, 1);
  EXPECT_EQ(car->DependBundleInfos[0].Status, 0);
}

TEST_F(ModuleCases, TimedUnloadFollowsGameTime) {
  Res()->UnloadUnusedBundle(LoadCar());
  engine::Time::SetTimeScale(0.0f);
  // These 120 s of frames are longer than the unload delay, but at scale 0 game time does not
  // advance.
  h.StepSeconds(120.0f);
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), 0);  // still loaded while time stands still
  engine::Time::SetTimeScale(1.0f);
  // Part of the delay passes here, not all of it. Had the new reference not cancelled the timer,
  // it would run out within the 61 s stepped next, 91 s after time started again.
  h.StepSeconds(30.0f);
  // A new reference before the end cancels the unload.
  ResourcesInfo* again = LoadCar();
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), 1);
  h.StepSeconds(61.0f);
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), 1);
  Res()->UnloadUnusedBundle(again);
  h.StepSeconds(61.0f);
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), -1);
}

TEST_F(ModuleCases, ReleasesAreIgnoredWhileAutoUnloadIsClosedAndNeverCountBelowZero) {
  LoadCar();
  AssetBundleManager::CloseAutoUnLoadAssetBundle = true;
  AssetBundleManager::UnloadAssetBundle("prefabs/car.prefab.engine3d");
  // A release made while the switch is on is dropped, not postponed: the count is still 1 after
  // the switch goes off and needs a release of its own.
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), 1);
  AssetBundleManager::CloseAutoUnLoadAssetBundle = false;
  AssetBundleManager::UnloadAssetBundle("prefabs/car.prefab.engine3d");
  // One release more than was taken must stop at 0. A negative count would also look like -1, the
  // helper's answer for a bundle that is not loaded.
  AssetBundleManager::UnloadAssetBundle("prefabs/car.prefab.engine3d");
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), 0);
  h.StepSeconds(61.0f);
  EXPECT_EQ(Count("prefabs/car.prefab.engine3d"), -1);
}

TEST_F(ModuleCases, BundleModuleCachesTemplatesAndInstancesAreSeparate) {
  auto* module = GameFrameEntry::GetModule<AssetbundleModule>();
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < 2; ++i) {
    module->SynLoadPrefab("Prefabs/UI/Shop", [&](engine::GameObject* go) { made.push_back(go); });
    // Each answer is awaited before the next request, so the second one is sure to find the
    // template already cached.
    ASSERT_TRUE(StepUntil([&] { return made.size() == size_t(i + 1); }));
  }
  ASSERT_NE(made[0], nullptr);
  ASSERT_NE(made[1], nullptr);
  EXPECT_NE(made[0], made[1]);
  // Two objects were made from one cached template, and the bundle is referenced once for the
  // template, not once for each object.
  EXPECT_EQ(Count("prefabs/ui/shop.prefab.engine3d"), 1);  // the second came from the cache
  // A missing template answers with nothing instead of never.
  bool answered = false;
  module->SynLoadPrefab("Prefabs/Missing", [&](engine::GameObject* go) {
    answered = true;
    EXPECT_EQ(go, nullptr);
  });
  ASSERT_TRUE(StepUntil([&] { return answered; }, 30));
  EXPECT_TRUE(h.Log().Contains("加载资源失败:prefabs/missing.prefab.engine3d  AssName:Missing"));
}

TEST(AssetBundleVariants, RemapPrefersActiveVariantsInOrder) {
  testsupport::LogCapture log;
  AssetBundleManager::AssetBundleManifestObject = std::make_shared<engine::AssetBundleManifest>(
      "AssetBundleManifest", nlohmann::json::parse(R"({"bundles":{
        "a.hd": {"deps": [], "variant": "hd"}, "a.sd": {"deps": [], "variant": "sd"},
        "b.engine3d": {"deps": [], "variant": ""}}})"));
  struct Case {
    std::vector<std::string> active;
    const char* request;
    const char* expected;
    bool warns;
  };
  // With hd before sd in the active list, a request for a.sd gives a.hd; with only sd active, a.hd
  // gives a.sd. With none active a variant is still chosen, but with a warning. A bundle without a
  // variant keeps its name.
  for (const auto& c : {Case{{"hd", "sd"}, "a.sd", "a.hd", false}, Case{{"sd"}, "a.hd", "a.sd", false},
                        Case{{}, "a.sd", "a.hd", true}, Case{{"hd"}, "b.engine3d", "b.engine3d", false}}) {
    // Without this a warning logged for one case would still be found in the next.
    log.Clear();
    AssetBundleManager::ActiveVariants = c.active;
    EXPECT_EQ(AssetBundleManager::RemapVariantName(c.request), c.expected) << c.request;
    EXPECT_EQ(log.Contains("Ambigious asset bundle variant chosen"), c.warns) << c.request;
  }
  // The bundles with a variant are read once per manifest: another manifest is read anew.
  AssetBundleManager::ActiveVariants = {"hd"};
  // Variants remembered from the earlier manifest would show in both steps. The first would still
  // find a.hd, though only a.sd exists now, and the second would give a.sd, though no variant is
  // left and the name must come back unchanged.
  for (auto [manifest, expected] : {std::pair{R"({"bundles":{"a.sd": {"deps": [], "variant": "sd"}}})", "a.sd"},
                                    std::pair{R"({"bundles":{}})", "a.hd"}}) {
    AssetBundleManager::AssetBundleManifestObject =
        std::make_shared<engine::AssetBundleManifest>("AssetBundleManifest", nlohmann::json::parse(manifest));
    EXPECT_EQ(AssetBundleManager::RemapVariantName("a.hd"), expected) << manifest;
  }
  AssetBundleManager::ActiveVariants.clear();
  AssetBundleManager::AssetBundleManifestObject = nullptr;
}

TEST(ResLoadHelperNames, FullNameMatchesWholePathPieces) {
  testsupport::LogCapture log;
  // Resolved names are cached in static state, so a name left by an earlier test could be answered
  // without looking into the bundle.
  ResLoadHelper::ClearCaches();
  auto make = [](std::vector<std::string> names, std::string label) {
    engine::AssetBundleWriter w;
    for (auto& n : names) w.Add(n, engine::AssetType::Text, "x");
    return engine::AssetBundle::LoadFromMemory(w.Build(), label);
  };
  auto both = make({"assets/x/a.prefab", "assets/y/ba.prefab"}, "both");
  // The search ignores case but compares whole path pieces: ba.prefab ends in the same letters and
  // still does not match.
  EXPECT_EQ(ResLoadHelper::GetIntactBundleName("A.prefab", *both), "assets/x/a.prefab");
  auto twice = make({"assets/x/a.prefab", "assets/y/a.prefab"}, "twice");
  // Two paths fit, so none is chosen and the given name comes back. The lower-case spelling
  // matters: the entry cached above for A.prefab does not answer it.
  EXPECT_EQ(ResLoadHelper::GetIntactBundleName("a.prefab", *twice), "a.prefab");
  EXPECT_TRUE(log.Contains("获取完整的ab名称错误，给定的assetBundle[a.prefab]有重复"));
  EXPECT_EQ(ResLoadHelper::GetIntactBundleName("c.prefab", *both), "c.prefab");
  EXPECT_TRUE(log.Contains("资源名称[c.prefab]异常，未找到对应的资源"));
  EXPECT_EQ(ResLoadHelper::GetIntactBundleName("A.prefab", *both), "assets/x/a.prefab");
  // The result is the same as the first time, so only this log line shows that the cache was used.
  EXPECT_TRUE(log.Contains("[A.prefab]使用缓存的信息:[assets/x/a.prefab]"));
  ResLoadHelper::ClearCaches();
}

TEST(ResLoadHelperModes, PackageModeRefusesLoads) {
  testsupport::LogCapture log;
  AppSetting::UseNewRes = true;
  bool called = false;
  EXPECT_EQ(ResLoadHelper::LoadAsset("data/config", [&](ResourcesInfo*) { called = true; }), nullptr);
  EXPECT_EQ(log.Count("当前使用的是新资源加载，请使用NewResLoadHelper"), 1u);
  EXPECT_FALSE(called);
  // The mode switch is static and no fixture resets it here. The checks above are EXPECTs, which
  // do not leave the test, so this line is reached even when one fails.
  AppSetting::UseNewRes = false;
}

}  // namespace
