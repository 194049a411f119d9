/*
 * Works out which cycle a rotating activity is in from its saved start stamp and the item clock,
 * with no running counter. State, end stamps and countdown follow from CycleCount, while Update
 * compares that number with the launched and closed cycles in the record and calls the hooks. The
 * record is held by reference and not saved here; a true result from Update tells the caller that
 * it changed.
 */
#include "game/events/ActivityCycleBase.h"

#include "framework/storage/RecordField.h"

#include "game/events/EventServices.h"
#include "game/events/EventTime.h"
#include "game/items/ItemServices.h"

// The record as it is saved.
JSON_RECORD_FIELDS(CycleRecord, unlocked, cycleStart, launchedCycle, closedCycle)

ActivityCycleBase::ActivityCycleBase(const ActivityCycleConfig& row, CycleRecord& record)
    : activityId(row.activityId), isOpen(row.activeHours > 0), unlockLevel(row.UnlockLevel), row_(row), record_(record) {}

int64_t ActivityCycleBase::CycleLengthMs() const {
  return (int64_t{row_.activeHours} + std::max(0, row_.coolingHours)) * 3600'000;
}

// With 24 active and 48 cooling hours a cycle is 72 hours, so 80 hours after the start the
// division gives 1 and the result is 2. The isOpen test also keeps the divisor above zero. A clock
// earlier than the start gives 0, which GetState reads as Locked.
int32_t ActivityCycleBase::CycleCount() const {
  if (!record_.unlocked || !isOpen) return 0;
  const int64_t since = EventNowMs() - record_.cycleStart;
  if (since < 0) return 0;
  return static_cast<int32_t>(since / CycleLengthMs()) + 1;
}

ActivityCycleBase::State ActivityCycleBase::GetState() const {
  const int32_t n = CycleCount();
  if (n == 0) return State::Locked;
  return EventNowMs() < RunningEndMs() ? State::Running : State::Cooling;
}

// Before the first cycle the count is raised to 1, so the stamp is that of cycle 1.
int64_t ActivityCycleBase::RunningEndMs() const {
  const int32_t n = std::max(1, CycleCount());
  return record_.cycleStart + (n - 1) * CycleLengthMs() + int64_t{row_.activeHours} * 3600'000;
}

int64_t ActivityCycleBase::CoolingEndMs() const {
  const int32_t n = std::max(1, CycleCount());
  return record_.cycleStart + n * CycleLengthMs();
}

std::string ActivityCycleBase::GetActivityCountDown(bool cooling) const {
  return RemainingTimeText((cooling ? CoolingEndMs() : RunningEndMs()) - EventNowMs());
}

bool ActivityCycleBase::CheckUnlockActivity() {
  if (!isOpen || record_.unlocked || EventServices::CurrentLevel() < unlockLevel) return false;
  Unlock(EventNowMs());
  return true;
}

// Clearing both cycle numbers lets Update launch the current cycle at once, provided startMs is
// not in the future and the activity is in its running part.
void ActivityCycleBase::Unlock(int64_t startMs) {
  record_.unlocked = true;
  record_.cycleStart = startMs;
  record_.launchedCycle = 0;
  record_.closedCycle = 0;
  Update();
}

// With launchedCycle 2, closedCycle 1 and cycle 4 running, cycle 2 is closed and then 4 launched;
// cycle 3 gets neither hook. Closing must come first, or the close hook would end what the launch
// hook has just started.
bool ActivityCycleBase::Update() {
  const int32_t n = CycleCount();
  if (n == 0) return false;
  bool changed = false;
  // The previous cycle ended unseen (the game was not running): close it first.
  if (record_.launchedCycle > record_.closedCycle && (n > record_.launchedCycle || GetState() == State::Cooling)) {
    // The record is advanced before the hook runs, so a nested Update does not close the same
    // cycle twice.
    record_.closedCycle = record_.launchedCycle;
    changed = true;
    OnCycleClose();
  }
  if (GetState() == State::Running && n > record_.launchedCycle) {
    record_.launchedCycle = n;
    changed = true;
    OnCycleLaunch();
  }
  return changed;
}

void GreateValueGiftActivity::OnCycleLaunch() {
  if (auto* timer = ItemServices::TimerOffers()) timer->GreateValueGiftStart();
}

void GreateValueGiftActivity::OnCycleClose() {
  if (auto* timer = ItemServices::TimerOffers()) timer->EndGreateValueGiftAct();
}
