/*
 * Draws one calendar day by showing one of four backgrounds, and turns a tap on the missed or
 * today background into a message that carries the cell itself. Render stores the day number,
 * which the receiving window reads back from the cell, and the selection mark is switched
 * separately through SetSelected.
 */
#include "game/ui/main/challenge/DailyChallengeItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/DailyChallengeControl.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/widgets/ScreenHelpers.h"

void DailyChallengeItem::Awake() {
  GameFrame::UIExtension::AddClick(ScreenParts::Find(*this, "Btn_MissedBg"), [this] { OnTap(); });
  GameFrame::UIExtension::AddClick(ScreenParts::Find(*this, "Btn_ToadyBg"), [this] { OnTap(); });
}

void DailyChallengeItem::Render(int32_t d, int32_t today) {
  day = d;
  for (const char* t : {"txt_DayNum1", "txt_DayNum2", "txt_DayNum3", "txt_DayNum4"})
    ScreenParts::SetText(ScreenParts::TextOf(*this, t), std::to_string(d));
  ScreenParts::Show(ScreenParts::Find(*this, "img_TodayTag"), false);
  const bool passed = DailyChallengeControl::I()->CheckPassDailyChallenge(d);
  // The order decides: a future day is locked whatever its pass state, and a passed day wins over
  // missed and today. With today 10, day 12 is locked, an unpassed 9 is missed and a passed 10
  // shows Img_PassedBg.
  const char* shown = d > today ? "Img_LockedBg" : passed ? "Img_PassedBg" : d < today ? "Btn_MissedBg" : "Btn_ToadyBg";
  for (const char* bg : {"Img_PassedBg", "Btn_MissedBg", "Btn_ToadyBg", "Img_LockedBg"})
    ScreenParts::Show(ScreenParts::Find(*this, bg), std::string(bg) == shown);
  ScreenParts::Show(ScreenParts::Find(*this, "img_TodayTag"), d == today && !passed);
}

void DailyChallengeItem::SetSelected(bool on) { ScreenParts::Show(ScreenParts::Find(*this, "img_Select"), on); }

void DailyChallengeItem::OnTap() {
  AudioMediator::PlayClickAudio();
  GameFrame::MsgDispatcher::SendMessage("DailyChallenge_Select", this);
}
