#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "framework/runtime/WallClock.h"

namespace GameFrame {

// Time stamps and countdown texts. A stamp is Unix time: date-times are the
// device's local readings, and the epoch is 1970-01-01 00:00 UTC read on the
// device's clock (08:00 in UTC+8). So the server's time, which is Unix time,
// and a stamp of the device's clock share one base in every zone.
// Rejected: a fixed 08:00 epoch on the local reading, which equals Unix time
// only in UTC+8 and made the game clock jump 8 h elsewhere once server time came.
class TimeHelper {
 public:
  // 1970-01-01 00:00 UTC as the local reading of the installed wall clock.
  static DateTime Epoch() {
    return DateTime(62135596800LL * DateTime::TicksPerSecond +
                    int64_t(WallClock::Current().UtcOffsetMinutes()) * 60 * DateTime::TicksPerSecond);
  }

  // Whole seconds from the epoch, truncated toward zero. 64-bit: the 32-bit
  // form ran out in 2038; narrow only where a stored format asks for it.
  static int64_t ToTimestamp(const DateTime& time);
  // Whole milliseconds from the epoch, truncated toward zero.
  static int64_t ToTimestampLong(const DateTime& time);
  // The epoch plus `seconds`.
  static DateTime ToDateTime(int64_t seconds);
  // The epoch plus `milliseconds`. Named apart from ToDateTime so that a
  // 64-bit second stamp is never read as milliseconds by overload choice.
  static DateTime ToDateTimeLong(int64_t milliseconds);

  // "1d01h01m" from one day on, "01h01m01s" below; no clamping of negatives.
  static std::string ToDDHHMMSS(int seconds);
  // Days, hours, minutes, seconds in one shared array that every call
  // overwrites; copy it before the next call. Main thread only.
  static std::array<int, 4>& ToDDHHMMSSByArray(int seconds);
};

}  // namespace GameFrame
