#include <cstdlib>

#include "engine/bridge/JavaBridge.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/framework/ui/audio/AudioFixture.h"

using namespace GameFrame;
using audiotest::AudioFixture;

namespace {

class ShippedSoundsTest : public AudioFixture {};

// The game's sound table over the repository's content, the pooled click on
// the simulated platform's sound pool, every other sound on its own clip.
TEST_F(ShippedSoundsTest, EverySoundOfTheGamePlays) {
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  if (!src) GTEST_SKIP() << "CARPARK_SOURCE_DIR is not set";
  engine::JavaBridge::Reset();
  SimulatedSdk::Install();
  SimulatedSdk::LoadSettingsText("{}");
  SdkServices sdk;  // the SDK layer's sound pool, over the bridge
  BootContent(std::filesystem::path(src) / "content");
  EXPECT_TRUE(std::filesystem::is_regular_file(h.Streaming() / "Android/CarPark/audio/once/Click.wav"));

  const std::vector<int> ids = {1001, 1002, 1003, 1004, 1005, 1006, 1008, 1009, 1010, 1011};
  for (int id : ids) ASSERT_NE(AudioManager::Instance().GetAudioData(id), nullptr) << id;
  EXPECT_EQ(AudioManager::Instance().OncePaths(), "Android/CarPark/audio/once/Click.wav,");
  auto guids = PlayParallel(ids);
  ASSERT_EQ(guids.size(), ids.size());
  EXPECT_EQ(SimulatedSdk::PlayingSounds(), 1u);  // 1005 on the sound pool
  ASSERT_TRUE(StepUntil([&] {
    return std::count_if(journal.begin(), journal.end(), [](const std::string& l) { return l.rfind("AudioPlayStart", 0) == 0; }) == 9;
  }, 60));
  StepSeconds(2);  // every effect is over; the music (1006) loops on
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(Count(End(guids[i])), ids[i] == 1006 ? 0u : 1u) << ids[i];
  EXPECT_FALSE(h.Log().Contains("Not found element in patch manifest : audio/once/Click.wav"));  // listed by the packer
  EXPECT_TRUE(h.Log().Lines(engine::LogType::Error).empty());
}

}  // namespace
