/*
 * Connects the audio components to the template loader. Registration gives the factory a name for
 * each component and, for sources, a function that copies template fields into the setters. A
 * listener has no fields to fill.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistration.h"

namespace engine {

namespace {

// Reads `key` into a setting that has a getter and a setter.
template <typename V>
void Read(const TemplateFields& f, std::string_view key, V (AudioSource::*get)() const, void (AudioSource::*set)(V),
          AudioSource& s) {
  // Starts from the current value and calls the setter only when the field was read, so a missing
  // field leaves the setting alone. Going through the setter keeps its clamping.
  V v = (s.*get)();
  if (f.Read(key, v)) (s.*set)(v);
}

void Fill(AudioSource& s, const TemplateFields& f) {
  // Tested first because SetClip stops playback and rewinds, even when given an empty clip.
  if (f.Has("clip")) s.SetClip(f.ReadClip("clip"));
  Read(f, "volume", &AudioSource::Volume, &AudioSource::SetVolume, s);
  Read(f, "pitch", &AudioSource::Pitch, &AudioSource::SetPitch, s);
  Read(f, "loop", &AudioSource::Loop, &AudioSource::SetLoop, s);
  Read(f, "mute", &AudioSource::Mute, &AudioSource::SetMute, s);
  Read(f, "playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake, s);
  Read(f, "spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend, s);
  Read(f, "dopplerLevel", &AudioSource::DopplerLevel, &AudioSource::SetDopplerLevel, s);
  Read(f, "minDistance", &AudioSource::MinDistance, &AudioSource::SetMinDistance, s);
  Read(f, "maxDistance", &AudioSource::MaxDistance, &AudioSource::SetMaxDistance, s);
  Read(f, "priority", &AudioSource::Priority, &AudioSource::SetPriority, s);
  // All settings are applied before the Play below, so the voice starts with its final volume,
  // pitch and loop.
  AudioRolloffMode rolloff = s.RolloffMode();
  if (f.ReadEnum("rolloffMode", rolloff,
                 {{"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}}))
    s.SetRolloffMode(rolloff);
  // The source woke before its fields arrived: play now what it would have played then.
  if (s.WasAwoken() && s.PlayOnAwake() && s.Clip() && s.IsActiveAndEnabled() && !s.IsPlaying()) s.Play();
}

}  // namespace

void RegisterAudioComponents() {
  ComponentFactory::Register<AudioSource>("AudioSource", Fill);
  ComponentFactory::Register<AudioListener>("AudioListener", nullptr);
}

}  // namespace engine
