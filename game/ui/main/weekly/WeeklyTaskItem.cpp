/*
 * Draws one weekly task into its row and passes a tap on the claim button on to the task's
 * activity. Render keeps the task's ids and button state as plain values rather than a pointer to
 * the task. The click handler finds the task again through those ids, and the window sorts its
 * rows by that state.
 */
#include "game/ui/main/weekly/WeeklyTaskItem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/TaskActivity.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/main/weekly/WeeklyTaskUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace {

constexpr int32_t kSeenTaskKey = 10901;

}  // namespace

void WeeklyTaskItem::Awake() {
  GameFrame::UIExtension::AddClick(ScreenParts::Find(*this, "Btn_Claim"), [this] { OnClaimClick(); });
}

void WeeklyTaskItem::Render(TaskItemData& task) {
  auto* ui = ModuleHelp::UIModule();
  if (!ui || ui->GetUI<WeeklyTaskUI>() != &window_ || window_.m_isDispose) return;
  uid = task.uid;
  activityID = task.activityID;
  ScreenParts::Show(ScreenParts::Find(*this, "Btn_Claim"), false);
  // Seeing a task of this kind does it, unless it came while the window was open.
  if (!task.conditions.empty() && task.conditions[0].key == kSeenTaskKey && task.progress == 0 &&
      !window_.WasAddedWhileOpen(task.uid)) {
    // The task is a reference into the activity's list, so this writes to the stored data and the
    // change has to be marked. It comes before the text, bar and button state below, which read
    // the progress. A target of 5 gives a progress of 1; a target of 0 leaves it at 0.
    task.progress = std::min<int64_t>(1, task.Target());
    window_.MarkTaskDataChanged();
  }
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_TaskDes"), task.GetDes());
  const std::vector<RewardData> rewards = task.GetRewards();
  if (!rewards.empty()) {
    if (const GameItemConfig* item = ItemConfigMgr::Instance().GetGameItemConfig(rewards[0].itemId))
      GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "img_RewardIcon"), item->icon, "PublickIcon");
    ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_RewardNum"), std::to_string(rewards[0].itemCount));
  }
  // The target the activity completes the task at; a target of 0 reads done.
  const int64_t T = task.Target();
  const int64_t V = task.progress;
  float bar = 1.0f;
  if (T != 0) {
    ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_TaskPro"),
                         std::to_string(std::min(V, T)) + " / " + std::to_string(T));
    // Progress 3 of 4 reads "3 / 4" and sets the bar to 0.75.
    bar = static_cast<float>(V) / static_cast<float>(T);
  } else {
    ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_TaskPro"), "");
  }
  engine::GameObject* slider = ScreenParts::Find(*this, "Img_TaskProBg");
  if (auto* s = slider ? slider->GetComponent<engine::Slider>() : nullptr) s->SetValue(bar);
  // State 1 shows the claim button, 3 the claimed mask, and any other value the can't-claim look,
  // so one of the three shows at a time.
  btnState = task.BtnState();
  ScreenParts::Show(ScreenParts::Find(*this, "Btn_Claim"), btnState == 1);
  ScreenParts::Show(ScreenParts::Find(*this, "Btn_CantClaim"), btnState != 1 && btnState != 3);
  ScreenParts::Show(ScreenParts::Find(*this, "Img_GottenMask"), btnState == 3);
}

void WeeklyTaskItem::OnClaimClick() {
  AudioMediator::PlayClickAudio();
  auto* control = ActivityControl::I();
  auto* tasks = control ? control->GetActivity<TaskActivity>(WeeklyTaskUI::kTaskActivity) : nullptr;
  if (!tasks) return;
  // Before the first Render both ids are still 0.
  auto it = tasks->taskViewActivities.find(activityID);
  // The activity announces the refreshes that redraw the window.
  if (it != tasks->taskViewActivities.end()) it->second->TaskComplete(uid);
}
