/*
 * Runs the three ways out of a lost level: replay, go home or skip by video. Awake wires the
 * buttons to handlers that share handled_, so the first one to act shuts out the others. Each
 * handler closes this window and the others before it turns to LevelControl. Closing raises the
 * level-fail pop-up event, whichever way out was taken.
 */
#include "game/ui/main/result/FailUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "sdk/UIVideoBtn.h"

namespace {
constexpr int32_t kSkipVideoId = 1004;
}

FailUI::FailUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void FailUI::Awake() {
  ScreenKit::ApplyImmersiveSwitch(Get("ImmersiveAD"));
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btnRestart"), [this] { OnRestart(); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btn_Home"), [this] { OnHome(); });
  Get("adRewardTxt");
  if (auto* skip = Get<UIVideoBtn>("btnSkip")) {
    // The result of the video arrives in OnSkip. The button event below only plays the click
    // sound, and stays silent when no video is available.
    skip->SetVideoBtnData("video_skipLevel", ScreenKit::PassengerProgress(), "");
    skip->ResetVideoBtnData(kSkipVideoId);
    skip->AddVideoBtnEvent([](bool available) {
      if (available) AudioMediator::PlayClickAudio();
    });
    skip->AddVideoPlayCallBack([this](bool success) { OnSkip(success); });
  }
}

engine::Transform* FailUI::GetADLocationTransform() const {
  engine::GameObject* at = Get("ImmersiveLocation");
  return at ? at->transform() : nullptr;
}

void FailUI::CloseBefore() { PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnLevelFail, nullptr); }

void FailUI::Dispose() {
  ScreenKit::RecycleImmersiveAd(Get("ImmersiveAD"));
  BaseUI::Dispose();
  // ReliveUI opens this title and leaves it up when the player gives up, so it has to be closed
  // here.
  ScreenKit::Close("GameCompleteBeforeUI");
}

void FailUI::OnRestart() {
  AudioMediator::PlayClickAudio();
  // A second tap still makes the click sound but cannot replay twice, or replay after home or
  // skip.
  if (handled_) return;
  handled_ = true;
  CloseSelf();
  UIModuleHelp::CloseAllWithUIWindow("");
  LevelControl::I()->ReplayLevel(1);
}

void FailUI::OnHome() {
  AudioMediator::PlayClickAudio();
  if (handled_) return;
  handled_ = true;
  CloseSelf();
  UIModuleHelp::CloseAllWithUIWindow("");
  LevelControl* level = LevelControl::I();
  if (LevelDatamanager* record = level->LevelRecord()) record->SetCurUnlockingCollection(-1);
  level->SetBackToHomeMenu(true, false, false);
  GameFrame::MsgDispatcher::SendMessage("Level_Complete");
}

void FailUI::OnSkip(bool success) {
  // A failed video leaves handled_ false, so replay and home still work afterwards.
  if (!success || handled_ || m_isDispose) return;
  handled_ = true;
  CloseSelf();
  UIModuleHelp::CloseAllWithUIWindow("");
  LevelControl* level = LevelControl::I();
  ReportMediator::Instance().ReportGameSkip(level->CurrentID);
  // In other modes nothing is completed here: the skip is reported and Level_Complete is sent.
  if (ScreenKit::Mode() == Wbj_MineGameModel::LevelModel) {
    level->NormalLevelComplete();
    if (LevelDatamanager* record = level->LevelRecord()) record->SetCurUnlockingCollection(-1);
  }
  GameFrame::MsgDispatcher::SendMessage("Level_Complete");
}
