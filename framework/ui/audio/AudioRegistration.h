#pragma once
#include "framework/ServiceRegistration.h"

namespace GameFrame {

// The audio manager as the framework's audio service (set up by the boot
// chain, torn down on "ExitGame"); it lasts as long as the registration.
[[nodiscard]] ServiceRegistration RegisterAudioServices();

// Forgets the sound table, the nodes and their sounds without touching the
// engine (a restart runs on a new one).
void ResetAudioState();

}  // namespace GameFrame
