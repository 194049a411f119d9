/*
 * Forwards clicks and vibrations to the audio manager and haptics, keeping no state, so no
 * instance is needed.
 */
#include "game/shell/AudioMediator.h"

#include "engine/input/Haptics.h"
#include "framework/ui/audio/UIAudioManager.h"

void AudioMediator::PlayClickAudio() {
  GameFrame::UIAudioManager::Instance().Play(GameFrame::AudioCompositeType::Parallel, {kClickAudioId});
}

void AudioMediator::Vibrate(int type) { engine::Haptics::Play(type, false); }
