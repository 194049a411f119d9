#pragma once
#include <functional>

#include "framework/ui/windows/BaseUI.h"

// One avatar head of the hundred-player race: the player's own head in its
// own frame, or a random head of the head table in a random frame.
class HundredRaceHeadItem : public GameFrame::BaseItem {
 public:
  static constexpr const char* kPlayerFrame = "Home_Bg_Txk07";

  void Awake() override;
  void SetData(bool isPlayer);
  bool IsPlayer() const { return isPlayer_; }
  // Runs on a click of the head, when set.
  std::function<void()> onClick;

 private:
  bool isPlayer_ = false;
};
