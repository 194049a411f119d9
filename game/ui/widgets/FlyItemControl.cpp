/*
 * Starts a coin flight into a given display and plays its sound, after turning down requests that
 * could not finish.
 */
#include "game/ui/widgets/FlyItemControl.h"

#include "engine/core/GameObject.h"
#include "framework/ui/audio/AudioData.h"
#include "framework/ui/audio/UIAudioManager.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"

FlyItemControl& FlyItemControl::Instance() {
  static FlyItemControl instance;
  return instance;
}

bool FlyItemControl::FlyCurrency(SpendCurrencyDisplay* display, float x, float y, int64_t amount,
                                 std::function<void()> onDone) {
  if (amount <= 0) return false;
  // An inactive display runs no routine: its coins would never land.
  if (!display || !display->gameObject()->ActiveInHierarchy()) return false;
  // `onDone` takes the first callback slot, the one tied to the counter's scale-back; the per-coin
  // and all-landed slots stay empty. The early returns above never call it.
  display->ReceiveParticles({x, y, 0}, amount, std::move(onDone), nullptr, nullptr);
  GameFrame::UIAudioManager::Instance().Play(GameFrame::AudioCompositeType::Parallel, {kFlyAudioId});
  return true;
}
