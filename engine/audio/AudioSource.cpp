/*
 * Connects sources and listeners to the backend that plays voices. A source owns its settings and
 * voice ids, while the backend owns the playing voices; setters such as SetPitch update both. Once
 * a frame the system advances the backend and then syncs the sources, which run down delays,
 * forget ended voices and recompute volume and pan against the active listener. Sources and
 * listeners enter themselves in process-wide lists, and the listener's volume and pause are
 * process-wide too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Built on first use, so it exists before the first source registers. The pointers do not own;
// each source removes itself when destroyed.
std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> s;
  return s;
}
std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*> l;
  return l;
}
float g_listenerVolume = 1.0f;
uint64_t g_sourceRemovals = 0;
bool g_listenerPaused = false;
}  // namespace

// ---- listener ----

AudioListener::AudioListener() { Listeners().push_back(this); }
AudioListener::~AudioListener() { std::erase(Listeners(), this); }

AudioListener* AudioListener::Active() {
  // With several usable listeners, the one constructed first wins.
  for (AudioListener* l : Listeners())
    if (l->IsAlive() && !l->IsDestroying() && l->gameObject() && l->IsActiveAndEnabled()) return l;
  return nullptr;
}

float AudioListener::Volume() { return g_listenerVolume; }
// Playing voices take up the new volume at their next sync.
void AudioListener::SetVolume(float v) { g_listenerVolume = std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::Pause() { return g_listenerPaused; }
void AudioListener::SetPause(bool paused) {
  // Remembered outside the backend so that SetBackend can pass the pause on to a replacement.
  g_listenerPaused = paused;
  if (AudioSystem* s = AudioSystem::Current()) s->Backend().SetAllPaused(paused);
}

// ---- system ----

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem* AudioSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetOrAddSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> b) {
  if (!b) return;
  for (AudioSource* s : Sources()) {
    // Voice ids mean nothing to another backend, and an old id could match a new voice there.
    // Sounds in progress are dropped, but a pending delay survives and plays on the new backend.
    s->voice_ = 0;
    s->oneShots_.clear();
  }
  backend_ = std::move(b);
  backend_->SetAllPaused(g_listenerPaused);
}

void AudioSystem::OnUpdate() {
  float dt = Time::UnscaledDeltaTime();
  // Must run before the syncs, so that voices ending this frame are already gone when their
  // sources look.
  backend_->Update(dt);
  auto sources = Sources();  // a callback may add or remove sources
  const uint64_t removals = g_sourceRemovals;
  for (AudioSource* s : sources) {
    // Looked up again only once a source has gone: a search per source made a frame quadratic.
    if (g_sourceRemovals != removals && std::find(Sources().begin(), Sources().end(), s) == Sources().end()) continue;
    s->Sync(*backend_, dt);
  }
}

// ---- source ----

AudioSource::AudioSource() {
  Sources().push_back(this);
  AudioSystem::Current();  // make sure something runs the voices
}

AudioSource::~AudioSource() {
  // There may be no engine or audio system left at this point, and then there is nothing to stop.
  if (AudioBackend* b = Backend()) {
    if (voice_) b->Stop(voice_);
    for (auto& [v, scale] : oneShots_) b->Stop(v);
  }
  std::erase(Sources(), this);
  ++g_sourceRemovals;
}

AudioBackend* AudioSource::Backend() const {
  Engine* e = Engine::Current();
  // Uses GetSystem rather than AudioSystem::Current, so that merely asking for the backend, as
  // destructors do, does not add a system.
  AudioSystem* s = e ? e->GetSystem<AudioSystem>() : nullptr;
  return s ? &s->Backend() : nullptr;
}

void AudioSource::SetClip(AudioClipPtr c) {
  // Like a new tape: what played stops, and playback starts at 0.
  if (voice_) Stop();
  clip_ = std::move(c);
  pendingTime_ = 0;
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (AudioBackend* b = Backend(); b && voice_) b->SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetPitch(float p) {
  pitch_ = p;
  if (AudioBackend* b = Backend(); b && voice_) b->SetPitch(voice_, p);
}

void AudioSource::SetLoop(bool l) {
  loop_ = l;
  if (AudioBackend* b = Backend(); b && voice_) b->SetLoop(voice_, l);
}

void AudioSource::SetSpatialBlend(float v) { spatialBlend_ = std::clamp(v, 0.0f, 1.0f); }

float AudioSource::Time() const {
  AudioBackend* b = Backend();
  // Without a live voice, this is the position the next Play will start from.
  if (b && voice_ && b->IsPlaying(voice_)) return b->Time(voice_);
  return pendingTime_;
}

void AudioSource::SetTime(float seconds) {
  float len = clip_ ? clip_->Length() : 0.0f;
  float t = std::clamp(seconds, 0.0f, len);
  AudioBackend* b = Backend();
  if (b && voice_ && b->IsPlaying(voice_))
    b->Seek(voice_, t);
  else
    pendingTime_ = t;
}

int64_t AudioSource::TimeSamples() const {
  // Rounded, not truncated, because the time is a float that may fall just below the exact sample:
  // 0.5 s at 44100 Hz gives 22050.
  return clip_ ? static_cast<int64_t>(std::llround(static_cast<double>(Time()) * clip_->Frequency())) : 0;
}

bool AudioSource::IsPlaying() const {
  // A source waiting out its delay counts as playing, while one-shots on their own do not.
  if (delay_ >= 0) return true;
  AudioBackend* b = Backend();
  return b && voice_ && !paused_ && b->IsPlaying(voice_);
}

VoiceParams AudioSource::Params(float start) const {
  VoiceParams p;
  p.startTime = start;
  p.volume = EffectiveVolume();
  p.pitch = pitch_;
  p.loop = loop_;
  p.pan = Pan();
  return p;
}

void AudioSource::Play() {
  delay_ = -1;
  AudioBackend* b = Backend();
  if (!b || !clip_) return;
  // A second Play restarts the sound rather than layering it; PlayOneShot is the way to overlap.
  if (voice_) b->Stop(voice_);
  paused_ = false;
  voice_ = b->Play(clip_, Params(pendingTime_));
  // The start position is used once, so a later Play begins at 0 unless SetTime is called again.
  pendingTime_ = 0;
}

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0) {
    Play();
    return;
  }
  if (AudioBackend* b = Backend(); b && voice_) b->Stop(voice_);
  // Cleared so that Sync and the setters do not address the stopped voice during the delay.
  voice_ = 0;
  delay_ = seconds;
}

void AudioSource::Stop() {
  delay_ = -1;
  paused_ = false;
  pendingTime_ = 0;
  AudioBackend* b = Backend();
  if (b) {
    if (voice_) b->Stop(voice_);
    // One-shots end along with the main voice.
    for (auto& [v, scale] : oneShots_) b->Stop(v);
  }
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  AudioBackend* b = Backend();
  if (!b || !voice_) return;
  paused_ = true;
  b->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  AudioBackend* b = Backend();
  if (!b || !voice_ || !paused_) return;
  paused_ = false;
  b->SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  AudioBackend* b = Backend();
  if (!b || !clip) return;
  VoiceParams p = Params(0);
  p.loop = false;
  p.volume *= volumeScale;
  // The scale is stored with the id because Sync overwrites the volume each frame and must apply
  // the scale again.
  if (VoiceId v = b->Play(clip, p)) oneShots_.emplace_back(v, volumeScale);
}

float AudioSource::EffectiveVolume() const {
  if (mute_) return 0.0f;
  float v = volume_ * AudioListener::Volume();
  AudioListener* l = AudioListener::Active();
  if (spatialBlend_ <= 0 || !l || !transform()) return v;
  float d = Vector3::Distance(transform()->Position(), l->transform()->Position());
  float att = 1.0f;
  // The floor on the near distance avoids dividing by zero, and the far distance is never less
  // than the near one.
  float mn = std::max(1e-4f, minDistance_), mx = std::max(mn, maxDistance_);
  // Logarithmic with near 1 and distance 4 gives 1/4, and beyond the far distance it stops falling
  // rather than reaching silence. Linear with near 1, far 11 and distance 6 gives 0.5 and reaches
  // 0 at the far distance.
  if (rolloff_ == AudioRolloffMode::Logarithmic)
    att = d <= mn ? 1.0f : mn / std::min(d, mx);
  else
    att = mx > mn ? 1.0f - std::clamp((d - mn) / (mx - mn), 0.0f, 1.0f) : (d <= mn ? 1.0f : 0.0f);
  // The blend mixes flat and distance-based volume: an attenuation of 0.25 at blend 0.5 gives
  // 0.625.
  return v * Mathf::LerpUnclamped(1.0f, att, spatialBlend_);
}

float AudioSource::Pan() const {
  AudioListener* l = AudioListener::Active();
  if (spatialBlend_ <= 0 || !l || !transform()) return 0.0f;
  Vector3 to = transform()->Position() - l->transform()->Position();
  // A source at the listener's position has no direction to normalise, so it stays centred.
  if (to.SqrMagnitude() < 1e-10f) return 0.0f;
  // Straight ahead or behind gives 0; directly to the right gives the full blend value, and to the
  // left its negative.
  return Vector3::Dot(to.Normalized(), l->transform()->Right()) * spatialBlend_;
}

void AudioSource::Sync(AudioBackend& b, float dt) {
  if (delay_ >= 0) {
    // The delay runs on unscaled time and ends on a frame: 0.05 s at 0.016 s a frame plays on the
    // fourth sync.
    delay_ -= dt;
    if (delay_ <= 0) {
      delay_ = -1;
      Play();
    }
    return;
  }
  if (voice_ && !b.IsPlaying(voice_)) {
    voice_ = 0;  // played to its end
    paused_ = false;
  }
  // Ended one-shots go first, so the loop below addresses only voices that still play.
  std::erase_if(oneShots_, [&](const auto& o) { return !b.IsPlaying(o.first); });
  float vol = EffectiveVolume();
  float pan = Pan();
  if (voice_) {
    b.SetVolume(voice_, vol);
    b.SetPan(voice_, pan);
  }
  for (auto& [v, scale] : oneShots_) {
    b.SetVolume(v, vol * scale);
    b.SetPan(v, pan);
  }
}

void AudioSource::Awake() {
  // A source built from a template may have no clip yet; its field filler then starts it later.
  if (playOnAwake_ && clip_) Play();
}

// Disabling rewinds as well as silences, so enabling again does not resume the sound.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
