/*
 * Looks up framework modules on demand and keeps plain pointers to them until Init clears them.
 */
#include "game/shell/ModuleHelp.h"

#include "framework/boot/GameFrameEntry.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/TimeModule.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/windows/UIModule.h"

namespace {
template <class M>
M* Cached(M*& slot) {
  // A null result is not remembered as an answer, so the next call asks the registry again.
  if (!slot) slot = GameFrame::GameFrameEntry::GetModule<M>();
  return slot;
}
}  // namespace

GameFrame::UIModule* ModuleHelp::UIModule() { return Cached(uiModule_); }
GameFrame::LangModule* ModuleHelp::LangModule() { return Cached(langModule_); }
GameFrame::EffectModule* ModuleHelp::EffectModule() { return Cached(effectModule_); }
GameFrame::TimeModule* ModuleHelp::TimeModule() { return Cached(timeModule_); }

// Only the pointers are dropped; the modules themselves are not destroyed here.
void ModuleHelp::Init() {
  uiModule_ = nullptr;
  langModule_ = nullptr;
  effectModule_ = nullptr;
  timeModule_ = nullptr;
}
