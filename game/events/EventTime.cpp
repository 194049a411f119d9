/*
 * Turns item clock stamps into countdown texts, day numbers and the starts of days and weeks, so
 * that the event code shares one clock and one calendar conversion.
 */
#include "game/events/EventTime.h"

#include "framework/boot/GameFrameEntry.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/TimeHelper.h"
#include "game/items/ItemManager.h"

using GameFrame::DateTime;
using GameFrame::TimeHelper;

// The two largest useful units are shown: 93784000 ms is 1 day, 2 hours, 3 minutes and 4 seconds,
// and gives the day key with 1 and 2. From 0 to 999 ms the text still shows 0 and 0; the end text
// needs a negative value.
std::string RemainingTimeText(int64_t remainingMs) {
  if (remainingMs < 0) {
    if (auto* lang = GameFrame::GameFrameEntry::HaveModule<GameFrame::LangModule>()) return lang->Get("Activity_TimeCountEnd");
    return "Activity_TimeCountEnd";
  }
  // The cap is applied in 64 bits, before the cast, so a very long remainder cannot overflow int.
  const auto n = static_cast<int>(std::min<int64_t>(remainingMs / 1000, INT32_MAX));
  const int days = n / 86400, hours = n % 86400 / 3600, minutes = n % 3600 / 60, seconds = n % 60;
  const char* key = "Activity_TimeCountMin";
  int a = minutes, b = seconds;
  if (days > 0) {
    key = "Activity_TimeCountDay";
    a = days;
    b = hours;
  } else if (hours > 0) {
    key = "Activity_TimeCountHour";
    a = hours;
    b = minutes;
  }
  if (auto* lang = GameFrame::GameFrameEntry::HaveModule<GameFrame::LangModule>()) return lang->GetFormat(key, {a, b});
  return std::string(key) + " " + std::to_string(a) + " " + std::to_string(b);
}

int64_t EventNowMs() { return ItemManager::NowMs(); }

// The digits keep calendar order, so day numbers compare correctly, but subtracting two does not
// give the days between them.
int32_t DayNumber(int64_t stampMs) {
  const DateTime t = TimeHelper::ToDateTimeLong(stampMs);
  return t.Year() * 10000 + t.Month() * 100 + t.Day();
}

int64_t DayStartMs(int64_t stampMs) {
  const DateTime t = TimeHelper::ToDateTimeLong(stampMs);
  return TimeHelper::ToTimestampLong(DateTime::FromCivil(t.Year(), t.Month(), t.Day()));
}

int64_t WeekStartMs(int64_t stampMs) { return ProductPeriodStart(3, stampMs); }
