#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/ResourcePackage.h"
#include "framework/Services.h"
#include "framework/boot/CLog.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ConfigRead.h"
#include "framework/resources/PackagePacker.h"
#include "framework/resources/ResourcesRegistration.h"
#include "framework/resources/YOResourcesModule.h"
#include "framework/storage/AppSetting.h"
#include "tests/support/ContentPack.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/ServiceUse.h"

namespace pkgtest {

using namespace GameFrame;
using engine::BundleLayout;

// The app's identity and content-server addresses, as the platform reports them.
struct PackageSdk : IPlatformSDKService {
  std::string domain = "https://cdn.example";
  // Every group at `domain` itself, as one content server serves them all.
  bool oneServer = false;
  // A development build: the boot's common settings keep the log on.
  bool IsDebugVer() override { return true; }
  std::string GetPackageName() override { return "com.test.park"; }
  std::string GetVersionName() override { return "1.2.0"; }
  std::string GetGameNewCDNDomainByTeam(TeamType team) override {
    return oneServer ? domain : domain + "/team" + std::to_string(static_cast<int>(team));
  }
};

// Tables, templates in every layout, one tagged "out", a scene, a texture.
inline void WritePackageContent(const std::filesystem::path& dir) {
  using testsupport::WriteText;
  WriteText(dir / "config/ItemConfig.json", R"({"Datas":[{"UniqueID":1,"Name":"Gold"}]})");
  WriteText(dir / "lang/LanguageConfig.json", R"({"Datas":[]})");
  WriteText(dir / "prefabs/Car.prefab", R"({"name":"Car","children":[{"name":"Wheel"}]})");
  WriteText(dir / "prefabs/Bus.prefab", R"({"name":"Bus"})");
  WriteText(dir / "prefabs/Van.prefab", R"({"name":"Van"})");
  WriteText(dir / "prefabs/Promo.prefab", R"({"name":"Promo"})");
  WriteText(dir / "UI/Main.prefab", R"({"name":"Main"})");
  WriteText(dir / "MineGameMain.scene", R"({"roots":[{"name":"MainRoot"}]})");
  WriteText(dir / "Textures/icon.png", testsupport::PngHeader(4, 4));
  WriteText(dir / "Textures/ui/x.png", testsupport::PngHeader(2, 2));
}

// The shipped build's layouts: each of the four, and the promotion tagged "out".
inline PackagePackOptions ShippedOptions(const std::filesystem::path& content, const std::filesystem::path& out) {
  PackagePackOptions o;
  o.contentDir = content.string();
  o.outDir = out.string();
  o.version = "1";
  o.layouts = {{"prefabs/car.prefab", BundleLayout::Offset},
               {"prefabs/bus.prefab", BundleLayout::Memory},
               {"prefabs/van.prefab", BundleLayout::Stream},
               {"data/config", BundleLayout::Stream}};
  o.tags = {{"prefabs/promo.prefab", {"out"}}};
  o.dependencies = {{"prefabs/car.prefab", {"prefabs/bus.prefab"}}};
  return o;
}

// A headless engine with the package mode on, the game "CarPark" and its shipped build.
class PackageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterResourceTypes();
    AppSetting::ResetForTests();
    GameFrameEntry::ResetForTests();
    MsgDispatcher::ClearEvent();
    ConfigRead::Reset();
    AppSetting::UseNewRes = true;
    ConfigRead::SetUseNewRes(true);
    AppSetting::SetMineGameName("CarPark");
    savedMask_ = CLog::LogTagMask;
    CLog::LogTagMask = 0x1FFFFFF;
    services.Use<IPlatformSDKService>(&sdk);
    WritePackageContent(Content());
  }
  void TearDown() override {
    GameFrameEntry::Shutdown();
    GameFrameEntry::ResetForTests();
    engine::ResourcePackages::Destroy();
    MsgDispatcher::ClearEvent();
    services.Clear();
    CLog::LogTagMask = savedMask_;
    CLog::IsShowLog = true;
    AppSetting::ResetForTests();
    ConfigRead::Reset();
  }

  std::filesystem::path Content() const { return h.Root() / "content"; }
  std::filesystem::path ShippedDir() const { return h.Streaming() / "Android" / "CarPark"; }

  PackagePackResult PackShipped(std::function<void(PackagePackOptions&)> change = {}) {
    auto o = ShippedOptions(Content(), ShippedDir());
    if (change) change(o);
    auto r = PackPackage(o);
    EXPECT_TRUE(r.ok) << r.error;
    return r;
  }

  YOResourcesModule* Module() { return GameFrameEntry::GetModule<YOResourcesModule>(); }

  // Initialises the module and steps until its callback ran; false when it never did.
  bool Init(ModuleArgs args, int frameLimit = 600) {
    bool done = false;
    GameFrameEntry::Initialize(Module(), [&] { done = true; }, args);
    return StepUntil([&] { return done; }, frameLimit);
  }
  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) h.Step();
    return done();
  }
  // Steps until the handle is done.
  template <class H>
  bool Await(const std::shared_ptr<H>& handle, int limit = 600) {
    return handle && StepUntil([&] { return handle->IsDone(); }, limit);
  }

  testsupport::EngineHarness h;
  testsupport::ServiceUse services;
  PackageSdk sdk;
  int32_t savedMask_ = 0;
};

}  // namespace pkgtest
