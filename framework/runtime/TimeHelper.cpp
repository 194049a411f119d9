/*
 * Converts between date-times and Unix stamps by counting ticks from the epoch, and splits a
 * number of seconds into days, hours, minutes and seconds as text or as an array.
 */
#include "framework/runtime/TimeHelper.h"

namespace GameFrame {

namespace {
std::string TwoDigits(int v) {
  std::string s = std::to_string(v);
  // Pads 5 to "05"; text of two or more characters stays as it is.
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return s;
}
}  // namespace

int64_t TimeHelper::ToTimestamp(const DateTime& time) {
  return (time.Ticks() - Epoch().Ticks()) / DateTime::TicksPerSecond;
}

int64_t TimeHelper::ToTimestampLong(const DateTime& time) {
  return (time.Ticks() - Epoch().Ticks()) / DateTime::TicksPerMillisecond;
}

DateTime TimeHelper::ToDateTime(int64_t seconds) { return Epoch().AddSeconds(seconds); }

DateTime TimeHelper::ToDateTimeLong(int64_t milliseconds) { return Epoch().AddMilliseconds(milliseconds); }

std::string TimeHelper::ToDDHHMMSS(int n) {
  const int days = n / 86400;
  const int hours = (n % 86400) / 3600;
  const int minutes = ((n % 86400) % 3600) / 60;
  const int secs = n % 60;
  // From one day on the seconds are left out: 90061 gives "1d01h01m", while 3661 gives
  // "01h01m01s".
  if (n >= 86400) return std::to_string(days) + "d" + TwoDigits(hours) + "h" + TwoDigits(minutes) + "m";
  return TwoDigits(hours) + "h" + TwoDigits(minutes) + "m" + TwoDigits(secs) + "s";
}

// The reference points to the same static array on each call, so a result kept by reference
// changes with the next call.
std::array<int, 4>& TimeHelper::ToDDHHMMSSByArray(int n) {
  static std::array<int, 4> shared{};
  shared[0] = n / 86400;
  shared[1] = (n % 86400) / 3600;
  shared[2] = ((n % 86400) % 3600) / 60;
  shared[3] = n % 60;
  return shared;
}

}  // namespace GameFrame
