/*
 * Gives the resource tests a headless engine, a small content pack and a boot sequence for the
 * version, bundle and resource modules. A test usually calls Pack first, which packs content into
 * the harness's streaming folder, and then Boot, which initialises the three modules in turn while
 * stepping frames until each reports completion. Much of the state involved is static (settings,
 * module registry, event dispatcher, bundle manager), so SetUp and TearDown both reset it to keep
 * one test from affecting the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ContentPacker.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/resources/VersionMondule.h"
#include "tests/support/ContentPack.h"
#include "tests/support/EngineHarness.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/resources/ResourcesRegistration.h"

namespace restest {

using namespace GameFrame;

using testsupport::PngHeader;
using testsupport::Wav;
using testsupport::WriteText;

// Sample content: tables, templates with a shared dependency, a scene.
inline void WriteSampleContent(const std::filesystem::path& dir) {
  WriteText(dir / "config/ItemConfig.json", R"({"Datas":[{"UniqueID":1,"Name":"Gold"}]})");
  WriteText(dir / "lang/LanguageConfig.json", R"({"Datas":[]})");
  WriteText(dir / "prefabs/Car.prefab", R"({"name":"Car","children":[{"name":"Wheel"}]})");
  WriteText(dir / "prefabs/Bus.prefab", R"({"name":"Bus"})");
  WriteText(dir / "prefabs/Common.prefab", R"({"name":"Common"})");
  WriteText(dir / "prefabs/ui/Shop.prefab", R"({"name":"Shop"})");
  WriteText(dir / "scenes/MineGameMain.scene", R"({"roots":[{"name":"MainRoot"}]})");
  // The two prefab bundles list only a dependency on the bundle that holds Common.prefab. Shop,
  // the scene and the tables are not mentioned here at all.
  WriteText(dir / "bundles.json", R"({"bundles":{
      "common.engine3d": {"files": ["prefabs/Common.prefab"]},
      "prefabs/car.prefab.engine3d": {"deps": ["common.engine3d"]},
      "prefabs/bus.prefab.engine3d": {"deps": ["common.engine3d"]}}})");
}

// A module of another layer that is ready as soon as it is initialised.
class DoneModule : public GameFrameModule {
 public:
  explicit DoneModule(int priority) : priority_(priority) {}
  int Priority() const override { return priority_; }
  // Completion is reported from inside Init, so no frame has to pass before the module counts as
  // ready.
  void Init(const ModuleArgs&) override { FinishInit(); }
  void Start() override {}
  void Update(float, float) override {}
  void Shutdown() override {}

 private:
  int priority_;
};

// A headless engine with packed sample content, the way start-up finds it.
class ResourcesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameFrame::RegisterCoreTypes();
    GameFrame::RegisterResourceTypes();
    AppSetting::ResetForTests();
    GameFrameEntry::ResetForTests();
    MsgDispatcher::ClearEvent();
    AppSetting::SetMineGameName("CarPark");
    VersionMondule::fileListCache().clear();
    AssetBundleManager::AssetBundleManifestObject = nullptr;
    AssetBundleManager::ActiveVariants.clear();
    savedMask_ = CLog::LogTagMask;
    // Sets the low 25 bits of the tag mask, because several tests search the log for messages.
    // TearDown puts the saved mask back.
    CLog::LogTagMask = 0x1FFFFFF;
    ResourcesModule::SetBuiltinResources(std::make_shared<DirectoryTextSource>(h.Streaming() / "builtin"));
  }
  void TearDown() override {
    // Modules shut down first, while the bundle manager, event dispatcher and settings they may
    // use are still in place; the resets follow.
    GameFrameEntry::Shutdown();
    AssetBundleManager::Shutdown();
    GameFrameEntry::ResetForTests();
    MsgDispatcher::ClearEvent();
    VersionMondule::fileListCache().clear();
    AssetBundleManager::AssetBundleManifestObject = nullptr;
    AssetBundleManager::ActiveVariants.clear();
    ResourcesModule::SetBuiltinResources(nullptr);
    CLog::LogTagMask = savedMask_;
    AppSetting::ResetForTests();
  }

  // With no contentDir the sample content is written and packed; otherwise the caller's folder is
  // used as it is. The game name is overwritten in both cases, to match the one SetUp gave
  // AppSetting.
  PackResult Pack(PackOptions o = {}) {
    if (o.contentDir.empty()) {
      WriteSampleContent(h.Root() / "content");
      o.contentDir = (h.Root() / "content").string();
    }
    o.gameName = "CarPark";
    auto r = testsupport::PackTestContent(o.contentDir, h.Streaming(), o);
    // Copies the packing option into the runtime setting, so that packer and loader work from the
    // same value.
    AppSetting::IsReleaseAB = o.releaseAB;
    return r;
  }

  // One frame of the engine and of the resource module, as the start entry drives it.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      h.Step();
      // Looked up on every frame because the module does not exist during the early boot stages;
      // until then only the harness advances.
      if (auto* r = GameFrameEntry::HaveModule<ResourcesModule>()) r->Update(kFrame, kFrame);
    }
  }
  // The condition is tested before each step, so one that already holds costs no frame. The last
  // call to done() catches a condition met by the final step: with a limit of 5, completion during
  // the fifth step still returns true.
  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }

  // Version, bundle and resource modules, each after the previous one's completion.
  bool Boot() {
    bool version = false, bundles = false, resources = false;
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<VersionMondule>(), [&] { version = true; });
    // A stage that misses its 600 frames ends the boot here, so a later module is not started on
    // top of an unfinished one.
    if (!StepUntil([&] { return version; })) return false;
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<AssetbundleModule>(), [&] { bundles = true; });
    if (!StepUntil([&] { return bundles; })) return false;
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<ResourcesModule>(), [&] { resources = true; });
    return StepUntil([&] { return resources; });
  }

  ResourcesModule* Res() { return GameFrameEntry::GetModule<ResourcesModule>(); }

  static constexpr float kFrame = testsupport::EngineHarness::kFrame;
  testsupport::EngineHarness h;
  int32_t savedMask_ = 0;
};

}  // namespace restest
