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
#include "tests/support/EngineHarness.h"
#include "tests/support/ServiceUse.h"

namespace {

const int32_t kPlatform = static_cast<int32_t>(GameFrame::APPInfo::releasePlatform);

struct FakeChannel : IAppChannelService {
  int32_t GetAppChannelId() override { return channel; }
  int32_t channel = 0;
};

struct FakeSkins : IShellSkinService {
  void GM_SetDefaultSkin() override { ++resets; }
  int resets = 0;
};

class ProcessControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigMgr& t = ConfigMgr::Instance();
    ProcesChannelConfig row;
    row.ChannelID = kPlatform;
    row.noAB = 10;
    row.channelA = 11;
    row.channelB = 12;
    row.channelC = 13;
    row.channelD = 14;
    t.dicProcesChannel.try_emplace(int64_t{kPlatform}, std::make_shared<const ProcesChannelConfig>(row));
    row.ChannelID = 99;  // a platform whose rows name a process that is missing
    row.noAB = 77;
    t.dicProcesChannel.try_emplace(int64_t{99}, std::make_shared<const ProcesChannelConfig>(row));
    for (int32_t id : {10, 11, 12, 13, 14}) {
      ProcessConfig p;
      p.ProcessID = id;
      t.dicProcess.try_emplace(int64_t{id}, std::make_shared<const ProcessConfig>(p));
    }
    services.Use<IAppChannelService>(&channel);
    services.Use<IShellSkinService>(&skins);
  }
  void TearDown() override {
    services.Clear();
    ProcessControl::ClearProcessControl();
    ConfigMgr::ConfigClear();
  }
  testsupport::EngineHarness harness;
  testsupport::ServiceUse services;
  FakeChannel channel;
  FakeSkins skins;
};

TEST_F(ProcessControlTest, EachChannelChoosesItsColumnAndAnyOtherTheNoABOne) {
  const std::pair<int32_t, int32_t> cases[] = {{-1, 10}, {0, 11}, {1, 12}, {2, 13}, {3, 14}, {7, 10}};
  for (auto [ch, process] : cases) {
    auto p = ProcessControl::I().GetProcessConfig(kPlatform, ch);
    ASSERT_NE(p, nullptr) << ch;
    EXPECT_EQ(p->ProcessID, process) << ch;
  }
}

TEST_F(ProcessControlTest, AMissingPlatformOrProcessRowGivesNoConfigurationAndNamesTheId) {
  EXPECT_EQ(ProcessControl::I().GetProcessConfig(5, 0), nullptr);
  EXPECT_TRUE(harness.Log().Contains("ProcesChannelConfig中没有平台5"));
  EXPECT_EQ(ProcessControl::I().GetProcessConfig(99, -1), nullptr);
  EXPECT_TRUE(harness.Log().Contains("ProcessConfig中没有流程77"));
}

TEST_F(ProcessControlTest, TheDebugChannelActsAtOnceButARestartChoosesFromTheSdk) {
  ProcessControl& pc = ProcessControl::I();
  const bool skinBefore = pc.UseNewSkin();
  channel.channel = 2;
  pc.InitProcess();
  ASSERT_NE(pc.curProcrssConfig, nullptr);
  EXPECT_EQ(pc.curProcrssConfig->ProcessID, 13);
  EXPECT_TRUE(harness.Log().Contains("当前渠道id为：2,当前是否是正式包:"));
  EXPECT_TRUE(harness.Log().Contains(",-1"));  // nothing stored yet

  pc.GM_SetChannel(1);
  EXPECT_EQ(pc.curProcrssConfig->ProcessID, 12);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ProcessControl::kABChannelKey, -1), 1);
  EXPECT_EQ(skins.resets, 1);
  EXPECT_TRUE(harness.Log().Contains("GM设置当前渠道id为：1"));

  // A restart: the stored 1 is only logged.
  ProcessControl::ClearProcessControl();
  harness.Log().Clear();
  ProcessControl::I().InitProcess();
  EXPECT_EQ(ProcessControl::I().curProcrssConfig->ProcessID, 13);
  bool loggedStored = false;
  for (const std::string& l : harness.Log().Lines()) loggedStored |= l.find("当前渠道id为：2") != std::string::npos && l.ends_with(",1");
  EXPECT_TRUE(loggedStored);
  // The switches do not follow the choice.
  EXPECT_EQ(ProcessControl::I().UseNewSkin(), skinBefore);
  EXPECT_FALSE(ProcessControl::I().UseNewDefaultSkin());
}

TEST_F(ProcessControlTest, WithoutTheDeviceInformationTheChannelIsZero) {
  services.Use<IAppChannelService>(nullptr);
  services.Use<IShellSkinService>(nullptr);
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
  ConfigMgr::SetConfigABRes(
      std::make_shared<GameFrame::DirectoryTextSource>(std::filesystem::path(src) / "content" / "config"));
  ConfigMgr::Instance().Initialize();
  EXPECT_FALSE(harness.Log().Contains("读取失败"));
  EXPECT_FALSE(ConfigMgr::Instance().dicActivityCycle.empty());
  ProcessControl::I().InitProcess();
  EXPECT_NE(ProcessControl::I().curProcrssConfig, nullptr);
  ProcessControl::ClearProcessControl();
  ConfigMgr::ConfigClear();
  GameFrame::ConfigRead::Reset();
}

}  // namespace
