/*
 * Plays each voice on one mixer channel and keeps its own record of which voice holds which
 * channel. Play decodes the clip through ChunkFor, Start finds a channel, and the voice is stored
 * under a new id; Update, which must be called regularly, advances the voices' clocks and removes
 * those that have ended. The mixer hands a channel out again as soon as its sound ends, perhaps
 * before Update has seen it, so channelOwner_ decides whose it is. SetLoop and Seek restart the
 * sound under the same id.
 */
#include "engine/front/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The most voices that can sound at once; past it Start finds no channel and fails.
constexpr int kChannels = 32;
// Scales 0..1 to the mixer's 0..128: 0.5 gives 64, and values outside the range are clamped.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Create() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("front: no audio: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("front: no audio device: ") + Mix_GetError());
    // Undoes the SDL_InitSubSystem above, as no object exists yet whose destructor would.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device may open with other settings than those asked for; Start needs the real sample
  // format and channel count to find byte offsets.
  Mix_QuerySpec(&freq, &format, &channels);
  b->frequency_ = freq;
  b->channels_ = channels;
  b->format_ = format;
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  // Everything is silenced first. The parts go before the chunks because they point into the
  // chunks' samples, and the chunks before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [id, v] : voices_)
    if (v.part) Mix_FreeChunk(v.part);
  voices_.clear();
  for (auto& [key, c] : chunks_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Finds the clip's decoded chunk or makes it. The key is a bare address, so the weak pointer
// confirms that the entry is still for this clip. A failed decode is kept as null, so it is tried
// and logged once per clip.
Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    if (it->second.clip.lock() == clip) return it->second.chunk;
    // Another clip now lives at that address; the old one's chunk goes.
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  const auto& bytes = clip->Bytes();
  Mix_Chunk* chunk = nullptr;
  if (!bytes.empty() && bytes.size() < static_cast<size_t>(INT32_MAX)) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Log::Warning("front: cannot decode sound " + clip->Name() + ": " + Mix_GetError());
  }
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

// Gives back the channel and the part but leaves the voice in the map, so that SetLoop and Seek
// can start it again. The channel is halted before the part it may be playing is freed.
void MixerAudioBackend::Release(Voice& v) {
  if (v.channel >= 0) {
    auto own = channelOwner_.find(v.channel);
    if (own != channelOwner_.end()) {
      Mix_HaltChannel(v.channel);
      channelOwner_.erase(own);
    }
    v.channel = -1;
  }
  if (v.part) {
    Mix_FreeChunk(v.part);
    v.part = nullptr;
  }
}

bool MixerAudioBackend::Start(Voice& v, float at) {
  Mix_Chunk* chunk = ChunkFor(v.clip);
  if (!chunk) return false;
  Mix_Chunk* play = chunk;
  float length = v.clip->Length();
  if (at > 0 && length > 0 && at < length) {
    // The mixer has no seek: play a chunk that starts inside the decoded samples.
    int frame = SDL_AUDIO_BITSIZE(format_) / 8 * std::max(1, channels_);
    // The offset is cut to a whole frame before it is turned into bytes, or the samples would be
    // read out of step. For 16-bit stereo a frame is 4 bytes: 1 s into a 4 s clip of 705600 bytes
    // is frame 44100, byte 176400.
    Uint32 offset = static_cast<Uint32>(static_cast<double>(at) / length * (chunk->alen / frame)) * frame;
    if (offset < chunk->alen) {
      // The part borrows the chunk's samples; freeing it later frees only the small header.
      v.part = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
      if (v.part) play = v.part;
    }
  }
  // The first -1 asks for any free channel; a loop count of -1 repeats without end and 0 plays
  // once.
  int ch = Mix_PlayChannel(-1, play, v.params.loop ? -1 : 0);
  if (ch < 0) {
    if (v.part) {
      Mix_FreeChunk(v.part);
      v.part = nullptr;
    }
    return false;
  }
  // A channel that a finished voice held now belongs to this one.
  if (auto own = channelOwner_.find(ch); own != channelOwner_.end()) {
    // That voice ended but Update has not removed it yet. It is never v itself when SetLoop or
    // Seek calls, because Release has already erased v's ownership.
    auto old = voices_.find(own->second);
    if (old != voices_.end()) {
      old->second.channel = -1;
      if (old->second.part) Mix_FreeChunk(old->second.part);
      voices_.erase(old);
    }
  }
  channelOwner_[ch] = 0;  // set by the caller once the voice has its id
  v.channel = ch;
  v.time = at;
  Mix_Volume(ch, MixVolume(v.params.volume));
  float pan = std::clamp(v.params.pan, -1.0f, 1.0f);
  // Only the side away from the pan gets quieter: pan 0.5 gives left 128 and right 255, and the
  // centre gives 255 for both.
  Mix_SetPanning(ch, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan))),
                 static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan))));
  // A restarted voice stays paused, and one begun during a global pause waits for its end.
  if (v.paused || allPaused_) Mix_Pause(ch);
  return true;
}

// Returns 0, which is never a voice's id, when there is no clip, it cannot be decoded or no
// channel is free.
VoiceId MixerAudioBackend::Play(const AudioClipPtr& clip, const VoiceParams& params) {
  if (!clip) return 0;
  Voice v;
  v.clip = clip;
  v.params = params;
  if (!Start(v, std::max(0.0f, params.startTime))) return 0;
  VoiceId id = next_++;
  channelOwner_[v.channel] = id;
  voices_[id] = std::move(v);
  return id;
}

const MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

void MixerAudioBackend::Stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Release(it->second);
  voices_.erase(it);
}

void MixerAudioBackend::SetPaused(VoiceId id, bool paused) {
  Voice* v = Find(id);
  if (!v) return;
  v->paused = paused;
  if (v->channel < 0) return;
  // Resuming one voice during a global pause only clears its own flag; SetAllPaused(false) resumes
  // it later.
  if (paused || allPaused_) Mix_Pause(v->channel);
  else Mix_Resume(v->channel);
}

void MixerAudioBackend::SetVolume(VoiceId id, float volume) {
  if (Voice* v = Find(id)) {
    v->params.volume = volume;
    if (v->channel >= 0) Mix_Volume(v->channel, MixVolume(volume));
  }
}

void MixerAudioBackend::SetPitch(VoiceId id, float pitch) {
  if (Voice* v = Find(id)) v->params.pitch = pitch;
}

void MixerAudioBackend::SetLoop(VoiceId id, bool loop) {
  Voice* v = Find(id);
  if (!v || v->params.loop == loop) return;
  v->params.loop = loop;
  // The mixer fixes the loop count when a sound starts: start again from here.
  float at = v->time;
  VoiceId keep = id;
  Release(*v);
  // Start leaves the owner at 0, so the old id is written back; if it fails the voice is gone and
  // the id finds nothing.
  if (Start(*v, at)) channelOwner_[v->channel] = keep;
  else voices_.erase(keep);
}

void MixerAudioBackend::SetPan(VoiceId id, float pan) {
  if (Voice* v = Find(id)) {
    v->params.pan = pan;
    if (v->channel >= 0) {
      float p = std::clamp(pan, -1.0f, 1.0f);
      Mix_SetPanning(v->channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p))),
                     static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p))));
    }
  }
}

void MixerAudioBackend::Seek(VoiceId id, float seconds) {
  Voice* v = Find(id);
  if (!v) return;
  float at = std::clamp(seconds, 0.0f, std::max(0.0f, v->clip->Length()));
  Release(*v);
  if (Start(*v, at)) channelOwner_[v->channel] = id;
  else voices_.erase(id);
}

float MixerAudioBackend::Time(VoiceId id) const {
  const Voice* v = Find(id);
  return v && IsPlaying(id) ? v->time : 0.0f;
}

// The owner check keeps an ended voice from passing for the one now on its channel. Mix_Playing
// also counts paused channels, so paused voices survive Update.
bool MixerAudioBackend::IsPlaying(VoiceId id) const {
  const Voice* v = Find(id);
  if (!v || v->channel < 0) return false;
  auto own = channelOwner_.find(v->channel);
  return own != channelOwner_.end() && own->second == id && Mix_Playing(v->channel);
}

void MixerAudioBackend::SetAllPaused(bool paused) {
  allPaused_ = paused;
  for (auto& [id, v] : voices_) {
    if (v.channel < 0) continue;
    if (paused || v.paused) Mix_Pause(v.channel);
    else Mix_Resume(v.channel);
  }
}

void MixerAudioBackend::Update(float realDt) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!IsPlaying(it->first)) {
      Release(v);
      it = voices_.erase(it);
      continue;
    }
    if (!v.paused && !allPaused_) {
      v.time += realDt;
      float length = v.clip->Length();
      // A looping clock wraps: 2.15 s in a 2 s clip becomes 0.15 s. Otherwise it stays at the end
      // until the mixer reports the sound over.
      if (length > 0 && v.time >= length) v.time = v.params.loop ? std::fmod(v.time, length) : length;
    }
    ++it;
  }
}

}  // namespace engine
