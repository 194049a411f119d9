/*
 * Checks how AppInfoManager turns the simulated platform's raw answers into device, channel and
 * online-parameter values. Answers needed at startup are scripted first, then Info() starts the
 * SDK; later ones can change between reads, because most values tested here are fetched anew.
 * Results are judged by return value, by log line and, for online parameters, by a registered
 * report object and a dispatched message. The ignore switch must give defaults without reaching
 * the platform.
 */
#include <stdexcept>

#include "framework/data/GlobalData.h"
#include "sdk/AppInfoManager.h"
#include "sdk/SDKToolManager.h"
#include "sdk/SdkHooks.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdktest;
using GameFrame::AppSetting;

namespace {

// Stores the line before it throws, so a failing report still counts as made.
struct ReportDouble : IOnlineConfigReport {
  struct Line {
    std::string key, result, serial;
  };
  std::vector<Line> lines;
  bool fail = false;
  void ReportOnlineConfigParams(const std::string& key, const std::string& result, const std::string& serial) override {
    lines.push_back({key, result, serial});
    if (fail) throw std::runtime_error("report down");
  }
};

class DeviceInfoTest : public SdkFixture {
 protected:
  // Starts the SDK before handing out the manager, so settings that act during startup must be
  // loaded earlier.
  AppInfoManager& Info() {
    Init();
    return *AppInfoManager::Instance();
  }
};

// The order of the keywords decides, not their place in the text: "google_oppo" is kind 1, as
// "oppo12" is. What remains after the keyword is read as a number, so "toutiao-5" gives -5, "oppo
// 3 " gives 3 and "huawei_a" gives 0.
TEST_F(DeviceInfoTest, ChannelKindIsTheFirstKeywordContainedAndTheNumberLeftOver) {
  struct Case {
    const char* channel;
    int32_t kind, number;
  } cases[] = {{"oppo12", 1, 12},       {"vivo", 2, 0},     {"xiaomi7", 3, 7}, {"huawei_a", 4, 0},
               {"google_oppo", 1, 0},   {"oppo 3 ", 1, 3},  {"toutiao-5", 6, -5}, {"sim", 0, 0}};
  AppInfoManager& info = Info();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    // Changed in the loop on one manager, so the channel must be read from the platform on each
    // call and not kept.
    SimulatedSdk::SetAnswer("getAppChannel", c.channel);
    EXPECT_EQ(info.GetAppChannel_Override(), std::make_pair(c.kind, c.number));
  }
  SimulatedSdk::SetAnswer("getAppChannel", "");
  EXPECT_EQ(info.GetAppChannel_Override(), std::make_pair(0, 0));
  EXPECT_TRUE(h.Log().Contains("AppInfo:APPChannel为空"));
  // A null answer ends the same way as an empty one, with kind and number 0.
  SimulatedSdk::SetAnswer("getAppChannel", nullptr);
  EXPECT_EQ(info.GetAppChannel_Override(), std::make_pair(0, 0));
}

TEST_F(DeviceInfoTest, ChannelInformationIsAskedOnceAndMissingMembersReadEmpty) {
  SimulatedSdk::SetAnswer("getChannelInfoStatic", R"({"chnlAzb":"az","chnlFlag":3})");
  AppInfoManager& info = Info();
  // Cleared after startup, so the single call counted at the end is the one made by the first
  // read.
  SimulatedSdk::ClearCalls();
  const ChannelInfo& first = info.GetChannelInfoStatic_Override();
  EXPECT_EQ(first.chnlAzb, "az");
  // The JSON number 3 arrives as the text "3", since the member is a string; the absent chnlAb
  // reads as empty.
  EXPECT_EQ(first.chnlFlag, "3");
  EXPECT_EQ(first.chnlAb, "");
  SimulatedSdk::SetAnswer("getChannelInfoStatic", R"({"chnlAzb":"changed"})");
  // The platform's answer has changed, but the information from the first read is kept.
  EXPECT_EQ(info.GetChannelInfoStatic_Override().chnlAzb, "az");
  EXPECT_EQ(SimulatedSdk::CallCount("getChannelInfoStatic"), 1u);
}

TEST_F(DeviceInfoTest, EveryOnlineReadIsReportedWithItsFlagAndAFailingReportChangesNothing) {
  // After the SDK object, whose analytics manager reports the reads while it lives.
  AppInfoManager& info = Info();
  ReportDouble report;
  // Declared after the report object, so the registration is destroyed first and does not outlast
  // what it refers to.
  auto reg = SdkHooks::Register<IOnlineConfigReport>(report);
  SimulatedSdk::SetOnlineParam("empty", "");
  SimulatedSdk::SetOnlineParam("blank", " ");
  SimulatedSdk::SetOnlineParam("set", "1_5");

  // The flag is "1" when a non-empty value came back. A single blank counts as a value, while an
  // empty string, an unknown key and the ignore switch all report "0". The value returned still
  // tells empty from absent.
  struct Case {
    const char* key;
    bool ignore;
    std::optional<std::string> value;
    const char* flag;
  } cases[] = {{"set", true, std::nullopt, "0"},
               {"empty", false, "", "0"},
               {"blank", false, " ", "1"},
               {"set", false, "1_5", "1"},
               {"unknown", false, std::nullopt, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    AppSetting::IsIgnoreSDK = c.ignore;
    report.lines.clear();
    EXPECT_EQ(info.GetOnlineConfigParams(c.key), c.value);
    // One report per read, also when the SDK is ignored.
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_EQ(report.lines[0].key, c.key);
    EXPECT_EQ(report.lines[0].result, c.flag);
    EXPECT_EQ(report.lines[0].serial, "");
  }
  AppSetting::IsIgnoreSDK = false;
  // The app-version read is not reported.
  report.lines.clear();
  EXPECT_EQ(info.GetOnlineConfigParamsByAppVer("set"), "1_5");
  EXPECT_TRUE(report.lines.empty());

  // The report throws from here on; the read must log that and still return its value.
  report.fail = true;
  EXPECT_EQ(info.GetOnlineConfigParams("set"), "1_5");
  EXPECT_TRUE(h.Log().Contains("上报在线参数异常[set]"));
  EXPECT_TRUE(h.Log().Contains("调用安卓getOnlineConfigParams:: param[set] 返回值为：[1_5]"));
}

TEST_F(DeviceInfoTest, TheOnlineCountryCodeFallsBackToTheDevicesAndReachesTheKeptHandler) {
  // The device's own code, used when the online answer has none.
  SimulatedSdk::SetAnswer("getOsCountryCode", "BR");
  AppInfoManager& info = Info();
  info.OnlineIsoCountryCodeCallback(R"({"result":""})");  // no handler: only the lines
  EXPECT_TRUE(h.Log().Contains("AppInfo:通过在线参数获取的设备地区为null，调用本地的："));

  std::vector<std::string> got;
  // Registered once and kept: the four answers below all reach this handler.
  info.GetOnlineOsCountryCode_Override([&](const std::string& c) { got.push_back(c); });
  h.Step(2);  // the sim answers with its online code
  // An empty result and text that is no JSON both fall back to "BR", while "JP" is passed on as it
  // came. With the simulator's own answer first, that makes four entries.
  info.OnlineIsoCountryCodeCallback(R"({"result":""})");
  info.OnlineIsoCountryCodeCallback("not json");
  info.OnlineIsoCountryCodeCallback(R"({"result":"JP"})");
  EXPECT_EQ(got, (std::vector<std::string>{"BR", "BR", "BR", "JP"}));
}

TEST_F(DeviceInfoTest, OnlyTheLoadStateOnePostsTheParametersMessage) {
  AppInfoManager& info = Info();
  int posted = 0;
  GameFrame::MsgDispatcher::AddEventListener("OnOnlineParamBack", [&](const GameFrame::MsgArgs*) { ++posted; });
  // The code is accepted as text or as a number. "0", a missing code and text that is no JSON post
  // nothing.
  struct Case {
    const char* text;
    int posts;
  } cases[] = {{R"({"code":"1"})", 1}, {R"({"code":1})", 1}, {R"({"code":"0"})", 0}, {"no json", 0}, {"{}", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    posted = 0;
    info.onlineParamLoadStateCallBack(c.text);
    EXPECT_EQ(posted, c.posts);
  }
}

TEST_F(DeviceInfoTest, TheSimulatedParametersAreReadyAfterTheirFramesThenAnnounced) {
  // Loaded before Info(), because the parameters must not be ready yet when the SDK starts.
  SimulatedSdk::LoadSettingsText(R"({"onlineParamsReadyFrames":3,"onlineParams":{"NetDtype":"2","pingjia2020":"1_3"}})");
  AppInfoManager& info = Info();
  int posted = 0;
  GameFrame::MsgDispatcher::AddEventListener("OnOnlineParamBack", [&](const GameFrame::MsgArgs*) { ++posted; });
  EXPECT_FALSE(info.IsOnlineParamReady());
  // Before the parameters are ready, even a key that is in the settings reads as absent.
  EXPECT_EQ(info.GetOnlineConfigParams("NetDtype"), std::nullopt);
  // One step more than the three frames set above, enough for both the loading and its message.
  h.Step(4);
  EXPECT_EQ(posted, 1);
  EXPECT_TRUE(info.IsOnlineParamReady());
  EXPECT_EQ(info.GetOnlineConfigParams("NetDtype"), "2");
  // The pairs stand in square brackets, so this text is not valid JSON and cannot go to a JSON
  // parser as it is.
  EXPECT_EQ(info.GetAllOnlineConfigParamsStatic(), R"(["NetDtype":"2","pingjia2020":"1_3"])");
}

TEST_F(DeviceInfoTest, DeviceIdentifiersAreLoggedShortened) {
  // Callers get the whole identifiers, while the log keeps the first four characters and a fixed
  // "****", as in "8600****" for the IMEI.
  SimulatedSdk::SetAnswer("getDeviceId", "device-1234567890");
  SimulatedSdk::SetAnswer("getIMEI", "860000000000001");
  SimulatedSdk::SetAnswer("getLocalMacAddress", "AA:BB:CC:DD:EE:FF");
  AppInfoManager& info = Info();
  EXPECT_EQ(info.GetDeviceId(), "device-1234567890");
  EXPECT_EQ(info.GetIMEI(), "860000000000001");
  EXPECT_EQ(info.GetLocalMacAddress(), "AA:BB:CC:DD:EE:FF");
  // Searches the complete log, so a whole identifier written by either logging layer would fail
  // here.
  for (const char* whole : {"device-1234567890", "860000000000001", "AA:BB:CC:DD:EE:FF"}) {
    SCOPED_TRACE(whole);
    EXPECT_FALSE(h.Log().Contains(whole));
  }
  EXPECT_TRUE(h.Log().Contains("调用代理层getIMEI: 结果为:[8600****]"));
  EXPECT_TRUE(h.Log().Contains("调用安卓getDeviceId::  返回值为：[devi****]"));
}

TEST_F(DeviceInfoTest, NuvIdIsTheUmengKeyAndOtherPlatformOnlyValuesAreDefaultsThatStillLog) {
  SimulatedSdk::SetAnswer("getUmengAppKey", "nuv-7");
  AppInfoManager& info = Info();
  EXPECT_EQ(info.GetNuvId(), info.GetUmengAppKey());
  EXPECT_TRUE(h.Log().Contains("获取设备ID："));
  // The platform has no value for this one, so the result is empty and the log spells it as null.
  EXPECT_EQ(info.GetIDFA(), std::nullopt);
  EXPECT_EQ(info.GetATTrackStateStatic(), 0);
  EXPECT_TRUE(h.Log().Contains("调用代理层getIDFA: 结果为:[null]"));
  EXPECT_TRUE(h.Log().Contains("调用代理层getATTrackStateStatic: 结果为:[0]"));

  AppSetting::IsIgnoreSDK = true;
  SimulatedSdk::ClearCalls();
  EXPECT_EQ(info.GetAndroidId(), std::nullopt);
  EXPECT_EQ(info.GetStartNum(), 0);
  // Ignoring the SDK keeps the calls from the platform, but the line with the default result is
  // still logged.
  EXPECT_TRUE(SimulatedSdk::Calls().empty());
  EXPECT_TRUE(h.Log().Contains("调用代理层getAndroidId: 结果为:[null]"));
}

TEST_F(DeviceInfoTest, TheSimulatedDeviceKeepsItsFactsAcrossLaunches) {
  SimulatedSdk::LoadSettingsText(R"({"deviceProfile":{"getVersionName":"1.2.0"}})");
  AppInfoManager& info = Info();
  // The first launch of a fresh device: start count 1, and the running version is also the
  // installed one.
  EXPECT_EQ(info.GetStartNum(), 1);
  EXPECT_TRUE(info.IsFirstStartVer());
  EXPECT_TRUE(info.IsInstallVersion());
  EXPECT_EQ(info.GetInstallVersion(), "1.2.0");
  const int64_t first = info.GetFirstInstallTime();
  EXPECT_GT(first, 0);
  // Stored on the platform side, so it must still be there after the relaunch below.
  info.SetAppChannelId(3);

  SimulatedSdk::Install();  // the next launch, after an update
  SimulatedSdk::LoadSettingsText(R"({"deviceProfile":{"getVersionName":"1.3.0"}})");
  // The count goes from 1 to 2. Version 1.3.0 runs for the first time, but the device was
  // installed with 1.2.0, so it is a first start without being the install version.
  EXPECT_EQ(info.GetStartNum(), 2);
  EXPECT_TRUE(info.IsFirstStartVer());
  EXPECT_FALSE(info.IsInstallVersion());
  EXPECT_EQ(info.GetInstallVersion(), "1.2.0");
  EXPECT_EQ(info.GetFirstInstallTime(), first);
  EXPECT_EQ(info.GetAppChannelId(), 3);
  // No day has passed since the first install time, so the day count is 0 until an answer is
  // scripted below.
  EXPECT_EQ(GameFrame::GlobalData::InstallDay(), 0);
  // The framework reads the install day and the locale through the manager.
  SimulatedSdk::SetAnswer("getDaysByFirstLaunch", 4);
  SimulatedSdk::SetAnswer("getLocaleLanguageCode", 6);
  EXPECT_EQ(GameFrame::GlobalData::InstallDay(), 4);
  // The framework holds the manager itself as its locale service, so a scripted language code
  // comes through both.
  ASSERT_EQ(GameFrame::DataServices::Locale(), &info);
  EXPECT_EQ(GameFrame::DataServices::Locale()->GetLocaleLanguageCode(), 6);
}

}  // namespace
