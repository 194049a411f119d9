#include "game/ui/widgets/MathDefine.h"

#include <cstdio>

#include "framework/boot/GameFrameEntry.h"
#include "framework/data/LangModule.h"
#include "game/online/GameStatisticsControl.h"

namespace {
constexpr int32_t kGameClockStatistic = 10000;

std::string TwoDigits(int64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(v));
  return b;
}
}  // namespace

std::string MathDefine::ToMMSS(int32_t seconds) {
  return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::string MathDefine::ToHHMMSS(int64_t milliseconds) {
  const int64_t hours = milliseconds / 3600000;
  const int64_t minutes = (milliseconds / 1000 - hours * 3600) / 60;
  const int64_t seconds = milliseconds / 1000 - (milliseconds / 60000) * 60;
  return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

RemainingTime RemainingTimeOf(int64_t n) {
  if (n < 0) return {"Activity_TimeCountEnd", 0, 0};
  const int64_t days = n / 86400, hours = n % 86400 / 3600, minutes = n % 3600 / 60, seconds = n % 60;
  if (days > 0) return {"Activity_TimeCountDay", static_cast<int32_t>(days), static_cast<int32_t>(hours)};
  if (hours > 0) return {"Activity_TimeCountHour", static_cast<int32_t>(hours), static_cast<int32_t>(minutes)};
  return {"Activity_TimeCountMin", static_cast<int32_t>(minutes), static_cast<int32_t>(seconds)};
}

std::string RemainingTimeText(int64_t seconds) {
  const RemainingTime t = RemainingTimeOf(seconds);
  auto* lang = GameFrame::GameFrameEntry::HaveModule<GameFrame::LangModule>();
  if (!lang) return t.key;
  if (t.key == "Activity_TimeCountEnd") return lang->Get(t.key);
  return lang->GetFormat(t.key, {t.first, t.second});
}

int64_t GameClockNow() { return CommonGameModule::GameStatistics::GameStatisticsExpansion::GameValue(kGameClockStatistic); }

const std::string& GameClockMessage() {
  return CommonGameModule::GameStatistics::GameStatisticsExpansion::MessageKey(kGameClockStatistic);
}

std::string RemainingTimeTextTo(int64_t endMilliseconds) {
  // Truncated toward zero, as the rule counts whole seconds left.
  return RemainingTimeText((endMilliseconds - GameClockNow()) / 1000);
}
