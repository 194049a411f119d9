/*
 * Boots the statistics store for each test and takes it down again. A test calls Start to
 * initialise the store and Run to step frames; wall time moves only when the test moves it.
 * Relaunch drops the program state but keeps the folders, so what was saved can be read back. Boot
 * loads the settings text, so a change to it needs End before and Boot after, or a direct load
 * into the simulated SDK.
 */
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/bridge/JavaBridge.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LocalDataFile.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/StatistUtils.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/Startup.h"
#include "game/online/GameStatisticsControl.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/support/EngineHarness.h"

namespace stattest {

using namespace CommonGameModule::GameStatistics;
using GameFrame::MsgArgs;

// any_cast matches the exact type, so the text also shows the width: an int32_t 5 gives 5, an
// int64_t 5 gives 5L and a string gives '5'.
inline std::string ArgText(const std::any& a) {
  if (auto* v = std::any_cast<int32_t>(&a)) return std::to_string(*v);
  if (auto* v = std::any_cast<int64_t>(&a)) return std::to_string(*v) + "L";
  if (auto* v = std::any_cast<std::string>(&a)) return "'" + *v + "'";
  return "?";
}

// The change messages of some ids as "[arg,arg,...]".
class ChangeLog {
 public:
  void Listen(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) {
      const std::string key = std::to_string(id);
      GameFrame::CommonMsgDispatcher::AddEventListener(key, [this](const MsgArgs* a) {
        std::string s = "[";
        // A null argument list is logged as "[]", the same as an empty one.
        if (a)
          for (size_t i = 0; i < a->size(); ++i) s += (i ? "," : "") + ArgText((*a)[i]);
        lines.push_back(s + "]");
      });
    }
  }
  // Empties the log as it returns it, so the next call gives only later messages.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
};

// The statistics store over the simulated SDK on a headless engine, on a
// hand-moved wall clock; the record lives under the harness's folders.
class StatisticsFixture : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }
  void TearDown() override { End(); }

  // What a launch of the game does before the shell starts the statistics.
  void Boot() {
    ResetProgramState();
    RegisterProgramTypes();
    GameFrame::AppSetting::SetMineGameName("CarPark");
    GameFrame::UserDataPrefs::OnInit();
    GameFrame::GlobalData::SetLoginUserID("player");
    GameFrame::GamePath::Instance().FindMineGamePath();
    engine::JavaBridge::Reset();
    SimulatedSdk::Install();
    // Loaded before InitSDK so that the SDK's start already runs on these answers.
    SimulatedSdk::LoadSettingsText(settings);
    sdk = std::make_unique<SdkServices>();
    NUVSDKManager::InitSDK();
    h.Step();
    GameFrame::DataManagerPool::Instance().ResetForTests();
    GameFrame::DataManagerPool::Instance().SetFullInitialization(false);
    GameFrame::DataManagerPool::Instance().OnInit();
  }
  void End() {
    // The statistics go first, while the SDK services still exist; those are released only after
    // Shutdown and one more frame.
    GameStatisticsControl::I()->Dispose();
    NUVSDKManager::Shutdown();
    h.Step();
    sdk.reset();
    engine::JavaBridge::Reset();
    ResetProgramState();
  }
  // The process ends and a new one starts on the same folders.
  void Relaunch() {
    // Ends booted, so the End in TearDown still has its match. The clock is not set back.
    End();
    h.Restart();
    Boot();
  }
  void Start() {
    GameStatisticsControl::I()->OnInit([this] { ++initOver; });
  }
  // Frames of 1/60 s, the wall clock moving with them.
  void Run(double seconds) {
    // Rounds to the nearest frame, 1.1 s being 66, so a product a hair under a whole number loses
    // none.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the step, so each frame sees its own new time.
      clock.AdvanceSeconds(1.0 / 60);
      h.Step();
    }
  }
  std::string StoredText() { return GameFrame::LocalDataFile::Read("CommonGameModuleGameStatisticsManager", true); }
  std::optional<GameStatisticsJsonData> StoredRecord() {
    // The stored text is compressed and must be unpacked before it is parsed.
    return ReadStatisticsJson(GameFrame::StatistUtils::GZipDecompressString(StoredText()));
  }
  // Gives milliseconds since 1970, not seconds: one second past the epoch is 1000. Passing a local
  // time would shift the result by the zone offset.
  static int64_t Unix(const GameFrame::DateTime& utc) {
    return (utc.Ticks() - GameFrame::DateTime::FromCivil(1970, 1, 1).Ticks()) / GameFrame::DateTime::TicksPerMillisecond;
  }

  std::string settings = "{}";
  GameFrame::ManualWallClock clock{GameFrame::DateTime::FromCivil(2026, 3, 4, 10), 0};
  // Stands between the clock and the harness so that the harness is built, and destroyed, while
  // the manual clock is in use.
  GameFrame::ScopedWallClock useClock{clock};
  testsupport::EngineHarness h;
  std::unique_ptr<SdkServices> sdk;
  ChangeLog changes;
  int initOver = 0;
};

}  // namespace stattest
