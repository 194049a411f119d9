#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/data/ControlBase.h"
#include "game/activity/FrameHook.h"

// Refresh handlers called at an hour of the day, every `interval` seconds
// from a last refresh, on the game clock (stamps in milliseconds). Handlers
// of the same hour, last refresh and interval form one group and are called
// together. Checked once a second of real time, and at the next update
// after a handle was added whose refresh is already due. Main thread only.
class TimeToRefreshControl : public GameFrame::ControlBase<TimeToRefreshControl> {
 public:
  // Called with the refresh stamp that fell due.
  using RefreshHandler = std::function<void(int64_t refreshStampMs)>;
  // Called at every check with the milliseconds left to the group's next refresh.
  using CountdownHandler = std::function<void(int64_t remainingMs)>;
  using Token = uint64_t;

  TimeToRefreshControl();
  // The instance when there is one; never makes one (for owners going away).
  static TimeToRefreshControl* Existing() { return instance.get(); }

  // Hour 0-24 (24 is midnight, like 0); interval above 0. Returns the
  // handle's token, 0 (nothing added, logged) for a bad hour or interval or
  // neither handler.
  Token AddRefreshHandle(int32_t hour, int64_t lastRefreshTime, RefreshHandler handler, CountdownHandler countdownHandler,
                         int64_t intervalSeconds);
  // Removes the handle; a group left empty goes.
  void RemoveRefreshHandle(int32_t hour, Token token);

  // Adds real seconds; checks once a whole second has gathered, or at once
  // when a handle added since the last check is already due.
  void Update(float realElapsed);
  // Calls every group due at `nowMs` once, with its latest due stamp, then
  // the countdown handlers.
  void Check(int64_t nowMs);
  void Check();

  // The first refresh after `lastRefreshTime`: the last `hour` o'clock at or
  // before it, plus the interval.
  static int64_t FirstRefreshAfter(int32_t hour, int64_t lastRefreshTime, int64_t intervalSeconds);
  size_t GroupCount() const { return groups_.size(); }

 private:
  struct Handle {
    Token token;
    RefreshHandler handler;
    CountdownHandler countdown;
  };
  struct Group {
    int32_t hour;
    int64_t lastRefresh;  // the key's stamp; moves to each refresh done
    int64_t intervalMs;
    int64_t nextRefresh;
    std::vector<Handle> handles;
  };
  void CallGroup(Group& g, int64_t stamp);

  std::vector<std::unique_ptr<Group>> groups_;
  Token nextToken_ = 1;
  float secondTimer_ = 0;
  bool dueAdded_ = false;
  FrameHook frame_;
};
