/*
 * Checks how parallel, sequence and single playback start, replace and stop sounds, judged mostly
 * by the journal of start and end messages. A test boots the packed clips, makes a request, steps
 * frames and looks up lines by a sound's identity. Parallel requests hand the identities back,
 * while for sequence and single ones the tests recover them from the start messages. Clips take
 * time to load, so timed checks begin after a start message has come.
 */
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
  // No frame is stepped after the stop, so a loop's end message has to be sent within the stop
  // call itself.
  EXPECT_EQ(Count(End(ids[1])), 1u);
  UI().StopParallelAudioByGUID(ids[1]);  // ended already: ignored
  EXPECT_EQ(Count(End(ids[1])), 1u);
  ExpectNothingLeft();
}

TEST_F(CompositesTest, RequestsThatPlayNothing) {
  BootAudio();
  // Play is called directly because PlayParallel turns a missing result into an empty vector,
  // which would hide the difference.
  EXPECT_FALSE(UI().Play(AudioCompositeType::Parallel, {}).has_value());
  EXPECT_FALSE(UI().Play(static_cast<AudioCompositeType>(7), {1}).has_value());
  // A sequence of one id is refused as well, although its list is not empty.
  EXPECT_FALSE(UI().Play(AudioCompositeType::Sequence, {1}).has_value());
  EXPECT_FALSE(UI().Play(AudioCompositeType::Single, {}).has_value());
  EXPECT_EQ(AudioManager::Instance().CreateNode(static_cast<AudioCompositeType>(0)), nullptr);
  // An unknown identity has nothing to check afterwards; the call just has to return.
  UI().StopParallelAudioByGUID(12345);
}

TEST_F(CompositesTest, OneIdTwiceOverlapsAndStopsAlone) {
  BootAudio();
  // Both requests name row 4, yet each gets its own identity, and the source's name is built from
  // that identity.
  auto first = PlayParallel({4});
  auto second = PlayParallel({4});
  ASSERT_TRUE(StepUntil([&] { return Count(Start(first[0])) + Count(Start(second[0])) == 2; }));
  UI().StopParallelAudioByGUID(first[0]);
  Step();
  EXPECT_EQ(SourceOf("loop_", first[0]), nullptr);
  ASSERT_NE(SourceOf("loop_", second[0]), nullptr);
  EXPECT_TRUE(SourceOf("loop_", second[0])->IsPlaying());
  EXPECT_EQ(Count(End(second[0])), 0u);
}

TEST_F(CompositesTest, StopByIdentityWhileLoadingPlaysNothing) {
  BootAudio();
  auto ids = PlayParallel({4, 5});  // a loop and a fade, their clips still loading
  UI().StopParallelAudioByGUID(ids[0]);
  UI().StopParallelAudioByGUID(ids[1]);
  EXPECT_EQ(Count(End(ids[0])), 1u);
  EXPECT_EQ(Count(End(ids[1])), 1u);
  // Gives the clips a second to arrive, so a load that ignored the stop would show up as a start
  // message or a source.
  StepSeconds(1);
  EXPECT_EQ(Count(Start(ids[0])) + Count(Start(ids[1])), 0u);
  EXPECT_EQ(SourceOf("loop_", ids[0]), nullptr);
  EXPECT_EQ(SourceOf("fade_", ids[1]), nullptr);
  ExpectNothingLeft();
}

TEST_F(CompositesTest, StopByVoiceType) {
  BootAudio();
  // A node of its own, not the shared one, gives access to Stop by voice type, Holds and
  // ActionCount. The cast relies on the requested type being Parallel.
  auto* node = static_cast<AudioParallel*>(AudioManager::Instance().CreateNode(AudioCompositeType::Parallel));
  ASSERT_NE(node, nullptr);
  auto ids = *node->Play({4, 1005});  // Music loop, Sound once
  ASSERT_TRUE(StepUntil([&] { return Count(Start(ids[0])) + Count(Start(ids[1])) == 2; }));
  node->Stop(static_cast<int>(VoiceType::Sound));
  EXPECT_EQ(Count(End(ids[1])), 1u);
  EXPECT_EQ(Count(End(ids[0])), 0u);
  EXPECT_TRUE(node->Holds(ids[0]));
  // Zero is no voice filter: it also ends the Music loop that the Sound stop left playing.
  node->Stop(0);
  EXPECT_EQ(Count(End(ids[0])), 1u);
  EXPECT_EQ(node->ActionCount(), 0u);
  // The node stays usable.
  auto again = *node->Play({1005});
  EXPECT_TRUE(StepUntil([&] { return Count(Start(again[0])) == 1; }));
}

// The identities in the order their start messages came.
std::vector<int> StartedGuids(const std::vector<std::string>& journal) {
  std::vector<int> out;
  // Must match the text that Start() in the fixture builds. Only lines beginning with it count, so
  // "AudioPlayStart:12" gives 12 and end messages are skipped.
  const std::string prefix = "AudioPlayStart:";
  for (const auto& line : journal)
    if (line.rfind(prefix, 0) == 0) out.push_back(std::stoi(line.substr(prefix.size())));
  return out;
}

TEST_F(CompositesTest, SequencePlaysBackToBack) {
  BootAudio();
  UI().Play(AudioCompositeType::Sequence, {1005, 1005, 4});  // two 1 s once sounds, then a 1 s loop played once
  std::vector<int> startFrames;
  for (int frame = 0; frame < 5 * 60; ++frame) {
    // Counting before and after a single step records the frame of a start. Two starts in one
    // frame would leave fewer than three entries and fail the size check below.
    const size_t before = StartedGuids(journal).size();
    Step();
    if (StartedGuids(journal).size() > before) startFrames.push_back(frame);
  }
  auto guids = StartedGuids(journal);
  ASSERT_EQ(guids.size(), 3u);
  ASSERT_EQ(startFrames.size(), 3u);
  // A 1 s sound lasts 60 frames; the tolerance of 12 frames allows 0.2 s for the change to the
  // next one.
  for (size_t i = 1; i < 3; ++i) EXPECT_NEAR(startFrames[i] - startFrames[i - 1], 60, 12) << i;
  // Each ends once, before the next starts; the loop ended by itself.
  for (int g : guids) EXPECT_EQ(Count(End(g)), 1u);
  for (size_t i = 1; i < guids.size(); ++i) {
    auto end = std::find(journal.begin(), journal.end(), End(guids[i - 1]));
    auto start = std::find(journal.begin(), journal.end(), Start(guids[i]));
    // Lines are appended as messages arrive, so a smaller position means an earlier message.
    EXPECT_LT(end - journal.begin(), start - journal.begin());
  }
  ExpectNothingLeft();
}

TEST_F(CompositesTest, SequenceMovesOnPastASoundThatCannotPlay) {
  BootAudio();
  UI().Play(AudioCompositeType::Sequence, {999, 9, 1005});  // no row, no clip, then a sound
  // Only row 1005 can start, so one start within 30 frames shows that neither failed entry held up
  // the sequence.
  ASSERT_TRUE(StepUntil([&] { return StartedGuids(journal).size() == 1; }, 30));
  StepSeconds(1.2f);
  ExpectNothingLeft();
}

TEST_F(CompositesTest, SingleReplacesAOnceSoundInTheSameCall) {
  BootAudio();
  UI().Play(AudioCompositeType::Single, {1});
  ASSERT_TRUE(StepUntil([&] { return StartedGuids(journal).size() == 1; }));
  const int first = StartedGuids(journal)[0];
  UI().Play(AudioCompositeType::Single, {1005});
  // Checked without a step in between: the old once sound ends inside the second Play call.
  EXPECT_EQ(Count(End(first)), 1u);  // at once
  ASSERT_TRUE(StepUntil([&] { return StartedGuids(journal).size() == 2; }, 30));
}

TEST_F(CompositesTest, SingleWaitsForAFadeAndKeepsOnlyTheLatestRequest) {
  BootAudio();
  UI().Play(AudioCompositeType::Single, {5});
  ASSERT_TRUE(StepUntil([&] { return StartedGuids(journal).size() == 1; }));
  const int fade = StartedGuids(journal)[0];
  UI().Play(AudioCompositeType::Single, {1005});
  StepSeconds(0.5f);
  UI().Play(AudioCompositeType::Single, {1});  // during the fade-out: replaces the waiting request only
  StepSeconds(0.4f);
  // The fade-out takes 1 s from the first replacing request. At 0.5 + 0.4 = 0.9 s it is still
  // running, and the next 12 frames reach 1.1 s, so the second request did not restart it.
  EXPECT_EQ(Count(End(fade)), 0u);
  ASSERT_TRUE(StepUntil([&] { return Count(End(fade)) == 1; }, 12));
  // A total of two starts means the replaced request for 1005 never played.
  ASSERT_TRUE(StepUntil([&] { return StartedGuids(journal).size() == 2; }, 30));
  const int next = StartedGuids(journal)[1];
  EXPECT_NE(SourceOf("once_", next), nullptr);
  // It is the 3 s sound (id 1), not the replaced 1 s one.
  StepSeconds(2);
  // Still playing after 2 s and over by 3.2 s fits the 3 s clip. The table's second row with id 1
  // names a 10 s clip, so the first row is the one used.
  EXPECT_EQ(Count(End(next)), 0u);
  StepSeconds(1.2f);
  EXPECT_EQ(Count(End(next)), 1u);
  // The node plays on afterwards.
  UI().Play(AudioCompositeType::Single, {1005});
  EXPECT_TRUE(StepUntil([&] { return StartedGuids(journal).size() == 3; }, 30));
  StepSeconds(1.5f);
  ExpectNothingLeft();
}

}  // namespace
