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

// Where the framework reads the device's local date and time. Countdowns and
// time stamps read it through Current(), so tests replace it and move time
// by hand instead of waiting.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime LocalNow() const = 0;

  // The clock in use: the system's local clock unless one was installed.
  static const WallClock& Current();
  // Installs `clock` (not owned; must outlive its use) or, with null, the
  // system clock again. Returns the clock that was installed before.
  static const WallClock* Install(const WallClock* clock);
};

// The device's local wall clock.
class SystemWallClock final : public WallClock {
 public:
  DateTime LocalNow() const override;
};

// A clock that moves only when told to; for tests and benchmarks.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(DateTime start = DateTime::FromCivil(2026, 1, 1, 8)) : now_(start) {}
  DateTime LocalNow() const override { return now_; }
  void Set(DateTime t) { now_ = t; }
  void AdvanceMilliseconds(double ms) { now_ = now_.AddTicks(static_cast<int64_t>(ms * DateTime::TicksPerMillisecond)); }
  void AdvanceSeconds(double s) { AdvanceMilliseconds(s * 1000.0); }

 private:
  DateTime now_;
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
