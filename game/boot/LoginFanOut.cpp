#include "game/boot/LoginFanOut.h"

#include "game/events/ActControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RankControl.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ItemControl.h"
#include "game/shell/popup/PopUIManger.h"

void LoginFanOut::RunControllers() {
  // The skins and the timed offers join between the items and the lucky draw once they are built.
  ActControl::I()->OnLoginComplete();
  LevelControl::I()->SetupAfterLogin();
  ItemControl::I()->OnLoginComplete();
  RankControl::I()->OnLoginComplete();
  LuckyDrawControl::I()->OnLoginComplete();
}

void LoginFanOut::CheckReadyPopUps() { PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnLevelReady, {}); }
