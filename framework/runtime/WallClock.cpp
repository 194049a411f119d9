/*
 * Converts between calendar dates and 100 ns ticks counted from 0001-01-01, and supplies the
 * current time through a replaceable clock. System time is split into calendar fields by the C
 * library and rebuilt by FromCivil, so local and UTC readings share one path. Current falls back
 * to the system clock while none is installed.
 */
#include "framework/runtime/WallClock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <utility>

namespace GameFrame {

namespace {

// Days from 0001-01-01 to the civil date (Howard Hinnant's algorithm, shifted
// from the 1970 epoch by the 719162 days between the two).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years start in March here, which puts the leap day last. 0001-01-01 becomes year 0, day 306 of
  // that year, and 306 - 719468 + 719162 gives day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + 719162;
}

const SystemWallClock& SystemClock() {
  static const SystemWallClock clock;
  return clock;
}

std::atomic<const WallClock*>& Installed() {
  static std::atomic<const WallClock*> installed{nullptr};
  return installed;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const int64_t days = DaysFromCivil(year, month, day);
  // Fields past their range carry over: hour 25 gives 01:00 on the next day.
  return DateTime(days * TicksPerDay + (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * TicksPerSecond +
                  int64_t(millisecond) * TicksPerMillisecond);
}

void DateTime::Civil(int& year, int& month, int& day) const {
  int64_t days = ticks_ / TicksPerDay;
  // Division truncates toward zero, so one tick before the epoch would land on day 0 instead of
  // day -1.
  if (ticks_ % TicksPerDay < 0) --days;
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing. On the last day of an era, 146096, this is 145999 /
  // 365 = 399; without the last term it would be 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}

namespace {
DateTime FromTm(const std::tm& t, int64_t subTicks) {
  return DateTime::FromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec).AddTicks(subTicks);
}
// Seconds since 1970 and the 100 ns ticks past the second.
std::pair<std::time_t, int64_t> SystemNow() {
  using namespace std::chrono;
  // One reading serves both parts, so the seconds and the fraction belong to the same instant.
  const auto now = system_clock::now();
  int64_t sub = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
  std::time_t secs = system_clock::to_time_t(now);
  if (sub < 0) sub += 1'000'000'000;
  return {secs, sub / 100};
}
}  // namespace

DateTime SystemWallClock::LocalNow() const {
  const auto [secs, sub] = SystemNow();
  std::tm local{};
  localtime_r(&secs, &local);
  return FromTm(local, sub);
}

DateTime SystemWallClock::UtcNow() const {
  const auto [secs, sub] = SystemNow();
  std::tm utc{};
  gmtime_r(&secs, &utc);
  return FromTm(utc, sub);
}

int SystemWallClock::UtcOffsetMinutes() const {
  const std::time_t secs = std::time(nullptr);
  std::tm local{};
  localtime_r(&secs, &local);
  // East of UTC is positive: 28800 seconds give 480 minutes.
  return static_cast<int>(local.tm_gmtoff / 60);
}

ShiftedWallClock::ShiftedWallClock(DateTime localDate) {
  const DateTime now = system_.LocalNow();
  const DateTime today = DateTime::FromCivil(now.Year(), now.Month(), now.Day());
  const DateTime day = DateTime::FromCivil(localDate.Year(), localDate.Month(), localDate.Day());
  // Both dates were cut to midnight, so the shift is whole days and the time of day in localDate
  // has no effect.
  shift_ = day.Ticks() - today.Ticks();
}

const WallClock& WallClock::Current() {
  const WallClock* c = Installed().load(std::memory_order_acquire);
  return c ? *c : SystemClock();
}

const WallClock* WallClock::Install(const WallClock* clock) {
  // Only the pointer is stored, so the clock must outlive its use. The previous one is returned
  // for restoring later; null brings back the system clock.
  return Installed().exchange(clock, std::memory_order_acq_rel);
}

}  // namespace GameFrame
