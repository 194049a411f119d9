#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/resources/PackageResources.h"
#include "framework/ui/audio/AudioData.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace GameFrame {

// One sound of the sound table: loads its clip, plays it on a source of its
// own under its root, follows the player's volume settings and, once over,
// calls its end callback and releases everything it holds. Made by Create;
// the node that asked owns it (a fading sound also keeps itself alive
// until its fade is over).
//
// Every action ends exactly once with its end call, except when it is
// stopped a second time while its ending fade-out runs, or dropped unplayed
// by its node (Dispose). A sound without a row, root or clip ends on the
// next frame.
class AudioActionBase : public std::enable_shared_from_this<AudioActionBase> {
 public:
  using Callback = std::function<void(int guid)>;

  // The action of `type` with the per-frame handler and the
  // "GlobalVolumeChange" subscription in place; empty for another type.
  static std::shared_ptr<AudioActionBase> Create(AudioActionType type, engine::GameObject* root, int audioId,
                                                 Callback start, Callback end);
  virtual ~AudioActionBase();
  AudioActionBase(const AudioActionBase&) = delete;
  AudioActionBase& operator=(const AudioActionBase&) = delete;

  // Starts playing; the clip loads over later frames.
  void Play();
  void Stop();
  // Drops the handler, the subscription, the source and the clip, without an end call.
  void Dispose();
  // Teardown: ends at once, with its end call unless it has ended already.
  void EndNow();
  // The engine is gone: forgets every registration without calling out.
  void Forget();

  int GetAudioGuid() const { return s_AudioGuid; }
  engine::AudioSource* GetAudioSource() const;
  int S_VoiceType() const { return s_VoiceType; }
  int AudioId() const { return s_AudioId; }
  bool IsDisposed() const { return disposed_; }
  // The player's setting for this sound's voice type (1 for any other).
  float GetSettingVolume() const;
  void OnStartCall();
  void OnEndCall();

  // Arguments: the voice type (VoiceType) and its new setting (float); sent by the options.
  static constexpr const char* kVolumeMessage = "GlobalVolumeChange";

 protected:
  AudioActionBase(engine::GameObject* root, int audioId, Callback start, Callback end);

  virtual void RefreshAudioVolume(VoiceType voiceType, float volume);
  virtual void OnAwake() {}
  // Sets the source up (SetUpSource) when the sound plays on one.
  virtual engine::Routine OnPlay(std::shared_ptr<const AudioData> row) = 0;
  virtual void OnStop() = 0;
  virtual void OnUpdate() {}
  virtual void OnDispose();

  // The clip of the row into clip_ (and its handle in the package mode);
  // nothing arrives for an action disposed meanwhile.
  engine::Routine LoadClip(std::shared_ptr<const AudioData> row);
  engine::AudioSource* SetUpSource(const AudioData& row, const char* prefix, float volume, bool loop);
  void ReleaseHandle();
  // The action ends on the next frame (no row, no root, no clip).
  void EndNextFrame();
  // Once a source was made and has gone (destroyed with its root).
  bool LostSource() const { return hadSource_ && !GetAudioSource(); }

  int s_UpdateId = 0;
  int s_AudioId = 0;
  int s_AudioGuid = 0;
  float s_Vol = 1;
  int s_VoiceType = 0;
  engine::Ref<engine::GameObject> s_AudioRoot;
  std::shared_ptr<const AudioData> row_;
  engine::Ref<engine::AudioSource> s_audioSource;
  Callback s_StartCall, s_EndCall;
  engine::AudioClipPtr clip_;
  PackageHandle handle_;
  bool disposed_ = false;
  bool ended_ = false;  // the end call ran
  bool hadSource_ = false;

 private:
  void Attach();
  engine::Routine PlayRoutine();
  void Tick();
  void OnVolumeMessage(const MsgArgs* args);

  MsgDispatcher::Token volumeToken_ = 0;
  int64_t endFrame_ = -1;  // the frame after which a sound that cannot play ends
  std::unique_ptr<engine::RoutineHost> host_ = std::make_unique<engine::RoutineHost>();
};

// Plays once; a pooled sound (path under "Audio/Once/") plays on the
// platform's sound pool for its listed duration.
class AudioOnceAction : public AudioActionBase {
 public:
  AudioOnceAction(engine::GameObject* root, int audioId, Callback start, Callback end)
      : AudioActionBase(root, audioId, std::move(start), std::move(end)) {}
  int PlatformSoundId() const { return platformId_; }

 protected:
  void RefreshAudioVolume(VoiceType voiceType, float volume) override;
  engine::Routine OnPlay(std::shared_ptr<const AudioData> row) override;
  void OnStop() override { Finish(true); }
  void OnUpdate() override;

 private:
  void Finish(bool stopped);
  float startTime_ = 0, endTime_ = 0;
  int platformId_ = 0;
  float duration_ = 0;
  double endMoment_ = -1;  // real time since start-up; -1 none
};

// Loops until stopped.
class AudioLoopAction : public AudioActionBase {
 public:
  AudioLoopAction(engine::GameObject* root, int audioId, Callback start, Callback end)
      : AudioActionBase(root, audioId, std::move(start), std::move(end)) {}

 protected:
  engine::Routine OnPlay(std::shared_ptr<const AudioData> row) override;
  void OnStop() override;
};

// Fades in over a second, plays once and fades out over the second before
// its end; a stop fades out first. The loop kind fades out and in again at
// each turn instead of ending.
class AudioFadeAction : public AudioActionBase {
 public:
  AudioFadeAction(engine::GameObject* root, int audioId, Callback start, Callback end, bool loops = false)
      : AudioActionBase(root, audioId, std::move(start), std::move(end)), loops_(loops) {}
  static constexpr int kFadeLength = 1000;  // milliseconds
  bool IsStopping() const { return stopping_; }

 protected:
  void RefreshAudioVolume(VoiceType voiceType, float volume) override;
  engine::Routine OnPlay(std::shared_ptr<const AudioData> row) override;
  void OnStop() override;
  void OnUpdate() override;
  void OnDispose() override;

 private:
  enum class FadeEnd { None, Finish, Turn };
  void Fade(bool in, FadeEnd end);
  void OnFadeTick(int id, bool in, int remaining);
  void OnFadeDone(int id, bool in);
  void FinishStep();
  void EndTurn();

  bool loops_;
  float target_ = 0;
  float clipLength_ = 0;
  bool stopping_ = false;
  bool turnFading_ = false;  // the fade-out of a turn, not of the end
  FadeEnd fadeEnd_ = FadeEnd::None;
  float startTime_ = 0, endTime_ = 0;
  int countdownId_ = 0;
};

class AudioLoopFadeAction : public AudioFadeAction {
 public:
  AudioLoopFadeAction(engine::GameObject* root, int audioId, Callback start, Callback end)
      : AudioFadeAction(root, audioId, std::move(start), std::move(end), true) {}
};

}  // namespace GameFrame
