/*
 * Drives the framework's sound-pool service through a preload, plays, a stop and an end, and
 * checks what the simulated SDK received and how many sounds it has running. SdkServices is
 * created first because it installs the service that Services::SoundPool then returns. The last
 * part turns sound off in two places, by the ignore switch and by the simulator's soundPool
 * setting.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "framework/Services.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/SDKToolManager.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/ContentPack.h"

namespace {

using sdktest::SdkFixture;

// The framework's sound-pool service, as the SDK layer installs it, over the bridge to the simulated SDK.
TEST_F(SdkFixture, SoundPoolServiceReachesThePlatform) {
  testsupport::WriteText(engine::Application::StreamingAssetsPath() + "/Android/CarPark/audio/once/Click.wav",
                         testsupport::Wav(800));
  SdkServices services;
  GameFrame::ISoundPoolService* pool = GameFrame::Services::SoundPool();
  ASSERT_NE(pool, nullptr);
  testsupport::LogCapture log;

  pool->PreloadEffect("Android/CarPark/audio/once/Click.wav,");
  EXPECT_EQ(pool->PlayEffect("Android/CarPark/audio/once/Click.wav", false, 1, 0, 0.4f), 1);
  EXPECT_EQ(pool->PlayEffect("Android/CarPark/audio/once/Click.wav", false, 1, 0, 0.4f), 2);
  EXPECT_EQ(pool->PlayEffect("../elsewhere/Click.wav", false, 1, 0, 0.4f), 0);
  EXPECT_EQ(SimulatedSdk::PlayingSounds(), 2u);
  pool->StopEffect(1);
  EXPECT_EQ(SimulatedSdk::PlayingSounds(), 1u);
  pool->SetEffectsVolume(0.5f);
  pool->End();
  EXPECT_EQ(SimulatedSdk::PlayingSounds(), 0u);
  for (const char* m : {"preloadEffect", "setEffectsVolume", "end", "stopEffect"})
    EXPECT_EQ(SimulatedSdk::CallCount(m), 1u) << m;
  // Three, not two: the path outside the folder also crosses the bridge and gets its 0 from the
  // platform side.
  EXPECT_EQ(SimulatedSdk::CallCount("playEffect"), 3u);
  // Plays and stops come with every click: no bridge line for them.
  EXPECT_TRUE(log.Contains("调用安卓preloadEffect: path[Android/CarPark/audio/once/Click.wav,]"));
  EXPECT_FALSE(log.Contains("调用安卓playEffect"));
  EXPECT_FALSE(log.Contains("调用安卓stopEffect"));

  // Switched off: nothing reaches the platform, and nothing plays.
  GameFrame::AppSetting::IsIgnoreSDK = true;
  SimulatedSdk::ClearCalls();
  EXPECT_EQ(pool->PlayEffect("Android/CarPark/audio/once/Click.wav", false, 1, 0, 1), 0);
  pool->PreloadEffect("x,");
  EXPECT_TRUE(SimulatedSdk::Calls().empty());
  // Switched back before the settings check, or the 0 below would come from the ignore switch and
  // prove nothing about soundPool.enabled.
  GameFrame::AppSetting::IsIgnoreSDK = false;
  SimulatedSdk::LoadSettingsText(R"({"soundPool":{"enabled":false}})");
  EXPECT_EQ(pool->PlayEffect("Android/CarPark/audio/once/Click.wav", false, 1, 0, 1), 0);
}

}  // namespace
