#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/challenge/DailyChallengeItem.h"
#include "game/ui/main/challenge/DailyChallengeRewardItem.h"
#include "game/ui/widgets/ScreenHelpers.h"

// The daily challenge's month calendar: one cell a day, the month-progress
// bar with its four rewards, and the buttons that play the selected day's
// level, free for today's first try and by video for a retry or a missed day.
class DailyChallengeUI : public GameFrame::BaseUI {
 public:
  static constexpr int kRewardLevels = 4;
  static constexpr int kBubbleSlots = 4;
  static constexpr float kBubbleLift = 0.18f;

  DailyChallengeUI();
  void Awake() override;
  void Dispose() override;

  // Month, today and its end from the control; the cells bound to the month's days.
  void ReadMonth();
  void BindCells();
  void RefreshProgress();
  void RefreshButtons();
  void RefreshCountDown();
  void Select(DailyChallengeItem* cell);
  void OnPlayClick();
  void OnVideoResult(bool success);
  void ShowRewards(DailyChallengeRewardItem& item);
  void HideBubble();
  // The latest day from today down to 1 not yet passed; 0 when every one is.
  int32_t DefaultSelectDay() const;

  int32_t curMonth = 0;
  int32_t curDay = 0;
  int64_t overTimeStamp = 0;
  int32_t curMonthDays = 0;
  std::vector<std::unique_ptr<DailyChallengeItem>> cells;
  std::vector<std::unique_ptr<DailyChallengeRewardItem>> rewards;
  DailyChallengeItem* selected = nullptr;
  int32_t defaultSelectDay = 0;

 private:
  void Play();
  engine::Routine KeepBubbleOnScreen();
  ScreenListeners listeners_;
};
