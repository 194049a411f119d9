#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Registers "AudioSource" and "AudioListener" with the component factory.
// Safe to call more than once.
void RegisterAudioComponents();

// Finds the clip that a template's "clip" field names; installed by the asset
// loader. Without it the field is skipped.
void SetAudioClipResolver(std::function<AudioClipPtr(const std::string& name)> resolver);

}  // namespace engine
