#pragma once
#include <cstdint>
#include <string>

// Countdown texts and calendar helpers on the item system's clock.

// The remaining-time text of `remainingMs`: "Activity_TimeCountDay" (days,
// hours), "Activity_TimeCountHour" (hours, minutes) or "Activity_TimeCountMin"
// (minutes, seconds) through the language module, "Activity_TimeCountEnd"
// for a negative remainder. Without a language module the key is followed
// by its two numbers.
std::string RemainingTimeText(int64_t remainingMs);

// The item clock's stamp (milliseconds).
int64_t EventNowMs();
// yyyymmdd of a stamp.
int32_t DayNumber(int64_t stampMs);
// 00:00 of the stamp's day, and of the Monday of its week.
int64_t DayStartMs(int64_t stampMs);
int64_t WeekStartMs(int64_t stampMs);
