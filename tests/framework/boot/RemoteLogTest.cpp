/*
 * Checks a logger that gathers records into a JSON batch, spaces and caps its sends, turns on once
 * a device ID is known and turns off after a deadline. The fixture pins what would vary between
 * runs: random draws, wall clock and platform IDs. Batch and send tests use the shared Instance(),
 * while activation and stop tests build a component of their own. Engine time is moved on with the
 * harness's StepSeconds, so pacing and deadlines need no real waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/Services.h"
#include "framework/boot/RemoteLogManager.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

struct InfoSdk : IPlatformSDKService {
  std::string deviceId = "DEV987654";
  int deviceAsks = 0, domainLogs = 0;
  std::string GetVersionName() override { return "1.2.3"; }
  std::string GetPackageName() override { return "com.example.carpark"; }
  std::string GetNuvId() override { return "NUV123456"; }
  std::string GetDeviceId() override {
    ++deviceAsks;
    return deviceId;
  }
  void LogDonmainInfo() override { ++domainLogs; }
};

class RemoteLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppSetting::ResetForTests();
    uint64_t draws[] = {0x0123456789abcdefULL, 0xfedcba9876543210ULL};
    int next = 0;
    // The lambda owns copies of the array and the index, so it stays valid after SetUp returns. It
    // hands out the two draws in turn, and their 16 hex digits each form the start of the expected
    // uuid.
    RemoteLogManager::SetRandomSource([draws, next]() mutable { return draws[next++ % 2]; });
  }
  void TearDown() override {
    RemoteLogManager::SetRandomSource(nullptr);
    AppSetting::ResetForTests();
  }
  testsupport::EngineHarness h;
  // Members are destroyed in reverse order, so the registration ends before sdk goes and the
  // scoped clock before the clock it refers to.
  InfoSdk sdk;
  ServiceRegistration reg = Services::Register<IPlatformSDKService>(sdk);
  ManualWallClock clock{DateTime::FromCivil(2026, 3, 4, 10, 20, 30)};
  ScopedWallClock useClock{clock};
};

TEST_F(RemoteLogTest, BatchesHoldFiftyOneRecordsAndPackInFieldOrder) {
  RemoteLogManager* logs = RemoteLogManager::Instance();
  EXPECT_EQ(RemoteLogManager::Instance(), logs);
  EXPECT_EQ(logs->gameObject()->Name(), "RemoteLogManager");
  for (int i = 1; i <= 52; ++i) logs->AddRecord("line " + std::to_string(i));
  ASSERT_EQ(logs->Batch().size(), 51u);
  EXPECT_EQ(logs->Batch().back().message, "line 51");
  logs->PackBatch();
  EXPECT_TRUE(logs->Batch().empty());

  // Numbers go on over the component's life; the device id is still unknown.
  logs->AddRecord("a");
  // The log text becomes Engine: plus the type name, the message, a newline, the stack and a
  // newline, all in the message field.
  logs->OnLogMessage("b", "at Main()", engine::LogType::Warning);
  const std::string stamp = std::to_string(TimeHelper::ToTimestampLong(clock.LocalNow()));
  EXPECT_EQ(logs->PackBatch(),
            R"({"uuid":"0123456789abcdeffedcba9876543210)" + stamp + R"(","data":[)"
            R"({"time":"2026-03-04 10:20:30","appver":"1.2.3","pkg":"com.example.carpark","dev_id":"",)"
            R"("message":"a","nuv_id":"NUV123456","seq":52},)"
            R"({"time":"2026-03-04 10:20:30","appver":"1.2.3","pkg":"com.example.carpark","dev_id":"",)"
            R"("message":"Engine:Warningb\nat Main()\n","nuv_id":"NUV123456","seq":53}]})");
}

TEST_F(RemoteLogTest, SendsArePacedAndCapped) {
  RemoteLogManager* logs = RemoteLogManager::Instance();
  logs->AddRecord("x");
  logs->TrySend();
  logs->AddRecord("y");
  logs->TrySend();
  EXPECT_EQ(logs->SendCount(), 1) << "two tries within a second start one send";
  // Each pass waits 1.1 seconds, past the one-second spacing. Attempts 2 to 21 add 20 sends to the
  // first, which reaches the cap of 21; the next try is refused and logged.
  for (int attempt = 2; attempt <= 21; ++attempt) {
    h.StepSeconds(1.1f);
    logs->AddRecord("z");
    logs->TrySend();
  }
  EXPECT_EQ(logs->SendCount(), 21);
  EXPECT_FALSE(h.Log().Contains("远程日志：发送数据过多"));
  h.StepSeconds(1.1f);
  logs->TrySend();
  EXPECT_EQ(logs->SendCount(), 21);
  EXPECT_EQ(h.Log().Count("远程日志：发送数据过多"), 1u);
}

TEST_F(RemoteLogTest, ActivationWaitsForTheDeviceIdAndLogsTheIdsShortened) {
  for (bool miniGame : {false, true}) {
    SCOPED_TRACE(miniGame ? "mini-game" : "app");
    AppSetting::EPlatformType = miniGame ? EReleasePlatform::RPWebGL_DY : EReleasePlatform::RPGoogle;
    sdk.deviceAsks = sdk.domainLogs = 0;
    h.Log().Clear();
    // A fresh component for each platform, so that activation in the first pass does not carry
    // over to the second.
    auto* logs = engine::GameObject::Create("Sink")->AddComponent<RemoteLogManager>();
    logs->CheckActivate();
    // The first check asks for the ID but does not yet activate. A later check turns the component
    // on, and the ID is not asked for again.
    EXPECT_EQ(sdk.deviceAsks, 1);
    EXPECT_FALSE(logs->IsActive);
    EXPECT_FALSE(h.Log().Contains("激活远端日志"));
    logs->CheckActivate();
    logs->CheckActivate();
    EXPECT_TRUE(logs->IsActive);
    EXPECT_EQ(h.Log().Count("获取到设备ID，激活远端日志"), 1u);
    EXPECT_TRUE(h.Log().Contains("远端日志工具初始化信息appVer=1.2.3 pkg=com.example.carpark nuv_id=NUV1**** 设备ID=DEV9****"));
    EXPECT_FALSE(h.Log().Contains("DEV987654"));
    EXPECT_FALSE(h.Log().Contains("NUV123456"));
    EXPECT_EQ(sdk.deviceAsks, 1);
    EXPECT_EQ(sdk.domainLogs, miniGame ? 1 : 0);
  }
}

TEST_F(RemoteLogTest, StopsOnlyAfterTheDeadline) {
  auto* logs = engine::GameObject::Create("Sink")->AddComponent<RemoteLogManager>();
  logs->CheckActivate();
  logs->CheckActivate();
  ASSERT_TRUE(logs->IsActive);
  // No deadline has been set yet, so this check must leave the component active.
  logs->CheckStop();
  logs->SetStop(engine::Time::ScaledTime() + 2.0);
  logs->CheckStop();
  EXPECT_TRUE(logs->IsActive);
  h.StepSeconds(2.5f);
  logs->CheckStop();
  EXPECT_FALSE(logs->IsActive);
  EXPECT_TRUE(h.Log().Contains("远程日志:发送消息失败次数过多，停止远程日志模块"));
}

}  // namespace
