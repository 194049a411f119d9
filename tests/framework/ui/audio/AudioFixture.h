#pragma once
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/Services.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/GlobalData.h"
#include "framework/runtime/TimeModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/runtime/WallClock.h"
#include "framework/ui/audio/AudioComposites.h"
#include "framework/ui/audio/AudioManager.h"
#include "framework/ui/audio/UIAudioManager.h"
#include "framework/storage/UserDataPrefs.h"
#include "tests/framework/resources/ResourcesFixture.h"
#include "tests/support/ServiceUse.h"

namespace audiotest {

using namespace GameFrame;

// The platform's sound pool as a recording: ids from 1.
class RecordingSoundPool : public ISoundPoolService {
 public:
  struct PlayCall {
    std::string path;
    bool loop;
    float pitch, pan, gain;
  };
  std::vector<std::string> preloads;
  std::vector<PlayCall> plays;
  std::vector<int> stops;
  std::vector<float> volumes;
  int ends = 0;
  int next = 1;
  void PreloadEffect(const std::string& paths) override { preloads.push_back(paths); }
  int PlayEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
    plays.push_back({path, loop, pitch, pan, gain});
    return next++;
  }
  void StopEffect(int id) override { stops.push_back(id); }
  void SetEffectsVolume(float v) override { volumes.push_back(v); }
  void End() override { ++ends; }
};

// The sound table of the tests: a row of each kind, a Music row, pooled rows
// and a duplicate id. Clips: One (1 s), Three (3 s), Five (5 s), Ten (10 s).
inline const char* kAudioConfig = R"({"Datas":[
  {"id":1,"VoiceType":2,"Atype":1,"Ptype":1,"Vol":0.8,"ResPath":"Audio/Sfx/Three.wav"},
  {"id":2,"VoiceType":2,"Atype":1,"Ptype":1,"EndTime":2,"ResPath":"Audio/Sfx/Three.wav"},
  {"id":3,"VoiceType":2,"Atype":1,"Ptype":1,"EndTime":5,"ResPath":"Audio/Sfx/Three.wav"},
  {"id":4,"VoiceType":1,"Atype":1,"Ptype":2,"Vol":0,"ResPath":"Audio/Sfx/One.wav"},
  {"id":5,"VoiceType":2,"Atype":1,"Ptype":3,"ResPath":"Audio/Sfx/Five.wav"},
  {"id":6,"VoiceType":2,"Atype":1,"Ptype":3,"EndTime":8,"ResPath":"Audio/Sfx/Ten.wav"},
  {"id":7,"VoiceType":1,"Atype":1,"Ptype":4,"ResPath":"Audio/Sfx/Five.wav"},
  {"id":8,"VoiceType":1,"Atype":1,"Ptype":4,"StartTime":1,"EndTime":3,"ResPath":"Audio/Sfx/Five.wav"},
  {"id":9,"VoiceType":2,"Atype":1,"Ptype":1,"ResPath":"Audio/Sfx/Missing.wav"},
  {"id":10,"VoiceType":2,"Atype":1,"Ptype":1,"Vol":0.6,"ResPath":"Audio/Once/Click.wav"},
  {"id":11,"VoiceType":2,"Atype":2,"Ptype":1,"ResPath":"Audio/Sfx/One.wav"},
  {"id":12,"VoiceType":2,"Atype":1,"Ptype":3,"ResPath":"Audio/Sfx/Missing.wav"},
  {"id":13,"VoiceType":2,"Atype":1,"Ptype":2,"ResPath":"Audio/Sfx/Missing.wav"},
  {"id":14,"VoiceType":2,"Atype":1,"Ptype":9,"ResPath":"Audio/Sfx/One.wav"},
  {"id":15,"VoiceType":2,"Atype":1,"Ptype":3,"EndTime":8,"ResPath":"Audio/Sfx/Five.wav"},
  {"id":1005,"VoiceType":2,"Atype":1,"Ptype":1,"ResPath":"Audio/Sfx/One.wav"},
  {"id":1006,"VoiceType":1,"Atype":1,"Ptype":2,"ResPath":"Audio/Sfx/Three.wav"},
  {"id":1,"VoiceType":2,"Atype":1,"Ptype":1,"ResPath":"Audio/Sfx/Ten.wav"}]})";
inline const char* kOnceAudioConfig = R"({"AudioInfos":[{"Name":"Audio/Once/Click.wav","Length":"0.5"}]})";

// A headless engine with the bundle modules over packed sound clips, the
// time module on a hand-moved wall clock (fades count on it), the update
// manager, a recording sound pool and a journal of the start and end messages.
class AudioFixture : public restest::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    ConfigRead::Reset();
    ConfigRead::IsUserJsonUtility = true;
    UserDataPrefs::ResetForTests();
    UserDataPrefs::OnInit();  // the volume settings live there
    AudioManager::Instance().ResetForRestart();
    services.Use<ISoundPoolService>(&pool);
  }
  void TearDown() override {
    AudioManager::Instance().Destroy();
    AudioManager::Instance().ResetForRestart();
    services.Clear();
    ConfigRead::Reset();
    ResourcesFixture::TearDown();
  }

  std::filesystem::path Content() { return h.Root() / "audiocontent"; }

  // Packs the clips and the tables, boots the bundle modules and the time module, reads the tables.
  void BootAudio(const std::string& audioConfig = kAudioConfig, const std::string& onceConfig = kOnceAudioConfig) {
    using testsupport::Wav;
    restest::WriteText(Content() / "Audio/Sfx/One.wav", Wav(8000));
    restest::WriteText(Content() / "Audio/Sfx/Three.wav", Wav(24000));
    restest::WriteText(Content() / "Audio/Sfx/Five.wav", Wav(40000));
    restest::WriteText(Content() / "Audio/Sfx/Ten.wav", Wav(80000));
    restest::WriteText(Content() / "Audio/Once/Click.wav", Wav(4000));
    restest::WriteText(Content() / "config/AudioConfig.json", audioConfig);
    if (!onceConfig.empty()) restest::WriteText(Content() / "config/OnceAudioConfig.json", onceConfig);
    BootContent(Content());
  }

  // Packs `content`, boots the bundle modules and the time module over it, reads its tables.
  void BootContent(const std::filesystem::path& content) {
    PackOptions o;
    o.contentDir = content.string();
    Pack(o);
    ASSERT_TRUE(Boot());
    ConfigRead::SetConfigRes(std::make_shared<DirectoryTextSource>(content / "config"));
    StartAudio();
  }

  // The time module, the update manager and the message journal, then the audio set-up.
  void StartAudio() {
    bool timeReady = false;
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<TimeModule>(), [&] { timeReady = true; });
    ASSERT_TRUE(timeReady);
    UpdateManager::Instance();
    Step();
    journal.clear();
    for (const char* m : {AudioCompositeBase::kStartMessage, AudioCompositeBase::kEndMessage}) {
      std::string name = m;
      MsgDispatcher::AddEventListener(name, [this, name](const MsgArgs* a) {
        journal.push_back(name + ":" + std::to_string(std::any_cast<int>((*a)[0])));
      });
    }
    handlersAtStart = UpdateManager::Instance()->RegisteredCount();
    listenersAtStart = MsgDispatcher::ListenerCount();
    AudioManager::Instance().InitAudioManager();
  }

  // One frame of 1/60 s on every clock: the wall clock (fades), the engine
  // (sources, per-frame handlers, routines), the bundle and time modules.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.AdvanceMilliseconds(1000.0 / 60.0);
      ResourcesFixture::Step();
      if (auto* t = GameFrameEntry::HaveModule<TimeModule>()) t->Update(kFrame, kFrame);
    }
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Steps until `done`, at most `limit` frames.
  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }

  UIAudioManager& UI() { return UIAudioManager::Instance(); }
  std::vector<int> PlayParallel(std::vector<int> ids) {
    auto r = UI().Play(AudioCompositeType::Parallel, ids);
    return r ? *r : std::vector<int>{};
  }
  // The source of a playing sound, found by its name under "AudioRoot".
  engine::AudioSource* SourceOf(const std::string& prefix, int guid) {
    engine::GameObject* root = AudioManager::Instance().AudioRoot();
    if (!root) return nullptr;
    const std::string name = prefix + std::to_string(guid);
    std::function<engine::AudioSource*(engine::Transform*)> find = [&](engine::Transform* t) -> engine::AudioSource* {
      for (int i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        if (c->gameObject()->Name() == name && !c->gameObject()->IsDestroying())
          return c->gameObject()->GetComponent<engine::AudioSource>();
        if (auto* s = find(c)) return s;
      }
      return nullptr;
    };
    return find(root->transform());
  }
  size_t Count(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }
  std::string Start(int guid) const { return std::string("AudioPlayStart:") + std::to_string(guid); }
  std::string End(int guid) const { return std::string("AudioPlayEnd:") + std::to_string(guid); }
  // The per-frame handlers and bus subscriptions are back where they were before any sound.
  void ExpectNothingLeft() {
    Step(2);  // handler removals are carried out on the next frame
    EXPECT_EQ(UpdateManager::Instance()->RegisteredCount(), handlersAtStart);
    EXPECT_EQ(UpdateManager::Instance()->HandleCount(), handlersAtStart);
    EXPECT_EQ(MsgDispatcher::Instance().Count(AudioActionBase::kVolumeMessage), 0u);
  }

  ManualWallClock clock;
  ScopedWallClock useClock{clock};
  RecordingSoundPool pool;
  testsupport::ServiceUse services;
  std::vector<std::string> journal;
  size_t handlersAtStart = 0;
  size_t listenersAtStart = 0;
};

}  // namespace audiotest
