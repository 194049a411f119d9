/*
 * Shows one task activity as a tab with its name, a red point for waiting rewards and a selected
 * state. The list calls OnRenderer with a row index, which stores the activity's type; refresh
 * messages are then matched against that type. A tap only asks the provider to select the row, and
 * drawing a selected row sends out the message that refreshes the task list.
 */
#include "game/ui/main/weekly/TaskPageItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/TaskActivity.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/main/ScreenKit.h"

namespace {

TaskActivity* Tasks() {
  auto* control = ActivityControl::I();
  return control ? control->GetActivity<TaskActivity>(TaskActivity::Id) : nullptr;
}

}  // namespace

// The listeners capture this item, so they are removed here as well, in case it is destroyed
// without Dispose.
TaskPageItem::~TaskPageItem() { listeners_.RemoveAll(); }

void TaskPageItem::OnCreate(GameFrame::IDynamicListProvider* provider) {
  // A provider of another type leaves this null, and drawing and tapping then do nothing.
  provider_ = dynamic_cast<Provider*>(provider);
  GameFrame::UIExtension::AddClick(ScreenParts::Find(*this, "btnChoose"), [this] { OnChooseClick(); });
  auto mine = [this](const GameFrame::MsgArgs* args) {
    const auto id = ScreenKit::IntArg(args, 0);
    // `type_` is read when the message arrives, so an item redrawn for another row answers for its
    // new activity. Messages without an id are ignored.
    if (id && *id == type_) RefreshRedPoint();
  };
  listeners_.Common("CommonModule_RefreshTaskList", mine);
  listeners_.Common("CommonModule_ExtRefresh", mine);
}

void TaskPageItem::OnRenderer(int index) {
  const TaskPageItemData* d = provider_ ? provider_->GetData(index) : nullptr;
  if (!d) return;
  index_ = index;
  type_ = d->type;
  std::string name;
  if (TaskActivity* tasks = Tasks()) {
    auto it = tasks->taskViewActivities.find(type_);
    if (it != tasks->taskViewActivities.end() && it->second->Config()) name = it->second->Config()->activityName;
  }
  ScreenParts::SetLangText(ScreenParts::TextOf(*this, "name"), name);
  RefreshRedPoint();
  if (d->selected) OnSelect();
  else OnDeSelect();
}

// One task with BtnState 1 or one claimable accumulated reward is enough to light the point;
// without the task activity it is hidden.
void TaskPageItem::RefreshRedPoint() {
  TaskActivity* tasks = Tasks();
  bool on = false;
  if (tasks) {
    for (const TaskItemData& t : tasks->GetTaskItemDatasByActivityID(type_)) on = on || t.BtnState() == 1;
    on = on || tasks->CanGetAccRewardData(type_) != nullptr;
  }
  ScreenParts::Show(ScreenParts::Find(*this, "redPoint"), on);
}

void TaskPageItem::OnChooseClick() {
  AudioMediator::PlayClickAudio();
  if (provider_ && index_ >= 0) provider_->SetSelect(index_, false, 0);
}

void TaskPageItem::OnSelect() {
  engine::GameObject* choose = ScreenParts::Find(*this, "btnChoose");
  // The selected tab stops taking taps, so it cannot be chosen twice. OnDeSelect has to turn them
  // on again, as the same item may later show an unselected row.
  if (auto* s = choose ? choose->GetComponent<engine::Selectable>() : nullptr) s->SetInteractable(false);
  GameFrame::MsgDispatcher::SendMessage("GlobalEvent.CommonGameModule.Task.RefreshTaskList", type_);
  // A single page needs no tab.
  if (provider_ && provider_->GetListCount() == 1) ScreenParts::Show(GetGameObject(), false);
}

void TaskPageItem::OnDeSelect() {
  engine::GameObject* choose = ScreenParts::Find(*this, "btnChoose");
  if (auto* s = choose ? choose->GetComponent<engine::Selectable>() : nullptr) s->SetInteractable(true);
}

void TaskPageItem::Dispose() {
  listeners_.RemoveAll();
  if (engine::GameObject* choose = ScreenParts::Find(*this, "btnChoose")) GameFrame::UIExtension::AddClick(choose, nullptr);
  DynamicBaseItem::Dispose();
}
