/*
 * Checks the static GameFrameEntry calls that apply common settings, pause the game and hand over
 * to another game. The service doubles and the message listener append to one list, so an expected
 * vector shows both which calls came and in what order. Services, entry state, listeners, log
 * switch and time scale are all global, so the fixture resets them around each test. Where work is
 * deferred, the test holds the callback and releases it itself, then steps the engine harness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/GameFrameMono.h"
#include "framework/data/GlobalData.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/Services.h"
#include "framework/storage/Utility.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/ServiceUse.h"

using namespace GameFrame;

namespace {

// Global because the doubles have no link to the fixture. SetUp empties it, so a test sees its own
// entries alone.
std::vector<std::string> calls;

struct SettingsSDK : IPlatformSDKService {
  bool debug = false, supportLog = false;
  void InitSDK() override { calls.push_back("InitSDK"); }
  bool IsSupportLogStatic() override { return supportLog; }
  bool IsDebugVer() override { return debug; }
  void ShowToast(const std::string& m) override { calls.push_back("Toast:" + m); }
};
struct SettingsReport : IReportService {
  void Reportclient_error(int, const std::string&) override {}
  void ReportSaveUserData(const std::string&) override {}
  void ReportGMLogOpen() override { calls.push_back("GMLogOpen"); }
};
struct SettingsAds : IAdsService {
  std::string name;
  void SetGameName(const std::string& n) override { name = n; }
  void HideBanner() override { calls.push_back("HideBanner"); }
};
struct SettingsUI : IUIService {
  std::function<void()> pending;  // the overlay hides later
  // Keeps the callback instead of running it, so a test can inspect the state between the request
  // to hide the overlay and its end, then call `pending` itself.
  void TransitionHide(std::function<void()> onDone) override {
    calls.push_back("TransitionHide");
    pending = std::move(onDone);
  }
};

class GameFrameEntryTest : public ::testing::Test {
 protected:
  testsupport::ServiceUse services;
  void SetUp() override {
    calls.clear();
    GameFrameEntry::ResetForTests();
    MsgDispatcher::ClearEvent();
    // Registered for every test; the SDK, ads and UI doubles are registered by the tests that need
    // them.
    services.Use<IReportService>(&report);
  }
  void TearDown() override {
    services.Use<IPlatformSDKService>(nullptr);
    services.Use<IReportService>(nullptr);
    services.Use<IAdsService>(nullptr);
    services.Use<IUIService>(nullptr);
    // CommonSettings changes this flag and PauseGame the time scale, while StartGame sets the app
    // name. They are put back here so that later tests start from known values.
    CLog::IsShowLog = true;
    GameFrameEntry::ResetForTests();
    MsgDispatcher::ClearEvent();
    engine::Time::SetTimeScale(1);
    GlobalData::ResetForTests();
  }
  testsupport::EngineHarness h;
  SettingsReport report;
};

TEST_F(GameFrameEntryTest, CommonSettingsLoggingSwitch) {
  struct Case {
    const char* name;
    bool sdkPresent, debug, supportLog;
    bool logOn;
    bool toast;
  };
  const std::vector<Case> cases = {
      {"development build", true, true, false, true, false},
      {"release build, logging permitted", true, false, true, true, true},
      {"release build, logging refused", true, false, false, false, false},
      {"no platform SDK counts as release", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    h.Log().Clear();
    // Starts from the opposite of the expected value, so the check below fails if CommonSettings
    // leaves the flag untouched.
    CLog::IsShowLog = !c.logOn;
    SettingsSDK sdk;
    sdk.debug = c.debug;
    sdk.supportLog = c.supportLog;
    services.Use<IPlatformSDKService>(c.sdkPresent ? &sdk : nullptr);
    GameFrameEntry::CommonSettings();
    EXPECT_EQ(CLog::IsShowLog, c.logOn);
    // The switch-off line is expected in the log too, even though logging ends up off.
    EXPECT_TRUE(h.Log().Contains(c.logOn ? "开启日志" : "关闭日志"));
    bool toasted = std::find(calls.begin(), calls.end(), "Toast:警告：正式包开启了日志") != calls.end();
    bool reported = std::find(calls.begin(), calls.end(), "GMLogOpen") != calls.end();
    EXPECT_EQ(toasted, c.toast);
    EXPECT_EQ(reported, c.toast);
    // Without an SDK the list can be empty, and front() on an empty vector is undefined.
    if (c.sdkPresent) {
      EXPECT_EQ(calls.front(), "InitSDK");
    }
  }
}

TEST_F(GameFrameEntryTest, CommonSettingsScreenDpi) {
  struct Case {
    float reported, stored;
  };
  // Zero and negative readings fall back to 96, while a positive one is kept: -5 is stored as 96,
  // 320 as 320.
  for (const Case& c : {Case{0, 96}, Case{-5, 96}, Case{320, 320}}) {
    SCOPED_TRACE(c.reported);
    engine::Screen::SetDpi(c.reported);
    GameFrameEntry::CommonSettings();
    EXPECT_EQ(Utility::Converter::ScreenDpi, c.stored);
  }
}

TEST_F(GameFrameEntryTest, CommonSettingsEngineSettings) {
  // Both start values differ from the expected ones, so an untouched setting shows up as a
  // failure.
  engine::Application::SetTargetFrameRate(30);
  engine::Screen::SetSleepTimeout(10);
  GameFrameEntry::CommonSettings();
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NeverSleep);
}

TEST_F(GameFrameEntryTest, PauseGameSetsTheTimeScaleOnlyWhenAsked) {
  // The second argument decides whether engine time is touched: (true, false) leaves the scale at
  // 1, (true, true) sets 0 and (false, true) brings back 1.
  GameFrameEntry::PauseGame(true, false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  GameFrameEntry::PauseGame(true, true);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  GameFrameEntry::PauseGame(false, true);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameFrameEntryTest, PauseGameReachesOnlyAnInitialisedHost) {
  GameFrameEntry::PauseGame(true, false);
  EXPECT_EQ(engine::GameObject::Find("GameFrameMono"), nullptr);  // none is made for it

  // The host now exists but is not initialised, so the pause must leave its state at Normal.
  GameFrameMono* mono = GameFrameMono::GetInstance();
  GameFrameEntry::PauseGame(true, false);
  EXPECT_EQ(mono->PauseState(), GamePauseState::Normal);

  // Set by hand to skip the host's own start-up; from here on a pause gets through even though the
  // time scale is left alone.
  mono->IsInitialized = true;
  GameFrameEntry::PauseGame(true, false);
  EXPECT_EQ(mono->PauseState(), GamePauseState::Pause);
  EXPECT_EQ(mono->RecordedSource(), PauseSource::ActiveTriggerPause);
  GameFrameEntry::PauseGame(false, false);
  EXPECT_EQ(mono->PauseState(), GamePauseState::Normal);
}

TEST_F(GameFrameEntryTest, StartGameWaitsForTheOverlayThenHandsOver) {
  SettingsUI ui;
  SettingsAds ads;
  services.Use<IUIService>(&ui);
  services.Use<IAdsService>(&ads);
  bool loaded = false;
  h.RegisterScene("GameFrameLoad", [&](engine::Scene&) { loaded = true; });
  // The label tells a null argument pointer from a real one, so the plain "ReadyExitGame" below
  // proves that the message carries no arguments.
  MsgDispatcher::AddEventListener("ReadyExitGame", [](const MsgArgs* a) {
    calls.push_back(a ? "ReadyExitGame(args)" : "ReadyExitGame");
  });
  GameFrameEntry::SetIsGoGameMenu(true);
  GameFrameEntry::StartGame("OtherGame", "Menu");
  EXPECT_EQ(calls, std::vector<std::string>{"TransitionHide"});
  // Until the overlay is gone nothing is handed over: no message, no hidden banner, no stored menu
  // scene.
  EXPECT_TRUE(GameFrameEntry::GameMenuSceneName().empty());

  // Plays the end of the overlay; the step after it lets the scene load happen.
  ui.pending();
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"TransitionHide", "ReadyExitGame", "HideBanner"}));
  EXPECT_EQ(GameFrameEntry::GameMenuSceneName(), "Menu");
  EXPECT_FALSE(GameFrameEntry::IsGoGameMenu());
  EXPECT_EQ(GlobalData::MineAppName, "OtherGame");
  EXPECT_TRUE(loaded);

  // An empty menu scene keeps the stored one.
  services.Use<IUIService>(nullptr);
  GameFrameEntry::StartGame("OtherGame", "");
  EXPECT_EQ(GameFrameEntry::GameMenuSceneName(), "Menu");
}

}  // namespace
