/*
 * Turns time spans into clock texts and measures stored end stamps against one shared game clock.
 */
#include "game/ui/widgets/MathDefine.h"

#include <cstdio>

#include "game/events/EventTime.h"
#include "game/online/GameStatisticsControl.h"

namespace {
constexpr int32_t kGameClockStatistic = 10000;

std::string TwoDigits(int64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(v));
  return b;
}
}  // namespace

// 65 gives "1:05" and 3725 gives "62:05".
std::string MathDefine::ToMMSS(int32_t seconds) {
  return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

// 3725000 ms is 1 hour, then (3725 - 3600) / 60 = 2 minutes, then 3725 - 62 * 60 = 5 seconds:
// "1:02:05".
std::string MathDefine::ToHHMMSS(int64_t milliseconds) {
  const int64_t hours = milliseconds / 3600000;
  const int64_t minutes = (milliseconds / 1000 - hours * 3600) / 60;
  const int64_t seconds = milliseconds / 1000 - (milliseconds / 60000) * 60;
  return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

int64_t GameClockNow() { return CommonGameModule::GameStatistics::GameStatisticsExpansion::GameValue(kGameClockStatistic); }

const std::string& GameClockMessage() {
  return CommonGameModule::GameStatistics::GameStatisticsExpansion::MessageKey(kGameClockStatistic);
}

std::string RemainingTimeTextTo(int64_t endMilliseconds) {
  return RemainingTimeText(endMilliseconds - GameClockNow());
}

std::optional<std::string> RemainingTimeTextBefore(int64_t endMilliseconds) {
  const int64_t seconds = (endMilliseconds - GameClockNow()) / 1000;
  // The division rounds toward zero: an end 999 ms behind gives 0 and still a text, one 1000 ms
  // behind gives -1 and nothing.
  if (seconds < 0) return std::nullopt;
  return RemainingTimeText(seconds * 1000);
}
