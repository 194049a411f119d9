#pragma once

namespace engine {

// Registers "AudioSource" and "AudioListener" with the component factory.
// Safe to call more than once. A source's "clip" names a sound found through
// the template's asset lookup.
void RegisterAudioComponents();

}  // namespace engine
