/*
 * Builds small WAV and Ogg files in memory to check what AudioClip::FromBytes reads from them,
 * then drives AudioSource through the engine frame by frame. The byte builders write just enough
 * of each format to test length, channel count and refusal, so the sample data is filler. Most
 * playback tests share a fixture with one source and a 1 s clip: settings change between calls to
 * h.Step, and time, volume and voice count are read back afterwards. The last tests make sources
 * from JSON and from inside a tween callback, where the audio system may be added in mid-frame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

using Bytes = std::vector<uint8_t>;

// Writes four characters and no terminator, so the tag must have at least four; "fmt " needs its
// trailing space for that reason.
void Put(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
// Low byte first, as both file formats store numbers: 0xFFFE goes out as FE FF.
void Put16(Bytes& b, uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// The defaults describe one second of 16-bit stereo PCM, so a test names just the fields it
// changes. Designated initialisers must follow the order of declaration, so moving a field can
// break the callers.
struct WavSpec {
  uint16_t format = 1;
  uint16_t channels = 2;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  uint32_t frames = 44100;
  bool extensible = false;
  bool junkFirst = false;      // an odd-sized chunk before the format
  int32_t cutBytes = 0;        // data bytes missing from the end of the file
  bool noFmt = false;
};

// The data size written in the header counts every frame even when cutBytes drops some, so a cut
// file claims more than it holds. cutBytes must not exceed that size: 1000 mono 16-bit frames
// claim 2000 bytes, and a cut of 1000 leaves 500 frames, or 0.5 s at 1000 Hz.
Bytes MakeWav(const WavSpec& s) {
  Bytes b;
  Put(b, "RIFF");
  Put32(b, 0);  // size, not read
  Put(b, "WAVE");
  if (s.junkFirst) {
    Put(b, "LIST");
    // The chunk declares 3 bytes but takes up 4, since RIFF chunks start on even offsets. A reader
    // that steps by the declared size lands on the pad byte and misses the format.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // plus the pad byte
  }
  // The product is computed as int and then narrowed to 16 bits: 16-bit stereo gives 4, while 256
  // channels of 2048 bits give 65536, which is stored as 0 and makes the data size 0 too.
  uint16_t align = static_cast<uint16_t>(s.channels * s.bits / 8);
  if (!s.noFmt) {
    Put(b, "fmt ");
    Put32(b, s.extensible ? 40 : 16);
    Put16(b, s.extensible ? 0xFFFE : s.format);
    Put16(b, s.channels);
    Put32(b, s.rate);
    Put32(b, s.rate * align);
    Put16(b, align);
    Put16(b, s.bits);
    if (s.extensible) {
      // These fields fill the 24 bytes between 16 and 40: 2 + 2 + 4 + 2 + 14. The real format code
      // opens the 16-byte subformat, because the main format field holds 0xFFFE.
      Put16(b, 22);
      Put16(b, s.bits);
      Put32(b, 3);
      Put16(b, s.format);
      b.insert(b.end(), 14, 0);
    }
  }
  Put(b, "data");
  uint32_t size = s.frames * align;
  Put32(b, size);
  b.resize(b.size() + size - static_cast<size_t>(s.cutBytes), 0);
  return b;
}

// One Ogg page; the checksum is left zero.
void Page(Bytes& out, uint8_t type, int64_t granule, uint32_t serial, const Bytes& body) {
  // The granule is the sample position reached by the end of the page, and the serial tells which
  // stream the page belongs to. The sequence number is zero on every page, like the checksum, so a
  // reader that insisted on either would refuse these files.
  Put(out, "OggS");
  out.push_back(0);
  out.push_back(type);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>((static_cast<uint64_t>(granule) >> (8 * i)) & 0xFF));
  Put32(out, serial);
  Put32(out, 0);
  Put32(out, 0);
  std::vector<uint8_t> lacing;
  size_t left = body.size();
  // The body is one packet, split into lengths of 255 and closed by one below 255: 100 bytes give
  // {100}, 255 give {255, 0}, and an empty body gives {0}, which is why the loop runs at least
  // once. The number of lengths must fit in one byte, so a body may have at most 65024 bytes.
  do {
    uint8_t l = static_cast<uint8_t>(std::min<size_t>(left, 255));
    lacing.push_back(l);
    left -= l;
    if (l < 255) break;
  } while (true);
  out.push_back(static_cast<uint8_t>(lacing.size()));
  out.insert(out.end(), lacing.begin(), lacing.end());
  out.insert(out.end(), body.begin(), body.end());
}

// Serial 7 is the Vorbis stream and 99 a foreign one. The Vorbis pages reach lastGranule / 2 and
// then lastGranule, so a whole file lasts lastGranule / rate: 132300 samples at 44100 Hz is 3 s.
Bytes MakeOgg(uint8_t channels, uint32_t rate, int64_t lastGranule, bool otherStreamFirst = false) {
  // The packet type and "vorbis" take 7 bytes and the zero version 4, which puts the channel count
  // at offset 11 and the rate at 12.
  Bytes id{1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, channels};
  Put32(id, rate);
  id.resize(30, 0);
  Bytes out;
  if (otherStreamFirst) Page(out, 0x02, 0, 99, Bytes{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd'});
  Page(out, 0x02, 0, 7, id);
  Page(out, 0x00, 0, 7, Bytes(40, 3));  // comment and setup headers
  Page(out, 0x00, lastGranule / 2, 7, Bytes(100, 5));
  Page(out, 0x00, 123456789, 99, Bytes(10, 1));  // another stream's page is not counted
  Page(out, 0x04, lastGranule, 7, Bytes(100, 5));
  return out;
}

// The expected length is data bytes over block size over rate: the 8-bit mono row has 11025
// one-byte frames at 22050 Hz, hence 0.5 s.
TEST(AudioClip, WavHeadersGiveTheLength) {
  struct Row {
    const char* name;
    WavSpec spec;
    float length;
    int channels;
  } rows[] = {
      {"pcm16_stereo", {}, 1.0f, 2},
      {"pcm8_mono_half_second", {.channels = 1, .rate = 22050, .bits = 8, .frames = 11025}, 0.5f, 1},
      {"float32", {.format = 3, .channels = 1, .rate = 48000, .bits = 32, .frames = 96000}, 2.0f, 1},
      {"extensible", {.channels = 2, .rate = 8000, .frames = 4000, .extensible = true}, 0.5f, 2},
      {"odd_chunk_first", {.channels = 1, .rate = 1000, .frames = 250, .junkFirst = true}, 0.25f, 1},
      {"cut_short_keeps_what_is_there", {.channels = 1, .rate = 1000, .frames = 1000, .cutBytes = 1000}, 0.5f, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Bytes b = MakeWav(r.spec);
    auto clip = AudioClip::FromBytes(r.name, b);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Encoding(), AudioEncoding::Wav);
    EXPECT_NEAR(clip->Length(), r.length, 1e-5f);
    EXPECT_EQ(clip->Channels(), r.channels);
    // The clip keeps the whole file, headers included, even when its data was cut short.
    EXPECT_EQ(clip->Bytes().size(), b.size());
  }
}

TEST(AudioClip, BadSoundsAreRefused) {
  testsupport::EngineHarness h;
  Bytes adpcm = MakeWav({.format = 2});
  Bytes noFmt = MakeWav({.noFmt = true});
  Bytes headerOnly = MakeWav({});
  // 20 bytes end right after the size field of the fmt chunk, so the chunk promises 16 bytes that
  // are not there.
  headerOnly.resize(20);
  Bytes noise(64, 0x5A);
  Bytes oggWithoutVorbis;
  Page(oggWithoutVorbis, 0x02, 0, 1, Bytes{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd'});
  // 256 channels of 2048 bits: the block size wraps to 0 and was divided by (SIGFPE).
  Bytes wrappedBlock = MakeWav({.channels = 256, .bits = 2048, .frames = 4});
  // 2147483648 is one more than a signed 32-bit integer can hold; both formats are tried with this
  // rate.
  Bytes hugeRate = MakeWav({.channels = 1, .rate = 0x80000000u, .bits = 8, .frames = 4});
  Bytes oggHugeRate = MakeOgg(1, 0x80000000u, 100);
  for (const Bytes* b : {&adpcm, &noFmt, &headerOnly, &noise, &oggWithoutVorbis, &wrappedBlock, &hugeRate, &oggHugeRate})
    EXPECT_EQ(AudioClip::FromBytes("bad", *b), nullptr);
  EXPECT_EQ(AudioClip::FromBytes("empty", {}), nullptr);
  EXPECT_TRUE(h.Log().Contains("AudioClip 'bad'"));
}

TEST(AudioClip, OggLengthFromTheLastGranuleOfTheVorbisStream) {
  struct Row {
    const char* name;
    Bytes bytes;
    float length;
    int channels;
  } rows[] = {
      {"stereo_44k", MakeOgg(2, 44100, 44100 * 3), 3.0f, 2},
      {"mono_22k_after_another_stream", MakeOgg(1, 22050, 11025, true), 0.5f, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto clip = AudioClip::FromBytes(r.name, r.bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Encoding(), AudioEncoding::OggVorbis);
    EXPECT_NEAR(clip->Length(), r.length, 1e-5f);
    EXPECT_EQ(clip->Channels(), r.channels);
  }
  // A file cut inside its last page keeps the pages before it.
  Bytes cut = MakeOgg(2, 1000, 4000);
  // The last page is 28 bytes of header and 100 of body, so the cut falls inside its body. The
  // length then comes from the middle page: 2000 samples at 1000 Hz.
  cut.resize(cut.size() - 50);
  auto clip = AudioClip::FromBytes("cut", cut);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 2.0f, 1e-5f);
}

// Members are built in the order declared, so h stays first: the object is created in its engine,
// and src needs go.
struct SourceFixture : ::testing::Test {
  testsupport::EngineHarness h;
  GameObject* go = GameObject::Create("loop_1");
  AudioSource* src = go->AddComponent<AudioSource>();
  AudioClipPtr clip = AudioClip::Create("click", 1000, 1, 1000);  // 1 s
  // The cast is unchecked, so it relies on the harness running the engine on the null backend. The
  // voice count shows whether sounds were given back.
  NullAudioBackend& Null() { return static_cast<NullAudioBackend&>(AudioSystem::Current()->Backend()); }
};

TEST_F(SourceFixture, TimeAdvancesAndStopsAtTheClipsEnd) {
  src->SetClip(clip);
  EXPECT_FALSE(src->IsPlaying());
  src->Play();
  EXPECT_TRUE(src->IsPlaying());
  // Three steps reach 0.75 s, sample 750 at 1000 Hz. The fourth reaches the clip's end, where a
  // source that does not loop stops, returns to 0 and gives up its voice.
  h.Step(3, 0.25f);
  EXPECT_FLOAT_EQ(src->Time(), 0.75f);
  EXPECT_EQ(src->TimeSamples(), 750);
  h.Step(1, 0.25f);
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_FLOAT_EQ(src->Time(), 0.0f);
  EXPECT_EQ(Null().VoiceCount(), 0);
}

TEST_F(SourceFixture, LoopStartTimePitchPauseAndRealTime) {
  src->SetClip(clip);
  src->SetLoop(true);
  src->SetTime(0.5f);  // before Play: where playback starts
  src->Play();
  Time::SetTimeScale(0.0f);  // sound runs on real time
  // 0.5 + 3 * 0.25 = 1.25, less one turn of 1 s. Had the time scale counted, the source would
  // still be at 0.5.
  h.Step(3, 0.25f);
  EXPECT_TRUE(src->IsPlaying());
  EXPECT_FLOAT_EQ(src->Time(), 0.25f);  // wrapped
  src->SetPitch(2.0f);
  // Pitch multiplies the speed: 0.25 + 2 * 0.25 = 0.75.
  h.Step(1, 0.25f);
  EXPECT_FLOAT_EQ(src->Time(), 0.75f);
  src->Pause();
  EXPECT_FALSE(src->IsPlaying());
  h.Step(2, 0.25f);
  EXPECT_FLOAT_EQ(src->Time(), 0.75f);
  src->UnPause();
  src->SetTime(9.0f);  // clamped to the clip
  EXPECT_FLOAT_EQ(src->Time(), 1.0f);
  // Pitch is still 2, so 1.0 + 0.5 = 1.5, which wraps to 0.5.
  h.Step(1, 0.25f);  // looping: on past the end into the next turn
  EXPECT_FLOAT_EQ(src->Time(), 0.5f);
  src->Stop();
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(Null().VoiceCount(), 0);
}

TEST_F(SourceFixture, SpatialBlendVolumeAndStopOnDisable) {
  GameObject* ear = GameObject::Create("AudioListener");
  ear->AddComponent<AudioListener>();
  src->SetClip(clip);
  src->SetVolume(0.8f);
  go->transform()->SetPosition({10, 0, 0});
  // At 10 units from the listener the 3D gain is 1/10. The blend mixes it with the 2D gain of 1:
  // at one half, 0.8 * (0.5 * 1 + 0.5 * 0.1) = 0.44.
  struct Row {
    const char* name;
    float blend;
    float volume;
    float pan;
  } rows[] = {{"2d", 0.0f, 0.8f, 0.0f}, {"3d_ten_away", 1.0f, 0.08f, 1.0f}, {"half", 0.5f, 0.44f, 0.5f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    src->SetSpatialBlend(r.blend);
    src->Play();
    h.Step(1, 0.125f);
    EXPECT_NEAR(src->EffectiveVolume(), r.volume, 1e-5f);
    EXPECT_NEAR(src->Pan(), r.pan, 1e-5f);
  }
  // The three Play calls above left a single voice, still sounding, and the one-shot adds the
  // second. Disabling the source must end both.
  src->PlayOneShot(clip, 0.5f);
  EXPECT_EQ(Null().VoiceCount(), 2);
  src->SetEnabled(false);
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(Null().VoiceCount(), 0);
  // No clip: nothing plays.
  src->SetEnabled(true);
  src->SetClip(nullptr);
  src->Play();
  EXPECT_FALSE(src->IsPlaying());
}

TEST_F(SourceFixture, DelayedPlayAndListenerPause) {
  src->SetClip(clip);
  src->PlayDelayed(0.5f);
  // The two steps use up the delay exactly, so the clip is still at 0; the third is the first to
  // move it.
  h.Step(2, 0.25f);
  EXPECT_FLOAT_EQ(src->Time(), 0.0f);
  h.Step(1, 0.25f);
  EXPECT_FLOAT_EQ(src->Time(), 0.25f);
  // The pause is static and holds this source although the test adds no listener component. It is
  // lifted again so that the time can move on from 0.25.
  AudioListener::SetPause(true);
  h.Step(2, 0.25f);
  EXPECT_FLOAT_EQ(src->Time(), 0.25f);
  AudioListener::SetPause(false);
  h.Step(1, 0.25f);
  EXPECT_FLOAT_EQ(src->Time(), 0.5f);
  Object::Destroy(go);
  h.Step(1);
  EXPECT_EQ(Null().VoiceCount(), 0);
}

TEST(AudioSource, FromATemplate) {
  testsupport::EngineHarness h;
  // The factory finds component types by name, so they are registered before the first Create.
  RegisterAudioComponents();
  auto clip = AudioClip::Create("bgm", 2000, 2, 1000);
  // The template names its clip by this path. The store is a single shared instance, so the test
  // empties it at the end to keep the asset out of later tests.
  BuiltinResources::Instance().Add(std::make_shared<SoundAsset>("Audio/Loop/bgm.ogg", clip));
  const TemplateContext assets{"music", &BuiltinResources::Instance()};
  GameObject* go = GameObject::Create("Music");
  auto* src = dynamic_cast<AudioSource*>(ComponentFactory::Create(
      "AudioSource", *go,
      nlohmann::json::parse(R"({"clip": "Audio/Loop/bgm.ogg", "volume": 0.5, "loop": true, "spatialBlend": 1,
                               "rolloffMode": "Linear"})"),
      assets));
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->Clip(), clip);
  EXPECT_TRUE(src->Loop());
  EXPECT_EQ(src->RolloffMode(), AudioRolloffMode::Linear);
  EXPECT_TRUE(src->IsPlaying());  // plays on awake once it has its clip
  auto* quiet = dynamic_cast<AudioSource*>(ComponentFactory::Create(
      "AudioSource", *GameObject::Create("Sfx"), nlohmann::json::parse(R"({"clip": "Audio/Loop/bgm.ogg", "playOnAwake": false})"),
      assets));
  ASSERT_NE(quiet, nullptr);
  EXPECT_FALSE(quiet->IsPlaying());
  EXPECT_NE(ComponentFactory::Create("AudioListener", *go, nlohmann::json::object()), nullptr);
  BuiltinResources::Instance().Clear();
}

// The first source of a run may well be made by a tween's completion, while
// the frame loop is walking its systems; adding the audio system then must
// not disturb that walk, whatever room the engine's list of systems has left.
template <int N>
struct Filler : EngineSystem {
  int Order() const override { return 1000; }  // after the tweens and the audio
};

// Each N makes a separate system type, and the fold adds those below count: 3 adds Filler<0> to
// Filler<2>. A count above the length of the sequence adds no more than the sequence has.
template <int... N>
void AddFillers(Engine& e, int count, std::integer_sequence<int, N...>) {
  ((N < count ? (void)e.AddSystem<Filler<N>>() : (void)0), ...);
}

TEST(AudioSource, FirstSourceMadeInsideAnotherSystemsPass) {
  // A new engine for each of nine list sizes, so that the late addition meets the list with
  // different amounts of room.
  for (int fillers = 0; fillers <= 8; ++fillers) {
    SCOPED_TRACE(fillers);
    testsupport::EngineHarness h;
    AddFillers(h.Engine(), fillers, std::make_integer_sequence<int, 8>{});
    GameObject* go = GameObject::Create("Button");
    AudioSource* made = nullptr;
    auto clip = AudioClip::Create("click", 500, 1, 1000);
    Tweens::DelayedCall(0.1f, [&] {
      made = go->AddComponent<AudioSource>();
      made->SetClip(clip);
      made->Play();
    });
    // 0.125 s is past the 0.1 s delay, so the callback runs inside this step.
    h.Step(1, 0.125f);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsPlaying());
    h.Step(2, 0.125f);
    // Two steps make 0.25 s, or 0.375 s if the first frame counts; the tolerance just covers that
    // 0.125 s.
    EXPECT_NEAR(made->Time(), 0.25f, 0.13f);  // the frame it was made in may or may not count
  }
}

}  // namespace
