#pragma once
#include <cstdint>
#include <string>

#include "game/events/EventConfigs.h"
#include "framework/storage/JsonRecord.h"

// The saved state of one rotating activity.
struct CycleRecord {
  bool unlocked = false;
  int64_t cycleStart = 0;    // item-clock stamp of the first cycle's start
  int32_t launchedCycle = 0; // the last cycle whose launch was handled (1-based)
  int32_t closedCycle = 0;   // the last cycle whose end was handled
};
JSON_RECORD(CycleRecord)

// A rotating activity: locked until the player reaches its level, then
// cycles of `activeHours` running and `coolingHours` cooling, one after
// another from the moment it unlocked.
class ActivityCycleBase {
 public:
  enum class State { Locked = 0, Running = 1, Cooling = 2 };

  ActivityCycleBase(const ActivityCycleConfig& row, CycleRecord& record);
  virtual ~ActivityCycleBase() = default;

  const int32_t activityId;
  // Switched on by the content: a row with active hours.
  const bool isOpen;
  const int32_t unlockLevel;

  const ActivityCycleConfig& Config() const { return row_; }
  bool IsUnlocked() const { return record_.unlocked; }
  State GetState() const;
  bool CheckBeInActivity() const { return GetState() == State::Running; }
  // The current cycle, 1-based; 0 before the first.
  int32_t CycleCount() const;
  // Item-clock stamps of the current cycle's end of running and end of cooling.
  int64_t RunningEndMs() const;
  int64_t CoolingEndMs() const;
  // The time left of the running part (or, with `cooling`, of the cooling part).
  std::string GetActivityCountDown(bool cooling) const;
  // Unlocks by level when open and not yet unlocked; true when it just unlocked.
  bool CheckUnlockActivity();
  // Starts the cycles at `startMs` (an unlock, or a group member's start).
  void Unlock(int64_t startMs);
  // Handles a launched or an ended cycle; true when the record changed.
  bool Update();
  const CycleRecord& Record() const { return record_; }

 protected:
  // A new cycle began running (never again for the same cycle, a restart included).
  virtual void OnCycleLaunch() {}
  virtual void OnCycleClose() {}

 private:
  int64_t CycleLengthMs() const;
  const ActivityCycleConfig& row_;
  CycleRecord& record_;
};

// The great-value gift (3001004): its chain of gifts is built when a cycle
// launches and emptied when it ends.
class GreateValueGiftActivity : public ActivityCycleBase {
 public:
  using ActivityCycleBase::ActivityCycleBase;

 protected:
  void OnCycleLaunch() override;
  void OnCycleClose() override;
};
