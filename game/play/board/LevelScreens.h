#pragma once
// The level's windows as the board's owner and queue call them: the in-level
// screen (GameUI), the click effect (EffectUI) and the guide finger
// (GuideUI). Each window registers itself while it exists; absent, the call
// does nothing.
//   reg_ = LevelScreens::Register<ILevelHud>(*this);
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "framework/ServiceRegistration.h"

namespace engine {
class Transform;
}

// The screen's rows that the level's screens keep for themselves, in pixels
// from the top and from the bottom; the board is framed between them.
struct ScreenBand {
  float top = 0;
  float bottom = 0;
};

// GameUI.
class ILevelHud {
 public:
  virtual ~ILevelHud() = default;
  // The rows the HUD's top bar and prop bar take on the screen.
  virtual ScreenBand BoardBand() const { return {}; }
  // Passengers still to board (waiting and to come) out of the level's total.
  virtual void UpdateCollectionProgress(int32_t remaining, int32_t total) = 0;
  // Where the props' screen effects are shown; may be null.
  virtual engine::Transform* EffectParent() { return nullptr; }
};

// EffectUI.
class IClickEffect {
 public:
  virtual ~IClickEffect() = default;
  // At screen pixels.
  virtual void PlayClickEffect(float x, float y) = 0;
};

// GuideUI.
class IGuideFinger {
 public:
  virtual ~IGuideFinger() = default;
  // The finger at a world position with the tip's language key; `done` runs
  // once the player has tapped the car.
  virtual void ShowGuide(engine::Vector3 worldPos, const std::string& tipKey, std::function<void()> done) = 0;
  virtual void HideFinger() = 0;
  virtual void StopGuide() = 0;
};

class LevelScreens {
 public:
  static ILevelHud* Hud() { return GameFrame::ServiceSlotOf<ILevelHud>().Get(); }
  static IClickEffect* ClickEffect() { return GameFrame::ServiceSlotOf<IClickEffect>().Get(); }
  static IGuideFinger* Guide() { return GameFrame::ServiceSlotOf<IGuideFinger>().Get(); }

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
};
