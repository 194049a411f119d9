#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GMWindowUI;

namespace engine {
class RectTransform;
class Toggle;
}  // namespace engine

// The icon's panel of "Mini" GM commands: while its toggle is on and the
// full window is closed, the console's GM window moves into the panel's
// container, filtered to "Mini". Children of the icon: "MiniToggle", "MiniRoot".
class DebugeerWindowMiniGM : public engine::Behaviour {
 public:
  // The panel made last; empty once it is gone.
  static DebugeerWindowMiniGM* I();

  void InitGMWindow(GMWindowUI* gmWindow);
  // The icon is shown (full window closed) or hidden.
  void OnSetActive(bool active);
  // Sets the toggle; a change runs its handler as a tap would.
  void SetIsMiniGM(bool isOn);
  void OnToggleMiniGM(bool isOn);

  engine::Toggle* Toggle() const { return m_ToggleOpenMiniGM.Get(); }
  engine::RectTransform* Container() const { return m_Root.Get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine RefreshSizeLater();
  void Bind();

  engine::Ref<engine::Toggle> m_ToggleOpenMiniGM;
  engine::Ref<engine::RectTransform> m_Root;
  engine::Ref<GMWindowUI> m_GMWindow;
  uint64_t toggleToken_ = 0;
};
