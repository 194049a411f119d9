#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/storage/JsonRecord.h"

#include "framework/data/ModelRegister.h"
#include "game/activity/ActivityConfigMgr.h"
#include "game/activity/ActivityRecord.h"

enum class EActivityState : int32_t { Close = 0, WarmUp = 1, Running = 2, Over = 3 };

// The saved base data of one activity (stamps on the game clock, ms).
struct ActivityBaseData {
  int32_t id = 0;
  int32_t state = 0;  // EActivityState
  // The launch whose "CommonModule_Activity_Lunch" went out, and the one
  // whose warm-up was reported; 0 none. A restart does not repeat either.
  int64_t launchedTime = 0;
  int64_t warmUpReportedTime = 0;
};
JSON_RECORD(ActivityBaseData)

struct ActivityRecords {
  std::map<int32_t, ActivityBaseData> activities;
  int64_t lastDailyRefresh = 0;  // the daily refresh last handled
};
JSON_RECORD(ActivityRecords)

class ActivityDataManager : public ActivityRecordManager<ActivityRecords> {};
MODEL_REGISTER(ActivityDataManager, "CarPark", true)

// An activity of the common module: it runs from its launch to its over
// date on the game clock, with an optional warm-up before the launch.
// Children are activities whose rows name it as parent.
class ActivityBase {
 public:
  virtual ~ActivityBase() = default;

  int32_t ActivityId() const { return id_; }
  const ActivityConfig* Config() const { return config_; }
  ActivityBase* Parent() const { return parent_; }
  // The saved base data.
  ActivityBaseData& baseData();
  EActivityState State() const { return state_; }
  bool IsRunning() const { return state_ == EActivityState::Running; }
  // Game-clock stamps; launch 0 when the row has no valid launch date, over 0 when it runs on.
  int64_t LaunchTime() const { return launchMs_; }
  int64_t OverTime() const { return overMs_; }
  int64_t WarmUpStartTime() const;

  // The child of that id and type; none when missing or of another type.
  template <class T>
  T* GetChildActivity(int32_t id) const {
    for (const auto& c : children_)
      if (c->ActivityId() == id) return dynamic_cast<T*>(c.get());
    return nullptr;
  }
  const std::vector<std::unique_ptr<ActivityBase>>& Children() const { return children_; }

 protected:
  // Once, after every activity and record exists.
  virtual void OnInit() {}
  // A new launch (never twice for one launch, a restart included).
  virtual void OnLaunch() {}
  virtual void OnOver() {}
  // Each frame, after the state.
  virtual void OnUpdate(int64_t nowMs) {}
  // Changed records may be saved by the frame update.
  virtual void SaveChanged() {}

 private:
  friend class ActivityControl;
  void Setup(int32_t id, const ActivityConfig* row, ActivityBase* parent);
  // Moves the state to `nowMs`: warm-up report, statistics, launch message.
  void UpdateState(int64_t nowMs);

  int32_t id_ = 0;
  const ActivityConfig* config_ = nullptr;
  ActivityBase* parent_ = nullptr;
  std::vector<std::unique_ptr<ActivityBase>> children_;
  EActivityState state_ = EActivityState::Close;
  int64_t launchMs_ = 0, overMs_ = 0;
  ActivityBaseData* data_ = nullptr;
  uint64_t dataGeneration_ = 0;
  // Minutes last written to 10600 and 10700; -1 none yet this run.
  int64_t warmMinutes_ = -1, untilMinutes_ = -1;
};
