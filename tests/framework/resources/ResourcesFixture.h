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
#include "tests/support/EngineHarness.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/resources/ResourcesRegistration.h"

namespace restest {

using namespace GameFrame;

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The PNG signature and header of an image of the given size; enough for a headless engine.
inline std::string PngHeader(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  auto be = [&](uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  be(13);
  s += "IHDR";
  be(w);
  be(h);
  s += std::string("\x08\x06\x00\x00\x00", 5);
  be(0);
  return s;
}

// A silent mono 16-bit PCM WAV of `samples` samples at 8 kHz.
inline std::string Wav(uint32_t samples) {
  std::string b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  b += "RIFF";
  u32(36 + samples * 2);
  b += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  b += "data";
  u32(samples * 2);
  b.append(samples * 2, '\0');
  return b;
}

// Sample content: tables, templates with a shared dependency, a scene.
inline void WriteSampleContent(const std::filesystem::path& dir) {
  WriteText(dir / "config/ItemConfig.json", R"({"Datas":[{"UniqueID":1,"Name":"Gold"}]})");
  WriteText(dir / "lang/LanguageConfig.json", R"({"Datas":[]})");
  WriteText(dir / "prefabs/Car.prefab", R"({"name":"Car","children":[{"name":"Wheel"}]})");
  WriteText(dir / "prefabs/Bus.prefab", R"({"name":"Bus"})");
  WriteText(dir / "prefabs/Common.prefab", R"({"name":"Common"})");
  WriteText(dir / "prefabs/ui/Shop.prefab", R"({"name":"Shop"})");
  WriteText(dir / "scenes/MineGameMain.scene", R"({"roots":[{"name":"MainRoot"}]})");
  WriteText(dir / "bundles.json", R"({"bundles":{
      "common.engine3d": {"files": ["prefabs/Common.prefab"]},
      "prefabs/car.prefab.engine3d": {"deps": ["common.engine3d"]},
      "prefabs/bus.prefab.engine3d": {"deps": ["common.engine3d"]}}})");
}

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
    CLog::LogTagMask = 0x1FFFFFF;
    ResourcesModule::SetBuiltinResources(std::make_shared<DirectoryTextSource>(h.Streaming() / "builtin"));
  }
  void TearDown() override {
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

  PackResult Pack(PackOptions o = {}) {
    if (o.contentDir.empty()) {
      WriteSampleContent(h.Root() / "content");
      o.contentDir = (h.Root() / "content").string();
    }
    o.outDir = h.Streaming().string();
    o.gameName = "CarPark";
    auto r = PackContent(o);
    EXPECT_TRUE(r.ok) << r.error;
    AppSetting::IsReleaseAB = o.releaseAB;
    return r;
  }

  // One frame of the engine and of the resource module, as the start entry drives it.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      h.Step();
      if (auto* r = GameFrameEntry::HaveModule<ResourcesModule>()) r->Update(kFrame, kFrame);
    }
  }
  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }

  // Version, bundle and resource modules, each after the previous one's completion.
  bool Boot() {
    bool version = false, bundles = false, resources = false;
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<VersionMondule>(), [&] { version = true; });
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
