#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSource;

// Hears the sources: the first enabled listener on an active object places
// the ear for spatial sounds. Volume and pause apply to every source.
class AudioListener : public Behaviour {
 public:
  AudioListener();
  ~AudioListener() override;
  static AudioListener* Active();
  static float Volume();
  static void SetVolume(float v);
  static bool Pause();
  static void SetPause(bool paused);
};

// Runs the audio back end once a frame with real time and keeps every
// source's voice in step (volume, distance, end of playback).
class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  int Order() const override { return 60; }
  void OnUpdate() override;
  AudioBackend& Backend() { return *backend_; }
  // Installed by the front end; voices of the old back end are dropped.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Shorthand for the current engine's system (made on first use); empty without an engine.
  static AudioSystem* Current();

 private:
  std::unique_ptr<AudioBackend> backend_;
};

enum class AudioRolloffMode { Logarithmic, Linear };

// Plays a clip on the audio back end. Time runs in real time, whatever the
// time scale; a source that is disabled or destroyed stops.
class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClipPtr Clip() const { return clip_; }
  void SetClip(AudioClipPtr c);
  float Volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1
  float Pitch() const { return pitch_; }
  void SetPitch(float p);
  bool Loop() const { return loop_; }
  void SetLoop(bool l);
  bool Mute() const { return mute_; }
  void SetMute(bool m) { mute_ = m; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  // 0 = 2D (no distance, no pan), 1 = fully 3D.
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float b);
  float DopplerLevel() const { return doppler_; }
  void SetDopplerLevel(float d) { doppler_ = d; }
  float MinDistance() const { return minDistance_; }
  void SetMinDistance(float d) { minDistance_ = d; }
  float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float d) { maxDistance_ = d; }
  AudioRolloffMode RolloffMode() const { return rolloff_; }
  void SetRolloffMode(AudioRolloffMode m) { rolloff_ = m; }
  int Priority() const { return priority_; }
  void SetPriority(int p) { priority_ = p; }

  // Seconds into the clip; set before Play it is where playback starts.
  float Time() const;
  void SetTime(float seconds);
  int64_t TimeSamples() const;
  bool IsPlaying() const;

  void Play();
  void PlayDelayed(float seconds);
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` once over whatever plays, without changing Clip().
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  // The volume the back end gets: own volume, listener volume and distance.
  float EffectiveVolume() const;
  float Pan() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  void Sync(AudioBackend& b, float realDt);
  AudioBackend* Backend() const;
  VoiceParams Params(float start) const;

  AudioClipPtr clip_;
  float volume_ = 1, pitch_ = 1;
  bool loop_ = false, mute_ = false, playOnAwake_ = true;
  float spatialBlend_ = 0, doppler_ = 1, minDistance_ = 1, maxDistance_ = 500;
  AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;
  int priority_ = 128;
  VoiceId voice_ = 0;
  std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
  float pendingTime_ = 0;  // start position while not playing
  float delay_ = -1;       // seconds left before a delayed play, -1 when none
  bool paused_ = false;
};

}  // namespace engine
