#include "game/boot/LoginFanOut.h"

#include "game/events/ActControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RankControl.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ItemControl.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/popup/PopUIManger.h"

void LoginFanOut::RunControllers() {
  // The skins join between the level and the items once they are built.
  ActControl::I()->OnLoginComplete();
  LevelControl::I()->SetupAfterLogin();
  ItemControl::I()->OnLoginComplete();
  RankControl::I()->OnLoginComplete();
  TimerControl::I()->OnLoginComplete();
  LuckyDrawControl::I()->OnLoginComplete();
}

void LoginFanOut::CheckReadyPopUps() { PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnLevelReady, {}); }
