/*
 * Provides the shared ground for the SDK tests: a headless engine, a simulated SDK behind the Java
 * bridge, and doubles for the ads and purchase managers. SetUp resets the static state, installs
 * the simulation and registers the component types; a test then calls Init, which starts the SDK
 * and runs one frame. TearDown shuts the SDK down and clears the statics again. Much of this state
 * is global, so the order in both methods matters.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/Services.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/GamePath.h"
#include "sdk/AdsIapInterfaces.h"
#include "sdk/CacheDataUtility.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/ReportManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/support/EngineHarness.h"

namespace sdktest {

// Stand-ins for the ads and purchase managers until their layer builds them.
class AdsDouble : public engine::Behaviour, public IAdsManager {
 public:
  bool IsCanShowVideo() override { return canShow; }
  bool isVideoReady() override { return ready; }
  void SetIsOpenAdsRepory(bool on) override { openAdsReport = on; }
  // Tests change the first two to steer the answers and read the last to see what the SDK set.
  bool canShow = false, ready = false, openAdsReport = true;
};
class IapDouble : public engine::Behaviour, public IIapManager {
 public:
  bool IsSupportPayStatic() override { return true; }
};

// A headless engine with the simulated SDK answering every bridge call; an
// unknown bridge call fails the test.
class SdkFixture : public ::testing::Test {
 protected:
  // Resets static state left by earlier tests before anything is installed, since the SDK's
  // switches and caches outlive a single fixture.
  void SetUp() override {
    GameFrame::AppSetting::ResetForTests();
    GameFrame::AppSetting::SetMineGameName("CarPark");
    GameFrame::GamePath::ResetForTests();
    GameFrame::CLog::IsShowLog = true;
    GameFrame::MsgDispatcher::ClearEvent();
    NUVSDKManager::useCommonGameActHelper = true;
    ReportManager::useReportType = UseReportType::ALL;
    CacheDataUtility::Reset();
    engine::JavaBridge::Reset();
    // Set before the simulation starts answering. ADD_FAILURE does not stop the test, so several
    // unknown calls can be reported in one run.
    engine::JavaBridge::SetUnknownCallHook([](const std::string& what) { ADD_FAILURE() << "bridge: " << what; });
    SimulatedSdk::LoadSettingsText("{}");
    SimulatedSdk::ClearCalls();
    SimulatedSdk::Install();
    RegisterSdkTypes();
    // Registered under the names of the real managers, so code that creates components by name
    // gets the doubles.
    engine::ComponentFactory::Register("AdsManager", [](engine::GameObject& o, const engine::TemplateFields&) -> engine::Component* {
      return o.AddComponent<AdsDouble>();
    });
    engine::ComponentFactory::Register("IapManager", [](engine::GameObject& o, const engine::TemplateFields&) -> engine::Component* {
      return o.AddComponent<IapDouble>();
    });
    // Input() dereferences this system without a check, so it has to exist before a test body
    // runs.
    h.Engine().GetOrAddSystem<engine::InputSystem>();
  }
  void TearDown() override {
    NUVSDKManager::Shutdown();
    // The frame after Shutdown runs while the bridge and its hook are still in place; resetting
    // them earlier would let late calls escape the simulation.
    h.Step();
    engine::JavaBridge::SetUnknownCallHook({});
    engine::JavaBridge::Reset();
    GameFrame::MsgDispatcher::ClearEvent();
    GameFrame::AppSetting::ResetForTests();
    CacheDataUtility::Reset();
    NUVSDKManager::useCommonGameActHelper = true;
  }

  // InitSDK and one frame, so the click actions exist.
  NUVSDKManager* Init() {
    NUVSDKManager::InitSDK();
    h.Step();
    return NUVSDKManager::Instance();
  }
  engine::InputSystem& Input() { return *h.Engine().GetSystem<engine::InputSystem>(); }

  // As a member it is built before SetUp and destroyed after TearDown, so the engine is alive in
  // both.
  testsupport::EngineHarness h;
};

}  // namespace sdktest
