/*
 * Starts the whole game on its shipped content and checks that start-up alone creates the SDK
 * object, its managers and the framework's way to the platform. Both tests set the harness
 * options, build the harness, step two frames and then read the SDK state.
 */
#include <gtest/gtest.h>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/GameObject.h"
#include "framework/Services.h"
#include "sdk/AppInfoManager.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKToolManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/support/GameHarness.h"

namespace {

// The start-up builds the SDK object on the shipped simulated SDK: no bridge
// call goes unanswered and the framework reaches the platform through the facade.
TEST(SdkGameStart, TheStartUpBuildsTheSdkObjectOverTheSimulatedSdk) {
  // The counter is shared by the whole process, so the test compares it with its value before
  // start-up instead of expecting zero.
  uint64_t unknownBefore = engine::JavaBridge::UnknownCallCount();
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  testsupport::GameHarness game(o);
  game.Step(2);
  engine::GameObject* obj = engine::GameObject::Find("NUVSDKManager");
  ASSERT_NE(obj, nullptr);
  EXPECT_NE(obj->GetComponent<NUVSDKManager>(), nullptr);
  EXPECT_NE(ReportManager::Instance(), nullptr);
  EXPECT_NE(AppInfoManager::Instance(), nullptr);
  ASSERT_NE(SDKToolManager::Instance(), nullptr);
  EXPECT_FALSE(SDKToolManager::Instance()->IsDebugVer) << "the shipped device profile is a player's build";
  EXPECT_TRUE(SimulatedSdk::Settings().contains("deviceProfile")) << "the shipped settings were read";
  ASSERT_NE(GameFrame::Services::SDK(), nullptr);
  EXPECT_EQ(GameFrame::Services::SDK()->GetGameNetGroup(), "A");
  EXPECT_EQ(engine::JavaBridge::UnknownCallCount(), unknownBefore);
}

TEST(SdkGameStart, ATestersBuildReportsADebugVersion) {
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  // The option must be set before the harness is built, since the constructor receives it; the
  // debug version is then visible on the tool manager.
  o.startup.testerBuild = true;
  testsupport::GameHarness game(o);
  game.Step(2);
  ASSERT_NE(SDKToolManager::Instance(), nullptr);
  EXPECT_TRUE(SDKToolManager::Instance()->IsDebugVer);
}

}  // namespace
