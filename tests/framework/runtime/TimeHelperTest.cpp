/*
 * Pins down how TimeHelper turns seconds into countdown text and converts between local date
 * readings and Unix stamps. The conversions depend on the current wall clock's zone offset, so
 * these tests install a ManualWallClock through ScopedWallClock before converting. The countdown
 * functions need no clock.
 */
#include <gtest/gtest.h>

#include "framework/runtime/TimeHelper.h"

using GameFrame::DateTime;
using GameFrame::TimeHelper;

// The text changes form at one day: 86399 still shows seconds, while 86400 shows days and drops
// them. For example, 1000000 is 11 days with 49600 s over, which is 13 h 46 min and 40 s that are
// not shown. A negative input keeps its sign in the seconds field.
TEST(TimeHelper, CountdownText) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {
      {59, "00h00m59s"},    {3661, "01h01m01s"}, {86399, "23h59m59s"},  {86400, "1d00h00m"},
      {90061, "1d01h01m"},  {1000000, "11d13h46m"}, {-5, "00h00m-5s"}, {0, "00h00m00s"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeHelper::ToDDHHMMSS(c.seconds), c.text) << c.seconds;
}

// The returned reference points to one shared array, so a caller that needs the values after
// another call must copy them first.
TEST(TimeHelper, SplitArrayIsSharedAndOverwritten) {
  std::array<int, 4>& first = TimeHelper::ToDDHHMMSSByArray(90061);
  EXPECT_EQ(first, (std::array<int, 4>{1, 1, 1, 1}));
  std::array<int, 4>& second = TimeHelper::ToDDHHMMSSByArray(0);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(TimeHelper, StampsAreUnixTimeOfTheLocalReading) {
  // In UTC+8 the epoch reads 08:00.
  GameFrame::ManualWallClock east(DateTime::FromCivil(2026, 1, 1, 8), 8 * 60);
  GameFrame::ScopedWallClock useEast(east);
  EXPECT_EQ(TimeHelper::ToTimestamp(DateTime::FromCivil(1970, 1, 1, 8)), 0);
  // Local midnight lies eight hours before the epoch in this zone: -8 * 3600 = -28800.
  EXPECT_EQ(TimeHelper::ToTimestamp(DateTime::FromCivil(1970, 1, 1, 0)), -28800);
  EXPECT_EQ(TimeHelper::ToTimestampLong(DateTime::FromCivil(1970, 1, 1, 8, 0, 0, 999)), 999);
  // Truncation toward zero on both sides of the epoch.
  EXPECT_EQ(TimeHelper::ToTimestamp(DateTime::FromCivil(1970, 1, 1, 7, 59, 59, 500)), 0);
  // Five ticks are less than a millisecond; rounding down would give -1 here instead of 0.
  EXPECT_EQ(TimeHelper::ToTimestampLong(TimeHelper::Epoch().AddTicks(-5)), 0);
  // Past 2038: the 32-bit form would have wrapped here.
  const DateTime y2040 = DateTime::FromCivil(2040, 6, 1, 12);
  EXPECT_GT(TimeHelper::ToTimestamp(y2040), int64_t(INT32_MAX));
  EXPECT_EQ(TimeHelper::ToDateTime(TimeHelper::ToTimestamp(y2040)), y2040);

  // Elsewhere the same instant has the same stamp: the server's Unix time and the device's agree.
  struct Case {
    int offsetMinutes;
    DateTime localOfUnixNoon;  // 2026-01-01 12:00 UTC on that zone's clock
  } zones[] = {{0, DateTime::FromCivil(2026, 1, 1, 12)},
               {480, DateTime::FromCivil(2026, 1, 1, 20)},
               {-300, DateTime::FromCivil(2026, 1, 1, 7)}};
  for (const Case& z : zones) {
    SCOPED_TRACE(z.offsetMinutes);
    GameFrame::ManualWallClock zone(z.localOfUnixNoon, z.offsetMinutes);
    GameFrame::ScopedWallClock useZone(zone);
    // 1767225600 is midnight UTC on that day, and twelve hours add 43200.
    EXPECT_EQ(TimeHelper::ToTimestamp(zone.LocalNow()), 1767268800);
    EXPECT_EQ(TimeHelper::ToDateTime(1767268800), z.localOfUnixNoon);
  }
}

TEST(TimeHelper, RoundTripsAndCalendarFields) {
  GameFrame::ManualWallClock east(DateTime::FromCivil(2026, 1, 1, 8), 8 * 60);
  GameFrame::ScopedWallClock useEast(east);
  // The values cover both signs, both 32-bit limits and a stamp beyond them.
  for (int64_t s : {int64_t(0), int64_t(1), int64_t(-1), int64_t(-28800), int64_t(1767225600), int64_t(INT32_MAX),
                    int64_t(INT32_MIN), int64_t(4102444800)})
    EXPECT_EQ(TimeHelper::ToTimestamp(TimeHelper::ToDateTime(s)), s) << s;
  EXPECT_EQ(TimeHelper::ToTimestampLong(TimeHelper::ToDateTimeLong(-1234567)), -1234567);

  // These seconds are 12:34:56 UTC, so the clock eight hours east reads 20:34:56.
  const DateTime d = TimeHelper::ToDateTimeLong(int64_t(1709210096) * 1000 + 42);  // a leap day
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 20);
  EXPECT_EQ(d.Minute(), 34);
  EXPECT_EQ(d.Second(), 56);
  EXPECT_EQ(d.Millisecond(), 42);
}
