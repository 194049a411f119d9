#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/TipControl.h"

namespace engine {
class GameObject;
}

// The floating tips: at most three stacked, the newest at the template's
// place and the older ones pushed up by one tip height each; every tip fades
// in, stays and fades out on its own timer. Also the "hard level" banner.
class TipUI : public GameFrame::BaseUI {
 public:
  static constexpr float kOutDelay = 0.1f;

  TipUI();
  void Awake() override;
  void Dispose() override;
  void Refresh() override {}

  // Nothing while the view is still loading (the first text comes as argument 2).
  void PushTip(const std::string& text);
  void HideAllTip();
  void ShowDifficultTip();

  // The live tips, oldest first; empty before the view loads and after the window is gone.
  size_t TipCount() const { return queue_ ? queue_->size() : 0; }
  engine::GameObject* TipAt(size_t index) const;

 private:
  using Queue = std::deque<engine::Ref<engine::GameObject>>;
  void AddTip(engine::GameObject* tip);
  engine::Routine TipLife(engine::Ref<engine::GameObject> tip);
  engine::Routine HideTipRoutine(engine::Ref<engine::GameObject> tip);
  engine::Routine DifficultTip();

  TipAnima inAnim_ = TipAnima::TipAnima_Alpha;
  TipAnima outAnim_ = TipAnima::TipAnima_Alpha;
  float inTime_ = 0;
  float stayTime_ = 0;
  engine::Ref<engine::GameObject> template_;
  std::unique_ptr<Queue> queue_;
  bool difficultPending_ = false;  // asked for before the view had loaded
};
