#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/weekly/WeeklyTaskItem.h"
#include "game/ui/widgets/ScreenHelpers.h"

class TaskActivity;
class ChildTaskActivity;
struct TaskModuleData;
struct LivenessItemData;

// The weekly tasks of the task activity: rows sorted by button state, the
// liveness bar with its three chests, free liveness by video and, once every
// task is claimed, the refresh notice.
class WeeklyTaskUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kTaskActivity = 1300001;
  static constexpr int32_t kWeeklyId = 2001;
  static constexpr int32_t kLivenessItemId = 1101;
  static constexpr int kChests = 3;
  static constexpr int kBubbleSlots = 4;
  static constexpr float kBubbleLift = 0.18f;

  WeeklyTaskUI();
  void Awake() override;
  void Dispose() override;

  void RefreshRows();
  void RefreshLiveness();
  void RefreshCountDown();
  void OnChestClick(int index);
  void OnFreeLivenessVideo(bool success);
  void HideBubble();

  // The countdown text to the weekly data's next refresh.
  std::string CountDownText() const;
  bool WasAddedWhileOpen(int32_t uid) const;
  void MarkTaskDataChanged();

  // Rows in their current sorted order.
  std::vector<std::unique_ptr<WeeklyTaskItem>> rows;
  std::vector<int64_t> newAddTaskUidList;
  int32_t livenessMax = 100;

 private:
  bool TakeActivity();
  void BuildChests();
  void BuildRows();
  const std::vector<LivenessItemData>* LivenessItems() const;
  void ShowBubble(const LivenessItemData& chest, engine::Vector3 at);

  TaskActivity* taskActivity_ = nullptr;
  ChildTaskActivity* weeklyActivity_ = nullptr;
  ScreenListeners listeners_;
};
