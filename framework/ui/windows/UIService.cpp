/*
 * Passes the framework's requests on to the transition overlay and the window module; the two
 * module calls do nothing when HaveModule finds no UIModule.
 */
#include "framework/ui/windows/UIService.h"

#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/TransitionAnima.h"
#include "framework/ui/windows/UIModule.h"

namespace GameFrame {

void UIService::TransitionHide(std::function<void()> onDone) { TransitionAnima::I()->Hide(std::move(onDone)); }

void UIService::TransitionShow(std::function<void()> onDone) {
  // Show runs only after a Hide; in other states onDone is called at once, so the caller's next
  // step still happens.
  if (TransitionAnima::currentType() == TransitionAnimaType::Hide) TransitionAnima::I()->Show(std::move(onDone));
  else if (onDone) onDone();
}

void UIService::CloseAllNow() {
  if (auto* m = GameFrameEntry::HaveModule<UIModule>()) m->CloseAllNow();
}

void UIService::RefreshLang() {
  if (auto* m = GameFrameEntry::HaveModule<UIModule>()) m->RefreshLang();
}

UIService& UIService::Instance() {
  static UIService service;
  return service;
}

}  // namespace GameFrame
