#include "framework/ui/audio/AudioActions.h"

#include <algorithm>
#include <any>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GlobalData.h"
#include "framework/runtime/TimeModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/storage/AppSetting.h"
#include "framework/ui/audio/AudioClipLoader.h"
#include "framework/ui/audio/AudioManager.h"

namespace GameFrame {

namespace {

// Identities from a counter: unique among the sounds alive at one time.
int NextGuid() {
  static int32_t last = 0;
  last = last >= INT32_MAX ? 1 : last + 1;
  return last;
}

double Now() { return engine::Time::RealtimeSinceStartup(); }

bool ReadVoiceType(const std::any& a, int& out) {
  if (auto* v = std::any_cast<VoiceType>(&a)) out = static_cast<int>(*v);
  else if (auto* i = std::any_cast<int>(&a)) out = *i;
  else return false;
  return true;
}

bool ReadVolume(const std::any& a, float& out) {
  if (auto* f = std::any_cast<float>(&a)) out = *f;
  else if (auto* d = std::any_cast<double>(&a)) out = static_cast<float>(*d);
  else if (auto* i = std::any_cast<int>(&a)) out = static_cast<float>(*i);
  else return false;
  return true;
}

}  // namespace

// ---- base ----

std::shared_ptr<AudioActionBase> AudioActionBase::Create(AudioActionType type, engine::GameObject* root, int audioId,
                                                         Callback start, Callback end) {
  std::shared_ptr<AudioActionBase> a;
  switch (type) {
    case AudioActionType::Once:
      a = std::make_shared<AudioOnceAction>(root, audioId, std::move(start), std::move(end));
      break;
    case AudioActionType::Loop:
      a = std::make_shared<AudioLoopAction>(root, audioId, std::move(start), std::move(end));
      break;
    case AudioActionType::Fade:
      a = std::make_shared<AudioFadeAction>(root, audioId, std::move(start), std::move(end));
      break;
    case AudioActionType::LoopFade:
      a = std::make_shared<AudioLoopFadeAction>(root, audioId, std::move(start), std::move(end));
      break;
    default:
      return nullptr;
  }
  a->Attach();
  return a;
}

AudioActionBase::AudioActionBase(engine::GameObject* root, int audioId, Callback start, Callback end)
    : s_AudioId(audioId),
      s_AudioGuid(NextGuid()),
      s_AudioRoot(root),
      s_StartCall(std::move(start)),
      s_EndCall(std::move(end)) {}

AudioActionBase::~AudioActionBase() {
  // Disposed or forgotten by now, normally; a sound dropped otherwise still
  // must not leave its handlers behind.
  if (s_UpdateId != 0) UpdateManager::RemoveHandleById(s_UpdateId);
  if (volumeToken_) MsgDispatcher::RemoveEventListener(kVolumeMessage, volumeToken_);
  if (handle_) handle_->Release();
}

void AudioActionBase::Attach() {
  OnAwake();
  std::weak_ptr<AudioActionBase> weak = weak_from_this();
  s_UpdateId = UpdateManager::AddHandle(UpdateHandle([weak] {
    if (auto self = weak.lock()) self->Tick();
  }));
  volumeToken_ = MsgDispatcher::AddEventListener(kVolumeMessage, [weak](const MsgArgs* args) {
    if (auto self = weak.lock()) self->OnVolumeMessage(args);
  });
}

engine::AudioSource* AudioActionBase::GetAudioSource() const { return s_audioSource.Get(); }

float AudioActionBase::GetSettingVolume() const {
  if (s_VoiceType == static_cast<int>(VoiceType::Sound)) return GlobalData::SoundGameVolume();
  if (s_VoiceType == static_cast<int>(VoiceType::Music)) return GlobalData::MusicGameVolume();
  return 1.0f;
}

void AudioActionBase::OnStartCall() {
  if (s_StartCall) s_StartCall(s_AudioGuid);
}

void AudioActionBase::OnEndCall() {
  if (ended_) return;
  ended_ = true;
  if (s_EndCall) s_EndCall(s_AudioGuid);
}

void AudioActionBase::Play() {
  if (disposed_) return;
  host_->StartRoutine(PlayRoutine());
}

engine::Routine AudioActionBase::PlayRoutine() {
  auto row = AudioManager::Instance().GetAudioData(s_AudioId);
  if (!row || !s_AudioRoot.Get()) {
    // Waiting for a stop that may never come would keep the handler for
    // good and hold up a sequence or a single node behind it.
    EndNextFrame();
    co_return;
  }
  row_ = row;
  s_Vol = row->Vol <= 0 ? 1.0f : row->Vol;
  s_VoiceType = row->VoiceType;
  // Made apart from the co_await: GCC 12 destroys the arguments of a
  // routine called inside a co_await expression twice.
  engine::Routine play = OnPlay(row);
  co_await std::move(play);
  if (disposed_) co_return;
  if (GetAudioSource()) {
    auto self = shared_from_this();  // the start call may stop and drop this sound
    OnStartCall();
  }
}

void AudioActionBase::Stop() {
  if (disposed_) return;
  auto self = shared_from_this();
  OnStop();
}

void AudioActionBase::Tick() {
  if (disposed_) return;
  if (endFrame_ >= 0) {
    if (engine::Time::FrameCount() > endFrame_) {
      endFrame_ = -1;
      Stop();
    }
    return;
  }
  OnUpdate();
}

void AudioActionBase::EndNextFrame() { endFrame_ = engine::Time::FrameCount(); }

void AudioActionBase::OnVolumeMessage(const MsgArgs* args) {
  if (disposed_ || !args || args->size() < 2) return;
  int voice = 0;
  float volume = 0;
  if (!ReadVoiceType((*args)[0], voice) || !ReadVolume((*args)[1], volume)) return;
  RefreshAudioVolume(static_cast<VoiceType>(voice), volume);
}

void AudioActionBase::RefreshAudioVolume(VoiceType voiceType, float volume) {
  if (static_cast<int>(voiceType) != s_VoiceType) return;
  if (auto* s = GetAudioSource()) s->SetVolume(s_Vol * volume);
}

void AudioActionBase::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (s_UpdateId != 0) {
    UpdateManager::RemoveHandleById(s_UpdateId);
    s_UpdateId = 0;
  }
  if (volumeToken_) {
    MsgDispatcher::RemoveEventListener(kVolumeMessage, volumeToken_);
    volumeToken_ = 0;
  }
  OnDispose();
  ReleaseHandle();
  if (row_) {
    AudioClipLoader::UnLoadAudioClip(row_->ResPath);
    row_.reset();
  }
  // A load still under way is dropped; what it brings is given back on arrival.
  host_->StopAllRoutines();
}

void AudioActionBase::OnDispose() {
  AudioClipLoader::DestroyAudioSource(GetAudioSource());
  s_audioSource = nullptr;
}

void AudioActionBase::EndNow() {
  if (disposed_) return;
  auto self = shared_from_this();
  if (auto* s = GetAudioSource()) s->Stop();
  if (auto* once = dynamic_cast<AudioOnceAction*>(this); once && once->PlatformSoundId() != 0)
    SoundPool::StopEffect(once->PlatformSoundId());
  OnEndCall();
  Dispose();
}

void AudioActionBase::Forget() {
  disposed_ = true;
  s_UpdateId = 0;
  volumeToken_ = 0;
  handle_.reset();
  row_.reset();
  s_audioSource = nullptr;
  host_.reset();  // the engine that ran its routines is gone
}

void AudioActionBase::ReleaseHandle() {
  if (!handle_) return;
  handle_->Release();
  handle_.reset();
}

namespace {
// What a package-mode load hands over.
struct Arrival {
  bool done = false;
  PackageHandle handle;
};
}  // namespace

engine::Routine AudioActionBase::LoadClip(std::shared_ptr<const AudioData> row) {
  auto clip = std::make_shared<engine::AudioClipPtr>();
  auto arrival = std::make_shared<Arrival>();
  if (!AppSetting::UseNewRes) {
    engine::Routine load = AudioClipLoader::LoadAudioClip(row->ResPath, clip);
    co_await std::move(load);
    clip_ = *clip;
    co_return;
  }
  std::weak_ptr<AudioActionBase> weak = weak_from_this();
  AudioClipLoader::LoadAudioClipForNewRes(row->ResPath, [arrival, weak](PackageHandle h) {
    auto self = weak.lock();
    if (!self || self->disposed_) {
      // Stopped while loading: nothing plays, and the asset goes back.
      if (h) h->Release();
      return;
    }
    arrival->done = true;
    arrival->handle = std::move(h);
  });
  // A plain pointer in the condition: GCC 12 destroys what a co_await
  // expression's temporaries capture twice. The routine's frame keeps it alive.
  if (!arrival->done) {
    const Arrival* waiting = arrival.get();
    co_await engine::WaitUntil{[waiting] { return waiting->done; }};
  }
  handle_ = std::move(arrival->handle);
  clip_ = handle_ ? AudioClipLoader::ClipOf(handle_->MainObject()) : nullptr;
}

engine::AudioSource* AudioActionBase::SetUpSource(const AudioData& row, const char* prefix, float volume, bool loop) {
  auto* s = AudioClipLoader::CreateAudioSource(s_AudioRoot.Get(), prefix + std::to_string(s_AudioGuid));
  if (!s) return nullptr;
  const bool flat = row.Atype == static_cast<int>(AudioMode::A2D);
  s->SetSpatialBlend(flat ? 0.0f : 1.0f);
  if (row.Atype == static_cast<int>(AudioMode::A3D)) s->SetDopplerLevel(0);
  s->SetClip(clip_);
  s->SetVolume(volume);
  s->SetTime(static_cast<float>(row.StartTime));
  s->SetLoop(loop);
  s->Play();
  s_audioSource = s;
  hadSource_ = true;
  return s;
}

// ---- once ----

void AudioOnceAction::RefreshAudioVolume(VoiceType voiceType, float volume) {
  // A pooled sound follows its own voice type only, as every other sound does.
  if (static_cast<int>(voiceType) != s_VoiceType) return;
  if (platformId_ != 0) {
    SoundPool::SetEffectsVolume(s_Vol * volume);
    return;
  }
  AudioActionBase::RefreshAudioVolume(voiceType, volume);
}

engine::Routine AudioOnceAction::OnPlay(std::shared_ptr<const AudioData> row) {
  startTime_ = static_cast<float>(row->StartTime);
  endTime_ = static_cast<float>(row->EndTime);
  const float volume = s_Vol * GetSettingVolume();
  AudioManager& manager = AudioManager::Instance();
  const std::string pooled = manager.GetAndroidAudioID(row->id);
  if (!pooled.empty()) {
    duration_ = manager.GetOnceAudioDuration(row->ResPath);
    platformId_ = SoundPool::PlayEffect(pooled, false, 1.0f, 0.0f, volume);
    endMoment_ = Now() + duration_;
    co_return;
  }
  engine::Routine load = LoadClip(row);
  co_await std::move(load);
  if (disposed_) co_return;
  if (!clip_) {
    CLog::Error("Android平台加载Clip为空 Path==" + row->ResPath);
    endMoment_ = Now();
    co_return;
  }
  SetUpSource(*row, "once_", volume, false);
}

void AudioOnceAction::OnUpdate() {
  if (hadSource_) {
    engine::AudioSource* s = GetAudioSource();
    // Also over when the source has stopped: an end time beyond the clip is never reached.
    if (!s || !s->IsPlaying() || (endTime_ > 0 && s->Time() >= endTime_)) Finish(false);
    return;
  }
  if (endMoment_ >= 0 && Now() > endMoment_) Finish(false);
}

void AudioOnceAction::Finish(bool stopped) {
  auto self = shared_from_this();
  // A pooled sound that ran its listed time plays on to its own end.
  if (stopped && platformId_ != 0) SoundPool::StopEffect(platformId_);
  if (auto* s = GetAudioSource()) s->Stop();
  platformId_ = 0;
  endMoment_ = -1;
  OnEndCall();
  ReleaseHandle();
  Dispose();
}

// ---- loop ----

engine::Routine AudioLoopAction::OnPlay(std::shared_ptr<const AudioData> row) {
  const float volume = s_Vol * GetSettingVolume();
  engine::Routine load = LoadClip(row);
  co_await std::move(load);
  if (disposed_) co_return;
  if (!clip_) {
    EndNextFrame();
    co_return;
  }
  SetUpSource(*row, "loop_", volume, true);
}

void AudioLoopAction::OnStop() {
  if (auto* s = GetAudioSource()) s->Stop();
  OnEndCall();
  ReleaseHandle();
  Dispose();
}

// ---- fade and loop-fade ----

void AudioFadeAction::RefreshAudioVolume(VoiceType voiceType, float volume) {
  if (static_cast<int>(voiceType) == s_VoiceType) target_ = s_Vol * volume;
  AudioActionBase::RefreshAudioVolume(voiceType, volume);
}

engine::Routine AudioFadeAction::OnPlay(std::shared_ptr<const AudioData> row) {
  startTime_ = static_cast<float>(row->StartTime);
  endTime_ = static_cast<float>(row->EndTime);
  target_ = s_Vol * GetSettingVolume();
  engine::Routine load = LoadClip(row);
  co_await std::move(load);
  if (disposed_) co_return;
  if (!clip_) {
    EndNextFrame();
    co_return;
  }
  if (!SetUpSource(*row, loops_ ? "loopFade_" : "fade_", 0.0f, loops_)) co_return;
  clipLength_ = clip_->Length();
  Fade(true, FadeEnd::None);
  stopping_ = false;
}

void AudioFadeAction::Fade(bool in, FadeEnd end) {
  engine::AudioSource* s = GetAudioSource();
  if (!s) return;
  fadeEnd_ = end;
  auto* time = GameFrameEntry::HaveModule<TimeModule>();
  if (time && countdownId_ != 0) time->RemoveTime(countdownId_);
  countdownId_ = 0;
  if (!time || !time->IsInitialized) {
    // No timer to fade on: the fade is over at once.
    s->SetVolume(in ? target_ : 0.0f);
    if (!in) OnFadeDone(0, false);
    return;
  }
  // The countdown keeps the sound alive while it fades, as its node may have let go.
  auto self = std::static_pointer_cast<AudioFadeAction>(shared_from_this());
  countdownId_ = time->SetCountDownByMillisecond(
      kFadeLength, [self, in](int id) { self->OnFadeDone(id, in); },
      [self, in](int id, int remaining) { self->OnFadeTick(id, in, remaining); });
}

void AudioFadeAction::OnFadeTick(int id, bool in, int remaining) {
  if (id != countdownId_ || disposed_) return;
  engine::AudioSource* s = GetAudioSource();
  if (!s) return;
  const float r = static_cast<float>(std::clamp(remaining, 0, kFadeLength));
  const float d = static_cast<float>(kFadeLength);
  s->SetVolume(in ? target_ * (d - r) / d : target_ * r / d);
}

void AudioFadeAction::OnFadeDone(int id, bool in) {
  if (id != countdownId_ || disposed_) return;
  countdownId_ = 0;
  engine::AudioSource* s = GetAudioSource();
  if (in) {
    if (s) s->SetVolume(target_);
    return;
  }
  if (s) s->SetVolume(0);
  const FadeEnd end = fadeEnd_;
  fadeEnd_ = FadeEnd::None;
  if (end == FadeEnd::Finish) FinishStep();
  else if (end == FadeEnd::Turn) EndTurn();
}

void AudioFadeAction::OnUpdate() {
  engine::AudioSource* s = GetAudioSource();
  if (!s) {
    if (LostSource() && !stopping_) FinishStep();
    return;
  }
  const bool playing = s->IsPlaying();
  if (!playing) {
    // Over underneath: an end time beyond the clip, or the clip ran out
    // before its fade-out began. A fade-out under way finishes on its own.
    if (!stopping_) FinishStep();
    return;
  }
  if (stopping_) return;
  const float fadeSeconds = static_cast<float>(kFadeLength) / 1000.0f;
  const float threshold = endTime_ > 0 ? endTime_ - fadeSeconds : clipLength_ - fadeSeconds;
  if (s->Time() < threshold) return;
  if (!loops_) {
    OnStop();
    return;
  }
  stopping_ = true;
  turnFading_ = true;
  Fade(false, FadeEnd::Turn);
}

void AudioFadeAction::EndTurn() {
  stopping_ = false;
  turnFading_ = false;
  engine::AudioSource* s = GetAudioSource();
  if (!s) return;
  // Back to the row's start: with an end time the clip would not wrap for a while.
  s->SetTime(startTime_);
  Fade(true, FadeEnd::None);
}

void AudioFadeAction::OnStop() {
  auto self = shared_from_this();
  if (stopping_) {
    if (turnFading_) {
      // A stop during a turn's fade-out: that fade-out now ends the sound.
      turnFading_ = false;
      fadeEnd_ = FadeEnd::Finish;
      return;
    }
    ReleaseHandle();
    Dispose();
    return;
  }
  stopping_ = true;
  engine::AudioSource* s = GetAudioSource();
  if (!s) {
    // Nothing to fade: a stop during the load or without a clip ends now.
    FinishStep();
    return;
  }
  target_ = s->Volume() * GetSettingVolume();
  Fade(false, FadeEnd::Finish);
}

void AudioFadeAction::FinishStep() {
  auto self = shared_from_this();
  if (auto* s = GetAudioSource()) s->Stop();
  OnEndCall();
  ReleaseHandle();
  Dispose();
  stopping_ = false;
}

void AudioFadeAction::OnDispose() {
  if (countdownId_ != 0) {
    if (auto* time = GameFrameEntry::HaveModule<TimeModule>()) time->RemoveTime(countdownId_);
    countdownId_ = 0;
  }
  AudioActionBase::OnDispose();
}

}  // namespace GameFrame
