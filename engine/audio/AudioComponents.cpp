#include "engine/audio/AudioComponents.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

using json = nlohmann::json;

std::function<AudioClipPtr(const std::string&)>& Resolver() {
  static std::function<AudioClipPtr(const std::string&)> r;
  return r;
}

template <typename T>
void Read(const json& j, const char* key, T get, void (AudioSource::*set)(decltype(get)), AudioSource& s) {
  if (j.contains(key)) (s.*set)(j.at(key).get<decltype(get)>());
}

void Fill(AudioSource& s, const json& j) {
  if (j.contains("clip") && Resolver()) s.SetClip(Resolver()(j.at("clip").get<std::string>()));
  Read(j, "volume", s.Volume(), &AudioSource::SetVolume, s);
  Read(j, "pitch", s.Pitch(), &AudioSource::SetPitch, s);
  Read(j, "loop", s.Loop(), &AudioSource::SetLoop, s);
  Read(j, "mute", s.Mute(), &AudioSource::SetMute, s);
  Read(j, "playOnAwake", s.PlayOnAwake(), &AudioSource::SetPlayOnAwake, s);
  Read(j, "spatialBlend", s.SpatialBlend(), &AudioSource::SetSpatialBlend, s);
  Read(j, "dopplerLevel", s.DopplerLevel(), &AudioSource::SetDopplerLevel, s);
  Read(j, "minDistance", s.MinDistance(), &AudioSource::SetMinDistance, s);
  Read(j, "maxDistance", s.MaxDistance(), &AudioSource::SetMaxDistance, s);
  Read(j, "priority", s.Priority(), &AudioSource::SetPriority, s);
  if (j.contains("rolloffMode"))
    s.SetRolloffMode(j.at("rolloffMode").get<std::string>() == "Linear" ? AudioRolloffMode::Linear
                                                                        : AudioRolloffMode::Logarithmic);
  // The source woke before its fields arrived: play now what it would have played then.
  if (s.WasAwoken() && s.PlayOnAwake() && s.Clip() && s.IsActiveAndEnabled() && !s.IsPlaying()) s.Play();
}

}  // namespace

void SetAudioClipResolver(std::function<AudioClipPtr(const std::string&)> r) { Resolver() = std::move(r); }

void RegisterAudioComponents() {
  ComponentFactory::Register("AudioSource", [](GameObject& g, const json& j) -> Component* {
    auto* s = g.AddComponent<AudioSource>();
    try {
      Fill(*s, j);
      if (j.contains("enabled")) s->SetEnabled(j.at("enabled").get<bool>());
    } catch (...) {
      Object::DestroyImmediate(s);
      throw;
    }
    return s;
  });
  ComponentFactory::Register("AudioListener", [](GameObject& g, const json& j) -> Component* {
    auto* l = g.AddComponent<AudioListener>();
    if (j.contains("enabled")) l->SetEnabled(j.at("enabled").get<bool>());
    return l;
  });
}

}  // namespace engine
