/*
 * Passes the end of the first login on to seven controllers in a fixed order, and separately has
 * the pop-up manager check its level-ready entries.
 */
#include "game/boot/LoginFanOut.h"

#include "game/events/ActControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RankControl.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ItemControl.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/skins/SkinControl.h"
#include "game/shell/popup/PopUIManger.h"

void LoginFanOut::RunControllers() {
  // The calls run one after another, so a later controller sees what the earlier calls have
  // already set.
  ActControl::I()->OnLoginComplete();
  LevelControl::I()->SetupAfterLogin();
  SkinControl::I()->OnLoginComplete();
  ItemControl::I()->OnLoginComplete();
  RankControl::I()->OnLoginComplete();
  TimerControl::I()->OnLoginComplete();
  LuckyDrawControl::I()->OnLoginComplete();
}

void LoginFanOut::CheckReadyPopUps() { PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnLevelReady, {}); }
