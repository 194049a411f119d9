#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/front/MixerAudioBackend.h"

using namespace engine;

namespace {

// A mono 16-bit PCM WAV of a tone.
std::vector<uint8_t> Tone(float seconds, int rate = 22050) {
  auto n = static_cast<uint32_t>(seconds * rate);
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i])); };
  tag("RIFF"); u32(36 + n * 2); tag("WAVE");
  tag("fmt "); u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(rate)); u32(static_cast<uint32_t>(rate) * 2); u16(2); u16(16);
  tag("data"); u32(n * 2);
  for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
  return b;
}

// The mixer on SDL's silent audio driver, so no sound device is needed.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // read by SDL when the mixer opens
    mixer_ = MixerAudioBackend::Create();
    ASSERT_TRUE(mixer_) << "the dummy audio driver did not open";
  }
  std::unique_ptr<MixerAudioBackend> mixer_;
};

TEST_F(Mixer, PlaysAClipFromItsBytesOnAChannel) {
  auto bytes = Tone(2.0f);
  auto clip = AudioClip::FromBytes("tone", bytes);
  ASSERT_TRUE(clip);
  VoiceParams p;
  p.volume = 0.5f;
  VoiceId v = mixer_->Play(clip, p);
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(mixer_->IsPlaying(v));
  mixer_->Update(0.25f);
  EXPECT_NEAR(mixer_->Time(v), 0.25f, 1e-4);
  mixer_->SetPaused(v, true);
  mixer_->Update(0.25f);
  EXPECT_NEAR(mixer_->Time(v), 0.25f, 1e-4);  // a paused voice keeps its place
  EXPECT_TRUE(mixer_->IsPlaying(v));
  mixer_->Stop(v);
  EXPECT_FALSE(mixer_->IsPlaying(v));
  EXPECT_EQ(mixer_->Time(v), 0.0f);
  // The second play of the same clip decodes nothing again.
  VoiceId w = mixer_->Play(clip, p);
  EXPECT_NE(w, v);
  EXPECT_EQ(mixer_->CachedClips(), 1);
}

TEST_F(Mixer, StartsPartWayAndLoops) {
  auto bytes = Tone(1.0f);
  auto clip = AudioClip::FromBytes("tone", bytes);
  VoiceParams p;
  p.startTime = 0.5f;
  p.loop = true;
  VoiceId v = mixer_->Play(clip, p);
  ASSERT_NE(v, 0u);
  mixer_->Update(0.75f);
  EXPECT_NEAR(mixer_->Time(v), 0.25f, 1e-3);  // wrapped past the end
  mixer_->Seek(v, 0.1f);
  EXPECT_TRUE(mixer_->IsPlaying(v));
  EXPECT_NEAR(mixer_->Time(v), 0.1f, 1e-4);
  mixer_->SetLoop(v, false);
  EXPECT_TRUE(mixer_->IsPlaying(v));
}

TEST_F(Mixer, AClipThatDoesNotDecodePlaysNothing) {
  EXPECT_EQ(mixer_->Play(nullptr, {}), 0u);
  auto silent = AudioClip::Create("made in code", 100, 1, 22050);  // no bytes to decode
  ASSERT_TRUE(silent);
  EXPECT_EQ(mixer_->Play(silent, {}), 0u);
  EXPECT_EQ(mixer_->ActiveVoices(), 0);
}

TEST_F(Mixer, ManyVoicesShareTheChannelsWithoutMixingUpIds) {
  auto bytes = Tone(2.0f);
  auto clip = AudioClip::FromBytes("tone", bytes);
  std::vector<VoiceId> ids;
  for (int i = 0; i < 40; ++i) ids.push_back(mixer_->Play(clip, {}));
  int playing = 0;
  for (VoiceId id : ids) playing += id != 0 && mixer_->IsPlaying(id);
  EXPECT_EQ(playing, 32);  // one voice per channel; the rest are refused, not doubled up
  mixer_->Stop(ids[0]);
  VoiceId again = mixer_->Play(clip, {});
  EXPECT_NE(again, 0u);
  EXPECT_FALSE(mixer_->IsPlaying(ids[0]));
  EXPECT_TRUE(mixer_->IsPlaying(again));
}

}  // namespace
