// Targets on this machine: one frame with 500 live sounds, half of them
// fading, under 0.2 ms; one "GlobalVolumeChange" reaching all 500 under 0.1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/boot/CoreRegistration.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ConfigRead.h"
#include "framework/runtime/TimeModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "framework/ui/audio/AudioActions.h"
#include "framework/ui/audio/AudioManager.h"
#include "framework/ui/audio/UIAudioManager.h"
#include "tests/framework/ui/audio/PackageDouble.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

// 250 looping sounds and 250 sounds fading in, on clips handed over at once
// by a package double; frames move the wall clock the fades count on.
class Sounds {
 public:
  Sounds() {
    RegisterCoreTypes();
    AppSetting::UseNewRes = true;
    ConfigRead::Reset();
    ConfigRead::SetUseNewRes(true);
    ConfigRead::IsUserJsonUtility = true;
    tables_->texts["AudioConfig"] = R"({"Datas":[
      {"id":1,"VoiceType":2,"Atype":1,"Ptype":2,"ResPath":"Audio/Loop.wav"},
      {"id":2,"VoiceType":2,"Atype":1,"Ptype":3,"ResPath":"Audio/Fade.wav"}]})";
    ConfigRead::SetNewResSource(tables_);
    package_.AddClip("audio/loop.wav", 30);
    package_.AddClip("audio/fade.wav", 30);
    PackageResources::Set(&package_);
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<TimeModule>(), nullptr);
    UpdateManager::Instance();
    Restart();
  }
  ~Sounds() {
    AudioManager::Instance().Destroy();
    PackageResources::Set(nullptr);
    GameFrameEntry::Shutdown();
    GameFrameEntry::ResetForTests();
    ConfigRead::Reset();
    AppSetting::ResetForTests();
  }
  // Every sound anew: the fades start again from silence.
  void Restart() {
    AudioManager::Instance().Destroy();
    AudioManager::Instance().InitAudioManager();
    for (int i = 0; i < 250; ++i) UIAudioManager::Instance().Play(AudioCompositeType::Parallel, {1, 2});
    Frame();
  }
  void Frame() {
    clock_.AdvanceMilliseconds(1000.0 / 60.0);
    h_.Step();
    GameFrameEntry::GetModule<TimeModule>()->Update(h_.kFrame, h_.kFrame);
  }

 private:
  testsupport::EngineHarness h_;
  ManualWallClock clock_;
  ScopedWallClock useClock_{clock_};
  std::shared_ptr<audiotest::TextMap> tables_ = std::make_shared<audiotest::TextMap>();
  audiotest::PackageDouble package_;
};

void BM_FrameWith500Sounds(benchmark::State& state) {
  Sounds sounds;
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 50 == 0) {  // before the fades are over
      state.PauseTiming();
      sounds.Restart();
      state.ResumeTiming();
    }
    sounds.Frame();
  }
}
BENCHMARK(BM_FrameWith500Sounds)->Unit(benchmark::kMicrosecond);

void BM_VolumeChangeReaches500Sounds(benchmark::State& state) {
  Sounds sounds;
  float v = 0.5f;
  for (auto _ : state) {
    MsgDispatcher::SendMessage(AudioActionBase::kVolumeMessage, VoiceType::Sound, v);
    v = v > 0.9f ? 0.5f : v + 0.01f;
  }
}
BENCHMARK(BM_VolumeChangeReaches500Sounds)->Unit(benchmark::kMicrosecond);

}  // namespace
