// The process chosen by release platform and channel, and the debug channel switch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/PlayerPrefs.h"
#include "framework/boot/APPInfo.h"
#include "framework/data/ConfigRead.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/ShellServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "sdk/AppInfoManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/ServiceUse.h"

namespace {

// Taken from the build's own setting, so the rows stored below match whichever platform the tests
// are built for.
const int32_t kPlatform = static_cast<int32_t>(GameFrame::APPInfo::releasePlatform);

struct FakeSkins : IShellSkinService {
  void GM_SetDefaultSkin() override { ++resets; }
  int resets = 0;
};

// The platform's channel comes from the simulated device once the SDK is up.
class ProcessControlTest : public sdktest::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    ConfigMgr& t = ConfigMgr::Instance();
    ProcesChannelConfig row;
    row.ChannelID = kPlatform;
    // Each column names a different process, so the resulting ProcessID alone tells which column
    // was read.
    row.noAB = 10;
    row.channelA = 11;
    row.channelB = 12;
    row.channelC = 13;
    row.channelD = 14;
    t.dicProcesChannel.try_emplace(int64_t{kPlatform}, std::make_shared<const ProcesChannelConfig>(row));
    row.ChannelID = 99;  // a platform whose rows name a process that is missing
    // Only this column changes; the others still name stored processes. The lookup for platform 99
    // therefore has to use a channel that reads noAB, such as -1, to reach the missing process.
    // The first row is unaffected, because it was copied into its own shared object.
    row.noAB = 77;
    t.dicProcesChannel.try_emplace(int64_t{99}, std::make_shared<const ProcesChannelConfig>(row));
    for (int32_t id : {10, 11, 12, 13, 14}) {
      ProcessConfig p;
      p.ProcessID = id;
      t.dicProcess.try_emplace(int64_t{id}, std::make_shared<const ProcessConfig>(p));
    }
    services.Use<IShellSkinService>(&skins);
  }
  // Undone in the reverse order of SetUp, with the SDK fixture last. The controller and the tables
  // are singletons, so a choice or a row left here would reach the next test.
  void TearDown() override {
    services.Clear();
    ProcessControl::ClearProcessControl();
    ConfigMgr::ConfigClear();
    SdkFixture::TearDown();
  }
  void SdkChannel(int32_t channel) {
    // The SDK is started only if the device information does not exist yet, so a test can change
    // the channel answer without a second start.
    if (!AppInfoManager::Instance()) Init();
    SimulatedSdk::SetAnswer("getAppChannelId", channel);
  }
  testsupport::ServiceUse services;
  FakeSkins skins;
};

TEST_F(ProcessControlTest, EachChannelChoosesItsColumnAndAnyOtherTheNoABOne) {
  // Channels 0 to 3 read channelA to channelD, giving 11 to 14. Both -1 and 7 lie outside that
  // range and fall back to noAB, which is 10.
  const std::pair<int32_t, int32_t> cases[] = {{-1, 10}, {0, 11}, {1, 12}, {2, 13}, {3, 14}, {7, 10}};
  for (auto [ch, process] : cases) {
    auto p = ProcessControl::I().GetProcessConfig(kPlatform, ch);
    ASSERT_NE(p, nullptr) << ch;
    EXPECT_EQ(p->ProcessID, process) << ch;
  }
}

TEST_F(ProcessControlTest, AMissingPlatformOrProcessRowGivesNoConfigurationAndNamesTheId) {
  EXPECT_EQ(ProcessControl::I().GetProcessConfig(5, 0), nullptr);
  EXPECT_TRUE(h.Log().Contains("ProcesChannelConfig中没有平台5"));
  // This fails one step later than platform 5: the channel row is found and names 77, but no such
  // process is stored. The logged id is therefore the process, not the platform.
  EXPECT_EQ(ProcessControl::I().GetProcessConfig(99, -1), nullptr);
  EXPECT_TRUE(h.Log().Contains("ProcessConfig中没有流程77"));
}

TEST_F(ProcessControlTest, TheDebugChannelActsAtOnceButARestartChoosesFromTheSdk) {
  ProcessControl& pc = ProcessControl::I();
  const bool skinBefore = pc.UseNewSkin();
  SdkChannel(2);
  pc.InitProcess();
  ASSERT_NE(pc.curProcrssConfig, nullptr);
  // Channel 2 reads channelC, which names process 13.
  EXPECT_EQ(pc.curProcrssConfig->ProcessID, 13);
  EXPECT_TRUE(h.Log().Contains("当前渠道id为：2,当前是否是正式包:"));
  EXPECT_TRUE(h.Log().Contains(",-1"));  // nothing stored yet

  pc.GM_SetChannel(1);
  // The switch takes effect without another InitProcess: channel 1 reads channelB, so process 12
  // is current at once. The same call stores the channel in the preferences and resets the skin.
  EXPECT_EQ(pc.curProcrssConfig->ProcessID, 12);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ProcessControl::kABChannelKey, -1), 1);
  EXPECT_EQ(skins.resets, 1);
  EXPECT_TRUE(h.Log().Contains("GM设置当前渠道id为：1"));

  // A restart: the stored 1 is only logged.
  ProcessControl::ClearProcessControl();
  // Cleared so that the search below cannot match a line from before the restart.
  h.Log().Clear();
  ProcessControl::I().InitProcess();
  EXPECT_EQ(ProcessControl::I().curProcrssConfig->ProcessID, 13);
  bool loggedStored = false;
  // Both parts must be on the same line: channel 2 from the SDK and the stored 1 at the end. A
  // line ending in ",-1", as logged when nothing is stored, does not match ",1".
  for (const std::string& l : h.Log().Lines()) loggedStored |= l.find("当前渠道id为：2") != std::string::npos && l.ends_with(",1");
  EXPECT_TRUE(loggedStored);
  // The switches do not follow the choice.
  EXPECT_EQ(ProcessControl::I().UseNewSkin(), skinBefore);
  EXPECT_FALSE(ProcessControl::I().UseNewDefaultSkin());
}

TEST_F(ProcessControlTest, WithoutTheDeviceInformationTheChannelIsZero) {
  services.Use<IShellSkinService>(nullptr);
  // Init is not called in this test, so no device information exists to ask. Channel 0 then reads
  // channelA and gives process 11.
  ASSERT_EQ(AppInfoManager::Instance(), nullptr);
  ProcessControl::I().InitProcess();
  EXPECT_EQ(ProcessControl::I().curProcrssConfig->ProcessID, 11);
  ProcessControl::I().GM_SetChannel(3);  // no skins to reset: nothing breaks
  EXPECT_EQ(ProcessControl::I().curProcrssConfig->ProcessID, 14);
}

}  // namespace

namespace {

// The shipped tables: every game table that is there reads, and the release
// platform has a process.
TEST(ShippedTablesTest, ReadWithoutFailureAndGiveTheReleasePlatformAProcess) {
  testsupport::EngineHarness harness;
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  // The source has to be set before Initialize, which reads the tables through it.
  ConfigMgr::SetConfigABRes(
      std::make_shared<GameFrame::DirectoryTextSource>(std::filesystem::path(src) / "content" / "config"));
  ConfigMgr::Instance().Initialize();
  EXPECT_FALSE(harness.Log().Contains("读取失败"));
  EXPECT_FALSE(ConfigMgr::Instance().dicActivityCycle.empty());
  ProcessControl::I().InitProcess();
  EXPECT_NE(ProcessControl::I().curProcrssConfig, nullptr);
  // These singletons outlive the test and no fixture clears them here, so the shipped tables are
  // dropped by hand.
  ProcessControl::ClearProcessControl();
  ConfigMgr::ConfigClear();
  GameFrame::ConfigRead::Reset();
}

}  // namespace
