#include "tests/framework/ui/audio/AudioFixture.h"

using namespace GameFrame;
using audiotest::AudioFixture;

namespace {

class ActionsTest : public AudioFixture {
 protected:
  // Plays one id on the shared parallel node and steps until its source plays; the source.
  engine::AudioSource* PlayAndWait(int id, const char* prefix, int& guid) {
    auto ids = PlayParallel({id});
    if (ids.size() != 1) return nullptr;
    guid = ids[0];
    StepUntil([&] { return Count(Start(guid)) == 1; }, 30);
    return SourceOf(prefix, guid);
  }
  // Seconds from now until the end message of `guid`, at most `limit` seconds.
  float SecondsUntilEnd(int guid, float limit = 12) {
    int frames = 0;
    while (Count(End(guid)) == 0 && frames < static_cast<int>(limit * 60)) {
      Step();
      ++frames;
    }
    return static_cast<float>(frames) / 60.0f;
  }
};

// The volume of a fading sound at moments after its start.
struct FadePoint {
  float at;      // seconds after the start
  float volume;  // expected, +-0.05
};

struct FadeCase {
  const char* name;
  int id;
  std::vector<FadePoint> points;
  float endsAt;  // seconds after the start; 0: it loops on
};

TEST_F(ActionsTest, FadesFollowTheirTimeline) {
  const FadeCase cases[] = {
      {"fade on a 5 s clip", 5, {{0.5f, 0.5f}, {1.2f, 1}, {3.9f, 1}, {4.5f, 0.5f}}, 5.0f},
      {"fade with end time 8", 6, {{0.5f, 0.5f}, {6.9f, 1}, {7.5f, 0.5f}}, 8.0f},
      {"fade with end time 8 on a 5 s clip ends with the clip", 15, {{0.5f, 0.5f}, {4.5f, 1}}, 5.0f},
      {"loop-fade turn", 7, {{0.5f, 0.5f}, {4.5f, 0.5f}, {5.5f, 0.5f}, {6.2f, 1}}, 0},
  };
  BootAudio();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int guid = 0;
    engine::AudioSource* s = PlayAndWait(c.id, c.id == 7 ? "loopFade_" : "fade_", guid);
    ASSERT_NE(s, nullptr);
    float elapsed = 0;
    for (const auto& p : c.points) {
      StepSeconds(p.at - elapsed);
      elapsed = p.at;
      ASSERT_NE(SourceOf(c.id == 7 ? "loopFade_" : "fade_", guid), nullptr) << "at " << p.at;
      EXPECT_NEAR(s->Volume(), p.volume, 0.05f) << "at " << p.at;
    }
    EXPECT_EQ(Count(End(guid)), 0u);
    if (c.endsAt > 0) {
      const float rest = SecondsUntilEnd(guid);
      EXPECT_NEAR(elapsed + rest, c.endsAt, 0.1f);
      StepSeconds(1);
      EXPECT_EQ(Count(End(guid)), 1u);
    } else {
      UI().StopParallelAudioByGUID(guid);
      EXPECT_NEAR(SecondsUntilEnd(guid, 2), 1.0f, 0.1f);  // a stop fades out first
    }
    ExpectNothingLeft();
  }
}

TEST_F(ActionsTest, LoopFadeWithEndTimeTurnsBackToItsStart) {
  BootAudio();
  int guid = 0;
  engine::AudioSource* s = PlayAndWait(8, "loopFade_", guid);  // start 1 s, end 3 s, 5 s clip
  ASSERT_NE(s, nullptr);
  float latest = 0, loudestAfterTurn = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    Step();
    latest = std::max(latest, s->Time());
    if (i > 150) loudestAfterTurn = std::max(loudestAfterTurn, s->Volume());
  }
  EXPECT_LT(latest, 3.1f);  // never plays on past the end time
  EXPECT_GT(loudestAfterTurn, 0.9f);  // and fades in fully after each turn
  EXPECT_EQ(Count(End(guid)), 0u);
}

TEST_F(ActionsTest, LoopFadeStoppedDuringATurnEndsWithThatFadeOut) {
  BootAudio();
  int guid = 0;
  ASSERT_NE(PlayAndWait(7, "loopFade_", guid), nullptr);
  StepSeconds(4.5f);  // half-way through the turn's fade-out
  UI().StopParallelAudioByGUID(guid);
  EXPECT_NEAR(SecondsUntilEnd(guid, 2), 0.5f, 0.1f);
  EXPECT_EQ(Count(End(guid)), 1u);
  ExpectNothingLeft();
}

TEST_F(ActionsTest, FadeStoppedTwiceEndsWithoutItsEndCall) {
  BootAudio();
  int guid = 0;
  engine::AudioSource* s = PlayAndWait(5, "fade_", guid);
  ASSERT_NE(s, nullptr);
  StepSeconds(1.5f);
  UI().StopParallelAudioByGUID(guid);
  StepSeconds(0.5f);
  EXPECT_NEAR(s->Volume(), 0.5f, 0.05f);  // fading out from where it was
  UI().StopParallelAudioByGUID(guid);
  Step();
  EXPECT_EQ(SourceOf("fade_", guid), nullptr);
  StepSeconds(1.5f);
  EXPECT_EQ(Count(End(guid)), 0u);
  ExpectNothingLeft();
}

TEST_F(ActionsTest, VolumesFollowThePlayerSettings) {
  BootAudio();
  GlobalData::SetSoundGameVolume(0.5f);
  GlobalData::SetMusicGameVolume(0.7f);
  int music = 0, sound = 0;
  engine::AudioSource* m = PlayAndWait(4, "loop_", music);  // Vol 0: base 1
  engine::AudioSource* s = PlayAndWait(1, "once_", sound);  // Vol 0.8
  ASSERT_TRUE(m && s);
  EXPECT_FLOAT_EQ(m->Volume(), 0.7f);
  EXPECT_FLOAT_EQ(s->Volume(), 0.4f);

  MsgDispatcher::SendMessage(AudioActionBase::kVolumeMessage, VoiceType::Sound, 1.0f);
  EXPECT_FLOAT_EQ(s->Volume(), 0.8f);
  EXPECT_FLOAT_EQ(m->Volume(), 0.7f);
  MsgDispatcher::SendMessage(AudioActionBase::kVolumeMessage, VoiceType::Music, 1.0f);
  EXPECT_FLOAT_EQ(s->Volume(), 0.8f);
  EXPECT_FLOAT_EQ(m->Volume(), 1.0f);
  MsgDispatcher::SendMessage(AudioActionBase::kVolumeMessage, VoiceType::Music);  // one argument: ignored
  MsgDispatcher::SendMessage(AudioActionBase::kVolumeMessage, VoiceType::Sound, std::string("0.1"));
  EXPECT_FLOAT_EQ(s->Volume(), 0.8f);
}

TEST_F(ActionsTest, PooledSoundFollowsOnlyItsOwnVoice) {
  BootAudio();
  GlobalData::SetSoundGameVolume(0.5f);
  auto ids = PlayParallel({10});  // Vol 0.6, pooled
  ASSERT_EQ(pool.plays.size(), 1u);
  EXPECT_EQ(pool.plays[0].path, "Android/CarPark/audio/once/Click.wav");
  EXPECT_FALSE(pool.plays[0].loop);
  EXPECT_FLOAT_EQ(pool.plays[0].pitch, 1.0f);
  EXPECT_FLOAT_EQ(pool.plays[0].pan, 0.0f);
  EXPECT_FLOAT_EQ(pool.plays[0].gain, 0.3f);
  MsgDispatcher::SendMessage(AudioActionBase::kVolumeMessage, VoiceType::Music, 1.0f);
  EXPECT_TRUE(pool.volumes.empty());
  MsgDispatcher::SendMessage(AudioActionBase::kVolumeMessage, VoiceType::Sound, 1.0f);
  EXPECT_EQ(pool.volumes, std::vector<float>{0.6f});
}

struct OnceCase {
  const char* name;
  int id;
  float endsAt;  // seconds after its start (a pooled sound and a missing clip: after the request)
};

TEST_F(ActionsTest, OnceSoundsEnd) {
  const OnceCase cases[] = {
      {"end time 2 on a 3 s clip", 2, 2.0f},
      {"end time 0 on a 3 s clip", 1, 3.0f},
      {"end time 5 on a 3 s clip ends with the clip", 3, 3.0f},
      {"pooled, listed for 0.5 s", 10, 0.5f},
      {"missing clip: the frame after its load", 9, 0.1f},
  };
  BootAudio();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ids = PlayParallel({c.id});
    ASSERT_EQ(ids.size(), 1u);
    const bool onSource = c.id != 10 && c.id != 9;
    if (onSource) {
      ASSERT_TRUE(StepUntil([&] { return Count(Start(ids[0])) == 1; }, 30));
    }
    EXPECT_NEAR(SecondsUntilEnd(ids[0]), c.endsAt, onSource ? 0.05f : 0.2f);
    StepSeconds(0.5f);
    EXPECT_EQ(Count(End(ids[0])), 1u);
    ExpectNothingLeft();
  }
  EXPECT_TRUE(h.Log().Contains("Android平台加载Clip为空 Path==Audio/Sfx/Missing.wav"));
  EXPECT_TRUE(pool.stops.empty());  // a pooled sound that ran its time plays on to its own end
}

TEST_F(ActionsTest, StoppedPooledSoundStopsOnThePlatform) {
  BootAudio();
  auto ids = PlayParallel({10});
  Step();
  UI().StopParallelAudioByGUID(ids[0]);
  EXPECT_EQ(pool.stops, std::vector<int>{1});
  EXPECT_EQ(Count(End(ids[0])), 1u);
  ExpectNothingLeft();
}

TEST_F(ActionsTest, SoundsThatCannotPlayEndOnTheNextFrame) {
  BootAudio();
  // A loop and a fade without a clip, an id without a row, a row of no known kind.
  auto ids = PlayParallel({13, 12, 999});
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(PlayParallel({14}), std::vector<int>{0});
  StepSeconds(0.5f);
  for (int guid : ids) {
    EXPECT_EQ(Count(End(guid)), 1u);
    EXPECT_EQ(Count(Start(guid)), 0u);
  }
  ExpectNothingLeft();
}

TEST_F(ActionsTest, ThreeDSoundHasNoDoppler) {
  BootAudio();
  int flat = 0, placed = 0;
  engine::AudioSource* a = PlayAndWait(1005, "once_", flat);
  engine::AudioSource* b = PlayAndWait(11, "once_", placed);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->SpatialBlend(), 0.0f);
  EXPECT_EQ(a->DopplerLevel(), 1.0f);
  EXPECT_EQ(b->SpatialBlend(), 1.0f);
  EXPECT_EQ(b->DopplerLevel(), 0.0f);
  EXPECT_FALSE(b->Loop());
}

}  // namespace
