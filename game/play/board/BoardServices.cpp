/*
 * Supplies the default behaviour behind the board's service seams and picks who answers a call.
 * Each accessor asks its service slot and falls back to a static instance of the interface itself,
 * so callers always get a usable reference. The owner's fallback is an idle board, while the
 * fallbacks for neighbours and feedback do real work through the game's modules.
 */
#include "game/play/board/BoardServices.h"

#include "engine/core/Transform.h"
#include "engine/input/Haptics.h"
#include "framework/ui/audio/AudioData.h"
#include "framework/ui/audio/UIAudioManager.h"
#include "framework/ui/effects/EffectModule.h"
#include "game/events/ActiveRewardControl.h"
#include "game/online/GameStatisticsControl.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/ShellServices.h"
#include "framework/data/LangModule.h"

int IBoardFeedback::PlaySound(int32_t id) {
  auto ids = GameFrame::UIAudioManager::Instance().Play(GameFrame::AudioCompositeType::Parallel, {id});
  // One id is played, so the first identity is the sound's own. 0 means nothing started, and
  // StopSound ignores it, so callers may pass the result back unchecked.
  return ids && !ids->empty() ? ids->front() : 0;
}

void IBoardFeedback::StopSound(int identity) {
  if (identity != 0) GameFrame::UIAudioManager::Instance().StopParallelAudioByGUID(identity);
}

void IBoardFeedback::Vibrate(int32_t strength) { AudioMediator::Vibrate(strength); }

void IBoardFeedback::ShowEffect(int32_t id, engine::Transform* at) {
  // Hands over the position of this moment, not the transform.
  if (auto* fx = ModuleHelp::EffectModule(); fx && at) fx->Show(id, at->Position());
}

void IBoardFeedback::ShowEffectAt(int32_t id, float x, float y, float z) {
  if (auto* fx = ModuleHelp::EffectModule()) fx->Show(id, engine::Vector3(x, y, z));
}

IBoardOwner& BoardServices::Owner() {
  static IBoardOwner idle;
  // The slot is asked on every call, so an owner registered later takes over at once; a reference
  // kept by the caller would miss that change.
  IBoardOwner* o = GameFrame::ServiceSlotOf<IBoardOwner>().Get();
  return o ? *o : idle;
}

IBoardNeighbours& BoardServices::Neighbours() {
  static IBoardNeighbours quiet;
  IBoardNeighbours* n = GameFrame::ServiceSlotOf<IBoardNeighbours>().Get();
  return n ? *n : quiet;
}

IBoardFeedback& BoardServices::Feedback() {
  static IBoardFeedback live;
  IBoardFeedback* f = GameFrame::ServiceSlotOf<IBoardFeedback>().Get();
  return f ? *f : live;
}

void IBoardNeighbours::ShowTip(const std::string& languageKey) {
  ITipService* tips = ShellServices::Tips();
  GameFrame::LangModule* lang = ModuleHelp::LangModule();
  // Without a language module the key itself is shown as the text.
  if (tips) tips->ShowTip(lang ? lang->Get(languageKey) : languageKey, false);
}

void IBoardNeighbours::HideTip() {
  if (ITipService* tips = ShellServices::Tips()) tips->HideTip();
}

void IBoardNeighbours::ExitCarToParking(int32_t carId) { ReportMediator::Instance().ExitCarToParking(carId); }

void IBoardNeighbours::OnCarMoveOut(int32_t carSize, int32_t count) {
  // With no active-reward control present the move is simply not counted.
  if (ActiveRewardControl* c = ActiveRewardControl::I()) c->OnCarMoveOut(carSize, count);
}

void IBoardNeighbours::AddEventCount(int32_t statisticId, int32_t count) {
  CommonGameModule::GameStatistics::GameStatisticsExpansion::AddEventCount(statisticId, count);
}

void IBoardNeighbours::OpenItemBuy(int32_t itemId, int32_t arg) {
  // Both arguments travel as std::any holding int32_t, so the receiver must cast to exactly that
  // type.
  LevelServices::ShowUI("ItemBuyUI", {std::any(itemId), std::any(arg)});
}
