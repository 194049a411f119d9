/*
 * Routes static haptic calls to the current engine's HapticsSystem, and tells by dynamic_cast
 * whether its back end is the recording one.
 */
#include "engine/input/Haptics.h"

#include "engine/core/Engine.h"

namespace engine {

void Haptics::Play(int kind, bool mute) {
  if (Engine* e = Engine::Current()) e->GetOrAddSystem<HapticsSystem>()->Backend().Play(kind, mute);
}

RecordingHapticsBackend* Haptics::Recorder() {
  Engine* e = Engine::Current();
  return e ? dynamic_cast<RecordingHapticsBackend*>(&e->GetOrAddSystem<HapticsSystem>()->Backend()) : nullptr;
}

}  // namespace engine
