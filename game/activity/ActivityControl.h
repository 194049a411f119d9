#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ServiceRegistration.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ControlBase.h"
#include "game/activity/ActivityBase.h"
#include "game/activity/FrameHook.h"
#include "game/activity/TimeToRefreshControl.h"
#include "game/events/EventServices.h"
#include "game/items/ItemServices.h"

// The owner of every activity of the common module. It builds them from the
// activity table (children under their parents), moves their states on the
// game clock each frame, saves changed records, runs the daily refresh and
// serves the item system (pass fuel, premium track, weekly liveness) and the
// events (the custom activities). Main thread only.
class ActivityControl : public GameFrame::ControlBase<ActivityControl>,
                        public IActivityItemService,
                        public ICustomActivityService {
 public:
  ~ActivityControl() override;

  // Starts the framework: tables, records, activities, services, the daily
  // refresh and the per-frame update. A second call does nothing.
  void Init();
  bool IsInit() const { return initialized_; }
  // Each frame: states, bindings (once a second) and changed records.
  void Updata(float elapsed, float realElapsed);
  // Stops everything Init started and drops the activities.
  void Dispose();

  // The activity of type T with that id, at any depth; none when it is
  // missing or of another type.
  template <class T>
  T* GetActivity(int32_t id) const {
    return dynamic_cast<T*>(FindActivity(id));
  }
  ActivityBase* FindActivity(int32_t id) const;
  // Every activity, parents before their children.
  const std::vector<ActivityBase*>& AllActivities() const { return all_; }

  // The game clock (GameValue(10000)), milliseconds.
  static int64_t NowMs();
  ActivityRecords& Records();
  ActivityRecordManager<ActivityRecords>* RecordManager() { return records_; }

  // IActivityItemService
  void AddPassFuel(int64_t count) override;
  bool AddWeeklyLiveness(int64_t count) override;
  void UnlockPassAdvance(int64_t count) override;
  // ICustomActivityService
  bool IsRunning(int32_t activityId) override;
  bool IsWarmUpDue(int32_t activityId) override;

 private:
  void Build(const ActivityConfig& row, ActivityBase* parent, std::vector<std::unique_ptr<ActivityBase>>& into,
             int depth);
  void DailyRefresh(int64_t stampMs);
  // States, updates and bindings, without saving.
  void Advance(float realElapsed);

  bool initialized_ = false;
  ActivityRecordManager<ActivityRecords>* records_ = nullptr;
  ActivityRecords fallback_;
  std::vector<std::unique_ptr<ActivityBase>> activities_;
  std::vector<ActivityBase*> all_;
  std::vector<GameFrame::ServiceRegistration> services_;
  TimeToRefreshControl::Token dailyToken_ = 0;
  GameFrame::MessageBus::Token openToken_ = 0, closeToken_ = 0;
  float bindingTimer_ = 0;
  FrameHook frame_;
};
