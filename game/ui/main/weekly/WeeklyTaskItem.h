#pragma once
#include <cstdint>

#include "framework/ui/windows/BaseUI.h"

struct TaskItemData;
class WeeklyTaskUI;

// One weekly task row: description, first reward, progress bar and text,
// and the claim, can't-claim or claimed look by its button state.
class WeeklyTaskItem : public GameFrame::BaseItem {
 public:
  explicit WeeklyTaskItem(WeeklyTaskUI& window) : window_(window) {}
  void Awake() override;
  // Renders task `task`; nothing while the weekly window is not open.
  void Render(TaskItemData& task);
  void OnClaimClick();

  int32_t uid = 0;
  int32_t activityID = 0;
  int32_t btnState = 0;

 private:
  WeeklyTaskUI& window_;
};
