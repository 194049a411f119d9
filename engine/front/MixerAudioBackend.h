#pragma once
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Plays clips through SDL2_mixer: each clip's bytes (WAV or Ogg Vorbis) are
// decoded once into a chunk, and each voice is a mixer channel. The mixer
// cannot change a sound's pitch, so pitch is kept but not heard; a start
// time or seek plays the clip from that point.
class MixerAudioBackend : public AudioBackend {
 public:
  // Empty, with the reason logged, when no audio device opens.
  static std::unique_ptr<MixerAudioBackend> Create();
  ~MixerAudioBackend() override;

  VoiceId Play(const AudioClipPtr& clip, const VoiceParams& params) override;
  void Stop(VoiceId v) override;
  void SetPaused(VoiceId v, bool paused) override;
  void SetVolume(VoiceId v, float volume) override;
  void SetPitch(VoiceId v, float pitch) override;
  void SetLoop(VoiceId v, bool loop) override;
  void SetPan(VoiceId v, float pan) override;
  void Seek(VoiceId v, float seconds) override;
  float Time(VoiceId v) const override;
  bool IsPlaying(VoiceId v) const override;
  void SetAllPaused(bool paused) override;
  void Update(float realDt) override;

  int ActiveVoices() const { return static_cast<int>(voices_.size()); }
  int CachedClips() const { return static_cast<int>(chunks_.size()); }

 private:
  MixerAudioBackend() = default;
  struct Voice {
    AudioClipPtr clip;
    VoiceParams params;
    int channel = -1;
    float time = 0;           // seconds into the clip, kept by our clock
    Mix_Chunk* part = nullptr;  // the clip's tail when started past its beginning
    bool paused = false;
  };
  struct Cached {
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  bool Start(Voice& v, float at);
  void Release(Voice& v);
  const Voice* Find(VoiceId id) const;
  Voice* Find(VoiceId id);

  std::map<VoiceId, Voice> voices_;
  std::map<int, VoiceId> channelOwner_;
  std::map<const AudioClip*, Cached> chunks_;
  VoiceId next_ = 1;
  bool allPaused_ = false;
  int frequency_ = 0, channels_ = 0;
  uint16_t format_ = 0;
};

}  // namespace engine
