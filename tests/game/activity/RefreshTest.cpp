// Refresh handlers on the game clock: hours, intervals, jumps, groups, removal, countdowns, zones.
#include "tests/game/activity/ActivityFixture.h"

namespace activitytest {
namespace {

class RefreshTest : public ActivityFixture {
 protected:
  // The control is shared, so handlers added here stay until they are removed. Unlike the
  // lifecycle tests this fixture does not boot, which keeps the activities' own handlers out.
  TimeToRefreshControl& R() { return *TimeToRefreshControl::I(); }
};

TEST_F(RefreshTest, FirstRefreshFallsAtTheHourAfterTheLastOne) {
  // Today is Wednesday 2026-03-04; 03:00 lies before the hours 0/24 (from
  // yesterday 23:00) and 5, 07:00 after them.
  struct Case {
    int32_t hour;
    GameFrame::DateTime last;
    // In seconds, 86400 for a day and 604800 for a week, while the stamps handed to the control
    // are in milliseconds.
    int64_t interval;
    GameFrame::DateTime due;
  };
  // Due is the latest such hour up to the last refresh, plus the interval. With hour 0 and a last
  // refresh on 3 March 23:00 that hour is 3 March 00:00, so a week later gives 10 March. With a
  // last refresh on 4 March 07:00 it is 4 March 00:00, which gives 11 March.
  const Case cases[] = {
      {0, At(2026, 3, 3, 23), 86400, At(2026, 3, 4, 0)},   {0, At(2026, 3, 4, 7), 86400, At(2026, 3, 5, 0)},
      {5, At(2026, 3, 4, 3), 86400, At(2026, 3, 4, 5)},    {5, At(2026, 3, 4, 7), 86400, At(2026, 3, 5, 5)},
      {24, At(2026, 3, 3, 23), 86400, At(2026, 3, 4, 0)},  {24, At(2026, 3, 4, 7), 86400, At(2026, 3, 5, 0)},
      {0, At(2026, 3, 3, 23), 604800, At(2026, 3, 10, 0)}, {0, At(2026, 3, 4, 7), 604800, At(2026, 3, 11, 0)},
      {5, At(2026, 3, 4, 3), 604800, At(2026, 3, 10, 5)},  {5, At(2026, 3, 4, 7), 604800, At(2026, 3, 11, 5)},
      {24, At(2026, 3, 3, 23), 604800, At(2026, 3, 10, 0)}, {24, At(2026, 3, 4, 7), 604800, At(2026, 3, 11, 0)},
  };
  // The same local readings give the same stamps and calls at UTC and eight hours east.
  for (int offset : {0, 480}) {
    for (const Case& c : cases) {
      // The clock starts a minute after the last refresh, when nothing is due yet, and stands in
      // for the fixture's clock until the end of this case.
      GameFrame::ManualWallClock zoned(c.last.AddSeconds(60), offset);
      GameFrame::ScopedWallClock use(zoned);
      std::vector<int64_t> calls;
      const std::string row = "hour " + std::to_string(c.hour) + " interval " + std::to_string(c.interval) +
                              " offset " + std::to_string(offset) + " last " + std::to_string(Ms(c.last));
      auto token = R().AddRefreshHandle(c.hour, Ms(c.last), [&](int64_t s) { calls.push_back(s); }, nullptr, c.interval);
      ASSERT_NE(token, 0u) << row;
      // The static calculation has to name the same moment at which the registered handler is then
      // called.
      EXPECT_EQ(TimeToRefreshControl::FirstRefreshAfter(c.hour, Ms(c.last), c.interval), Ms(c.due)) << row;
      zoned.Set(c.due.AddSeconds(-1));
      R().Check();
      EXPECT_TRUE(calls.empty()) << row;
      zoned.Set(c.due);
      R().Check();
      // A second check at the same moment must not call again, since the first one has moved the
      // handler on to its next due time.
      R().Check();
      EXPECT_EQ(calls, std::vector<int64_t>{Ms(c.due)}) << row;
      R().RemoveRefreshHandle(c.hour, token);
      // The group goes away with its last handler; one left behind would also disturb the next
      // case.
      EXPECT_EQ(R().GroupCount(), 0u) << row;
    }
  }
}

TEST_F(RefreshTest, AJumpOverThreeIntervalsCallsOnceWithTheLatestDueStamp) {
  std::vector<int64_t> calls;
  const int64_t last = Ms(At(2026, 3, 4, 0));
  R().AddRefreshHandle(0, last, [&](int64_t s) { calls.push_back(s); }, nullptr, 86400);
  clock.Set(At(2026, 3, 7, 9));
  R().Check();
  // Midnight passed on 5, 6 and 7 March, yet there is one call, and it carries the stamp of 7
  // March 00:00 and not the time of the check.
  EXPECT_EQ(calls, std::vector<int64_t>{Ms(At(2026, 3, 7, 0))});
  clock.Set(At(2026, 3, 8, 0));
  R().Check();
  // The next due time is counted from that midnight and not from the check at 09:00, so the late
  // call does not shift the rhythm.
  EXPECT_EQ(calls.back(), Ms(At(2026, 3, 8, 0)));
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RefreshTest, HandlersOfOneGroupRunTogetherAndLeaveByRemoval) {
  std::vector<std::string> calls;
  const int64_t last = Ms(At(2026, 3, 4, 0));
  // Group counts are compared with this starting value, so groups that were there before don't
  // matter.
  const size_t before = R().GroupCount();
  auto a = R().AddRefreshHandle(24, last, [&](int64_t) { calls.push_back("a"); }, nullptr, 86400);
  auto b = R().AddRefreshHandle(0, last, [&](int64_t) { calls.push_back("b"); }, nullptr, 86400);
  EXPECT_EQ(R().GroupCount(), before + 1);  // 24 is midnight, like 0
  clock.Set(At(2026, 3, 5, 0, 0, 1));
  R().Check();
  // Within a group the handlers run in the order in which they were added.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  // Added under 24 and removed under 0; below, b goes the other way round. Removal treats the two
  // hours alike, just as adding does.
  R().RemoveRefreshHandle(0, a);
  clock.Set(At(2026, 3, 6, 0, 0, 1));
  R().Check();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
  R().RemoveRefreshHandle(24, b);
  EXPECT_EQ(R().GroupCount(), before);
  clock.Set(At(2026, 3, 7, 0, 0, 1));
  R().Check();
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(RefreshTest, CountdownHandlerHearsTheTimeLeftEachSecond) {
  std::vector<int64_t> left;
  std::vector<int64_t> calls;
  clock.Set(At(2026, 3, 4, 23, 59, 58));
  R().AddRefreshHandle(0, Ms(At(2026, 3, 4)), [&](int64_t s) { calls.push_back(s); },
                       [&](int64_t ms) { left.push_back(ms); }, 86400);
  // The pace comes from the seconds passed in, not from the wall clock, which stands still during
  // these first two updates.
  R().Update(0.5f);
  EXPECT_TRUE(left.empty());  // not a second yet
  R().Update(0.5f);
  clock.AdvanceSeconds(1);
  R().Update(1.0f);
  clock.AdvanceSeconds(1);
  R().Update(1.0f);
  // At 23:59:58 there are 2000 ms left, a second later 1000. At midnight the refresh runs before
  // the countdown is told, so it hears the whole next day, 86,400,000 ms, and no 0.
  EXPECT_EQ(left, (std::vector<int64_t>{2000, 1000, 86'400'000}));
  EXPECT_EQ(calls, std::vector<int64_t>{Ms(At(2026, 3, 5))});
}

TEST_F(RefreshTest, AHandleAlreadyDueIsCalledAtTheNextUpdateOthersWaitTheSecond) {
  std::vector<int64_t> due, later;
  // Never refreshed (a first start): due since long ago, called with today's midnight.
  R().AddRefreshHandle(0, 0, [&](int64_t s) { due.push_back(s); }, nullptr, 86400);
  R().AddRefreshHandle(0, Ms(At(2026, 3, 4)), [&](int64_t s) { later.push_back(s); }, nullptr, 86400);
  // Far less than a second, yet a check takes place, because adding a handler that is already due
  // asks for one at the next update. The second handler is not due before 5 March.
  R().Update(0.016f);
  EXPECT_EQ(due, std::vector<int64_t>{Ms(At(2026, 3, 4))});
  // The next checks come a second apart again.
  clock.Set(At(2026, 3, 5, 0, 0, 1));
  R().Update(0.5f);
  // The clock is already past midnight, but half a second does not bring the next check.
  EXPECT_TRUE(later.empty());
  R().Update(0.5f);
  EXPECT_EQ(later, std::vector<int64_t>{Ms(At(2026, 3, 5))});
}

TEST_F(RefreshTest, BadHoursAndIntervalsAreRefused) {
  // Hours run from 0 to 24 inclusive and the interval must be above zero. A refused handler gets
  // token 0, which is therefore no valid token.
  for (auto [hour, interval] : {std::pair{-1, 86400}, {25, 86400}, {0, 0}, {0, -5}})
    EXPECT_EQ(R().AddRefreshHandle(hour, 0, [](int64_t) {}, nullptr, interval), 0u) << hour << " " << interval;
  // The refresh callback is required, whereas the countdown callback may be null.
  EXPECT_EQ(R().AddRefreshHandle(0, 0, nullptr, nullptr, 86400), 0u);
}

}  // namespace
}  // namespace activitytest
