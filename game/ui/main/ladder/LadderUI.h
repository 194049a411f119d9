#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/ladder/LadderItem.h"
#include "game/ui/widgets/ScreenHelpers.h"

class RewardItem;

// The win-streak ladder: a tower of steps (the highest at the top) with the
// lift that carries the player, the chests and the time left. Argument 0:
// normal 0, unlock 1 (first showing), fail 2 (a lost level dropped the
// player), victory 3 (the reached step has a chest to open).
class LadderUI : public GameFrame::BaseUI {
 public:
  enum LadderState : int32_t { normal = 0, unlock = 1, fail = 2, victory = 3 };
  static constexpr float kBubbleLift = 0.6f;  // UI camera units above the chest

  LadderUI();
  ~LadderUI() override;
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  void OnShowLadderReward(int32_t level, engine::Vector3 position);
  // Scrolling of the tower on or off (off while the lift climbs).
  void SetScrolling(bool on);

  int32_t state = normal;
  bool updateShengjiangtai = false;
  LadderItem::Provider provider;
  std::vector<std::unique_ptr<RewardItem>> rewards;

 private:
  engine::Routine TellSteps();
  engine::Routine PlayUnlockScroll();
  engine::Routine PlayFallBack();
  void HideBubble();
  // The local height of a step's row in the tower, when its row is drawn.
  std::optional<float> RowY(int index) const;
  ScreenListeners listeners_;
};
