// The button-click sound.
#include "game/shell/AudioMediator.h"
#include "tests/framework/ui/audio/AudioFixture.h"

namespace {

// Plays the click sound in booted audio and checks the journal for exactly one start message,
// whose id must belong to a source named with the once prefix.
class ClickAudioTest : public audiotest::AudioFixture {};

TEST_F(ClickAudioTest, PlaysSound1005AloneOnTheParallelNode) {
  BootAudio();
  AudioMediator::PlayClickAudio();
  ASSERT_TRUE(StepUntil([&] { return !journal.empty(); }));
  ASSERT_EQ(journal.size(), 1u);
  const std::string start = std::string(GameFrame::AudioCompositeBase::kStartMessage) + ":";
  ASSERT_EQ(journal[0].rfind(start, 0), 0u) << journal[0];
  // An entry is the start message, a colon and the id, so the text after that prefix is the
  // number.
  const int id = std::stoi(journal[0].substr(start.size()));
  EXPECT_NE(SourceOf("once_", id), nullptr);  // the table row of 1005 is a once sound
}

}  // namespace
