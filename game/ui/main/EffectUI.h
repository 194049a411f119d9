#pragma once
#include <deque>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ServiceRegistration.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/play/board/LevelScreens.h"

namespace engine {
class GameObject;
}

// A short effect where the player taps the board; its objects are reused.
class EffectUI : public GameFrame::BaseUI, public IClickEffect {
 public:
  static constexpr float kEffectTime = 1.0f;

  EffectUI();
  void Awake() override;
  void Dispose() override;

  void PlayClickEffect(float x, float y) override;

  size_t IdleCount() const { return idle_.size(); }
  // Effect objects made so far (idle or playing).
  int MadeCount() const { return made_; }

 private:
  engine::Routine HideLater(engine::Ref<engine::GameObject> effect);

  std::deque<engine::Ref<engine::GameObject>> idle_;
  int made_ = 0;
  GameFrame::ServiceRegistration registration_;
};
