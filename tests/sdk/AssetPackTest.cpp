/*
 * Checks how the tool manager reads its table of games and asset packs, downloads packs and
 * reports server time. The table is read over several frames after the start, so tests write the
 * file and load the settings first and then wait in Started. Downloads are driven in two ways, by
 * calling the platform callbacks directly or by letting the simulated platform run them over
 * frames. The time tests set the platform's answer or use a manual clock, so that exact values can
 * be compared.
 */
#include <fstream>

#include "framework/runtime/WallClock.h"
#include "sdk/SDKToolManager.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdktest;
using GameFrame::AppSetting;
using GameFrame::GPAssetPackType;
namespace fs = std::filesystem;

namespace {

// Whether the table has been read is static state, so it is reset both before and after each test;
// otherwise a test could see the table of the one before it.
class AssetPackTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    SDKToolManager::ResetGameInfoRead();
  }
  void TearDown() override {
    SDKToolManager::ResetGameInfoRead();
    SdkFixture::TearDown();
  }
  // The file has no extension and must be written before the manager reads it.
  void WriteTable(const std::string& body) {
    fs::create_directories(h.Streaming());
    std::ofstream(h.Streaming() / "GADConfig", std::ios::binary) << body;
  }
  // Starts the manager and waits until its table has been read.
  SDKToolManager& Started() {
    Init();
    // The wait is limited to 30 frames, so a table that never finishes loading fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 30 && !SDKToolManager::Instance()->IsGameInfoLoaded(); ++i) h.Step();
    // This cannot be an ASSERT, because those return without a value and this function has to
    // return a reference.
    EXPECT_TRUE(SDKToolManager::Instance()->IsGameInfoLoaded());
    return *SDKToolManager::Instance();
  }
};

TEST_F(AssetPackTest, TheGameTableKeepsTheFirstOfTwoRowsOfOneName) {
  WriteTable(R"([{"GameIndex":0,"GameName":"a","GPAssetPackType":3,"GPAssetPackName":"p1"},
                 {"GameIndex":1,"GameName":"a","GPAssetPackType":1},
                 {"GameIndex":2,"GameName":"b","GPAssetPackType":1}])");
  SimulatedSdk::SetAnswer("isDebugVersion", true);
  SdkServices services;  // the release-build test reads the SDK service
  SDKToolManager& tool = Started();
  // The first row for "a" wins, so its type 3 holds and the later type 1 is ignored with one
  // warning. A name without a row, such as "c", reads as Disable.
  EXPECT_EQ(tool.GetGameAssetType("a"), GPAssetPackType::Ondemand);
  EXPECT_EQ(tool.GetGameAssetType("b"), GPAssetPackType::InstallTime);
  EXPECT_EQ(tool.GetGameAssetType("c"), GPAssetPackType::Disable);
  EXPECT_EQ(h.Log().Count("多玩法信息表中有重复的GameName=[a]"), 1u);
  EXPECT_TRUE(h.Log().Contains("加载玩法信息文件完成"));
  // A test build warns that packs are on.
  EXPECT_TRUE(h.Log().Contains("SimSDK toast: 警告：，请确认是否开启谷歌资源分包"));
}

TEST_F(AssetPackTest, AMissingOrBadTableReadsAsNoPacksAndStillEndsTheWait) {
  struct Case {
    const char* name;
    std::optional<std::string> body;
    int32_t state;  // of any game once read: 0 without a table, 1 with an empty one
    const char* line;
  } cases[] = {{"no file", std::nullopt, 0, "GameInfo集合未null"},
               {"a bad body", "{not an array", 1, "多玩法信息表解析失败："},
               {"rows of the wrong shape", R"([{"GameName":5}])", 1, "多玩法信息表解析失败："}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh read. The old file is removed as well, so the case without a body
    // really has no table; removing a file that is not there does no harm.
    SDKToolManager::ResetGameInfoRead();
    fs::remove(h.Streaming() / "GADConfig");
    if (c.body) WriteTable(*c.body);
    NUVSDKManager::Shutdown();
    h.Step();
    Init();
    // Init has only begun the read, so a query this early must already give a usable answer.
    EXPECT_EQ(SDKToolManager::Instance()->GetGameAssetType("CarPark"), GPAssetPackType::Disable);  // before the read
    SDKToolManager& tool = Started();
    EXPECT_EQ(tool.GetGameAssetType("CarPark"), GPAssetPackType::Disable);
    EXPECT_EQ(tool.GetGameAssetState("CarPark"), c.state);
    EXPECT_TRUE(h.Log().Contains(c.line));
    EXPECT_FALSE(h.Log().Contains("加载多玩法信息配置表成功"));
  }
}

TEST_F(AssetPackTest, NoPackOrAPackAlreadyThereAsksThePlatformNothing) {
  WriteTable(R"([{"GameName":"off","GPAssetPackType":0},{"GameName":"here","GPAssetPackType":3}])");
  // A path that is not empty tells the manager that the pack is already on the device.
  SimulatedSdk::SetAnswer("getGoogleAssetPath", "/packs/here");
  SDKToolManager& tool = Started();
  SimulatedSdk::ClearCalls();
  tool.DownGameAsset("off");
  tool.DownGameAsset("here");
  EXPECT_EQ(SimulatedSdk::CallCount("downloadGoogleAsset"), 0u);
  EXPECT_TRUE(h.Log().Contains("[off]不进行资源分包,不触发下载"));
  EXPECT_TRUE(h.Log().Contains("本地拥有[here]资源包,不进行重复下载"));
  // State 1 covers both a game without a pack and one whose pack is present; neither needs a
  // download.
  EXPECT_EQ(tool.GetGameAssetState("off"), 1);
  EXPECT_EQ(tool.GetGameAssetState("here"), 1);
}

TEST_F(AssetPackTest, DownloadCallbacksReachTheEventsAndAFailureEndsTheDownload) {
  WriteTable(R"([{"GameName":"a","GPAssetPackType":3}])");
  // An empty path means the pack is absent, so DownGameAsset goes on to start a download.
  SimulatedSdk::SetAnswer("getGoogleAssetPath", "");
  SDKToolManager& tool = Started();
  std::vector<std::pair<std::string, int32_t>> results;
  std::vector<std::tuple<std::string, int64_t, int64_t>> progress;
  auto token = tool.DownloadGoogleAssetResultCallBack.Add([&](const std::string& n, int32_t c) { results.push_back({n, c}); });
  tool.DownloadGoogleAssetProgressEvent.Add([&](const std::string& n, int64_t d, int64_t t) { progress.push_back({n, d, t}); });

  tool.DownGameAsset("a");
  EXPECT_EQ(tool.GetGameAssetState("a"), 2);
  tool.downloadGoogleAssetScheduleCallBack(R"({"moduleName":"a","downloadSize":"10","totalSize":"100"})");
  // A size that is no number and a missing total both become 0, and the progress event is still
  // sent as ("a", 0, 0).
  tool.downloadGoogleAssetScheduleCallBack(R"({"moduleName":"a","downloadSize":"x"})");
  // Without an errorCode the result is reported as 2. The next failure carries the string "-6" and
  // reports the number -6, and a success reports 0.
  tool.downloadGoogleAssetFailCallBack(R"({"moduleName":"a"})");
  EXPECT_EQ(tool.GetGameAssetState("a"), 0);  // not left "downloading" for good
  tool.downloadGoogleAssetFailCallBack(R"({"moduleName":"a","errorCode":"-6"})");
  tool.downloadGoogleAssetSuccessCallBack(R"({"moduleName":"a"})");
  EXPECT_EQ(progress, (std::vector<std::tuple<std::string, int64_t, int64_t>>{{"a", 10, 100}, {"a", 0, 0}}));
  EXPECT_EQ(results, (std::vector<std::pair<std::string, int32_t>>{{"a", 2}, {"a", -6}, {"a", 0}}));

  // After the removal another success must leave the list at three results.
  tool.DownloadGoogleAssetResultCallBack.Remove(token);
  tool.downloadGoogleAssetSuccessCallBack(R"({})");
  EXPECT_EQ(results.size(), 3u);
}

TEST_F(AssetPackTest, ASimulatedOnDemandPackDownloadsOverFramesAndIsThereAfterARestart) {
  WriteTable(R"([{"GameName":"CarPark","GPAssetPackType":3}])");
  SimulatedSdk::LoadSettingsText(R"({"assetPacks":[{"name":"CarPark","mode":3,"folder":"packs/carpark","size":400}]})");
  SDKToolManager& tool = Started();
  std::vector<std::string> seen;
  tool.DownloadGoogleAssetProgressEvent.Add(
      [&](const std::string&, int64_t d, int64_t t) { seen.push_back(std::to_string(d) + "/" + std::to_string(t)); });
  tool.DownloadGoogleAssetResultCallBack.Add([&](const std::string& n, int32_t c) {
    // The state is read inside the result event to show that it has already changed: listeners see
    // 1, not the 2 of a running download.
    seen.push_back(n + ":" + std::to_string(c) + " state " + std::to_string(SDKToolManager::Instance()->GetGameAssetState(n)));
  });
  EXPECT_EQ(tool.GetGameAssetState("CarPark"), 0);
  tool.DownGameAsset("CarPark");
  EXPECT_EQ(tool.GetGameAssetState("CarPark"), 2);
  h.Step(4);
  // The 400 bytes arrive in two halves, and the result comes only after the progress has reached
  // the full size.
  EXPECT_EQ(seen, (std::vector<std::string>{"200/400", "400/400", "CarPark:0 state 1"}));
  // The settings name a relative folder, which is joined to the persistent data directory.
  // Normalizing gives the path one spelling for the comparison.
  const std::string folder = (h.Persistent() / "packs/carpark").lexically_normal().string();
  EXPECT_EQ(tool.GetGoogleAssetPath("CarPark"), folder);
  EXPECT_FALSE(tool.IsDownloading("CarPark"));

  SimulatedSdk::Install();  // the next launch
  EXPECT_EQ(tool.GetGoogleAssetPath("CarPark"), folder);
}

TEST_F(AssetPackTest, SimulatedInstallTimePacksLieUnderTheStreamingAssetsAndFailuresCarryTheirCode) {
  SimulatedSdk::LoadSettingsText(R"({"assetPacks":[{"name":"g1","mode":1},{"name":"g2","mode":3,"errorCode":-6}]})");
  SDKToolManager& tool = Started();
  EXPECT_EQ(tool.GetGoogleAssetPath("g1"), "assets/g1");
  std::vector<int32_t> codes;
  tool.DownloadGoogleAssetResultCallBack.Add([&](const std::string&, int32_t c) { codes.push_back(c); });
  // Calls the platform download directly; no table row exists for these names. "g2" fails with the
  // code from its settings, and a name that the settings do not list fails with -2.
  tool.DownloadGoogleAsset("g2");
  tool.DownloadGoogleAsset("unknown");
  h.Step(3);
  EXPECT_EQ(codes, (std::vector<int32_t>{-6, -2}));
  // A failed download leaves no path, so the pack still counts as absent.
  EXPECT_EQ(tool.GetGoogleAssetPath("g2"), "");
}

TEST_F(AssetPackTest, ServerTimeInTheServersZoneIsUnixTimeAfterEightHoursAreTakenOff) {
  SDKToolManager& tool = Started();
  struct Case {
    // The platform's time runs eight hours ahead, which is 28,800,000 ms. An answer of 1000
    // therefore gives 1000 - 28,800,000 = -28,799,000. An answer of 0 stays 0 and is not shifted.
    int64_t platform, expected;
  } cases[] = {{0, 0}, {1000, -28'799'000}, {1'767'254'400'000 + 28'800'000, 1'767'254'400'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    SimulatedSdk::SetAnswer("getServerTimeByServerTimeZoneStatic", c.platform);
    EXPECT_EQ(tool.GetServerTimeByServerTimeZone(), c.expected);
    // The plain timestamp is the platform's answer with nothing taken off.
    EXPECT_EQ(tool.GetServerTimestamp(), c.platform);
  }
  AppSetting::IsIgnoreSDK = true;
  // With the SDK ignored these queries give 0, although the platform's last answer was not zero.
  EXPECT_EQ(tool.GetServerTimeByServerTimeZone(), 0);
  EXPECT_EQ(tool.GetServerTimeStaticZeroZone(), 0);
  EXPECT_EQ(tool.GetDaysByFirstLaunch(), 0);
}

TEST_F(AssetPackTest, TheSimulatedServerTimeFollowsTheWallClockOnceItIsAvailable) {
  GameFrame::ManualWallClock clock(GameFrame::DateTime::FromCivil(2026, 1, 1, 0), 0);  // a device in UTC
  // The manual clock is declared first, so it outlives the scope that puts it in use.
  GameFrame::ScopedWallClock scoped(clock);
  SimulatedSdk::LoadSettingsText(R"({"serverTime":{"skewMs":500,"availableAfterSeconds":2}})");
  SDKToolManager& tool = Started();
  EXPECT_EQ(tool.GetServerTimeByServerTimeZone(), 0);
  EXPECT_EQ(tool.GetDaysByFirstLaunch(), 0);
  // Just past the two seconds after which the time becomes available; until then the queries
  // answer 0.
  h.StepSeconds(2.1f);
  const int64_t unix2026 = 1'767'225'600'000;
  // Only the 500 ms skew is added, because stepping frames does not move the manual clock.
  EXPECT_EQ(tool.GetServerTimeByServerTimeZone(), unix2026 + 500);
  EXPECT_EQ(tool.GetServerTimeStaticZeroZone(), unix2026 + 500);
  // Whole seconds only: the 2.1 seconds that were stepped count as 2.
  EXPECT_EQ(tool.GetDurationTimeStatic(), 2);
  // Three days and five hours; the five hours are not a full day, so the count is 3.
  clock.AdvanceSeconds(3 * 86400 + 5 * 3600);
  EXPECT_EQ(tool.GetDaysByFirstLaunch(), 3);
}

}  // namespace
