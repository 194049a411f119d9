#pragma once
#include <cstdint>
#include <map>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;  // 0 is no voice

// What a playing voice needs. Volume already carries the source's, the
// listener's and the distance's share; pan is -1 (left) to 1 (right).
struct VoiceParams {
  float startTime = 0;  // seconds into the clip
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  float pan = 0;
};

// Plays clips. The engine talks only to this interface: headless runs use
// NullAudioBackend, the windowed front end installs its mixer back end.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // 0 when the clip cannot be played.
  virtual VoiceId Play(const AudioClipPtr& clip, const VoiceParams& params) = 0;
  virtual void Stop(VoiceId v) = 0;
  virtual void SetPaused(VoiceId v, bool paused) = 0;
  virtual void SetVolume(VoiceId v, float volume) = 0;
  virtual void SetPitch(VoiceId v, float pitch) = 0;
  virtual void SetLoop(VoiceId v, bool loop) = 0;
  virtual void SetPan(VoiceId v, float pan) = 0;
  virtual void Seek(VoiceId v, float seconds) = 0;
  // Playback position in the clip; 0 once the voice has ended.
  virtual float Time(VoiceId v) const = 0;
  // False once the voice has ended or was stopped (paused voices still play).
  virtual bool IsPlaying(VoiceId v) const = 0;
  // Pauses every voice (the listener's pause), keeping their own pause states.
  virtual void SetAllPaused(bool paused) = 0;
  // Once a frame with the frame's real time.
  virtual void Update(float realDt) = 0;
};

// Plays nothing; each voice's time advances with the clock it is given and
// ends at the clip's end (or wraps when looping).
class NullAudioBackend : public AudioBackend {
 public:
  VoiceId Play(const AudioClipPtr& clip, const VoiceParams& params) override;
  void Stop(VoiceId v) override { voices_.erase(v); }
  void SetPaused(VoiceId v, bool paused) override;
  void SetVolume(VoiceId v, float volume) override;
  void SetPitch(VoiceId v, float pitch) override;
  void SetLoop(VoiceId v, bool loop) override;
  void SetPan(VoiceId v, float pan) override;
  void Seek(VoiceId v, float seconds) override;
  float Time(VoiceId v) const override;
  bool IsPlaying(VoiceId v) const override { return voices_.count(v) > 0; }
  void SetAllPaused(bool paused) override { allPaused_ = paused; }
  void Update(float realDt) override;

  int VoiceCount() const { return static_cast<int>(voices_.size()); }
  // For tests: what a voice was last told.
  const VoiceParams* Params(VoiceId v) const;

 private:
  struct Voice {
    AudioClipPtr clip;
    VoiceParams params;
    float time = 0;
    bool paused = false;
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  bool allPaused_ = false;
};

}  // namespace engine
