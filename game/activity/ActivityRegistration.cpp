/*
 * Registers the activity data managers and the built-in activity classes, and clears the static
 * state for a restart. Registration has to come before the activities are built, since Create
 * looks the classes up by name.
 */
#include "game/activity/ActivityRegistration.h"

#include "framework/data/ModelRegister.h"
#include "game/activity/ActivityBase.h"
#include "game/activity/ActivityConfigMgr.h"
#include "game/activity/ActivityExtend.h"
#include "game/activity/StoreActivity.h"
#include "game/activity/TaskActivity.h"
#include "game/activity/TrafficPermitActivity.h"

namespace {
template <class T>
void Class(const char* name) {
  ActivityExtend::RegisterActivityClass(name, [] { return std::unique_ptr<ActivityBase>(std::make_unique<T>()); });
}
}  // namespace

void RegisterActivityTypes() {
  GameFrame::RegisterModel<ActivityDataManager>();
  GameFrame::RegisterModel<TaskActivityDataManager>();
  GameFrame::RegisterModel<StoreActivityDataManager>();
  GameFrame::RegisterModel<TrafficPermitDataManager>();
  // The texts are matched exactly against the rows' className; a name not found there is logged
  // and served by a plain ActivityBase.
  Class<TaskActivity>("TaskActivity");
  Class<ChildTaskActivity>("ChildTaskActivity");
  Class<StoreActivity>("StoreActivity");
  Class<TrafficPermitActivity>("TrafficPermitActivity");
  Class<TrafficPermitChildActivity>("TrafficPermitChildActivity");
}

// The built-in factories go too, so RegisterActivityTypes must run again before activities are
// next built.
void ResetActivityState() {
  ActivityConfigMgr::Reset();
  ActivityExtend::Reset();
  TaskActivity::loginComplete = false;
  StoreActivity::loginComplete = false;
}
