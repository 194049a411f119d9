#pragma once
#include <cstdint>
#include <string>

// Clock texts and the remaining-time rule that every countdown on the
// screens follows, so that they all read and tick the same way.
class MathDefine {
 public:
  // "M:SS": whole minutes (not padded, may pass 59), then the seconds.
  static std::string ToMMSS(int32_t seconds);
  // "H:MM:SS" of a span in milliseconds; hours are not padded.
  static std::string ToHHMMSS(int64_t milliseconds);
};

// One remaining-time text before the language fills it: the key and its two
// numbers ("Activity_TimeCountEnd" takes none).
struct RemainingTime {
  std::string key;
  int32_t first = 0;
  int32_t second = 0;
  bool operator==(const RemainingTime&) const = default;
};

// The remaining-time rule: days and hours from one day on, hours and
// minutes from one hour on, else minutes and seconds. A remainder below zero
// has run out.
RemainingTime RemainingTimeOf(int64_t seconds);
// The rule's text in the current language.
std::string RemainingTimeText(int64_t seconds);
// The game clock (statistic 10000, Unix milliseconds) that every countdown
// measures against, and the name of its once-a-second message on the common bus.
int64_t GameClockNow();
const std::string& GameClockMessage();
// The remaining-time text to a stored end stamp (Unix milliseconds) on the game clock.
std::string RemainingTimeTextTo(int64_t endMilliseconds);
