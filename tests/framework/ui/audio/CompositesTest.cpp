#include "tests/framework/ui/audio/AudioFixture.h"

using namespace GameFrame;
using audiotest::AudioFixture;

namespace {

class CompositesTest : public AudioFixture {};

TEST_F(CompositesTest, ParallelPlaysEachIdAtOnceAndEndsEach) {
  BootAudio();
  auto ids = PlayParallel({1005, 1006});
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);
  ASSERT_TRUE(StepUntil([&] { return Count(Start(ids[0])) + Count(Start(ids[1])) == 2; }));
  EXPECT_NE(SourceOf("once_", ids[0]), nullptr);
  EXPECT_NE(SourceOf("loop_", ids[1]), nullptr);
  StepSeconds(1.2f);  // the 1 s once sound is over, the loop plays on
  EXPECT_EQ(Count(End(ids[0])), 1u);
  EXPECT_EQ(Count(End(ids[1])), 0u);
  UI().StopParallelAudioByGUID(ids[1]);
  EXPECT_EQ(Count(End(ids[1])), 1u);
  UI().StopParallelAudioByGUID(ids[1]);  // ended already: ignored
  EXPECT_EQ(Count(End(ids[1])), 1u);
  ExpectNothingLeft();
}

TEST_F(CompositesTest, RequestsThatPlayNothing) {
  BootAudio();
  EXPECT_FALSE(UI().Play(AudioCompositeType::Parallel, {}).has_value());
  EXPECT_FALSE(UI().Play(static_cast<AudioCompositeType>(7), {1}).has_value());
  EXPECT_FALSE(UI().Play(AudioCompositeType::Sequence, {1}).has_value());
  EXPECT_FALSE(UI().Play(AudioCompositeType::Single, {}).has_value());
  EXPECT_EQ(AudioManager::Instance().CreateNode(static_cast<AudioCompositeType>(0)), nullptr);
  UI().StopParallelAudioByGUID(12345);
}

}  // namespace
