/*
 * Tests the wall clocks from which stamps, the module clock and log times are read: a manual one
 * set by local reading and zone offset, the system one, and one moved to another day. The manual
 * cases compare exact values. Cases on real time take several readings in a row and so allow a few
 * seconds of difference.
 */
#include "framework/runtime/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/boot/CLog.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/TimeModule.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

// What the game makes of the local reading: its stamps, its module clock and
// the time in its log lines.
struct Texts {
  int64_t stamp;
  double moduleClock;
  std::string logLine;
  bool operator==(const Texts&) const = default;
};

// Installs the clock only for the length of this call. The log is cleared first so that its last
// line is the one just written; if nothing was logged, the text stays empty.
Texts Read(const WallClock& clock, testsupport::EngineHarness& h) {
  ScopedWallClock scoped(clock);
  h.Log().Clear();
  CLog::ReleaseLog("r");
  auto lines = h.Log().Lines();
  return {TimeHelper::ToTimestampLong(WallClock::Current().LocalNow()), TimeModule::GetNowTime(),
          lines.empty() ? std::string() : lines.back()};
}

TEST(WallClock, TheSameLocalReadingGivesTheSameTextsEightHoursEastAndAtUtcAndUnixStamps) {
  testsupport::EngineHarness h;
  CLog::IsShowLog = true;
  const DateTime local = DateTime::FromCivil(2026, 3, 1, 9, 30, 15, 250);
  const ManualWallClock east(local, 8 * 60);
  const ManualWallClock utc(local, 0);

  EXPECT_EQ(east.LocalNow(), local);
  EXPECT_EQ(utc.LocalNow(), local);
  // Eight hours east, 09:30 local is 01:30 UTC, while at offset 0 both readings are the same.
  EXPECT_EQ(east.UtcNow(), DateTime::FromCivil(2026, 3, 1, 1, 30, 15, 250));
  EXPECT_EQ(utc.UtcNow(), local);

  const Texts a = Read(east, h), b = Read(utc, h);
  EXPECT_EQ(a.logLine, b.logLine);
  EXPECT_NE(a.logLine.find("09:30:15:250"), std::string::npos) << a.logLine;
  // The stamps are the instants' Unix times: the east reading came eight hours earlier.
  EXPECT_EQ(b.stamp - a.stamp, 8 * 3600 * 1000LL);
  EXPECT_EQ(b.moduleClock - a.moduleClock, 8 * 3600 * 1000.0);
  // At offset 0 the local reading is UTC, so the stamp is simply the ticks since 1970 cut to
  // milliseconds.
  EXPECT_EQ(b.stamp, (local.Ticks() - DateTime::FromCivil(1970, 1, 1).Ticks()) / DateTime::TicksPerMillisecond);
}

TEST(WallClock, ZoneChangeKeepsTheInstantAndMovesTheLocalReading) {
  ManualWallClock clock(DateTime::FromCivil(2026, 1, 1, 8), 8 * 60);
  const DateTime instant = clock.UtcNow();
  // Changing the offset keeps the UTC instant and works out the local reading again: 08:00 at
  // UTC+8 becomes 00:00. Set, used further down, takes a new local reading instead.
  clock.SetUtcOffsetMinutes(0);
  EXPECT_EQ(clock.UtcNow(), instant);
  EXPECT_EQ(clock.LocalNow(), DateTime::FromCivil(2026, 1, 1, 0));
  clock.AdvanceSeconds(90);
  EXPECT_EQ(clock.LocalNow(), DateTime::FromCivil(2026, 1, 1, 0, 1, 30));
  clock.Set(DateTime::FromCivil(2026, 6, 1, 12));
  EXPECT_EQ(clock.UtcNow(), DateTime::FromCivil(2026, 6, 1, 12));
}

TEST(WallClock, SystemClockLocalIsUtcPlusItsOffset) {
  const SystemWallClock clock;
  const int64_t skew =
      clock.LocalNow().Ticks() - clock.UtcNow().AddSeconds(int64_t(clock.UtcOffsetMinutes()) * 60).Ticks();
  // The two readings are taken one after the other, so they may differ by the time in between.
  EXPECT_LT(std::llabs(skew), 5 * DateTime::TicksPerSecond);
}

TEST(WallClock, AShiftedClockReadsItsDayAtThePresentTimeOfDayAndRunsOn) {
  const SystemWallClock system;
  // The leap day checks that the shift lands on 29 February itself and does not slip to a
  // neighbouring day.
  for (const DateTime day : {DateTime::FromCivil(2026, 12, 25), DateTime::FromCivil(2024, 2, 29)}) {
    const ShiftedWallClock shifted(day);
    const DateTime now = shifted.LocalNow(), real = system.LocalNow();
    EXPECT_EQ(DateTime::FromCivil(now.Year(), now.Month(), now.Day()), day);
    EXPECT_EQ(now.Hour() * 60 + now.Minute(), real.Hour() * 60 + real.Minute());
    // Only the date is moved; the zone offset remains the system's.
    EXPECT_EQ(shifted.UtcOffsetMinutes(), system.UtcOffsetMinutes());
    const int64_t skew = now.Ticks() - shifted.UtcNow().AddSeconds(int64_t(shifted.UtcOffsetMinutes()) * 60).Ticks();
    EXPECT_LT(std::llabs(skew), 5 * DateTime::TicksPerSecond);
  }
}

}  // namespace
