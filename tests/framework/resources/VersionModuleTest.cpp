/*
 * Drives the version module through its start-up paths: new and old resource mode, with and
 * without an asset pack, and with file lists that cannot be used. A fake pack service supplies the
 * answers, and each test sets its fields before calling Run. A path that fails is recognised by
 * completion never being reported within the frame limit, together with a log message.
 */
#include "engine/core/Application.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/XXTEAHelper.h"
#include "tests/framework/resources/ResourcesFixture.h"

using namespace GameFrame;

namespace {

// The fields are read again on each call, so a test can change an answer while the module is
// waiting. By default the information is loaded and there is no pack.
struct FakePacks : IAssetPackService {
  bool loaded = true;
  GPAssetPackType type = GPAssetPackType::Disable;
  std::string path;
  bool IsGameInfoLoaded() override { return loaded; }
  GPAssetPackType GetGameAssetType(const std::string&) override { return type; }
  std::string GetGoogleAssetPath(const std::string&) override { return path; }
};

class VersionModuleTest : public restest::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    VersionMondule::SetAssetPackService(&packs);
  }
  void TearDown() override {
    // The service is registered as a pointer to this fixture's member, so it is cleared before
    // that member goes away.
    VersionMondule::SetAssetPackService(nullptr);
    ResourcesFixture::TearDown();
  }
  // Completion is stored in a member, not a local, so a callback that arrives after Run has given
  // up is still seen by a later StepUntil.
  bool Run(int frames = 120) {
    done = false;
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<VersionMondule>(), [this] { done = true; });
    return StepUntil([this] { return done; }, frames);
  }
  VersionMondule* V() { return GameFrameEntry::GetModule<VersionMondule>(); }
  FakePacks packs;
  bool done = false;
};

TEST_F(VersionModuleTest, NewModeWithoutPackCompletesOnceTheGameTableIsRead) {
  AppSetting::UseNewRes = true;
  packs.loaded = false;
  // Twenty frames pass without completion while the information is not loaded; once the flag
  // flips, the same initialisation finishes within five frames and is not started again.
  EXPECT_FALSE(Run(20));
  packs.loaded = true;
  ASSERT_TRUE(StepUntil([this] { return done; }, 5));
  EXPECT_TRUE(h.Log().Contains("初始化VersionMondule完成3333"));
  EXPECT_TRUE(V()->googleDeliveryRootPath.empty());
}

TEST_F(VersionModuleTest, NewModeInstallTimePackRecordsItsFolder) {
  AppSetting::UseNewRes = true;
  packs.type = GPAssetPackType::InstallTime;
  packs.path = "assets/pack1";
  ASSERT_TRUE(Run());
  // The leading assets folder is replaced by the streaming path, so assets/pack1 ends up as pack1
  // below it.
  EXPECT_EQ(V()->googleDeliveryRootPath, engine::Application::StreamingAssetsPath() + "/pack1");
  EXPECT_TRUE(h.Log().Contains("初始化VersionMondule完成222"));
}

TEST_F(VersionModuleTest, PackWithoutPathStopsWithTheError) {
  // Only the type is set; path stays empty, which is the condition under test.
  packs.type = GPAssetPackType::FastFollow;
  EXPECT_FALSE(Run());
  EXPECT_TRUE(h.Log().Contains("谷歌资源未下载完成"));
}

TEST_F(VersionModuleTest, OldModeOnDemandPackReadsItsEncryptedFileList) {
  const auto folder = h.Root() / "pack";
  // In the second line the first column is the bundle name and the second its file in the pack
  // folder, hence the expected LocalPath ending in /cfg.bin. The list is encrypted before writing
  // because the module decrypts what it reads from a pack.
  const std::string list = "3|v\ndata/config.engine3d|cfg.bin|m|10\n";
  auto enc = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(list), std::string_view(CipherKeys::StoredTextKey()));
  restest::WriteText(folder / "ABFiles.txt", std::string(enc.begin(), enc.end()));
  packs.type = GPAssetPackType::Ondemand;
  packs.path = folder.string();
  ASSERT_TRUE(Run());
  auto* reader = dynamic_cast<RemotePatchManifestReader*>(V()->bundleServices.get());
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->GetAssetBundleInfo("data/config.engine3d").LocalPath, folder.string() + "/cfg.bin");
  // The resource module has to share the version module's reader, not build one of its own.
  EXPECT_EQ(Res()->bundleServices, V()->bundleServices);
}

TEST_F(VersionModuleTest, OldModeEmptyPackFileListStops) {
  packs.type = GPAssetPackType::Ondemand;
  // Nothing creates this folder, so no file list can be read from it.
  packs.path = (h.Root() / "nothing").string();
  EXPECT_FALSE(Run());
  EXPECT_TRUE(h.Log().Contains("谷歌资源abfile文件为空"));
}

TEST_F(VersionModuleTest, AnUnreadableShippedFileListStops) {
  // The single line has no column separators and no entries follow it, so it does not parse as a
  // file list.
  restest::WriteText(h.Streaming() / "Android/CarPark/ABFiles.txt", "only-a-version\n");
  EXPECT_FALSE(Run());
  EXPECT_TRUE(h.Log().Contains("ABFileStreaming无法解析"));
}


}  // namespace
