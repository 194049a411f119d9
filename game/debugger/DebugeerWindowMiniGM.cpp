/*
 * Moves the GM window in and out of a small panel as a toggle changes. InitGMWindow supplies the
 * window and hooks the toggle; after that, toggle changes and OnSetActive both lead to the
 * window's SetIsMini. With no window set, or once it is gone, those two return at once.
 */
#include "game/debugger/DebugeerWindowMiniGM.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/gm/GMWindowUI.h"

namespace {

engine::Ref<DebugeerWindowMiniGM>& Instance() {
  static engine::Ref<DebugeerWindowMiniGM> i;
  return i;
}

}  // namespace

DebugeerWindowMiniGM* DebugeerWindowMiniGM::I() { return Instance().Get(); }

void DebugeerWindowMiniGM::Awake() {
  Instance() = this;
  Bind();
}

void DebugeerWindowMiniGM::OnDestroy() {
  // A newer panel may have taken the slot, and an older one being destroyed must not clear it.
  if (Instance().Get() == this) Instance() = nullptr;
}

void DebugeerWindowMiniGM::Bind() {
  // Bind runs from Awake and from InitGMWindow, so either may come first; references already found
  // are kept.
  if (!m_ToggleOpenMiniGM) m_ToggleOpenMiniGM = ChildControl::Find<engine::Toggle>(this, "MiniToggle");
  if (!m_Root) m_Root = ChildControl::Find<engine::RectTransform>(this, "MiniRoot");
}

void DebugeerWindowMiniGM::InitGMWindow(GMWindowUI* gmWindow) {
  Bind();
  m_GMWindow = gmWindow;
  if (engine::Toggle* t = m_ToggleOpenMiniGM.Get()) {
    // Drops the earlier handler, so a repeated InitGMWindow does not make one change run twice.
    t->onValueChanged.Remove(toggleToken_);
    toggleToken_ = t->onValueChanged.Add([this](bool on) { OnToggleMiniGM(on); });
  }
}

void DebugeerWindowMiniGM::OnSetActive(bool active) {
  GMWindowUI* gm = m_GMWindow.Get();
  if (!gm) return;
  if (!active) {
    // The toggle keeps its state, so showing the icon again puts the window back into the panel.
    gm->SetIsMini(false, nullptr);
    return;
  }
  if (engine::Toggle* t = m_ToggleOpenMiniGM.Get(); t && t->IsOn()) OnToggleMiniGM(true);
}

void DebugeerWindowMiniGM::SetIsMiniGM(bool isOn) {
  if (engine::Toggle* t = m_ToggleOpenMiniGM.Get()) t->SetIsOn(isOn);
}

void DebugeerWindowMiniGM::OnToggleMiniGM(bool isOn) {
  GMWindowUI* gm = m_GMWindow.Get();
  if (!gm) return;
  engine::RectTransform* root = m_Root.Get();
  if (isOn) {
    if (root) gm->RefreshSize(root->GetRect().size(), true);
    gm->AddWaitMiniGM();
    if (gameObject()->ActiveInHierarchy()) StartRoutine(RefreshSizeLater());
  }
  gm->SetIsMini(isOn, root);
}

engine::Routine DebugeerWindowMiniGM::RefreshSizeLater() {
  // The container is measured again two frames later, and both references are fetched after the
  // wait because either object may be gone by then.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  GMWindowUI* gm = m_GMWindow.Get();
  engine::RectTransform* root = m_Root.Get();
  if (gm && root) gm->RefreshSize(root->GetRect().size(), true);
}
