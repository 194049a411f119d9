/*
 * Puts short tip texts on screen through one tip window and supplies the tween that tips appear
 * and vanish with. Initialising registers the object under two service interfaces, and disposing
 * resets both registrations. Showing a tip opens the window on the first call and afterwards
 * pushes the text into whatever window the UI module returns. The disposed flag stops later pushes
 * and hides.
 */
#include "game/ui/widgets/TipControl.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/audio/AudioData.h"
#include "framework/ui/audio/UIAudioManager.h"
#include "framework/ui/windows/UIModule.h"
#include "game/play/board/BoardServices.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/main/TipUI.h"

namespace {

TipUI* OpenTipUI() {
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  return ui ? ui->GetUI<TipUI>() : nullptr;
}

}  // namespace

void TipControl::OnInit() {
  isTipUIOpened = false;
  isDisposed = false;
  registration_ = ShellServices::Register<ITipService>(*this);
  screenRegistration_ = ScreenServices::Register<IScreenTips>(*this);
}

void TipControl::OnDispose() {
  isDisposed = true;
  registration_ = {};
  screenRegistration_ = {};
}

float TipControl::animaInTime() {
  const auto& s = ConfigMgr::Instance().settingConfig;
  return s ? static_cast<float>(s->TipUIAnimaInTime) : 0.0f;
}

float TipControl::stayTime() {
  const auto& s = ConfigMgr::Instance().settingConfig;
  return s ? static_cast<float>(s->TipUIAnimaStayTime) : 0.0f;
}

void TipControl::ShowTip(const std::string& text, bool showWhilePaused, TipAnima, TipAnima) {
  // A tip refused because the board is paused is dropped, not queued, and its sound is skipped
  // too.
  if (!showWhilePaused && BoardServices::Owner().IsPause()) return;
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  // The flag is set only when a UI module exists, so a tip asked for before that leaves it false
  // and the next one tries to open the window again.
  if (!isTipUIOpened && ui) {
    isTipUIOpened = true;
    // The window shows this first text itself once its view has loaded.
    ui->Show<TipUI>({std::any(TipAnima::TipAnima_Alpha), std::any(TipAnima::TipAnima_Alpha), std::any(text)});
  }
  if (!isDisposed)
    if (TipUI* w = OpenTipUI()) w->PushTip(text);
  GameFrame::UIAudioManager::Instance().Play(GameFrame::AudioCompositeType::Parallel, {kTipAudioId});
}

void TipControl::HideTip() {
  if (isDisposed) return;
  if (TipUI* w = OpenTipUI()) w->HideAllTip();
}

void TipControl::ShowGameDifficultTip() {
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  if (!ui) return;
  // An existing window is reused; otherwise one is opened with the two animations but no text, and
  // the difficulty tip goes to the window that Show returned.
  TipUI* w = OpenTipUI();
  if (!w) w = ui->Show<TipUI>({std::any(TipAnima::TipAnima_Alpha), std::any(TipAnima::TipAnima_Alpha)});
  if (w) w->ShowDifficultTip();
}

void TipControl::PlayTipAnima(engine::GameObject* target, TipAnima kind, ShowUIType way, float duration) {
  if (!target) return;
  engine::Transform* t = target->transform();
  const bool in = way == ShowUIType::ShowIn;
  switch (kind) {
    case TipAnima::TipAnima_Scale:
      // Showing in starts from zero, so the tween has a distance to cover; showing out runs from
      // the current scale down to 0.
      if (in) t->SetLocalScale({0, 0, 0});
      engine::Tweens::Scale(t, in ? 1.0f : 0.0f, duration);
      break;
    case TipAnima::TipAnima_ScaleX:
      // ScaleX moves x alone, so y must already be 1 here or the target would stay flat.
      if (in) t->SetLocalScale({0, 1, 0});
      engine::Tweens::ScaleX(t, in ? 1.0f : 0.0f, duration);
      break;
    case TipAnima::TipAnima_ScaleY:
      if (in) t->SetLocalScale({1, 0, 0});
      engine::Tweens::ScaleY(t, in ? 1.0f : 0.0f, duration);
      break;
    case TipAnima::TipAnima_Alpha:
      // No starting alpha is set: the fade runs from the group's present value, and a target
      // without a CanvasGroup is left as it is.
      if (auto* group = target->GetComponent<engine::CanvasGroup>()) engine::Tweens::Fade(group, in ? 1.0f : 0.0f, duration);
      break;
    default:
      break;
  }
}
