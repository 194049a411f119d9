/*
 * Checks how the audio manager builds itself from its tables and how it takes itself down again.
 * The set-up tests feed JSON text through SetUpTables() and read the outcome from lookups, log
 * lines and the list handed to the sound pool's preload. The teardown tests instead use the
 * fixture's BootAudio(), start sounds of several kinds, and count start and end lines in the
 * journal. Between them they hold the manager to two rules: a failed or finished set-up can be
 * followed by a new one, and a sound that began reports its end once.
 */
#include "framework/ui/audio/AudioClipLoader.h"
#include "tests/framework/ui/audio/AudioFixture.h"
#include "tests/framework/ui/audio/PackageDouble.h"

using namespace GameFrame;
using audiotest::AudioFixture;

namespace {

using audiotest::TextMap;

class SetupTest : public AudioFixture {
 protected:
  // Tables only: no clips, no bundle modules.
  void SetUpTables(const std::string& audioConfig, std::optional<std::string> onceConfig = std::nullopt) {
    // The source has to be installed before InitAudioManager(), which reads the tables from it.
    // Leaving out onceConfig means that a lookup of "OnceAudioConfig" finds nothing.
    tables = std::make_shared<TextMap>();
    tables->texts["AudioConfig"] = audioConfig;
    if (onceConfig) tables->texts["OnceAudioConfig"] = *onceConfig;
    ConfigRead::SetConfigRes(tables);
    AudioManager::Instance().InitAudioManager();
  }
  std::shared_ptr<TextMap> tables;
};

TEST_F(SetupTest, DuplicateIdKeepsTheFirstRowAndStillCountsAsPooled) {
  SetUpTables(R"({"Datas":[{"id":1,"Ptype":1,"ResPath":"Audio/Sfx/A.wav"},
                           {"id":1,"Ptype":1,"ResPath":"Audio/Once/B.wav"}]})",
              R"({"AudioInfos":[]})");
  AudioManager& m = AudioManager::Instance();
  ASSERT_TRUE(m.IsSetup());
  EXPECT_EQ(m.GetAudioData(1)->ResPath, "Audio/Sfx/A.wav");
  EXPECT_EQ(m.GetAudioData(1)->VoiceType, static_cast<int>(VoiceType::Sound));  // the default voice
  EXPECT_TRUE(h.Log().Contains("表[音效表]中有相同键(1)"));
  // The second row is dropped as a duplicate, yet its Audio/Once path has already switched the
  // pooled durations on. The flag therefore says that such a row was seen, not that one was kept.
  EXPECT_TRUE(m.UsesOnceAudio());
  EXPECT_TRUE(h.Log().Contains("检测到音频表中使用了OnceAudio音频开启OnceAudio配置加载"));
  EXPECT_EQ(m.GetAndroidAudioID(1), "");  // the kept row is no pooled sound
  // Preload is still called once, with an empty list, when no kept row is pooled.
  EXPECT_EQ(pool.preloads, std::vector<std::string>{""});
}

TEST_F(SetupTest, NoPooledRowsReadsNoDurationsAndPreloadsNothing) {
  SetUpTables(R"({"Datas":[{"id":1,"Ptype":1,"ResPath":"Audio/Sfx/A.wav"}]})");
  AudioManager& m = AudioManager::Instance();
  EXPECT_FALSE(m.UsesOnceAudio());
  EXPECT_FALSE(h.Log().Contains("OnceAudioConfig"));
  EXPECT_EQ(pool.preloads, std::vector<std::string>{""});
  // With pooling off, asking for a duration answers 0 and logs the misuse instead of searching a
  // table that was not read.
  EXPECT_EQ(m.GetOnceAudioDuration("Audio/Sfx/A.wav"), 0.0f);
  EXPECT_TRUE(h.Log().Contains("isUseOnceAudio is false，should not be here OnceAudioName=Audio/Sfx/A.wav"));
  ASSERT_NE(m.AudioRoot(), nullptr);
  EXPECT_NE(m.Listener(), nullptr);
}

TEST_F(SetupTest, PooledPathsAndNames) {
  // The second path has its Audio/Once part in capitals and below another folder. It still counts
  // as pooled, so the match ignores case and does not need to be at the start.
  SetUpTables(R"({"Datas":[{"id":7,"Ptype":1,"ResPath":"Audio/Once/Click.wav"},
                           {"id":8,"Ptype":1,"ResPath":"Sounds/AUDIO/ONCE/Pop.ogg"}]})",
              R"({"AudioInfos":[{"Name":"Audio/Once/Click.wav","Length":"0.25"}]})");
  AudioManager& m = AudioManager::Instance();
  // Only the folders are lower-cased; the file name keeps its case, so "Audio/Once/Click.wav"
  // becomes "audio/once/Click.wav" behind the platform prefix.
  EXPECT_EQ(m.GetAndroidAudioID(7), "Android/CarPark/audio/once/Click.wav");
  EXPECT_EQ(m.GetAndroidAudioID(8), "Android/CarPark/sounds/audio/once/Pop.ogg");
  EXPECT_EQ(pool.preloads,
            std::vector<std::string>{"Android/CarPark/audio/once/Click.wav,Android/CarPark/sounds/audio/once/Pop.ogg,"});
  EXPECT_TRUE(h.Log().Contains("SDK加载音频路径：Android/CarPark/audio/once/Click.wav"));
  EXPECT_FLOAT_EQ(m.GetOnceAudioDuration("Audio/Once/Click.wav"), 0.25f);
  // Pooled but without a duration row: the answer is 0 and the missing name is logged.
  EXPECT_EQ(m.GetOnceAudioDuration("Sounds/AUDIO/ONCE/Pop.ogg"), 0.0f);
  EXPECT_TRUE(h.Log().Contains("OnceAudioName not exist name==Sounds/AUDIO/ONCE/Pop.ogg"));
  // The asset name drops folders and extension, while the bundle name lower-cases the whole path,
  // keeps ".wav" and appends its own suffix.
  EXPECT_EQ(AudioClipLoader::AssetNameOf("Audio/Once/Click.wav"), "Click");
  EXPECT_EQ(AudioClipLoader::BundleNameOf("Audio/Once/Click.wav"), "audio/once/click.wav.engine3d");
}

TEST_F(SetupTest, MissingConfigurationLeavesItUnsetAndTriesAgainLater) {
  AudioManager& m = AudioManager::Instance();
  // No table source is set yet. The failed attempt must not mark the manager as set up, or the
  // second InitAudioManager() inside SetUpTables() would have no effect.
  m.InitAudioManager();
  EXPECT_TRUE(h.Log().Contains("Audio:配置文件AB资源为null"));
  EXPECT_FALSE(m.IsSetup());
  EXPECT_EQ(m.GetAudioData(1), nullptr);
  SetUpTables(R"({"Datas":[{"id":1,"Ptype":1,"ResPath":"Audio/Sfx/A.wav"}]})");
  EXPECT_TRUE(m.IsSetup());
  EXPECT_NE(m.GetAudioData(1), nullptr);
}

TEST_F(SetupTest, BadTableIsLoggedAndPlaysNothing) {
  // The id is text where a number is expected. The table is logged as failed and no row from it
  // can be looked up.
  SetUpTables(R"({"Datas":[{"id":"one"}]})");
  EXPECT_TRUE(h.Log().Contains("Audio:AudioConfig读取失败"));
  EXPECT_EQ(AudioManager::Instance().GetAudioData(1), nullptr);
}

TEST_F(SetupTest, NodeIdsAreDistinctAndNamedByKind) {
  SetUpTables(R"({"Datas":[]})");
  AudioManager& m = AudioManager::Instance();
  // One node of each kind, to show that the three kinds draw distinct ids and that each root
  // object is named by its kind and id.
  auto* a = m.CreateNode(AudioCompositeType::Parallel);
  auto* b = m.CreateNode(AudioCompositeType::Sequence);
  auto* c = m.CreateNode(AudioCompositeType::Single);
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a->NodeId(), b->NodeId());
  EXPECT_NE(b->NodeId(), c->NodeId());
  EXPECT_EQ(a->GetAudioRoot()->Name(), "parallel_" + std::to_string(a->NodeId()));
  EXPECT_EQ(b->GetAudioRoot()->Name(), "sequence_" + std::to_string(b->NodeId()));
  EXPECT_EQ(c->GetAudioRoot()->Name(), "single_" + std::to_string(c->NodeId()));
  EXPECT_EQ(a->GetAudioRoot()->transform()->Parent()->gameObject(), m.AudioRoot());
  EXPECT_EQ(m.NodeCount(), 3u);
}

// "ExitGame" reaches the audio service: every sound ends at once, then a new set-up plays again.
TEST_F(SetupTest, ExitGameTearsDownAndANewSetUpPlaysAgain) {
  // Registers the manager as the audio service, so that the Services::Audio() calls below reach
  // the same instance the test inspects.
  services.Use<IAudioService>(&AudioManager::Instance());
  BootAudio();
  auto ids = PlayParallel({4, 5, 10});  // a loop, a fade and a pooled sound
  UI().Play(AudioCompositeType::Sequence, {1005, 1005});
  UI().Play(AudioCompositeType::Single, {5});
  // Waits for the loop and the fade only; the pooled sound is left out because it writes no start
  // line to the journal.
  ASSERT_TRUE(StepUntil([&] { return Count(Start(ids[0])) + Count(Start(ids[1])) == 2; }));
  Step(5);
  const size_t startsBefore = std::count_if(journal.begin(), journal.end(),
                                            [](const std::string& l) { return l.rfind("AudioPlayStart", 0) == 0; });
  ASSERT_EQ(startsBefore, 4u);  // two parallel, the sequence's head, the single

  Services::Audio()->DestroyAudioManager();
  // The pool itself is ended once, and the single pooled sound is stopped on it by its stream
  // number.
  EXPECT_EQ(pool.ends, 1);
  EXPECT_EQ(pool.stops, std::vector<int>{1});
  for (int g : ids) EXPECT_EQ(Count(End(g)), 1u);
  // Five ends against four starts: two parallel clips, the head of the sequence and the single
  // make four, and the pooled sound adds an end without a start line.
  const size_t ends = std::count_if(journal.begin(), journal.end(),
                                    [](const std::string& l) { return l.rfind("AudioPlayEnd", 0) == 0; });
  EXPECT_EQ(ends, 5u);  // every sound that began, once; the queued one never began
  AudioManager& m = AudioManager::Instance();
  EXPECT_EQ(m.GetAudioData(4), nullptr);
  EXPECT_EQ(m.NodeCount(), 0u);
  EXPECT_EQ(m.AudioRoot(), nullptr);
  StepSeconds(2);  // no countdown or end call runs on what was torn down
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& l) { return l.rfind("AudioPlayEnd", 0) == 0; }),
            5u);
  ExpectNothingLeft();

  // The same instance is set up again after its teardown, so nothing left from the first round may
  // block loading or playing.
  Services::Audio()->InitAudioManager();
  auto again = PlayParallel({1005});
  EXPECT_TRUE(StepUntil([&] { return Count(Start(again[0])) == 1; }));
  EXPECT_NE(m.AudioRoot(), nullptr);
}

TEST_F(SetupTest, TeardownEndsASoundStillFadingOutFromAVoiceStop) {
  BootAudio();
  auto* node = AudioManager::Instance().CreateNode(AudioCompositeType::Parallel);
  auto ids = *node->Play({5});
  ASSERT_TRUE(StepUntil([&] { return Count(Start(ids[0])) == 1; }));
  // A stop by voice begins a fade and reports no end yet. Destroy() then has to report that end at
  // once, since the fade will not get to finish.
  node->Stop(static_cast<int>(VoiceType::Sound));  // starts its fade-out
  EXPECT_EQ(Count(End(ids[0])), 0u);
  AudioManager::Instance().Destroy();
  EXPECT_EQ(Count(End(ids[0])), 1u);
  // Long enough for a leftover fade to show itself; the count must stay at one.
  StepSeconds(1.5f);
  EXPECT_EQ(Count(End(ids[0])), 1u);
  ExpectNothingLeft();
}

}  // namespace
