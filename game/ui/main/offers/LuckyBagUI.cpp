/*
 * Shows whether the daily bag can be claimed, counts down the play time still needed and hands out
 * the result of a claim. TimerControl decides what is claimable; RefreshView turns its answer into
 * one of three button states. ClockTick updates the time until isCountingDown goes false, then
 * calls RefreshView, and a DateChange message starts the counting again.
 */
#include "game/ui/main/offers/LuckyBagUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIModule.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/CoinsDisplay.h"
#include "game/ui/widgets/MathDefine.h"

namespace {

// Gives 0 while the settings are not loaded; a required time of 0 leaves the decision to
// TimerControl's own check.
int32_t Setting(int32_t SettingConfig::*field) {
  auto s = ConfigMgr::Instance().settingConfig;
  return s ? (*s).*field : 0;
}

}  // namespace

LuckyBagUI::LuckyBagUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void LuckyBagUI::Awake() {
  RefreshView();
  ClockTick();
  listeners_.Global("DateChange", [this](const GameFrame::MsgArgs*) { isCountingDown = true; });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { ClockTick(); });
  ScreenParts::OnClick(Get("Btn_Claim"), [this] { Claim(); });
  ScreenParts::OnClick(Get("btnClose"), [this] { ScreenKit::PlayCloseTween(*this, Get("MainArea")); });
}

void LuckyBagUI::RefreshView() {
  if (auto* coins = Get<CoinsDisplay>("CoinsDisplay")) coins->SetAmount(ItemControl::I()->GoldCount());
  TimerControl& timer = *TimerControl::I();
  engine::Text* countdown = Get<engine::Text>("txt_Timer");
  // The order matters: "now" is asked before "today", so the second branch means later today and
  // the last one means no more today.
  if (timer.CheckCanClaimLuckyBagNow()) {
    ScreenParts::Show(Get("Btn_Claim"), true);
    ScreenParts::Show(Get("Btn_CantClaim"), false);
    ScreenParts::Show(Get("Btn_Claimed"), false);
    ScreenParts::Show(Get("txt_TimerName"), false);
    if (countdown) countdown->SetEnabled(false);
  } else if (timer.CheckCanClaimLuckyBagToday()) {
    ScreenParts::Show(Get("Btn_Claim"), false);
    ScreenParts::Show(Get("Btn_Claimed"), false);
    ScreenParts::Show(Get("Btn_CantClaim"), true);
    ScreenParts::Show(Get("txt_TimerName"), true);
    if (countdown) countdown->SetEnabled(true);
  } else {
    ScreenParts::Show(Get("Btn_Claim"), false);
    ScreenParts::Show(Get("Btn_CantClaim"), false);
    ScreenParts::Show(Get("Btn_Claimed"), true);
    ScreenParts::Show(Get("txt_TimerName"), false);
    // The text's on/off state stays as it was.
    ScreenParts::SetLangText(countdown, "LuckyBagUI.TomorrowTip");
  }
}

void LuckyBagUI::ClockTick() {
  if (!isCountingDown) return;
  TimerControl& timer = *TimerControl::I();
  // If the last claim was today there is nothing to count, and the code goes straight to the final
  // refresh.
  if (timer.todayDT != timer.GetPreLuckyBagClaimDT()) {
    // Part seconds are cut off, so the time left is not shown too short. With a setting of 600 and
    // 599.8 seconds played, 1 second remains.
    const int32_t played = static_cast<int32_t>(std::trunc(timer.todayOnlineTime));
    const int32_t remaining = Setting(&SettingConfig::LuckyBagOnlineTime) - played;
    if (remaining > 0) {
      ScreenParts::SetText(Get<engine::Text>("txt_Timer"), MathDefine::ToMMSS(remaining));
      return;
    }
    // At exactly the time the claim still needs a moment more: count on until it can be had.
    if (!timer.CheckCanClaimLuckyBagNow()) {
      ScreenParts::SetText(Get<engine::Text>("txt_Timer"), MathDefine::ToMMSS(0));
      return;
    }
  }
  isCountingDown = false;
  RefreshView();
}

void LuckyBagUI::Claim() {
  const int32_t result = TimerControl::I()->ClaimLuckyBagReward();
  RefreshView();
  // 0 means nothing was given, so no effect and no message follow.
  if (result == 0) return;
  if (result == 1) {
    engine::GameObject* from = Get("Btn_Claim");
    // 1 stands for gold, which flies from the claim button's place. Any other value is passed to
    // NewSkinUI as the skin.
    ScreenLinks::FlyCurrency(Setting(&SettingConfig::LuckyBagCoinNum), from ? from->transform() : nullptr, Get("GoldFlyEffect"));
  } else {
    ScreenKit::PlayCloseTween(*this, Get("MainArea"));
    UIModuleHelp::OpenByName("NewSkinUI", {result, true});
  }
  GameFrame::MsgDispatcher::SendMessage("OpenLuckyBag");
}

void LuckyBagUI::Dispose() {
  BaseUI::Dispose();
  listeners_.RemoveAll();
}
