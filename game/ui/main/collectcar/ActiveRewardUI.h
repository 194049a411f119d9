#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/events/ActiveRewardControl.h"
#include "game/ui/widgets/ScreenHelpers.h"

// One reward level of the collect-car event: its reward, its progress and
// its look by state; a tap claims it once it is reached.
class ActiveCollectItem : public GameFrame::BaseItem {
 public:
  static constexpr float kPulseScale = 0.9f;

  ~ActiveCollectItem() override;
  void Awake() override;
  void Dispose() override;

  void SetData(const ActiveRewardLevelData& data);
  void RefreshLook();
  // A claim: once, in the reached state.
  bool Claim();

  const ActiveRewardLevelData& Data() const { return data_; }
  bool Pulsing() const { return pulse_ != nullptr; }

 private:
  void StopPulse();
  ActiveRewardLevelData data_;
  std::shared_ptr<engine::Tween> pulse_;
};

// The collect-car event: the current level's progress and reward, the time
// left, the double-collect buff, and every reward level to claim.
class ActiveRewardUI : public GameFrame::BaseUI {
 public:
  ActiveRewardUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  void RefreshCountDowns();
  const std::vector<std::unique_ptr<ActiveCollectItem>>& Items() const { return items_; }

 private:
  engine::Routine ScrollToStart();
  std::vector<std::unique_ptr<ActiveCollectItem>> items_;
  ScreenListeners listeners_;
};

// The collect-car event's rules.
class ActiveDesUI : public GameFrame::BaseUI {
 public:
  ActiveDesUI();
  void Awake() override;
};
