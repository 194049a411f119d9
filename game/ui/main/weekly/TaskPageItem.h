#pragma once
#include <cstdint>
#include <memory>

#include "framework/ui/widgets/DynamicListProvider.h"
#include "game/ui/widgets/ScreenHelpers.h"

// A page of a task window: the child activity it lists and its selected mark.
struct TaskPageItemData : GameFrame::ISelectData {
  explicit TaskPageItemData(int32_t childActivityId = 0) : type(childActivityId) {}
  int32_t type = 0;
  bool selected = false;
  bool Selected() const override { return selected; }
  void SetSelected(bool s) override { selected = s; }
};

// A page tab over a selection provider: the page's name, a red point while a
// task or a liveness chest of the page can be claimed, and the choice of the
// page, which sends "GlobalEvent.CommonGameModule.Task.RefreshTaskList".
class TaskPageItem : public GameFrame::DynamicBaseItem, public GameFrame::IDynamicRenderSelect {
 public:
  using Provider = GameFrame::DynamicListProviderSelection<TaskPageItemData>;

  ~TaskPageItem() override;
  void OnCreate(GameFrame::IDynamicListProvider* provider) override;
  void OnRenderer(int index) override;
  void OnSelect() override;
  void OnDeSelect() override;
  void Dispose() override;

  void RefreshRedPoint();
  void OnChooseClick();
  int32_t Type() const { return type_; }

 private:
  Provider* provider_ = nullptr;
  int index_ = -1;
  int32_t type_ = 0;
  ScreenListeners listeners_;
};
