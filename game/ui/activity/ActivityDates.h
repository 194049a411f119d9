#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The holiday windows' dates and countdown texts.
struct ActivityDates {
  // The activity window namespace the pop-up rules open these windows in.
  static inline const std::string kNameSpace = "Proj_zelk.UI.ActivityMenu";

  // The activity's start (its first launch parameter) or end (first over
  // parameter) as game-clock milliseconds, read as the activity framework
  // reads it; none when the activity is missing or the date does not parse.
  static std::optional<int64_t> Start(int32_t activityId);
  static std::optional<int64_t> End(int32_t activityId);
  // The countdown to `atMs` on the game clock: the day, hour or minute form,
  // or the text of `passedKey` once it has passed.
  static std::string CountDown(int64_t atMs, const std::string& passedKey);
};
