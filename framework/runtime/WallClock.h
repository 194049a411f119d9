#pragma once
#include <cstdint>
#include <memory>

namespace GameFrame {

// A calendar date and time without a zone, in ticks of 100 nanoseconds since
// 0001-01-01 00:00:00 (proleptic Gregorian). The difference of two values is
// the difference of their clock readings: zones play no part.
class DateTime {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
  // Fields out of their calendar ranges are not checked.
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);

  constexpr int64_t Ticks() const { return ticks_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(TimeOfDay() / (3600 * TicksPerSecond)); }
  int Minute() const { return static_cast<int>(TimeOfDay() / (60 * TicksPerSecond) % 60); }
  int Second() const { return static_cast<int>(TimeOfDay() / TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(TimeOfDay() / TicksPerMillisecond % 1000); }

  constexpr DateTime AddTicks(int64_t t) const { return DateTime(ticks_ + t); }
  constexpr DateTime AddMilliseconds(int64_t ms) const { return AddTicks(ms * TicksPerMillisecond); }
  constexpr DateTime AddSeconds(int64_t s) const { return AddTicks(s * TicksPerSecond); }

  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  int64_t TimeOfDay() const {
    int64_t r = ticks_ % TicksPerDay;
    return r < 0 ? r + TicksPerDay : r;
  }
  void Civil(int& year, int& month, int& day) const;
  int64_t ticks_ = 0;
};

// Where the framework reads the device's date and time: its local reading
// (what the game's stamps and texts use) and UTC. Countdowns, time stamps and
// log times read it through Current(), so tests replace it and move time by
// hand instead of waiting, in any zone, without touching the process's zone.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime LocalNow() const = 0;
  virtual DateTime UtcNow() const = 0;
  // How far the local reading is ahead of UTC, in minutes (480 in UTC+8).
  virtual int UtcOffsetMinutes() const = 0;

  // The clock in use: the system's local clock unless one was installed.
  static const WallClock& Current();
  // Installs `clock` (not owned; must outlive its use) or, with null, the
  // system clock again. Returns the clock that was installed before.
  static const WallClock* Install(const WallClock* clock);
};

// The device's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  DateTime LocalNow() const override;
  DateTime UtcNow() const override;
  int UtcOffsetMinutes() const override;
};

// The device's clock moved to another day: it runs on in real time from the
// same time of day on `localDate` (a tester's run on a date of its choosing).
class ShiftedWallClock final : public WallClock {
 public:
  explicit ShiftedWallClock(DateTime localDate);
  DateTime LocalNow() const override { return system_.LocalNow().AddTicks(shift_); }
  DateTime UtcNow() const override { return system_.UtcNow().AddTicks(shift_); }
  int UtcOffsetMinutes() const override { return system_.UtcOffsetMinutes(); }

 private:
  SystemWallClock system_;
  int64_t shift_ = 0;
};

// A clock that moves only when told to, in a zone of its own; for tests and
// benchmarks. It keeps one instant: the local reading is UTC plus the offset.
class ManualWallClock final : public WallClock {
 public:
  // `start` is the local reading.
  explicit ManualWallClock(DateTime start = DateTime::FromCivil(2026, 1, 1, 8), int utcOffsetMinutes = 0)
      : utc_(start.AddSeconds(-int64_t(utcOffsetMinutes) * 60)), offsetMinutes_(utcOffsetMinutes) {}
  DateTime LocalNow() const override { return utc_.AddSeconds(int64_t(offsetMinutes_) * 60); }
  DateTime UtcNow() const override { return utc_; }
  int UtcOffsetMinutes() const override { return offsetMinutes_; }

  // Sets the local reading (the zone stays).
  void Set(DateTime local) { utc_ = local.AddSeconds(-int64_t(offsetMinutes_) * 60); }
  void SetUtc(DateTime utc) { utc_ = utc; }
  // The device moves to another zone: the instant stays, the local reading jumps.
  void SetUtcOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }
  void AdvanceMilliseconds(double ms) { utc_ = utc_.AddTicks(static_cast<int64_t>(ms * DateTime::TicksPerMillisecond)); }
  void AdvanceSeconds(double s) { AdvanceMilliseconds(s * 1000.0); }

 private:
  DateTime utc_;
  int offsetMinutes_;
};

// Installs a clock for the life of the scope, then restores the previous one.
class ScopedWallClock {
 public:
  explicit ScopedWallClock(const WallClock& clock) : previous_(WallClock::Install(&clock)) {}
  ~ScopedWallClock() { WallClock::Install(previous_); }
  ScopedWallClock(const ScopedWallClock&) = delete;
  ScopedWallClock& operator=(const ScopedWallClock&) = delete;

 private:
  const WallClock* previous_;
};

}  // namespace GameFrame
