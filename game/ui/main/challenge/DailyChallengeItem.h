#pragma once
#include <cstdint>

#include "framework/ui/windows/BaseUI.h"

// One day of the daily challenge calendar: passed, missed, today or locked,
// and its selection mark. A tap on a missed day or today's open cell sends
// "DailyChallenge_Select" with the cell.
class DailyChallengeItem : public GameFrame::BaseItem {
 public:
  void Awake() override;
  // Renders day `d` against today `today`.
  void Render(int32_t d, int32_t today);
  void SetSelected(bool selected);
  void OnTap();

  int32_t day = 0;
};
