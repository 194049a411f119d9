/*
 * Keeps the timing of voices without making sound. Play hands out an id, the setters look the
 * voice up by it, and Update moves time forward and erases voices that reach their end. Calls with
 * an id that has ended find nothing and do nothing, so callers may hold stale ids.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId NullAudioBackend::Play(const AudioClipPtr& clip, const VoiceParams& params) {
  if (!clip) return 0;
  // Ids count up from 1 and are not reused, so 0 stays free to mean no voice.
  VoiceId id = next_++;
  Voice v;
  v.clip = clip;
  v.params = params;
  v.time = std::clamp(params.startTime, 0.0f, clip->Length());
  voices_.emplace(id, std::move(v));
  return id;
}

void NullAudioBackend::SetPaused(VoiceId v, bool paused) {
  if (auto it = voices_.find(v); it != voices_.end()) it->second.paused = paused;
}
void NullAudioBackend::SetVolume(VoiceId v, float volume) {
  if (auto it = voices_.find(v); it != voices_.end()) it->second.params.volume = volume;
}
void NullAudioBackend::SetPitch(VoiceId v, float pitch) {
  if (auto it = voices_.find(v); it != voices_.end()) it->second.params.pitch = pitch;
}
void NullAudioBackend::SetLoop(VoiceId v, bool loop) {
  if (auto it = voices_.find(v); it != voices_.end()) it->second.params.loop = loop;
}
void NullAudioBackend::SetPan(VoiceId v, float pan) {
  if (auto it = voices_.find(v); it != voices_.end()) it->second.params.pan = pan;
}
void NullAudioBackend::Seek(VoiceId v, float seconds) {
  if (auto it = voices_.find(v); it != voices_.end()) it->second.time = std::clamp(seconds, 0.0f, it->second.clip->Length());
}

float NullAudioBackend::Time(VoiceId v) const {
  auto it = voices_.find(v);
  return it == voices_.end() ? 0.0f : it->second.time;
}

const VoiceParams* NullAudioBackend::Params(VoiceId v) const {
  auto it = voices_.find(v);
  return it == voices_.end() ? nullptr : &it->second.params;
}

void NullAudioBackend::Update(float dt) {
  if (allPaused_ || dt <= 0) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) {
      float len = v.clip->Length();
      // Pitch scales speed; a negative pitch also runs forward here.
      v.time += dt * std::fabs(v.params.pitch);
      if (v.time >= len) {
        if (v.params.loop && len > 0) {
          // Keeps the overshoot: in a 2 s clip, 2.2 s wraps to 0.2 s.
          v.time = std::fmod(v.time, len);
        } else {
          // Erasing returns the next voice, so the increment below must be skipped.
          it = voices_.erase(it);
          continue;
        }
      }
    }
    ++it;
  }
}

}  // namespace engine
