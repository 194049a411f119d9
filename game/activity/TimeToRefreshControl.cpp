#include "game/activity/TimeToRefreshControl.h"

#include <algorithm>

#include "framework/boot/CLog.h"
#include "game/events/EventTime.h"

using GameFrame::CLog;

namespace {
constexpr int64_t kDayMs = 86'400'000;
constexpr int64_t kHourMs = 3'600'000;
}  // namespace

TimeToRefreshControl::TimeToRefreshControl() {
  frame_.Start([this](float, float realElapsed) { Update(realElapsed); });
}

int64_t TimeToRefreshControl::FirstRefreshAfter(int32_t hour, int64_t lastRefreshTime, int64_t intervalSeconds) {
  int64_t at = DayStartMs(lastRefreshTime) + int64_t{hour % 24} * kHourMs;
  if (at > lastRefreshTime) at -= kDayMs;
  return at + intervalSeconds * 1000;
}

TimeToRefreshControl::Token TimeToRefreshControl::AddRefreshHandle(int32_t hour, int64_t lastRefreshTime,
                                                                   RefreshHandler handler,
                                                                   CountdownHandler countdownHandler,
                                                                   int64_t intervalSeconds) {
  if (hour < 0 || hour > 24 || intervalSeconds <= 0 || (!handler && !countdownHandler)) {
    CLog::Error("刷新时间设置不合法:", hour, intervalSeconds);
    return 0;
  }
  hour %= 24;
  const int64_t intervalMs = intervalSeconds * 1000;
  Group* group = nullptr;
  for (auto& g : groups_)
    if (g->hour == hour && g->lastRefresh == lastRefreshTime && g->intervalMs == intervalMs) group = g.get();
  if (!group) {
    groups_.push_back(std::make_unique<Group>(
        Group{hour, lastRefreshTime, intervalMs, FirstRefreshAfter(hour, lastRefreshTime, intervalSeconds), {}}));
    group = groups_.back().get();
  }
  const Token token = nextToken_++;
  group->handles.push_back(Handle{token, std::move(handler), std::move(countdownHandler)});
  // A refresh already due (a first start, a new day since the last one) is
  // done at the next update, not up to a second later, so that the owners'
  // first saves after start-up already hold it.
  if (group->nextRefresh <= EventNowMs()) dueAdded_ = true;
  return token;
}

void TimeToRefreshControl::RemoveRefreshHandle(int32_t hour, Token token) {
  if (hour < 0 || hour > 24 || token == 0) return;
  hour %= 24;
  for (auto it = groups_.begin(); it != groups_.end(); ++it) {
    Group& g = **it;
    if (g.hour != hour) continue;
    auto h = std::find_if(g.handles.begin(), g.handles.end(), [token](const Handle& x) { return x.token == token; });
    if (h == g.handles.end()) continue;
    g.handles.erase(h);
    if (g.handles.empty()) groups_.erase(it);
    return;
  }
}

void TimeToRefreshControl::Update(float realElapsed) {
  secondTimer_ += realElapsed;
  if (secondTimer_ < 1.0f && !dueAdded_) return;
  // A long frame checks once, not once per second it held.
  secondTimer_ = 0;
  Check();
}

void TimeToRefreshControl::Check() { Check(EventNowMs()); }

void TimeToRefreshControl::CallGroup(Group& g, int64_t stamp) {
  std::vector<Token> tokens;
  tokens.reserve(g.handles.size());
  for (const Handle& h : g.handles) tokens.push_back(h.token);
  // A handler may add or remove handles; each one is looked up again.
  const int32_t hour = g.hour;
  const int64_t last = g.lastRefresh, interval = g.intervalMs;
  for (Token t : tokens) {
    for (auto& other : groups_) {
      if (other->hour != hour || other->lastRefresh != last || other->intervalMs != interval) continue;
      auto h = std::find_if(other->handles.begin(), other->handles.end(), [t](const Handle& x) { return x.token == t; });
      if (h == other->handles.end()) continue;
      if (RefreshHandler fn = h->handler) fn(stamp);
      break;
    }
  }
}

void TimeToRefreshControl::Check(int64_t nowMs) {
  // A handler below may add a handle that is due again.
  dueAdded_ = false;
  // Groups due now, by their key: a handler's changes cannot stale the walk.
  struct Due {
    int32_t hour;
    int64_t last, interval, stamp;
  };
  std::vector<Due> due;
  for (auto& g : groups_) {
    if (nowMs < g->nextRefresh) continue;
    const int64_t missed = (nowMs - g->nextRefresh) / g->intervalMs;
    due.push_back(Due{g->hour, g->lastRefresh, g->intervalMs, g->nextRefresh + missed * g->intervalMs});
  }
  for (const Due& d : due) {
    Group* group = nullptr;
    for (auto& g : groups_)
      if (g->hour == d.hour && g->lastRefresh == d.last && g->intervalMs == d.interval) group = g.get();
    if (!group) continue;
    CallGroup(*group, d.stamp);
    // The group may have gone with its last handler; find it by its old key once more.
    for (auto& g : groups_) {
      if (g->hour == d.hour && g->lastRefresh == d.last && g->intervalMs == d.interval) {
        g->lastRefresh = d.stamp;
        g->nextRefresh = d.stamp + d.interval;
        break;
      }
    }
  }
  // Two groups that now share a key join.
  for (size_t i = 0; i < groups_.size(); ++i) {
    for (size_t j = groups_.size(); j-- > i + 1;) {
      Group& a = *groups_[i];
      Group& b = *groups_[j];
      if (a.hour != b.hour || a.lastRefresh != b.lastRefresh || a.intervalMs != b.intervalMs) continue;
      for (Handle& h : b.handles) a.handles.push_back(std::move(h));
      groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }
  std::vector<std::pair<CountdownHandler, int64_t>> countdowns;
  for (auto& g : groups_)
    for (const Handle& h : g->handles)
      if (h.countdown) countdowns.emplace_back(h.countdown, g->nextRefresh - nowMs);
  for (auto& [fn, left] : countdowns) fn(left);
}
