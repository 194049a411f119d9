/*
 * Registers the one AudioManager as the framework's audio service and lets a restart make it
 * forget its state.
 */
#include "framework/ui/audio/AudioRegistration.h"

#include "framework/Services.h"
#include "framework/ui/audio/AudioManager.h"

namespace GameFrame {

ServiceRegistration RegisterAudioServices() { return Services::Register<IAudioService>(AudioManager::Instance()); }

void ResetAudioState() { AudioManager::Instance().ResetForRestart(); }

}  // namespace GameFrame
