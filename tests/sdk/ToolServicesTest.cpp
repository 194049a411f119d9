/*
 * Exercises SDKToolManager and FpsCounter: start-up in a test build, frame-rate reports, content
 * checks, callbacks with good and malformed texts, and the switches around vibration, settings and
 * notifications. Requests go through the manager to the simulated SDK, whose answers arrive in
 * later frames, so a test steps the harness before it looks at a handler's results. Other tests
 * call the callback methods directly with JSON text and need no step.
 */
#include "engine/core/Time.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "framework/storage/UserDataPrefs.h"
#include "tests/support/LogCapture.h"
#include "sdk/SDKToolManager.h"
#include "sdk/SdkHooks.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdktest;
using GameFrame::AppSetting;

namespace {

class ToolServicesTest : public SdkFixture {
 protected:
  // Starts the SDK on demand and not in SetUp, so a test can first set the ignore switch,
  // simulated answers or a registered hook that start-up reads.
  SDKToolManager& Tool() {
    Init();
    return *SDKToolManager::Instance();
  }
};

struct DomainDouble : ITestDomainConfig {
  int calls = 0;
  void InitConfig() override { ++calls; }
};

TEST_F(ToolServicesTest, WithTheSdkIgnoredItIsATestBuildWhoseToastAndCallsAreDropped) {
  AppSetting::IsIgnoreSDK = true;
  DomainDouble domains;
  auto reg = SdkHooks::Register<ITestDomainConfig>(domains);
  SDKToolManager& tool = Tool();
  h.Step();
  EXPECT_TRUE(tool.IsDebugVer);
  EXPECT_EQ(domains.calls, 1);
  EXPECT_EQ(tool.GetSensitiveConfig(), std::nullopt);
  EXPECT_TRUE(h.Log().Contains("获取实名认证配置："));
  EXPECT_EQ(tool.GetServerTimeByServerTimeZone(), 0);
  EXPECT_EQ(tool.GetDurationTimeStatic(), 0);
  // Covers start-up too: the test-build toast is not sent although IsDebugVer is true.
  EXPECT_TRUE(SimulatedSdk::Calls().empty());
}

TEST_F(ToolServicesTest, ATestBuildAsksForItsToastAtStart) {
  // Set before Tool(), since the version is asked for during the start.
  SimulatedSdk::SetAnswer("isDebugVersion", true);
  Tool();
  h.Step();
  EXPECT_TRUE(h.Log().Contains("SimSDK toast: 请注意，这个包是测试包！！！！"));
}

TEST(FpsCounterTest, TheFirstUpdateGivesAValueThenOnePerInterval) {
  FpsCounter fps(1.0f);
  // The first argument is 0 throughout, so the rate comes from the second: a frame of 1/60 s gives
  // 60 at once, without waiting for the interval.
  fps.Update(0, 1.0f / 60);
  EXPECT_FLOAT_EQ(fps.CurrentFps(), 60);
  // 29 frames of 1/30 s make about 0.97 s, just under the interval of 1 s.
  for (int i = 0; i < 29; ++i) fps.Update(0, 1.0f / 30);
  EXPECT_FLOAT_EQ(fps.CurrentFps(), 60);  // the interval has not run out
  // Two more frames bring the time to about 1.03 s, clear of rounding at exactly 1 s.
  for (int i = 0; i < 2; ++i) fps.Update(0, 1.0f / 30);
  EXPECT_NEAR(fps.CurrentFps(), 30, 0.01);

  FpsCounter still(1.0f);
  // A frame of no length must give 0 and not a division by zero.
  still.Update(0, 0);
  EXPECT_EQ(still.CurrentFps(), 0);

  testsupport::LogCapture log;
  FpsCounter invalid(0);
  EXPECT_TRUE(log.Contains("FpsCounter:Update interval is invalid."));
  EXPECT_EQ(invalid.CurrentFps(), 0.0f);
}

TEST_F(ToolServicesTest, GameInfoLinesRunOnUnscaledTimeEvenWhenTheGameIsPaused) {
  Tool();
  engine::Time::SetTimeScale(0);
  h.Step();
  EXPECT_EQ(h.Log().Count("gameInfo: FPS:"), 1u);
  // The start has written one line; 119 s add none and 2 s more add the second, so the period is
  // about 120 s. With the time scale at 0, scaled time would not move at all.
  h.StepSeconds(119);
  EXPECT_EQ(h.Log().Count("gameInfo: FPS:"), 1u);
  h.StepSeconds(2);
  EXPECT_EQ(h.Log().Count("gameInfo: FPS:"), 2u);
  EXPECT_TRUE(h.Log().Contains("gameInfo: FPS:60.00 游戏内存:"));
  // The time scale is global and would otherwise stay 0 for later tests.
  engine::Time::SetTimeScale(1);
}

// A caller waits for its handler, so a malformed answer has to end in one call with IsOk false and
// not in silence.
TEST_F(ToolServicesTest, ContentCheckAnswersNeverLoseTheHandlerCall) {
  SDKToolManager& tool = Tool();
  std::vector<SDKToolManager::CheckSensitiveReult> got;
  tool.CheckThirdSensitiveInfoCallBack = [&](const SDKToolManager::CheckSensitiveReult& r) { got.push_back(r); };
  struct Case {
    const char* name;
    std::string text;
    bool xyx, ok;
  } cases[] = {
      {"200 and true", R"({"result":"{\"code\":\"200\",\"data\":{\"levelFlag\":true,\"riskresult\":\"PASS\"}}"})", false, true},
      {"500", R"({"result":"{\"code\":\"500\",\"data\":{\"levelFlag\":true}}"})", false, false},
      {"no json", "garbage", false, false},
      {"result of a wrong type", R"({"result":7})", false, false},
      {"direct form", R"({"code":"200","data":{"levelFlag":true,"riskDescription":"d","riskresult":"PASS"}})", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    got.clear();
    // The normal form wraps the answer as JSON text inside result and is parsed twice; the XYX
    // form is the answer object itself.
    c.xyx ? tool.checkThirdSensitiveInfoCallback_XYX(c.text) : tool.checkThirdSensitiveInfoCallback(c.text);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].IsOk, c.ok);
    // Only the direct form carries the risk texts.
    EXPECT_EQ(got[0].riskresult, c.xyx ? "PASS" : "");
  }
  EXPECT_TRUE(h.Log().Contains("解析checkThirdSensitiveInfoCallback回调数据异常："));
}

TEST_F(ToolServicesTest, TheSimulatedContentCheckRejectsAListedWord) {
  SimulatedSdk::LoadSettingsText(R"({"sensitiveWords":["badword"]})");
  SDKToolManager& tool = Tool();
  std::vector<bool> ok;
  tool.CheckThirdSensitiveInfo_M("a nice name", [&](const auto& r) { ok.push_back(r.IsOk); }, 1, "nick");
  tool.CheckThirdSensitiveInfo_M("my badword", [&](const auto& r) { ok.push_back(r.IsOk); }, 1, "nick");
  // Both answers are due within two frames and arrive in the order of the requests.
  h.Step(2);
  EXPECT_EQ(ok, (std::vector<bool>{true, false}));
  // The mask keeps the length: seven letters become seven stars.
  EXPECT_EQ(tool.CheckSensitiveWord("my badword"), "my *******");
}

TEST_F(ToolServicesTest, CertificationPostsOnlyAWholeNumber) {
  SDKToolManager& tool = Tool();
  std::vector<int32_t> posted;
  GameFrame::MsgDispatcher::AddEventListener("GF_CertificationCallback", [&](const GameFrame::MsgArgs* a) {
    // The cast needs exactly int32_t in the message; another integer type would throw.
    posted.push_back(std::any_cast<int32_t>(a->at(0)));
  });
  tool.certificationCallback(R"({"result":"1"})");
  tool.certificationCallback(R"({"result":"ok"})");
  EXPECT_EQ(posted, std::vector<int32_t>{1});
  EXPECT_TRUE(h.Log().Contains("实名认证结果解析失败，原始值：ok"));
}

TEST_F(ToolServicesTest, SingleHandlersAreReplacedByEachRequestAndKeptAfterwards) {
  SDKToolManager& tool = Tool();
  std::vector<std::string> first, second;
  tool.createQRcodeAsyncStatic_Override("one", 100, 100, 1, [&](const std::string& t) { first.push_back(t); });
  // Sent before the first answer is in. There is one handler slot, so this handler gets both texts
  // and the first gets none.
  tool.createQRcodeAsyncStatic_Override("two", 100, 100, 1, [&](const std::string& t) { second.push_back(t); });
  h.Step(2);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<std::string>{"sim-qr:one", "sim-qr:two"}));

  std::vector<std::pair<int32_t, int32_t>> answers;
  tool.ShowPhotoCameraAuthorizationCallback = [&](int32_t t, int32_t r) { answers.push_back({t, r}); };
  // The text has no result field, which is reported as 0.
  tool.showPhotoCameraAuthorizationCallback(R"({"type":"1"})");
  tool.ShowPhotoCameraAuthorizationStatic_Override(2, tool.ShowPhotoCameraAuthorizationCallback);
  h.Step(2);
  EXPECT_EQ(answers, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 1}}));
  EXPECT_EQ(tool.GetPhotoCameraAuthorizationStateStatic(2), 1);

  // A marker that tells an empty answer from no answer.
  std::string picked = "unset";
  SimulatedSdk::LoadSettingsText(R"({"filePickerPath":"/sdcard/a.png"})");
  tool.FileSelector("png", [&](const std::string& p) { picked = p; });
  h.Step(2);
  EXPECT_EQ(picked, "/sdcard/a.png");
}

TEST_F(ToolServicesTest, ClipboardVibrationSettingsAndNotificationsFollowTheirSwitches) {
  SDKToolManager& tool = Tool();
  tool.CopyMsgToClipboard("invite-42");
  EXPECT_EQ(tool.GetClipboardMsg(), "invite-42");

  SimulatedSdk::ClearCalls();
  // The prefs are opened before the vibration switch is written.
  GameFrame::UserDataPrefs::OnInit();
  GameFrame::GlobalData::SetVibration(0);
  tool.VibrateStatic_Override(100, 1);
  EXPECT_EQ(SimulatedSdk::CallCount("vibrateStatic"), 0u);
  GameFrame::GlobalData::SetVibration(1);
  tool.VibrateStatic_Override(100, 1);
  EXPECT_EQ(SimulatedSdk::CallCount("vibrateStatic"), 1u);
  GameFrame::UserDataPrefs::ResetForTests();

  struct Case {
    bool china;
    const char* title;
  } cases[] = {{true, "更多设置"}, {false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.china);
    GameFrame::LangModule::IsChinaPhone = c.china;
    SimulatedSdk::ClearCalls();
    tool.StartSettingStatic_M("");
    ASSERT_EQ(SimulatedSdk::Calls().size(), 1u);
    EXPECT_EQ(SimulatedSdk::Calls()[0].args[0], c.title);
  }
  // A static flag, put back for the tests that follow.
  GameFrame::LangModule::IsChinaPhone = true;

  SimulatedSdk::ClearCalls();
  tool.CheckAllowedUserNotification();
  EXPECT_TRUE(h.Log().Contains("检查APP是否拥有消息权限结果=0"));
  EXPECT_TRUE(h.Log().Contains("请求开启通知权限"));
  // Without the permission the request shows up in the log alone; no bridge call is made.
  EXPECT_TRUE(SimulatedSdk::Calls().empty());

  SimulatedSdk::SetAnswer("getGlobeIntent", R"({"CM_TYPE":"2","CM_ACTION":"open"})");
  NotifyParams p = tool.GetNotifyParams();
  EXPECT_EQ(p.CM_TYPE, "2");
  EXPECT_EQ(p.CM_ACTION, "open");
  EXPECT_EQ(p.CM_DATAFIELD, "");
}

}  // namespace
