/*
 * Boots the game against a local content server that offers a newer build than the shipped one,
 * and checks where each bundle comes from, what lands in the cache and what a restart keeps.
 * PackShipped and PackServer write the two builds, Boot runs the start scene, and Relaunch repeats
 * it on the same disk. Two parameterised groups then damage a download or a manifest and expect
 * the accepted build and the cached files to stay as they were. Answers come from another thread,
 * so waits are bounded by wall time and not by a number of frames.
 */
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Scene.h"
#include "framework/boot/GameStartEntry.h"
#include "framework/boot/IGameStart.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/runtime/GameFrameLoad.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "tests/framework/resources/PackageFixture.h"
#include "tests/framework/resources/ResourcesFixture.h"
#include "tests/support/LocalContentServer.h"

using namespace pkgtest;
namespace fs = std::filesystem;

namespace {

// A game whose loading screen is up at once and whose table hook reads one table.
class TableGame : public IGameStart {
 public:
  PackagePlayMode mode = PackagePlayMode::Host;
  // Unset until the config hook has stored what it read, so a boot that skipped the hook can be
  // noticed.
  std::optional<std::string> table;
  bool started = false;
  void InitPatchManager() override { LoadingUIShow(); }
  void InitConfig_newRes() override {
    table = ConfigRead::FindText("ItemConfig", true);
    InitConfigOver();
  }
  void StartGame() override { started = true; }
  PackagePlayMode GetNewResLoadAppPlayMode() override { return mode; }
};

// Reads in binary mode so that no byte is translated, which matters because damaged copies are
// made from the result. A file that cannot be opened gives an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  // The iterator below throws on a missing folder; here a missing folder simply counts as an empty
  // one.
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).generic_string()] = Read(e.path());
  return files;
}

class PackageHostTest : public PackageFixture {
 protected:
  void SetUp() override {
    PackageFixture::SetUp();
    GlobalData::ResetForTests();
    UserDataPrefs::ResetForTests();
    GamePath::ResetForTests();
    DataManagerPool::Instance().ResetForTests();
    GameStartEntry::EnterGame = false;
    for (auto [name, priority] : {std::pair<const char*, int>{"GameFrame.UIModule", 40}, {"GameFrame.EffectModule", 20}}) {
      const int p = priority;
      // SetModuleFactory hands back the factory it replaces, which is kept with its name so that
      // TearDown can restore it.
      saved_.emplace_back(name, GameFrameEntry::SetModuleFactory(name, [p] { return std::make_unique<restest::DoneModule>(p); }));
    }
    sdk.domain = server.BaseUrl();
    // Without this the SDK would add a team folder to the address, and the server has its files
    // directly below its root.
    sdk.oneServer = true;
    // Starts from the same content as the shipped build and then overwrites two prefabs, so only
    // the bus and the van have different bytes in the newer build.
    WritePackageContent(Content2());
    testsupport::WriteText(Content2() / "prefabs/Bus.prefab", R"({"name":"Bus2"})");
    testsupport::WriteText(Content2() / "prefabs/Van.prefab", R"({"name":"Van2","children":[{"name":"Roof"}]})");
  }
  void TearDown() override {
    // Responses still held back by the server are let go first, before the engine that may be
    // waiting for them is shut down.
    server.ReleaseStalls();
    PackageFixture::TearDown();
    // Restored only after the base class has shut down the modules that the replaced factories
    // built.
    for (auto& [name, factory] : saved_) GameFrameEntry::SetModuleFactory(name, std::move(factory));
    GlobalData::ResetForTests();
    UserDataPrefs::ResetForTests();
    GamePath::ResetForTests();
    DataManagerPool::Instance().ResetForTests();
    GameStartEntry::EnterGame = false;
  }

  fs::path Content2() const { return h.Root() / "content2"; }
  // The folders repeat the package name and version name that PackageSdk reports, as the host
  // address is made from them.
  fs::path ServerBuild() const { return server.Root() / "com.test.park" / "1.2.0"; }
  fs::path Cache() const { return h.Persistent() / "Packages"; }

  // The newer build on the content server: the bus and the van changed.
  PackagePackResult PackServer(const std::string& version = "2") {
    auto o = ShippedOptions(Content2(), ServerBuild());
    o.version = version;
    auto r = PackPackage(o);
    EXPECT_TRUE(r.ok) << r.error;
    return r;
  }
  // Packed files are served under the file name given in the manifest, not the bundle name. The
  // bundle must be in the manifest, as the lookup result is used directly.
  std::string ServerPath(const engine::PackageManifest& m, const std::string& bundle) const {
    return "com.test.park/1.2.0/" + m.FindBundle(bundle)->file;
  }

  // Frames until `done`, the clock's real time moved by `realDt` per frame,
  // for at most `seconds` of wall time: answers come from another thread.
  bool WaitFor(const std::function<bool()>& done, float realDt = 0.0f, double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) h.StepReal(testsupport::EngineHarness::kFrame, realDt);
    // Asked once more after the loop, so an answer that arrives in the last frame still counts.
    return done();
  }
  template <class H>
  bool AwaitNet(const std::shared_ptr<H>& handle, float realDt = 0.0f) {
    // A null handle counts as a failed wait, so callers can use the handle after a successful
    // assertion.
    return handle && WaitFor([&] { return handle->IsDone(); }, realDt);
  }

  // The start scene's object: the game's hooks, then the entry.
  bool Boot(PackagePlayMode mode = PackagePlayMode::Host) {
    auto* go = engine::GameObject::Create("GameStart");
    // Kept inactive until the play mode and AppName are set. Activating it lets the components
    // start, and they would otherwise begin with default values.
    go->SetActive(false);
    game = go->AddComponent<TableGame>();
    game->mode = mode;
    auto* entry = go->AddComponent<GameStartEntry>();
    entry->AppName = "CarPark";
    go->SetActive(true);
    return WaitFor([&] { return game->started; });
  }
  // Ends the game and the engine and starts both again on the same disk.
  bool Relaunch(PackagePlayMode mode = PackagePlayMode::Host) {
    // The modules go first, while the packages and settings they use still exist; then the static
    // state is cleared and the engine restarted. The files on disk are left alone, and they are
    // what the second run has to find.
    GameFrameEntry::Shutdown();
    GameFrameEntry::ResetForTests();
    MsgDispatcher::ClearEvent();
    engine::ResourcePackages::Destroy();
    ConfigRead::Reset();
    ConfigRead::SetUseNewRes(true);
    GameStartEntry::EnterGame = false;
    h.Restart();
    h.Log().Clear();
    // Request counts read after a relaunch then cover the second run alone, so a count of 0 means
    // that nothing was fetched again.
    server.ClearRequests();
    return Boot(mode);
  }

  // Its folder lies below the root of h, a base class member and therefore built earlier.
  testsupport::LocalContentServer server{h.Root() / "server"};
  TableGame* game = nullptr;
  std::vector<std::pair<std::string, ModuleFactory>> saved_;
};

TEST_F(PackageHostTest, HostBootShippedChangedAndOutBundlesThenARestartLoadsFromTheCache) {
  auto shipped = PackShipped();
  auto remote = PackServer();
  ASSERT_TRUE(Boot());
  EXPECT_TRUE(h.Log().Contains("cdnTeamType:Team3 appPlayMode:Host"));
  EXPECT_TRUE(h.Log().Contains("GetHostServerURL==" + server.BaseUrl() + "/com.test.park/1.2.0"));
  ASSERT_TRUE(game->table);
  EXPECT_NE(game->table->find("Gold"), std::string::npos);
  // The shipped build is version 1, so 2 shows that the server's manifest was taken.
  EXPECT_EQ(Module()->Package()->ActiveManifest()->version, "2");

  // An unchanged shipped bundle comes from the built-in root.
  auto main = Module()->LoadAsset("UI/Main.prefab", nullptr);
  ASSERT_TRUE(AwaitNet(main));
  EXPECT_EQ(main->Status(), engine::EOperationStatus::Succeed) << main->LastError();
  // The main prefab has the same content in both builds, so the shipped file satisfies the newer
  // manifest and no request is made.
  EXPECT_EQ(server.Count(ServerPath(remote.manifest, "ui/main.prefab")), 0u);

  // The one the server build changed downloads, passes its check and is cached.
  auto van = Module()->LoadPrefab("Prefabs/Van", nullptr);
  ASSERT_TRUE(AwaitNet(van));
  ASSERT_EQ(van->Status(), engine::EOperationStatus::Succeed) << van->LastError();
  auto* go = van->InstantiateSync();
  ASSERT_NE(go, nullptr);
  // The name was changed only in the server's content, so it proves that the downloaded bytes were
  // used and not the shipped van.
  EXPECT_EQ(go->Name(), "Van2");
  const std::string vanFile = remote.manifest.FindBundle("prefabs/van.prefab")->file;
  EXPECT_EQ(server.Count(ServerPath(remote.manifest, "prefabs/van.prefab")), 1u);
  EXPECT_TRUE(fs::exists(Cache() / "CarPark/bundles" / vanFile));

  // Shipped, but tagged "out": from the server all the same.
  ASSERT_TRUE(shipped.manifest.FindBundle("prefabs/promo.prefab"));
  auto promo = Module()->LoadPrefab("Prefabs/Promo", nullptr);
  ASSERT_TRUE(AwaitNet(promo));
  EXPECT_EQ(promo->Status(), engine::EOperationStatus::Succeed) << promo->LastError();
  EXPECT_EQ(server.Count(ServerPath(remote.manifest, "prefabs/promo.prefab")), 1u);

  // A synchronous load of a bundle still to download fails at once.
  auto bus = Module()->LoadAssetSync("prefabs/bus.prefab");
  // The bus also differs from the shipped build and has not been loaded yet. The failure comes as
  // a handle with a status, not as null.
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->Status(), engine::EOperationStatus::Failed);
  EXPECT_NE(bus->LastError().find("a synchronous load does not download"), std::string::npos);

  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(Module()->Package()->ActiveManifest()->version, "2");
  // A synchronous load cannot download, so its success already shows that the van comes from the
  // disk; the request count of 0 below confirms it.
  auto again = Module()->LoadAssetSync("prefabs/van.prefab");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Status(), engine::EOperationStatus::Succeed) << again->LastError();
  EXPECT_EQ(server.Count(ServerPath(remote.manifest, "prefabs/van.prefab")), 0u);
}

TEST_F(PackageHostTest, WebPlayLoadsEveryTableAtOnceAndKeepsNothing) {
  // No shipped build is packed here, so everything this mode loads has to come from the server.
  auto remote = PackServer();
  ASSERT_TRUE(Boot(PackagePlayMode::Web));
  EXPECT_TRUE(h.Log().Contains("appPlayMode:Web"));
  EXPECT_TRUE(h.Log().Contains("WebPlayMode Laod ALL Config"));
  EXPECT_TRUE(Module()->GetIsWebPlayMode());
  EXPECT_TRUE(ConfigRead::WebCacheReady);
  ASSERT_NE(ConfigRead::GetConfigDataForNewResWebgl("ItemConfig"), nullptr);
  ASSERT_TRUE(game->table);
  EXPECT_NE(game->table->find("Gold"), std::string::npos);
  // The tables share one bundle, and the game's own table read did not fetch it a second time.
  EXPECT_EQ(server.Count(ServerPath(remote.manifest, "data/config")), 1u);
  auto bus = Module()->LoadPrefab("Prefabs/Bus", nullptr);
  ASSERT_TRUE(AwaitNet(bus));
  EXPECT_EQ(bus->Status(), engine::EOperationStatus::Succeed) << bus->LastError();
  // The bus was loaded just before, so the empty folders show that even a successful download
  // leaves no file behind.
  EXPECT_TRUE(Snapshot(Cache()).empty());
  EXPECT_TRUE(Snapshot(h.Root() / "cache" / "Packages").empty());
}

TEST_F(PackageHostTest, GameSwitchInitialisesHostTeam3AndLoadsTheMainSceneSingle) {
  PackShipped();
  PackServer();
  GlobalData::MineAppName = "CarPark";
  GameFrameLoad::IsFirstEnterLoadScene = true;
  GameFrameLoad::RegisterSwitchScene();
  h.RegisterScene("Home", [](engine::Scene&) { engine::GameObject::Create("HomeRoot"); });
  h.LoadScene("Home");
  engine::SceneManager::LoadScene("GameFrameLoad");
  // MainRoot is the root object of the packed MineGameMain scene, so the wait ends only once the
  // scene from the package is up.
  ASSERT_TRUE(WaitFor([] { return engine::GameObject::Find("MainRoot") != nullptr; }));
  EXPECT_TRUE(h.Log().Contains("模块Initialize完成"));
  EXPECT_TRUE(h.Log().Contains("GetHostServerURL==" + server.BaseUrl() + "/com.test.park/1.2.0"));
  ASSERT_NE(Module(), nullptr);
  EXPECT_TRUE(Module()->IsInitialized);
  // HomeRoot would still be there if the scenes had been added to the running one instead of
  // replacing it.
  EXPECT_EQ(engine::GameObject::Find("HomeRoot"), nullptr);
}

struct BadDownload {
  // It becomes the last part of the test's name, so it must be unique and made of letters, digits
  // or underscores only.
  const char* label;
  // Breaks the van's file on the server; mends it again.
  std::function<void(testsupport::LocalContentServer&, const std::string& path)> breakIt, mend;
  const char* error;
  // Real seconds added per frame while waiting. It stays 0 except in the stall case, which has to
  // reach the download time-out.
  float realDt = 0.0f;
};

class PackageBadDownload : public PackageHostTest, public ::testing::WithParamInterface<BadDownload> {};

TEST_P(PackageBadDownload, InstallsNothingKeepsTheCacheAndARetrySucceeds) {
  const BadDownload& c = GetParam();
  PackShipped();
  auto remote = PackServer();
  ASSERT_TRUE(Boot());
  // At 1.0 s of real time per frame, the stalled download passes this limit after about five
  // frames instead of taking real seconds.
  Module()->Package()->SetDownloadTimeout(5);
  auto bus = Module()->LoadPrefab("Prefabs/Bus", nullptr);
  ASSERT_TRUE(AwaitNet(bus));
  ASSERT_EQ(bus->Status(), engine::EOperationStatus::Succeed) << bus->LastError();
  // Taken after the bus has been downloaded, so the cache already holds something that a failed
  // download could damage.
  const auto before = Snapshot(Cache());

  const std::string path = ServerPath(remote.manifest, "prefabs/van.prefab");
  c.breakIt(server, path);
  auto van = Module()->LoadPrefab("Prefabs/Van", nullptr);
  ASSERT_TRUE(AwaitNet(van, c.realDt));
  EXPECT_EQ(van->Status(), engine::EOperationStatus::Failed);
  EXPECT_NE(van->LastError().find(c.error), std::string::npos) << van->LastError();
  // Compares every file name and every byte, so a partial or temporary file left by the failed
  // download would show up too.
  EXPECT_EQ(Snapshot(Cache()), before);
  EXPECT_EQ(Module()->Package()->ActiveManifest()->version, "2");
  // The synchronous load cannot download, so it succeeds only if the cached bus is still usable
  // after the failure beside it.
  auto cached = Module()->LoadAssetSync("prefabs/bus.prefab");
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->Status(), engine::EOperationStatus::Succeed);

  c.mend(server, path);
  auto retry = Module()->LoadPrefab("Prefabs/Van", nullptr);
  ASSERT_TRUE(AwaitNet(retry));
  EXPECT_EQ(retry->Status(), engine::EOperationStatus::Succeed) << retry->LastError();
  // Exactly one file more, the van's bundle: the retry leaves nothing else in the cache.
  EXPECT_EQ(Snapshot(Cache()).size(), before.size() + 1);
}

using Server = testsupport::LocalContentServer;
const auto kClear = [](Server& s, const std::string& p) { s.ClearSwitch(p); };
// Shares the undamaged bytes between the breaking and the mending function of one case, which are
// separate lambdas. The map lives as long as the program, and each case stores its entry before
// reading it.
std::map<std::string, std::string>& Originals() {
  static std::map<std::string, std::string> files;
  return files;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackageBadDownload,
    ::testing::Values(
        BadDownload{"ClosedMidBody", [](Server& s, const std::string& p) { s.SetSwitch(p, {.closeAfter = 20}); },
                    kClear, "download of"},
        BadDownload{"FlippedBytes", [](Server& s, const std::string& p) { s.SetSwitch(p, {.flipBytes = true}); },
                    kClear, "does not match its SHA-256"},
        BadDownload{"NotTheManifestsHash",
                    [](Server& s, const std::string& p) {
                      std::string bytes = Read(s.Root() / p);
                      Originals()[p] = bytes;
                      // Flips the lowest bit of the middle byte. The length stays the same, so a
                      // size check would pass and only the hash can tell the difference.
                      bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
                      s.PutFile(p, bytes);
                    },
                    [](Server& s, const std::string& p) { s.PutFile(p, Originals()[p]); }, "does not match its SHA-256"},
        BadDownload{"WrongSize",
                    [](Server& s, const std::string& p) {
                      Originals()[p] = Read(s.Root() / p);
                      // Four extra bytes make the file longer than the manifest states, so this
                      // case ends with the size message and not the hash message.
                      s.PutFile(p, Originals()[p] + "tail");
                    },
                    [](Server& s, const std::string& p) { s.PutFile(p, Originals()[p]); }, "the manifest says"},
        BadDownload{"NotFound", [](Server& s, const std::string& p) { s.SetSwitch(p, {.status = 404}); }, kClear,
                    "404"},
        BadDownload{"StallPastTheTimeOut", [](Server& s, const std::string& p) { s.SetSwitch(p, {.stallAfter = 10}); },
                    [](Server& s, const std::string& p) {
                      // The switch is cleared before the held response is let go, so the retry
                      // does not stall again.
                      s.ClearSwitch(p);
                      s.ReleaseStalls();
                    },
                    "no data for 5 s", 1.0f}),
    [](const auto& info) { return std::string(info.param.label); });

struct BadManifest {
  const char* label;
  // The version file and manifest texts of a third build made from the second.
  std::function<std::pair<std::string, std::string>(const engine::PackageManifest&)> make;
  // Text that the relaunched game has to log, which shows that the build was turned down for the
  // intended reason and not for another one.
  const char* warning;
};

class PackageBadManifest : public PackageHostTest, public ::testing::WithParamInterface<BadManifest> {};

// The hash is taken from the text passed in. Passing the served manifest's own text gets a case
// past the hash check to the one it is about, while passing any other text makes the hash check
// itself fail.
std::string VersionFor(const std::string& manifestText, const std::string& manifestFile = "CarPark_3.json") {
  return engine::PackageVersion{"CarPark", "3", manifestFile, engine::Sha256Hex(manifestText)}.ToJson();
}

TEST_P(PackageBadManifest, KeepsTheLastAcceptedBuildUntilAGoodOneArrives) {
  const BadManifest& c = GetParam();
  PackShipped();
  auto second = PackServer();
  ASSERT_TRUE(Boot());
  auto bus = Module()->LoadPrefab("Prefabs/Bus", nullptr);
  ASSERT_TRUE(AwaitNet(bus));
  // Holds the accepted second build and the downloaded bus, which the bad third build must leave
  // as they are.
  const auto before = Snapshot(Cache());

  auto [version, manifest] = c.make(second.manifest);
  server.PutFile("com.test.park/1.2.0/CarPark_3.json", manifest);
  // Replaces the second build's version file, so after the restart the server offers only version
  // 3 and an active version 2 has to come from the local cache.
  server.PutFile("com.test.park/1.2.0/CarPark.version", version);
  ASSERT_TRUE(Relaunch());
  EXPECT_TRUE(h.Log().Contains(c.warning)) << c.label;
  EXPECT_EQ(Module()->Package()->ActiveManifest()->version, "2");
  // The rejected manifest must not be stored either, since the next start could take it for an
  // accepted one.
  EXPECT_EQ(Snapshot(Cache()), before);
  auto cached = Module()->LoadAssetSync("prefabs/bus.prefab");
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->Status(), engine::EOperationStatus::Succeed);

  // Writes a sound build under the same version number as the rejected one, so a version turned
  // down once must not be shut out for good.
  PackServer("3");
  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(Module()->Package()->ActiveManifest()->version, "3");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackageBadManifest,
    ::testing::Values(
        BadManifest{"Corrupt",
                    [](const engine::PackageManifest&) {
                      // Cut off in the middle of a bundle entry, yet its hash is correct, so the
                      // parser is what has to reject it.
                      const std::string text = R"({"package":"CarPark","version":"3","bundles":[{"name":)";
                      return std::pair{VersionFor(text), text};
                    },
                    "the manifest is no JSON object"},
        BadManifest{"NamesAFileOutsideTheCache",
                    [](const engine::PackageManifest& m) {
                      auto third = m;
                      third.version = "3";
                      // Joined to the cache folder this name would lead out of it, so the manifest
                      // is rejected as a whole before any bundle is loaded.
                      third.bundles[0].file = "../x";
                      const std::string text = third.ToJson();
                      return std::pair{VersionFor(text), text};
                    },
                    "its file is no plain file name"},
        BadManifest{"VersionFileNamesAPath",
                    [](const engine::PackageManifest& m) {
                      auto third = m;
                      third.version = "3";
                      const std::string text = third.ToJson();
                      // The manifest and its hash are both good here; only the file name in the
                      // version file is wrong, so that name has to be checked by itself.
                      return std::pair{VersionFor(text, "../CarPark_3.json"), text};
                    },
                    "names no plain manifest file"},
        BadManifest{"NotTheVersionFilesHash",
                    [](const engine::PackageManifest& m) {
                      auto third = m;
                      third.version = "3";
                      // The opposite case: a valid manifest with the hash of another text, so
                      // nothing but the hash comparison can reject it.
                      return std::pair{VersionFor("something else"), third.ToJson()};
                    },
                    "does not match the hash of its version file"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
