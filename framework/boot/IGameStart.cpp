/*
 * Links the game's hooks to the start-up entry and forwards their two answers to it, doing nothing
 * when the entry is unset or gone.
 */
#include "framework/boot/IGameStart.h"

#include "framework/boot/GameStartEntry.h"

namespace GameFrame {

void IGameStart::SetEntry(GameStartEntry* owner) { entry = owner; }

GameStartEntry* IGameStart::Entry() const { return entry.Get(); }

void IGameStart::LoadingUIShow() {
  if (auto* e = entry.Get()) e->OnLoadingUIShow();
}

void IGameStart::InitConfigOver() {
  if (auto* e = entry.Get()) e->OnInitConfigOver();
}

}  // namespace GameFrame
